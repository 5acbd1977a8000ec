#pragma once
// The sidebar's "Run History" button: a clock symbol, the text and a chevron on a row-like
// background that takes the selected look while a history view is showing. Main thread only.

#include <QLabel>

#include "shell/run/SidebarButton.h"

namespace plovermarch {

class HistoryFooterButton : public SidebarButton {
    Q_OBJECT
public:
    explicit HistoryFooterButton(QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return isHighlighted(); }

public slots:
    void refresh();

private:
    QLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* chevron_ = nullptr;
};

}  // namespace plovermarch
