/*
 * Drives the share button the way a user does, by triggering its menu entries and then working the
 * dialogs, clipboard or mail link that follow. Save dialogs open without blocking the caller, so
 * the tests wait for one by running the event loop, find it among the top-level widgets, choose a
 * path and accept or reject it. Files are read back straight after accepting, which requires the
 * write to be finished by then. The last test looks at the control inside the results view's
 * toolbar instead of on its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLayout>
#include <QMimeData>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QUrlQuery>
#include <limits>

#include "data/RecordJson.h"
#include "screens/results/ResultsView.h"
#include "screens/share/ExportFile.h"
#include "screens/share/ResultsShareControl.h"
#include "screens/share/ShareText.h"
#include "shell/controls/AccentSegmentedPicker.h"
#include "support/ResultBuilder.h"
#include "support/TempFolder.h"

namespace plovermarch {
namespace {

// Opens up initStyleOption, which is protected in QToolButton, so a test can see what the style is
// told to draw.
class ShareControlProbe : public ResultsShareControl {
public:
    using ResultsShareControl::ResultsShareControl;
    QStyleOptionToolButton styleOption() const {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        return option;
    }
};

// Receives what the control hands to the mail client instead of the desktop.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // The handler is called by its name through the meta-object system, so the class needs
    // Q_OBJECT, open must be a slot, and the moc output is included at the end.
    MailCatcher() { QDesktopServices::setUrlHandler("mailto", this, "open"); }
    // The registration is global to the process; without this a later mailto link would go to a
    // destroyed object.
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler("mailto"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// Only visible dialogs count, since a closed one can stay in the list until it is deleted. The
// list has no promised order, so with two dialogs open either may be returned.
QFileDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// The text must match exactly, including the single ellipsis character in some titles. Null means
// there is no such entry.
QAction* entry(ResultsShareControl& control, const QString& title) {
    for (QAction* action : control.shareMenu().actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

class ResultsShareControlTest : public testing::Test {
protected:
    // Rejecting hides the dialog, so the next search passes over it and the loop ends. This runs
    // while the control and the folder still exist, and it keeps a dialog left by a failed test
    // from being found by the next one.
    void TearDown() override {
        while (QFileDialog* dialog = openDialog()) dialog->reject();
    }

    // Chooses the entry and waits for its save dialog.
    QFileDialog* dialogFor(const QString& title) {
        // Call this with no other dialog open, or the wait ends at once and may return the older
        // one. After a timeout the result is null, which the callers check.
        entry(control, title)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([] { return openDialog() != nullptr; }));
        return openDialog();
    }

    // An empty name gives the folder itself.
    QString pathIn(const char* name) const { return QString::fromStdString((folder / name).string()); }

    // The order of these members matters: the verdicts are computed from the result, and the
    // control is constructed from both.
    BenchmarkResult result = ResultBuilder().volume("Fast Disk: 2", "/media/fast").build();
    std::vector<WorkflowVerdict> verdicts = WorkflowVerdict::verdicts(result);
    ShareControlProbe control{result, verdicts};
    test::TempFolder folder;
};

TEST_F(ResultsShareControlTest, MenuOffersFourEntriesAndADividerBehindAPlainSymbol) {
    // Separators have no text of their own, so they are written as dashes to fix the divider's
    // position in the same comparison.
    QStringList titles;
    for (const QAction* action : control.shareMenu().actions()) {
        titles << (action->isSeparator() ? QString("---") : action->text());
    }
    EXPECT_EQ(titles, (QStringList{"Copy Summary", "Save Image\u2026", "Export Data (JSON)\u2026", "---",
                                   "Share Text\u2026"}));
    EXPECT_EQ(control.toolTip(), "Share or export this result");
    // With InstantPopup a press opens the menu directly, with no default action on the button.
    EXPECT_EQ(control.popupMode(), QToolButton::InstantPopup);
    // Styles draw the small menu arrow when this feature is set, so the control has to keep it out
    // of the option although it does have a menu.
    EXPECT_FALSE(control.styleOption().features & QStyleOptionToolButton::HasMenu) << "no indicator arrow";
    EXPECT_FALSE(control.icon().isNull());
}

TEST_F(ResultsShareControlTest, TheShareSymbolIsThirteenPixelsHigh) {
    control.resize(control.sizeHint());
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    const QImage image = control.grab().toImage();
    // The symbol's ink, in the secondary text grey, darker than the button's light frame.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 170) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "the symbol is drawn";
    // Both end rows count, hence the added one. Faint edge rows may miss the threshold, so heights
    // from 10 to 13 are accepted.
    EXPECT_LE(bottom - top + 1, 13);
    EXPECT_GE(bottom - top + 1, 10);
}

TEST_F(ResultsShareControlTest, CopySummaryLeavesOnlyTheSummaryOnTheClipboard) {
    // An image is put there first so that any format surviving the copy would appear next to
    // text/plain.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    entry(control, "Copy Summary")->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{"text/plain"});
    EXPECT_EQ(data->text().toStdString(), shareSummaryText(result, verdicts));
}

TEST_F(ResultsShareControlTest, ShareTextOpensAMailWithTheSummaryAsItsBody) {
    // Must exist before the entry is triggered, or the link would go to the desktop's own mail
    // program.
    const MailCatcher mail;
    entry(control, "Share Text\u2026")->trigger();
    // There is no waiting here, so the link has to be opened within the trigger itself, and once.
    ASSERT_EQ(mail.opened.size(), 1);
    const QUrl url = mail.opened.front();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_TRUE(url.path().isEmpty()) << "no recipient";
    const QUrlQuery query(url);
    EXPECT_FALSE(query.hasQueryItem("subject"));
    QString body = query.queryItemValue("body", QUrl::FullyDecoded);
    // Line breaks in a mailto body are written as CR LF, while the summary uses plain line feeds.
    body.replace("\r\n", "\n");
    EXPECT_EQ(body.toStdString(), shareSummaryText(result, verdicts));
}

TEST_F(ResultsShareControlTest, SaveImageOffersPngUnderTheSuggestedNameAndWritesTheCard) {
    QFileDialog* dialog = dialogFor("Save Image\u2026");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"PNG image (*.png)"});
    // The day is the builder's default finish date, as this fixture sets none.
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), "Plovermarch-Fast-Disk-2-2025-03-14.png");
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), nullptr) << "a dialog of its own blocks no window";

    dialog->selectFile(pathIn("card.png"));
    // QFileDialog makes accept protected while QDialog has it public. The call is virtual, so the
    // file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    const QImage written(pathIn("card.png"));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.width(), 600);  // the offscreen screen's scale is 1
    // The corner pixel shows the card's dark background, so the image is the card and not an empty
    // canvas.
    EXPECT_EQ(written.pixelColor(0, 0), QColor("#1A1A1A"));
}

TEST_F(ResultsShareControlTest, ExportReplacesAChosenFileAndACancelledDialogWritesNothing) {
    QFileDialog* cancelled = dialogFor("Export Data (JSON)\u2026");
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->nameFilters(), QStringList{"JSON (*.json)"});
    EXPECT_EQ(QFileInfo(cancelled->selectedFiles().value(0)).fileName(), "Plovermarch-Fast-Disk-2-2025-03-14.json");
    // A path is chosen before cancelling, so an empty folder shows that choosing alone does not
    // write.
    cancelled->selectFile(pathIn("export.json"));
    cancelled->reject();
    EXPECT_TRUE(QDir(pathIn("")).isEmpty());

    // The old content is not JSON, so any part of it left in the file would make the decoding
    // below fail.
    test::writeTextFile(folder / "export.json", std::string(100000, 'o'));
    QFileDialog* chosen = dialogFor("Export Data (JSON)\u2026");
    ASSERT_NE(chosen, nullptr);
    // Calling accept here would bring up the question about the existing file, with nobody to
    // answer it, so the dialog is closed through done with the accepted result.
    chosen->selectFile(pathIn("export.json"));
    // As after the question whether to replace it was answered.
    static_cast<QDialog*>(chosen)->done(QDialog::Accepted);
    const auto decoded = decodeResult(test::readTextFile(folder / "export.json"));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->volumeName, "Fast Disk: 2");
}

TEST_F(ResultsShareControlTest, ARecordThatCannotBeEncodedOpensNoDialog) {
    BenchmarkResult broken = result;
    // NaN has no JSON form. The control must therefore encode before it shows a dialog, or the
    // user would pick a path for a file that cannot be written.
    broken.profiles[0].mbPerSecMedian = std::numeric_limits<double>::quiet_NaN();
    ResultsShareControl brokenControl(broken, verdicts);
    entry(brokenControl, "Export Data (JSON)\u2026")->trigger();
    // Gives a dialog whose opening was put off to the event loop the chance to appear before its
    // absence is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(ResultsShareControlTest, TwoDialogsMayBeOpenEachWithItsOwnBytes) {
    QFileDialog* image = dialogFor("Save Image\u2026");
    ASSERT_NE(image, nullptr);
    // The helper dialogFor is no use here, because it would find the image dialog that is already
    // open. The loop below looks for a visible dialog other than that one.
    entry(control, "Export Data (JSON)\u2026")->trigger();
    QFileDialog* data = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog && dialog != image && dialog->isVisible()) data = dialog;
        }
        return data != nullptr;
    }));
    data->selectFile(pathIn("run.json"));
    // The dialogs are accepted in the opposite order to their opening. If they shared one buffer,
    // at least one of the two files would hold the other's kind of data and fail to decode.
    static_cast<QDialog*>(data)->accept();
    image->selectFile(pathIn("run.png"));
    static_cast<QDialog*>(image)->accept();
    EXPECT_TRUE(decodeResult(test::readTextFile(folder / "run.json")).ok());
    EXPECT_FALSE(QImage(pathIn("run.png")).isNull());
}

TEST(ResultsViewToolbar, HoldsTheTabPickerThenTheShareControlOfTheShownRun) {
    const BenchmarkResult shown = ResultBuilder().volume("Fast Disk: 2", "/media/fast").build();
    ResultsView view(shown, {shown});
    QWidget* group = view.toolbarItems();
    ASSERT_NE(group, nullptr);
    auto* picker = group->findChild<AccentSegmentedPicker*>();
    auto* share = group->findChild<ResultsShareControl*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(share, nullptr);
    // Layout indexes follow the visual order, so the picker comes before the share control.
    EXPECT_LT(group->layout()->indexOf(picker), group->layout()->indexOf(share));

    // The copied text reveals which run the toolbar's control was given, without going through the
    // menu.
    share->copySummary();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              shareSummaryText(shown, WorkflowVerdict::verdicts(shown)));
}

}  // namespace
}  // namespace plovermarch

#include "ResultsShareControlTest.moc"
