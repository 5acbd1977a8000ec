#pragma once
// The offscreen widget application of a UI test executable, made once on the main thread
// before the first test: the run model posts to its event loop and the views need it. Settings,
// data and caches go to a folder of the test run's own, never the user's. Header-only: only the
// executables that link Qt Widgets include it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "shell/theme/ApplicationPalette.h"

namespace plovermarch::test {

class WidgetTestEnvironment : public testing::Environment {
public:
    explicit WidgetTestEnvironment(std::string programName) : name_(std::move(programName)) {}

    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        home_ = std::make_unique<QTemporaryDir>();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            qputenv(name, (home_->path() + "/" + name).toUtf8());
        }
        argv_[0] = name_.data();
        app_ = std::make_unique<QApplication>(argc_, argv_);
        ApplicationPalette::apply(Appearance::light);
    }
    void TearDown() override {
        app_.reset();
        home_.reset();
    }

private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QApplication> app_;
};

}  // namespace plovermarch::test
