#pragma once
// The frame of a Details-tab card: its children stacked 12 apart, inset 18, on a rounded
// surface with a hairline outline. Main thread only.

#include <QWidget>
#include <vector>

namespace plovermarch {

class SectionCard : public QWidget {
public:
    // Takes the children, top to bottom.
    explicit SectionCard(const std::vector<QWidget*>& children, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plovermarch
