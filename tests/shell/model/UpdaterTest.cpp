#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "shell/model/CheckForUpdatesViewModel.h"
#include "shell/model/Updater.h"

namespace plovermarch {
namespace {

// Keeps what the check showed, and closes it when the test says so.
struct RecordedMessages {
    QStringList shown;
    std::function<void()> close;
    Updater::Presenter presenter() {
        return [this](const QString& message, std::function<void()> closed) {
            shown.append(message);
            close = std::move(closed);
        };
    }
};

TEST(UpdateCheck, TheItemIsDisabledUntilTheUpdaterIsStartedAndWhileACheckIsOpen) {
    RecordedMessages messages;
    Updater updater(messages.presenter());
    CheckForUpdatesViewModel model(updater);
    CheckForUpdatesView item(model, updater);
    EXPECT_EQ(item.text(), "Check for Updates…");
    EXPECT_FALSE(model.canCheckForUpdates());
    EXPECT_FALSE(item.isEnabled());

    updater.startUpdater();
    EXPECT_TRUE(item.isEnabled());

    item.trigger();
    EXPECT_EQ(messages.shown, QStringList{Updater::packageManagerMessage()});
    EXPECT_FALSE(item.isEnabled()) << "no second check while the first is open";
    item.trigger();
    EXPECT_EQ(messages.shown.size(), 1);

    messages.close();
    EXPECT_TRUE(item.isEnabled());
}

TEST(UpdateCheck, TheModelTakesTheCurrentValueOfAStartedUpdaterAtOnce) {
    RecordedMessages messages;
    UpdaterController controller(messages.presenter());
    EXPECT_TRUE(controller.updater().canCheckForUpdates()) << "started when made";
    CheckForUpdatesViewModel model(controller.updater());
    EXPECT_TRUE(model.canCheckForUpdates());
}

TEST(UpdateCheck, TheDefaultCheckOpensOneMessageSayingThePackageManagerUpdates) {
    UpdaterController controller;
    controller.updater().checkForUpdates();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        return box != nullptr;
    }));
    EXPECT_TRUE(box->text().contains("package manager"));
    EXPECT_FALSE(controller.updater().canCheckForUpdates());
    box->accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.updater().canCheckForUpdates(); }));
}

}  // namespace
}  // namespace plovermarch
