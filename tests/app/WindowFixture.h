#pragma once
// A test of the main window on a FakeMachine.

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "FakeMachine.h"

namespace plovermarch::test {

class WindowFixture : public testing::Test, public FakeMachine {
protected:
    ContentView& makeWindow() {
        window = std::make_unique<ContentView>(services());
        return *window;
    }

    const VolumeInfo& volume(const std::string& mountPath) {
        for (const auto& v : window->volumeStore().volumes()) {
            if (v.mountURL == mountPath) return v;
        }
        throw std::logic_error("no volume at " + mountPath);
    }

    std::unique_ptr<ContentView> window;
};

}  // namespace plovermarch::test
