#pragma once
// The editable content of one report, the rules that decide whether it may be sent, and the
// body that goes on the wire. Pure functions of the fields.

#include <QString>
#include <optional>

#include "FeedbackType.h"

namespace murmurline {

inline constexpr int maxTitleLength = 120;
inline constexpr int maxBodyLength = 5000;
inline constexpr int maxReporterLength = 40;

struct FeedbackDraft {
    FeedbackType type = FeedbackType::bug;
    QString title;
    QString body;
    QString reporter;
    QString email;
    bool consent = false;
    bool attachLog = false;
    std::optional<QString> attachedLog;

    bool operator==(const FeedbackDraft&) const = default;

    // The message of the first rule the draft breaks, or none when it may be sent.
    std::optional<QString> validationError() const;
    bool isValid() const { return !validationError(); }
    // True when consent is the one thing missing.
    bool onlyConsentMissing() const;
    // The description, with the captured log appended when it is attached and not empty.
    QString composedBody() const;
};

// At least one character before the first "@", a "." after it but not at the end, and no space.
bool isPlausibleEmail(const QString& text);

}  // namespace murmurline
