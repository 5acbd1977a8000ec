#include "data/MainThreadMailbox.h"

#include <QMetaObject>
#include <QObject>

namespace plovermarch {

void MainThreadMailbox::post(std::function<void()> work) {
    // The lock is held while posting, so close() cannot return (and the receiver die) between
    // the check and the post.
    std::lock_guard lock(mutex_);
    if (receiver_ == nullptr) return;
    QMetaObject::invokeMethod(receiver_, std::move(work), Qt::QueuedConnection);
}

void MainThreadMailbox::close() {
    std::lock_guard lock(mutex_);
    receiver_ = nullptr;
}

}  // namespace plovermarch
