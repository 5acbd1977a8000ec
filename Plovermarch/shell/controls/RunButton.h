#pragma once
// The toolbar's run button: "play.fill" and off while no run is going, "stop.fill" and on (the
// accent fill) while one runs; its help text says what a click does. The caller decides when it
// is enabled and connects clicked() to its run toggle. Main thread only.

#include "shell/controls/ToolbarButton.h"

namespace plovermarch {

class RunButton : public ToolbarButton {
    Q_OBJECT
public:
    explicit RunButton(QWidget* parent = nullptr);

    void setRunning(bool running);
    bool isRunning() const { return isOn(); }
};

}  // namespace plovermarch
