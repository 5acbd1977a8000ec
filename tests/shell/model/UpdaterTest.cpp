/*
 * Checks when the update item can be triggered, using a presenter that records each message and
 * holds its closing callback. The updater's state reaches the item through the view model, and a
 * check counts as open until the test calls that callback.
 */
#include <gtest/gtest.h>

#include "shell/model/CheckForUpdatesViewModel.h"
#include "shell/model/Updater.h"

namespace plovermarch {
namespace {

// Keeps what the check showed, and closes it when the test says so.
struct RecordedMessages {
    QStringList shown;
    std::function<void()> close;
    // The returned function captures this object's address, so the recorder must stay in place and
    // outlive the updater that holds the function.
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

// The updater is already started when the model is made, so the model must read the value itself
// and can't wait for a change.
TEST(UpdateCheck, TheModelTakesTheCurrentValueOfAStartedUpdaterAtOnce) {
    RecordedMessages messages;
    UpdaterController controller(messages.presenter());
    EXPECT_TRUE(controller.updater().canCheckForUpdates()) << "started when made";
    CheckForUpdatesViewModel model(controller.updater());
    EXPECT_TRUE(model.canCheckForUpdates());
}

}  // namespace
}  // namespace plovermarch
