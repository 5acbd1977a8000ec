#pragma once
// A clickable sidebar row: the whole rectangle answers a click, and it draws the rounded row
// background of its state: highlighted (the selected volume, the active history button), else
// faintly under the pointer, else nothing. Subclasses lay out the content. Main thread only.

#include <QAbstractButton>

namespace plovermarch {

class SidebarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SidebarButton(QWidget* parent = nullptr);

    bool isHighlighted() const { return highlighted_; }
    bool isHovered() const { return hovered_; }

protected:
    void setHighlighted(bool highlighted);
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool highlighted_ = false;
    bool hovered_ = false;
};

}  // namespace plovermarch
