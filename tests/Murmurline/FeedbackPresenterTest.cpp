#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "FeedbackFormDriver.h"
#include "FeedbackPresenter.h"
#include "FeedbackView.h"
#include "LoopbackHttpServer.h"
#include "murmurline/FeedbackCommands.h"

namespace murmurline {
namespace {

using test::CannedReply;
using test::field;
using Kind = FeedbackPhase::Kind;

class FeedbackPresenterTest : public testing::Test {
protected:
    void SetUp() override {
        action_ = FeedbackCommands(
                      {"plovermarch", server_.url("/feedback-submit.php"), QColor("#E68033"), {}})
                      .install(menu_);
    }
    void TearDown() override {
        if (QDialog* window = presenter().window()) window->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static FeedbackPresenter& presenter() { return FeedbackPresenter::shared(); }
    static FeedbackView& form() { return *presenter().window()->findChild<FeedbackView*>(); }
    static bool closed() {
        return QTest::qWaitFor([] { return presenter().window() == nullptr; }, 5000);
    }

    test::LoopbackHttpServer server_;
    QMenu menu_;
    QAction* action_ = nullptr;
};

TEST_F(FeedbackPresenterTest, InstallsOneCommandWithoutAShortcut) {
    ASSERT_EQ(menu_.actions().size(), 1);
    EXPECT_EQ(action_->text(), "Send Feedback…");
    EXPECT_TRUE(action_->shortcut().isEmpty());
}

TEST_F(FeedbackPresenterTest, OpensOneFixedSizeSheetOnTheActiveWindow) {
    QWidget mainWindow;
    mainWindow.resize(900, 750);
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));

    action_->trigger();
    QDialog* sheet = presenter().window();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->parentWidget(), &mainWindow);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), "Send Feedback");
    EXPECT_EQ(sheet->size(), QSize(460, 540));
    EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize());
    EXPECT_FALSE(sheet->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    test::typeLine(form(), "title", "Kept");
    action_->trigger();
    EXPECT_EQ(presenter().window(), sheet);
    EXPECT_EQ(mainWindow.findChildren<QDialog*>().size(), 1);
    EXPECT_EQ(form().draft().title, "Kept");

    test::click(form(), "cancel");
    ASSERT_TRUE(closed());
    action_->trigger();
    ASSERT_NE(presenter().window(), nullptr);
    EXPECT_EQ(form().draft(), FeedbackDraft{});
}

TEST_F(FeedbackPresenterTest, WithoutAnActiveWindowOpensAWindowOfItsOwn) {
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    action_->trigger();
    QDialog* window = presenter().window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_TRUE(window->isVisible());

    test::typeLine(form(), "title", "Kept");
    action_->trigger();
    EXPECT_EQ(presenter().window(), window);
    EXPECT_EQ(form().draft().title, "Kept");

    window->close();
    ASSERT_TRUE(closed());
    action_->trigger();
    ASSERT_NE(presenter().window(), nullptr);
    EXPECT_EQ(form().draft().title, "");
}

TEST_F(FeedbackPresenterTest, ReturnSendsOnlyAValidDraftAndThenCloses) {
    server_.setAnswer(CannedReply{201, "Created", "", {}});
    action_->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(presenter().window()));
    QLineEdit* title = field<QLineEdit>(form(), "title");

    QTest::keyClicks(title, "Crash");
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(form().phase().kind, Kind::editing);

    test::typeDescription(form(), "It crashed.");
    test::click(form(), "consent");
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(form().phase().kind, Kind::sending);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().phase().kind == Kind::sent; }, 10'000));
    EXPECT_EQ(server_.requests().size(), 1);

    QTest::keyClick(presenter().window(), Qt::Key_Return);
    EXPECT_TRUE(closed());
}

TEST_F(FeedbackPresenterTest, EscapeCloses) {
    action_->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(presenter().window()));
    QTest::keyClick(field<QLineEdit>(form(), "title"), Qt::Key_Escape);
    EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace murmurline
