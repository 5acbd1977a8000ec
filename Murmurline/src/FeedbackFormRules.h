#pragma once
// What the feedback form shows for a draft, a phase and the endpoint: the one footer message
// that matters now, whether Send works, and whether the consent control is highlighted. Pure.

#include <QString>
#include <optional>

#include "FeedbackDraft.h"
#include "FeedbackError.h"

namespace murmurline {

struct FeedbackPhase {
    enum class Kind { editing, sending, sent, failed };
    Kind kind = Kind::editing;
    QString message;  // only for failed

    static FeedbackPhase failed(QString message) { return {Kind::failed, std::move(message)}; }
    bool operator==(const FeedbackPhase&) const = default;
};

struct FooterMessage {
    enum class Tone { failure, accent, secondary };
    QString text;
    QString symbolName;
    Tone tone;

    bool operator==(const FooterMessage&) const = default;
};

struct FeedbackFormState {
    std::optional<FooterMessage> message;
    bool sendEnabled;
    QString sendTitle;
    bool consentHighlighted;
    bool showsSentScreen;

    bool operator==(const FeedbackFormState&) const = default;
};

// `endpointRefusal` is why this build cannot send at all, if it cannot: it takes the footer
// (after a failure of the current phase) and keeps Send disabled.
FeedbackFormState feedbackFormState(const FeedbackDraft& draft, const FeedbackPhase& phase,
                                    const std::optional<FeedbackError>& endpointRefusal);

// The thank-you line of the sent screen.
QString thanksText(FeedbackType type);

// A message as one plain paragraph: every run of white space or control characters (line breaks
// included) becomes one space, with none at either end.
QString footerParagraph(const QString& message);

}  // namespace murmurline
