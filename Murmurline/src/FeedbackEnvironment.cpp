#include "FeedbackEnvironment.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace murmurline {
namespace {

QString textOrUnknown(const QVariant& value) {
    if (value.metaType().id() != QMetaType::QString) return QStringLiteral("?");
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("?") : text;
}

}  // namespace

QString FeedbackEnvironment::versionLabel() const { return appVersion + " (" + build + ")"; }

FeedbackEnvironment FeedbackEnvironment::make(const QVariant& version, const QVariant& build,
                                              const QString& kernelRelease) {
    return {textOrUnknown(version), textOrUnknown(build), kernelRelease};
}

FeedbackEnvironment FeedbackEnvironment::current() {
    const QCoreApplication* app = QCoreApplication::instance();
    return make(app->property("applicationVersion"), app->property("applicationBuild"),
                QSysInfo::kernelVersion());
}

}  // namespace murmurline
