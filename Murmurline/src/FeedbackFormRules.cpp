#include "FeedbackFormRules.h"

namespace murmurline {
namespace {

const QString failureSymbol = QStringLiteral("exclamationmark.triangle");
const QString validationSymbol = QStringLiteral("exclamationmark.circle.fill");

std::optional<FooterMessage> footerMessage(const FeedbackDraft& draft, const FeedbackPhase& phase,
                                           const std::optional<FeedbackError>& endpointRefusal) {
    using Tone = FooterMessage::Tone;
    if (phase.kind == FeedbackPhase::Kind::failed)
        return FooterMessage{phase.message, failureSymbol, Tone::failure};
    if (endpointRefusal)
        return FooterMessage{endpointRefusal->message, failureSymbol, Tone::failure};
    if (const std::optional<QString> problem = draft.validationError()) {
        return FooterMessage{*problem, validationSymbol,
                             draft.onlyConsentMissing() ? Tone::accent : Tone::secondary};
    }
    return std::nullopt;
}

}  // namespace

FeedbackFormState feedbackFormState(const FeedbackDraft& draft, const FeedbackPhase& phase,
                                    const std::optional<FeedbackError>& endpointRefusal) {
    const bool sending = phase.kind == FeedbackPhase::Kind::sending;
    return {
        .message = footerMessage(draft, phase, endpointRefusal),
        .sendEnabled = !sending && !endpointRefusal && draft.isValid(),
        .sendTitle = sending ? QStringLiteral("Sending…") : QStringLiteral("Send"),
        .consentHighlighted = draft.onlyConsentMissing(),
        .showsSentScreen = phase.kind == FeedbackPhase::Kind::sent,
    };
}

QString thanksText(FeedbackType type) {
    return "Thanks — your " + title(type).toLower() + " was sent.";
}

QString footerParagraph(const QString& message) {
    QString paragraph;
    bool pendingSpace = false;
    for (const QChar c : message) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            pendingSpace = !paragraph.isEmpty();
            continue;
        }
        if (pendingSpace) paragraph += u' ';
        pendingSpace = false;
        paragraph += c;
    }
    return paragraph;
}

}  // namespace murmurline
