#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "shell/ApplicationPalette.h"

namespace {

// The window needs a widget application, made once on the main thread before the first test.
// Settings, data and caches go to a folder of the test run's own, never the user's.
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        home_ = std::make_unique<QTemporaryDir>();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            qputenv(name, (home_->path() + "/" + name).toUtf8());
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
        plovermarch::ApplicationPalette::apply(plovermarch::Appearance::light);
    }
    void TearDown() override {
        app_.reset();
        home_.reset();
    }

private:
    int argc_ = 1;
    char name_[24] = "plovermarch_app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
