#include "shell/controls/HairlineSplitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace plovermarch {

namespace {

// How far either side of the line the handle answers the pointer.
constexpr int kGrabReach = 3;

// The splitter places a handle of no width with its margins over the neighbours on either side;
// those margins are its grip.
class InvisibleHandle : public QSplitterHandle {
public:
    InvisibleHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent) {
        if (orientation == Qt::Horizontal) {
            setContentsMargins(kGrabReach, 0, kGrabReach, 0);
        } else {
            setContentsMargins(0, kGrabReach, 0, kGrabReach);
        }
    }

    // No width between the columns, also when a kept state brings back another handle width.
    QSize sizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent*) override {}
    // The base class would set margins and a mask of its own for a thin handle.
    void resizeEvent(QResizeEvent*) override {}
    // Over the neighbours, which would otherwise take the pointer at their edges.
    void showEvent(QShowEvent*) override { raise(); }

    // The line keeps its distance to the pointer; the base class would measure from the
    // handle's edge, a margin away from the line.
    void mousePressEvent(QMouseEvent* event) override {
        QSplitterHandle::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) grabOffset_ = along(event->position().toPoint()) - kGrabReach;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        const QPoint inSplitter = splitter()->mapFromGlobal(event->globalPosition().toPoint());
        moveSplitter(closestLegalPosition(along(inSplitter) - grabOffset_));
    }

private:
    int along(QPoint point) const { return orientation() == Qt::Horizontal ? point.x() : point.y(); }

    int grabOffset_ = 0;
};

}  // namespace

HairlineSplitter::HairlineSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
    setHandleWidth(0);
    // The line follows the pointer; a rubber band would be placed from the handle's edge.
    setOpaqueResize(true);
}

QSplitterHandle* HairlineSplitter::createHandle() { return new InvisibleHandle(orientation(), this); }

}  // namespace plovermarch
