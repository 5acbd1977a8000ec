#pragma once
// Runs one HTTP exchange on a thread of its own and hands its outcome back to the main thread,
// to a completion that runs only while its receiver still exists. It owns its thread and
// deletes itself once the outcome is handed over (or dropped). The application owns it until
// then: should the application go first, the exchange is stopped and its thread joined.

#include <QObject>
#include <QPointer>
#include <functional>
#include <thread>

#include "HttpExchange.h"

namespace murmurline {

class BackgroundExchange : public QObject {
public:
    using Completion = std::function<void(const HttpOutcome&)>;

    // Main thread only, with a QCoreApplication; returns at once. `completion` runs on the main
    // thread's event loop, at most once.
    static void start(HttpRequest request, QObject* receiver, Completion completion);

private:
    BackgroundExchange(QObject* receiver, Completion completion);

    void handOver(const HttpOutcome& outcome);

    QPointer<QObject> receiver_;
    Completion completion_;
    // Last, so its destructor stops and joins the thread before QObject's destructor drops an
    // outcome the thread may just have posted.
    std::jthread worker_;
};

}  // namespace murmurline
