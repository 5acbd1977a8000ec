#include "murmurline/FeedbackCommands.h"

#include "FeedbackPresenter.h"

namespace murmurline {

QAction* FeedbackCommands::install(QMenu& helpMenu) const {
    QAction* action = helpMenu.addAction(QStringLiteral("Send Feedback…"));
    QObject::connect(action, &QAction::triggered, &helpMenu,
                     [config = config] { FeedbackPresenter::shared().show(config); });
    return action;
}

}  // namespace murmurline
