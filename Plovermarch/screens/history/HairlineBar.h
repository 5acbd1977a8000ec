#pragma once
// A bar on the window background with a 1 px hairline along its bottom edge, drawn over it:
// the headers of the history screens. Lay its content out in it with margins of your own.

#include <QWidget>

namespace plovermarch {

class HairlineBar : public QWidget {
public:
    explicit HairlineBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plovermarch
