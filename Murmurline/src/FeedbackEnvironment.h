#pragma once
// The versions sent with every report and shown in the form's header: the application's version
// and build, and the kernel release of the system it runs on.

#include <QString>
#include <QVariant>

namespace murmurline {

struct FeedbackEnvironment {
    QString appVersion;
    QString build;
    QString osVersion;

    bool operator==(const FeedbackEnvironment&) const = default;

    // "1.2 (45)": the form field "app_version".
    QString versionLabel() const;

    // From the values the application published: a version or build that is missing or not text
    // becomes "?". The build is the application object's "applicationBuild" property.
    static FeedbackEnvironment make(const QVariant& version, const QVariant& build,
                                    const QString& kernelRelease);
    // The running application's values and this machine's kernel release. Needs a QCoreApplication.
    static FeedbackEnvironment current();
};

}  // namespace murmurline
