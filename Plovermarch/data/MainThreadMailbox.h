#pragma once
// Hands work from any thread to one QObject's thread, in the order it was posted, and drops it
// once that object is gone. post() is thread-safe; close() must be called on the object's
// thread before the object dies (its destructor does it). Held by shared_ptr by every poster.

#include <functional>
#include <mutex>

class QObject;

namespace plovermarch {

class MainThreadMailbox {
public:
    explicit MainThreadMailbox(QObject* receiver) : receiver_(receiver) {}

    // Queues `work` to run on the receiver's thread; does nothing after close().
    void post(std::function<void()> work);

    // From now on nothing more is posted. Work queued before is dropped by Qt when the
    // receiver is destroyed.
    void close();

private:
    std::mutex mutex_;
    QObject* receiver_;  // guarded by mutex_; null once closed
};

}  // namespace plovermarch
