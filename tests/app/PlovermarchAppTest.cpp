#include <gmock/gmock.h>

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "WindowFixture.h"
#include "app/AppIconController.h"
#include "app/AppearanceCommands.h"
#include "app/BenchmarkCommands.h"
#include "app/PlovermarchApp.h"
#include "shell/theme/AppearanceController.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"
#include "support/PaintedText.h"

namespace plovermarch::test {
namespace {

class PlovermarchAppTest : public WindowFixture {
protected:
    static std::vector<std::string> titles(const QList<QAction*>& actions) {
        std::vector<std::string> texts;
        for (const QAction* action : actions) {
            if (!action->isSeparator()) texts.push_back(action->text().toStdString());
        }
        return texts;
    }

    static QMenu& menu(PlovermarchApp& app, const QString& title) {
        for (QAction* action : app.window().menuBar()->actions()) {
            if (action->text() == title) return *action->menu();
        }
        throw std::logic_error("no menu " + title.toStdString());
    }
};

TEST_F(PlovermarchAppTest, MenuBarHoldsTheApplicationsMenusInOrder) {
    PlovermarchApp app(services());
    EXPECT_THAT(titles(app.window().menuBar()->actions()),
                testing::ElementsAre("Plovermarch", "View", "Benchmark", "Appearance", "Help"));
    EXPECT_THAT(titles(menu(app, "Plovermarch").actions()),
                testing::ElementsAre("About Plovermarch", "Check for Updates…", "Quit Plovermarch"));
    // The updater was started with the application, so a check can start at once.
    EXPECT_TRUE(menu(app, "Plovermarch").actions()[1]->isEnabled());
    EXPECT_THAT(titles(menu(app, "Help").actions()),
                testing::ElementsAre("Reveal Diagnostic Log in File Manager", "Send Feedback…"));
}

// The checked row of each group of the Appearance menu.
std::vector<std::string> checkedRows(AppearanceCommands& commands) {
    std::vector<std::string> checked;
    for (QActionGroup* rows : {&commands.appearanceRows(), &commands.iconRows()}) {
        checked.push_back(rows->checkedAction() ? rows->checkedAction()->text().toStdString() : "");
    }
    return checked;
}

QAction& row(QActionGroup& rows, const QString& text) {
    for (QAction* action : rows.actions()) {
        if (action->text() == text) return *action;
    }
    throw std::logic_error("no row " + text.toStdString());
}

TEST_F(PlovermarchAppTest, StartsInTheStoredAppearanceDarkWhenNoneOrAnUnknownOneIsStored) {
    struct Row {
        const char* stored;  // nullptr: nothing stored
        const char* checked;
        bool observesDesktop;
    };
    for (const Row& r : {Row{nullptr, "Dark", false}, Row{"sepia", "Dark", false},
                         Row{"light", "Light", false}, Row{"auto", "Match System", true}}) {
        SCOPED_TRACE(r.stored ? r.stored : "nothing");
        preferences.settings().clear();
        if (r.stored) preferences.setText("appearancePreference", r.stored);
        PlovermarchApp app(services());
        EXPECT_THAT(checkedRows(app.appearanceCommands()),
                    testing::ElementsAre(r.checked, "Match System"));
        EXPECT_EQ(AppearanceController::shared().isObservingSystem(), r.observesDesktop);
        EXPECT_EQ(Palette::current().isLight(),
                  r.observesDesktop ? AppearanceController::shared().systemAppearance() ==
                                          Appearance::light
                                    : std::string(r.checked) == "Light");
    }
}

TEST_F(PlovermarchAppTest, AppearanceMenuStoresAndAppliesTheChoice) {
    PlovermarchApp app(services());
    AppearanceCommands& commands = app.appearanceCommands();
    ASSERT_FALSE(Palette::current().isLight());
    app.window().show();
    // The icon follows the applied appearance from the window's first showing.
    EXPECT_EQ(app.iconController().appliedIconName(), "PlovermarchIcon-Dark");

    row(commands.appearanceRows(), "Light").trigger();
    EXPECT_EQ(preferences.text("appearancePreference"), "light");
    EXPECT_TRUE(Palette::current().isLight());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return app.iconController().appliedIconName() == "PlovermarchIcon-Light"; }));
    row(commands.iconRows(), "Dark").trigger();
    EXPECT_EQ(preferences.text("iconPreference"), "dark");
    EXPECT_EQ(app.iconController().appliedIconName(), "PlovermarchIcon-Dark");
    EXPECT_THAT(checkedRows(commands), testing::ElementsAre("Light", "Dark"));

    // The choice survives a restart.
    app.window().close();
    PlovermarchApp restarted(services());
    EXPECT_THAT(checkedRows(restarted.appearanceCommands()), testing::ElementsAre("Light", "Dark"));
    EXPECT_TRUE(Palette::current().isLight());
}

TEST_F(PlovermarchAppTest, TheFeedbackFormGetsTheStartUpAccentAndTheLogTail) {
    ThemeManager& theme = ThemeManager::shared();
    const QColor before = theme.accentColor();
    theme.setAccentColor(QColor("#3366CC"));
    PlovermarchApp app(services());
    theme.setAccentColor(QColor("#22AA55"));
    const murmurline::FeedbackConfig config = app.feedbackConfig();
    theme.setAccentColor(before);

    EXPECT_EQ(config.appID, "plovermarch");
    EXPECT_EQ(config.endpoint.scheme(), "https");
    EXPECT_EQ(config.endpoint.path(), "/feedback-submit.php");
    EXPECT_EQ(config.accent, QColor("#3366CC"));
    ASSERT_TRUE(config.logProvider);
    EXPECT_EQ(config.logProvider(), PlovermarchApp::diagnosticLogTail());
}

TEST_F(PlovermarchAppTest, AboutShowsTheNameTheVersionAndBuildAndWhatItDoesOverTheWindow) {
    struct Row {
        QVariant version, build;
        const char* shown;
    };
    const QVariant version = qApp->property("applicationVersion");
    const QVariant build = qApp->property("applicationBuild");
    for (const Row& row : {Row{"1.4.2", "318", "Version 1.4.2 (318)"}, Row{QVariant(), 318, "Version ? (?)"}}) {
        SCOPED_TRACE(row.shown);
        qApp->setProperty("applicationVersion", row.version);
        qApp->setProperty("applicationBuild", row.build);
        PlovermarchApp app(services());
        app.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
        menu(app, "Plovermarch").actions().front()->trigger();
        auto* about = app.window().findChild<QDialog*>();
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        EXPECT_EQ(about->windowModality(), Qt::WindowModal);
        EXPECT_EQ(about->windowTitle(), "About Plovermarch");
        const Painting painting = paintingOf(*about);
        for (const QString& line : {QString("Plovermarch"), QString(row.shown),
                                    QString("Measures how fast a drive really reads and writes, and says what "
                                            "it is good for.")}) {
            EXPECT_TRUE(painting.shows(line)) << painting.joined().toStdString();
        }
        about->close();
    }
    qApp->setProperty("applicationVersion", version);
    qApp->setProperty("applicationBuild", build);
}

TEST_F(PlovermarchAppTest, CtrlRStartsARunOfTheSelectedVolumeThenCancelsIt) {
    PlovermarchApp app(services());
    ContentView& view = app.window();
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QAction& item = *app.benchmarkCommands().runAction();

    QTest::keyClick(&view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_THAT(engine->runs, testing::ElementsAre("/mnt/A"));
    EXPECT_EQ(item.text(), "Cancel Benchmark");

    view.volumeStore().setSelectedVolume(std::nullopt);
    EXPECT_TRUE(item.isEnabled());
    QTest::keyClick(&view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(engine->cancels, 1);

    engine->sink(progress::Cancelled{});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(item.text(), "Run Benchmark");
    EXPECT_FALSE(item.isEnabled());
}

TEST_F(PlovermarchAppTest, QuittingOnASignalWaitsForTheCancelledRunToEnd) {
    PlovermarchApp app(services());
    std::vector<int> requests;
    QObject::connect(&app, &PlovermarchApp::quitRequested,
                     [&](int status) { requests.push_back(status); });
    app.quitAfterCancellingRun(143);
    EXPECT_THAT(requests, testing::ElementsAre(143));

    requests.clear();
    app.window().toggleRun();
    app.quitAfterCancellingRun(129);
    EXPECT_EQ(engine->cancels, 1);
    EXPECT_TRUE(requests.empty());  // the application waits for the run's own end
    engine->sink(progress::Cancelled{});
    QCoreApplication::sendPostedEvents();
    EXPECT_THAT(requests, testing::ElementsAre(129));
    EXPECT_EQ(app.window().model().state(), BenchmarkViewModel::RunState::cancelled);
}

// The Quit command and the window's closing quit as a signal does: a run going is cancelled,
// and its end is applied and logged before the application asks to quit.
TEST_F(PlovermarchAppTest, QuittingFromTheWindowMidRunEndsTheRunFirstAndLogsIt) {
    const struct {
        const char* name;
        void (*quit)(PlovermarchApp& app);
    } ways[] = {
        {"Quit Plovermarch",
         [](PlovermarchApp& app) {
             for (QAction* action : menu(app, "Plovermarch").actions()) {
                 if (action->text() == "Quit Plovermarch") action->trigger();
             }
         }},
        {"the window closed", [](PlovermarchApp& app) { app.window().close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ContentView::Services windowServices = services();
        std::vector<std::string> logged;
        windowServices.run.log = [&](const std::string& message, const DiagnosticLogger::Fields&) {
            logged.push_back(message);
        };
        PlovermarchApp app(std::move(windowServices));
        std::vector<int> requests;
        QObject::connect(&app, &PlovermarchApp::quitRequested, [&](int status) {
            requests.push_back(status);
            QCoreApplication::exit();
        });
        app.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
        const int cancelsBefore = engine->cancels;
        app.window().toggleRun();

        // In the application's own event loop, which alone hears of the last window closing.
        QTimer::singleShot(0, &app, [&] {
            way.quit(app);
            EXPECT_EQ(engine->cancels, cancelsBefore + 1);
            EXPECT_TRUE(requests.empty());  // the run's end comes first
            engine->sink(progress::Cancelled{});
        });
        QTimer backstop;
        QObject::connect(&backstop, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        backstop.start(10000);
        QCoreApplication::exec();
        EXPECT_THAT(requests, testing::ElementsAre(0));
        EXPECT_THAT(logged, testing::ElementsAre("Run started", "Run cancelled"));
    }
}

}  // namespace
}  // namespace plovermarch::test
