#include "engine/CancelSignals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace plovermarch {

namespace {

sigset_t cancelSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

Result<std::unique_ptr<CancelSignals>, int> CancelSignals::start(Handler onSignal) {
    const sigset_t set = cancelSignalSet();
    UniqueFd stop(::eventfd(0, EFD_CLOEXEC));
    if (!stop.valid()) return fail(errno);
    sigset_t previous;
    if (const int error = pthread_sigmask(SIG_BLOCK, &set, &previous); error != 0) {
        return fail(error);
    }
    UniqueFd signals(::signalfd(-1, &set, SFD_CLOEXEC));
    if (!signals.valid()) {
        const int error = errno;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return fail(error);
    }
    // An ignored signal is discarded even while blocked; a shell ignores SIGINT for the jobs it
    // starts in the background, where Ctrl-C never reaches anyway, so only a kill sends it.
    ::signal(SIGINT, SIG_DFL);
    return std::unique_ptr<CancelSignals>(
        new CancelSignals(std::move(signals), std::move(stop), std::move(onSignal)));
}

CancelSignals::CancelSignals(UniqueFd signals, UniqueFd stop, Handler onSignal)
    : signals_(std::move(signals)),
      stop_(std::move(stop)),
      onSignal_(std::move(onSignal)),
      thread_([this] { receive(); }) {}

CancelSignals::~CancelSignals() {
    const std::uint64_t one = 1;
    (void)::write(stop_.get(), &one, sizeof one);
    thread_.join();
}

void CancelSignals::receive() {
    pollfd watched[] = {{signals_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[1].revents != 0) return;
        signalfd_siginfo info{};
        if (::read(signals_.get(), &info, sizeof info) == sizeof info) {
            onSignal_(static_cast<int>(info.ssi_signo));
        }
    }
}

}  // namespace plovermarch
