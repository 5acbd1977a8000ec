#pragma once
// Counts the queued calls delivered to an object, so a test can wait for a result that the
// object is meant to drop. Main thread only.

#include <QEvent>
#include <QObject>

namespace plovermarch::scripted {

class DeliveredCallCounter : public QObject {
public:
    explicit DeliveredCallCounter(QObject& watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall) ++count;
        return false;
    }
};

}  // namespace plovermarch::scripted
