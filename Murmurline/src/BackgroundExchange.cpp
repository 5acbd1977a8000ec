/*
 * One object per exchange carries an outcome across threads: the worker blocks in the HTTP call,
 * then queues handOver on the object's own thread, which runs the completion and schedules
 * deletion.
 */
#include "BackgroundExchange.h"

#include <QCoreApplication>

namespace murmurline {

BackgroundExchange::BackgroundExchange(QObject* receiver, Completion completion)
    : QObject(QCoreApplication::instance()),
      receiver_(receiver),
      completion_(std::move(completion)) {}

void BackgroundExchange::start(HttpRequest request, QObject* receiver, Completion completion) {
    auto* exchange = new BackgroundExchange(receiver, std::move(completion));
    exchange->worker_ = std::jthread([exchange,
                                      request = std::move(request)](std::stop_token stop) {
        const HttpOutcome outcome = performHttpExchange(request, stop);
        // Once a stop is requested the destructor may already be joining this thread, so nothing
        // more is posted.
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            exchange, [exchange, outcome] { exchange->handOver(outcome); }, Qt::QueuedConnection);
    });
}

void BackgroundExchange::handOver(const HttpOutcome& outcome) {
    if (receiver_) completion_(outcome);
    deleteLater();
}

}  // namespace murmurline
