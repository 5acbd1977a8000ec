#pragma once
// What the host application hands the feedback module, once: who is sending, where to, the tint
// of the form and, optionally, where a diagnostic log comes from. A plain value; the module only
// reads it and trusts what it holds (the endpoint is checked before anything is sent).

#include <QColor>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace murmurline {

// Called on the main thread when the user switches the log attachment on; none attaches nothing.
// Must be safe to copy to and call from another thread than the one that made it.
using LogProvider = std::function<std::optional<QString>()>;

struct FeedbackConfig {
    QString appID;            // sent as the form field "app"
    QUrl endpoint;            // receives the POST of every report
    QColor accent;            // the form's tint, fixed when the config is made
    LogProvider logProvider;  // empty: the form offers no log attachment
};

}  // namespace murmurline
