/*
 * Covers the citation list and the button that opens it in a popover. Clicks on rows are checked
 * through UrlCatcher, which takes over the system's URL handling so that no browser starts. The
 * button tests send clicks through the native window, because an open popover has to receive them
 * before the widgets beneath it. Theme changes go through the shared ThemeManager, so a test that
 * alters the accent has to put it back.
 */
#include <gmock/gmock.h>

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "screens/results/SourcesButton.h"
#include "screens/results/SourcesList.h"
#include "screens/shared/SymbolLabel.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {
namespace {

// Stands in for the browser: records every web address handed to the system.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, "open", so it must stay a slot of a Q_OBJECT class. The
    // file scheme is caught too, so a plain path that was wrongly opened would also be recorded.
    UrlCatcher() {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    // URL handlers are process-wide; removing them gives later tests the normal handling back.
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// One row of each kind: a lowercase https address, a relative path and an address with an
// uppercase scheme. Only the first is expected to become a link.
const std::vector<Citation> citations = {
    {"Storage latency study", "https://example.org/latency"},
    {"Our research notes", "docs/research/latency.md"},
    {"Shouting scheme", "HTTP://example.org/loud"},
};

TEST(SourcesList, OnlyWebAddressesAreLinks) {
    UrlCatcher catcher;
    SourcesList list(citations);
    list.show();
    EXPECT_EQ(list.header()->text(), "SOURCES");
    ASSERT_EQ(list.rows().size(), 3u);
    const QColor accent = ThemeManager::shared().accentColor();
    const QColor secondary = Palette::current().textSecondary();

    EXPECT_TRUE(list.rows()[0]->isLink());
    EXPECT_EQ(list.rows()[0]->symbol()->name(), "link");
    EXPECT_EQ(list.rows()[0]->symbol()->color(), accent);
    // The uppercase scheme is treated like the document path: a document symbol, the secondary
    // colour and no link.
    for (const std::size_t plain : {1u, 2u}) {
        EXPECT_FALSE(list.rows()[plain]->isLink());
        EXPECT_EQ(list.rows()[plain]->symbol()->name(), "doc.text");
        EXPECT_EQ(list.rows()[plain]->label()->palette().color(QPalette::WindowText), secondary);
    }
    // Only labels are shown, never the addresses.
    EXPECT_EQ(list.rows()[1]->label()->text(), "Our research notes");
    EXPECT_EQ(list.rows()[1]->label()->textFormat(), Qt::PlainText);

    // The plain rows are clicked first, while the record is still empty, so a stray opening can't
    // be confused with the link's own.
    QTest::mouseClick(list.rows()[1], Qt::LeftButton);
    QTest::mouseClick(list.rows()[2], Qt::LeftButton);
    EXPECT_TRUE(catcher.opened.empty());
    QTest::mouseClick(list.rows()[0], Qt::LeftButton);
    EXPECT_THAT(catcher.opened, testing::ElementsAre(QUrl("https://example.org/latency")));
}

TEST(SourcesButton, OpensAndClosesItsPopoverOneClickEachTime) {
    QWidget window;
    window.resize(400, 300);
    // Both widgets are children of the window, which deletes them; no delete is needed here.
    auto* button = new SourcesButton(citations, &window);
    auto* elsewhere = new QWidget(&window);
    elsewhere->setGeometry(200, 200, 100, 50);
    button->move(20, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(button->text(), "Sources");
    EXPECT_EQ(button->popover(), nullptr);

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->showsSources());
    ASSERT_NE(button->popover(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->popover()->isVisible(); }));
    // The point at the button's full height is just below its last pixel row, so the popover may
    // touch the button but not cover it.
    EXPECT_GE(button->popover()->y(), button->mapToGlobal(QPoint(0, button->height())).y());

    // A click outside dismisses it. Clicks go through the window, as the user's do, so the
    // open popover sees them first.
    QWindow* screen = window.windowHandle();
    // Clicks on the native window take window coordinates, so the button's centre is mapped once
    // and reused.
    const QPoint onButton = button->mapTo(&window, button->rect().center());
    QTest::mouseClick(screen, Qt::LeftButton, {}, elsewhere->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->showsSources(); }));
    EXPECT_EQ(button->popover(), nullptr);

    QTest::mouseClick(screen, Qt::LeftButton, {}, onButton);
    EXPECT_TRUE(button->showsSources());
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->popover()->isVisible(); }));
    // The button itself closes it again, and does not reopen it on the same click.
    QTest::mouseClick(screen, Qt::LeftButton, {}, onButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->showsSources(); }));
    // Gives queued events a turn before the second check, so a reopening posted by the same click
    // would show up.
    QTest::qWait(0);
    EXPECT_FALSE(button->showsSources());
}

TEST(SourcesList, LinkRowsFollowTheAccent) {
    SourcesList list(citations);
    ThemeManager& theme = ThemeManager::shared();
    const QColor before = theme.accentColor();
    // The list already exists, so its link rows must recolour in place, while the plain rows keep
    // the secondary colour.
    theme.setAccentColor(QColor("#3366CC"));
    EXPECT_EQ(list.rows()[0]->symbol()->color(), QColor("#3366CC"));
    EXPECT_EQ(list.rows()[0]->label()->palette().color(QPalette::WindowText), QColor("#3366CC"));
    EXPECT_EQ(list.rows()[1]->symbol()->color(), Palette::current().textSecondary());
    // The accent is shared by all tests in the process, so the earlier colour is restored.
    theme.setAccentColor(before);
}

TEST(SourcesButton, WithoutCitationsTheListHasOnlyItsHeader) {
    SourcesList list({});
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(list.header()->text(), "SOURCES");
}

}  // namespace
}  // namespace plovermarch

#include "SourcesTest.moc"
