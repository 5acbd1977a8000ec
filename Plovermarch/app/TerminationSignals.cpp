#include "app/TerminationSignals.h"

// First: it names a parameter "signals", which Qt's headers make a keyword.
#include "engine/CancelSignals.h"

#include <QCoreApplication>

#include "app/PlovermarchApp.h"
#include "data/MainThreadMailbox.h"

namespace plovermarch {

std::unique_ptr<TerminationSignals> TerminationSignals::start() {
    std::unique_ptr<TerminationSignals> termination(new TerminationSignals);
    auto taken = CancelSignals::start(
        [raw = termination.get()](int signal) { raw->received(signal); });
    if (!taken) return nullptr;
    termination->signals_ = std::move(taken.value());
    return termination;
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::attach(PlovermarchApp& app) {
    app_ = &app;
    std::optional<int> early;
    {
        std::lock_guard lock(mutex_);
        mailbox_ = std::make_shared<MainThreadMailbox>(QCoreApplication::instance());
        early = std::exchange(pending_, std::nullopt);
    }
    if (early) app.quitAfterCancellingRun(128 + *early);
}

void TerminationSignals::detach() {
    std::lock_guard lock(mutex_);
    if (mailbox_) mailbox_->close();
    mailbox_.reset();
    detached_ = true;
    app_ = nullptr;
}

void TerminationSignals::received(int signal) {
    std::lock_guard lock(mutex_);
    if (!mailbox_) {
        if (!detached_) pending_ = signal;
        return;
    }
    mailbox_->post([this, signal] {
        if (app_) app_->quitAfterCancellingRun(128 + signal);
    });
}

}  // namespace plovermarch
