/*
 * Keeps the highlighted and hovered flags, requests a repaint when they are set, and lets
 * rowBackground choose the look from both.
 */
#include "shell/run/SidebarButton.h"

#include <QPainter>

#include "shell/run/RowBackground.h"

namespace plovermarch {

SidebarButton::SidebarButton(QWidget* parent) : QAbstractButton(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarButton::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    update();
}

// Draws the background alone; child widgets of a subclass paint themselves on top.
void SidebarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintRowBackground(painter, rect(), rowBackground(highlighted_, hovered_));
}

void SidebarButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void SidebarButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

}  // namespace plovermarch
