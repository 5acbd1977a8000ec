#pragma once
// The segmented control over the report kinds: one checkable segment per type, symbol and
// title, the chosen one filled with the accent.

#include <QWidget>
#include <functional>

#include "FeedbackType.h"

class QButtonGroup;

namespace murmurline {

class FeedbackTypePicker : public QWidget {
    Q_OBJECT
public:
    FeedbackTypePicker(const QColor& accent, std::function<void(FeedbackType)> onChoose,
                       QWidget* parent = nullptr);

    FeedbackType type() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* group_;
};

}  // namespace murmurline
