#pragma once
// The inferred drive health under the sustained-read curve: a dot, "Health (inferred) — "
// and the signal's label, and the health's summary, all in the signal's colour on a tinted
// strip. Main thread only.

#include <QLabel>
#include <QWidget>

#include "data/SustainedReadHealth.h"

namespace plovermarch {

class ParagraphLabel;

class HealthBadgeView : public QWidget {
public:
    explicit HealthBadgeView(const SustainedReadHealth& health, QWidget* parent = nullptr);

    QColor badgeColor() const;
    const QLabel* title() const { return title_; }
    const ParagraphLabel* summary() const { return summary_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    InferredHealthSignal signal_;
    QWidget* dot_;
    QLabel* title_;
    ParagraphLabel* summary_;
};

}  // namespace plovermarch
