#pragma once
// The measured figures of an expanded verdict card: the cited metric in capitals over either
// the measured value or one column per metric stat, the columns sharing the width equally with
// a hairline between them.

#include <QWidget>
#include <vector>

#include "verdicts/WorkflowVerdict.h"

class QLabel;

namespace plovermarch {

class OneLineLabel;

class MetricBlock : public QWidget {
public:
    explicit MetricBlock(const WorkflowVerdict& verdict, QWidget* parent = nullptr);

    QLabel* citedMetric() const { return citedMetric_; }
    // The measured value, or nullptr when the verdict has metric stats.
    QLabel* measuredValue() const { return measuredValue_; }
    // One per stat, in order.
    const std::vector<OneLineLabel*>& statValues() const { return statValues_; }
    int separatorCount() const { return static_cast<int>(separators_.size()); }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* statColumn(const MetricStat& stat);
    QWidget* separator();
    void refresh();

    QLabel* citedMetric_;
    QLabel* measuredValue_ = nullptr;
    std::vector<OneLineLabel*> statValues_;
    std::vector<OneLineLabel*> statCaptions_;
    std::vector<QWidget*> separators_;
};

}  // namespace plovermarch
