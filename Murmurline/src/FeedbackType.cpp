#include "FeedbackType.h"

namespace murmurline {

QString rawValue(FeedbackType type) {
    switch (type) {
        case FeedbackType::bug:
            return QStringLiteral("bug");
        case FeedbackType::feature:
            return QStringLiteral("feature");
        case FeedbackType::question:
            return QStringLiteral("question");
    }
    return {};
}

std::optional<FeedbackType> feedbackTypeFromRaw(const QString& raw) {
    for (const FeedbackType type : allFeedbackTypes) {
        if (rawValue(type) == raw) return type;
    }
    return std::nullopt;
}

QString title(FeedbackType type) {
    switch (type) {
        case FeedbackType::bug:
            return QStringLiteral("Bug");
        case FeedbackType::feature:
            return QStringLiteral("Feature request");
        case FeedbackType::question:
            return QStringLiteral("Question");
    }
    return {};
}

QString symbolName(FeedbackType type) {
    switch (type) {
        case FeedbackType::bug:
            return QStringLiteral("ant");
        case FeedbackType::feature:
            return QStringLiteral("lightbulb");
        case FeedbackType::question:
            return QStringLiteral("questionmark.circle");
    }
    return {};
}

}  // namespace murmurline
