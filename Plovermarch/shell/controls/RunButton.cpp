/*
 * Keeps the running state in the base button's on state and sets symbol, tooltip and accessible
 * name to match; both symbols share one frame size, so the button does not change size.
 */
#include "shell/controls/RunButton.h"

namespace plovermarch {

RunButton::RunButton(QWidget* parent) : ToolbarButton(parent) {
    setSymbol("play.fill", QSize(14, 14));
    setToolTip(QStringLiteral("Run Benchmark"));
    setAccessibleName(toolTip());
}

void RunButton::setRunning(bool running) {
    setOn(running);
    setSymbol(running ? "stop.fill" : "play.fill", QSize(14, 14));
    setToolTip(running ? QStringLiteral("Cancel Benchmark") : QStringLiteral("Run Benchmark"));
    setAccessibleName(toolTip());
}

}  // namespace plovermarch
