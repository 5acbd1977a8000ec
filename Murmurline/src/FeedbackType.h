#pragma once
// The kind of a report, in the order of the form's type picker. The raw value is the wire value.

#include <QString>
#include <array>
#include <optional>

namespace murmurline {

enum class FeedbackType { bug, feature, question };

inline constexpr std::array<FeedbackType, 3> allFeedbackTypes{
    FeedbackType::bug, FeedbackType::feature, FeedbackType::question};

QString rawValue(FeedbackType type);
// Only the exact raw values "bug", "feature" and "question" make a type.
std::optional<FeedbackType> feedbackTypeFromRaw(const QString& raw);
QString title(FeedbackType type);
QString symbolName(FeedbackType type);

}  // namespace murmurline
