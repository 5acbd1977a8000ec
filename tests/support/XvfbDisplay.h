#pragma once
// A virtual X display (Xvfb) of the test's own on a free display number, for running a window
// on a display that the test can take away. Check running() and skip otherwise (no Xvfb). The
// server is killed when the object goes, also when the test failed.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "support/ChildProcess.h"

namespace plovermarch::test {

class XvfbDisplay {
public:
    XvfbDisplay() {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            why_ = "no pipe for Xvfb";
            return;
        }
        // Xvfb writes the number it took to fd 3 once it accepts clients.
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen",
                                     "0", "1280x1024x24"},
            std::vector<std::string>{}, ready[1]);
        ::close(ready[1]);
        const std::optional<std::string> number = server_->started() ? readLine(ready[0]) : std::nullopt;
        ::close(ready[0]);
        if (!number) {
            why_ = "Xvfb did not start (is the xvfb package installed?)";
            server_.reset();
            return;
        }
        name_ = ":" + *number;
    }

    bool running() const { return server_ != nullptr; }
    const std::string& why() const { return why_; }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

    // Every client loses its connection at once.
    void kill() {
        if (!server_) return;
        server_->signal(SIGKILL);
        (void)server_->waitForExit(std::chrono::seconds(10));
    }

private:
    static std::optional<std::string> readLine(int fd) {
        std::string text;
        for (;;) {
            pollfd readable{fd, POLLIN, 0};
            char c = 0;
            if (::poll(&readable, 1, 20000) != 1 || ::read(fd, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return text;
            text += c;
        }
    }

    std::unique_ptr<ChildProcess> server_;
    std::string name_;
    std::string why_;
};

}  // namespace plovermarch::test
