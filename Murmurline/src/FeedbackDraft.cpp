#include "FeedbackDraft.h"

#include "UnicodeText.h"

namespace murmurline {
namespace {

QString tooLong(const char* what, int limit) {
    return QString::fromLatin1(what) + " is too long (max " + QString::number(limit) + ").";
}

}  // namespace

bool isPlausibleEmail(const QString& text) {
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0) return false;
    const QStringView domain = QStringView(text).mid(at + 1);
    if (!domain.contains(u'.') || domain.endsWith(u'.')) return false;
    return !text.contains(u' ');
}

std::optional<QString> FeedbackDraft::validationError() const {
    const QString trimmedTitle = title.trimmed();
    const QString trimmedBody = body.trimmed();
    if (trimmedTitle.isEmpty()) return QStringLiteral("Add a short title.");
    if (characterCount(trimmedTitle) > maxTitleLength) return tooLong("Title", maxTitleLength);
    if (trimmedBody.isEmpty()) return QStringLiteral("Describe what happened.");
    if (characterCount(trimmedBody) > maxBodyLength) return tooLong("Description", maxBodyLength);
    if (characterCount(reporter) > maxReporterLength) return tooLong("Name", maxReporterLength);
    if (!email.isEmpty() && !isPlausibleEmail(email))
        return QStringLiteral("That email looks off.");
    if (!consent) return QStringLiteral("Please tick the box so it can be listed publicly.");
    return std::nullopt;
}

bool FeedbackDraft::onlyConsentMissing() const {
    if (consent) return false;
    FeedbackDraft consenting = *this;
    consenting.consent = true;
    return consenting.isValid();
}

QString FeedbackDraft::composedBody() const {
    if (attachLog && attachedLog && !attachedLog->isEmpty()) {
        return body + "\n\n--- diagnostic log ---\n" + *attachedLog;
    }
    return body;
}

}  // namespace murmurline
