#pragma once
// A split view whose divider is the hairline the left column draws along its edge: the handle
// draws nothing and has no width of its own, yet it answers the pointer over a few pixels
// either side of the line, so it stays as easy to grab. Main thread only.

#include <QSplitter>

namespace plovermarch {

class HairlineSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit HairlineSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace plovermarch
