#pragma once
// A one-pixel line in the palette's hairline colour, across (horizontal) or along (vertical)
// the space it is given: dividers in cards and the sidebar. Main thread only.

#include <QWidget>

namespace plovermarch {

class HairlineRule : public QWidget {
    Q_OBJECT
public:
    explicit HairlineRule(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plovermarch
