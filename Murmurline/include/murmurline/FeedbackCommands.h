#pragma once
// The feedback module's one menu command, "Send Feedback…", which opens the feedback form as
// a sheet on the active window or as a window of its own. Main thread only.

#include <QAction>
#include <QMenu>

#include "murmurline/FeedbackConfig.h"

namespace murmurline {

class FeedbackCommands {
public:
    explicit FeedbackCommands(FeedbackConfig config) : config(std::move(config)) {}

    // Appends "Send Feedback…" (no shortcut) to the menu, which owns the action.
    QAction* install(QMenu& helpMenu) const;

    const FeedbackConfig config;
};

}  // namespace murmurline
