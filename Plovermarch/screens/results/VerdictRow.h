#pragma once
// The expandable card of one workflow verdict. Collapsed it is only its header; expanded it also
// shows the figures, the compact trend, the reasoning, the detail lines, the basis and the
// sources. Whether it is expanded belongs to the caller, which also chooses the animation; the
// detail lines' and the sources' open states belong to the card and survive a collapse.

#include <QWidget>
#include <functional>
#include <optional>

#include "screens/results/WorkflowTrend.h"
#include "verdicts/WorkflowVerdict.h"


namespace plovermarch {

class DetailDisclosure;
class ParagraphLabel;
class MetricBlock;
class RevealPanel;
class SourcesButton;
class TrendIndicator;
class VerdictRowHeader;

class VerdictRow : public QWidget {
    Q_OBJECT
public:
    VerdictRow(const WorkflowVerdict& verdict, std::optional<WorkflowTrend> trend, bool isExpanded,
               std::function<void()> onToggle, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    // Shows the matching layout, growing or shrinking into it over `animationMs`.
    void setExpanded(bool expanded, int animationMs);

    VerdictRowHeader* header() const { return header_; }
    RevealPanel* body() const { return body_; }
    MetricBlock* metricBlock() const { return metricBlock_; }
    TrendIndicator* trendIndicator() const { return trend_; }
    ParagraphLabel* reasoning() const { return reasoning_; }
    DetailDisclosure* detailDisclosure() const { return detail_; }
    ParagraphLabel* basis() const { return basis_; }
    SourcesButton* sourcesButton() const { return sources_; }

signals:
    // The expand or collapse animation has ended.
    void expansionSettled(bool expanded);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* expandedContent(const WorkflowVerdict& verdict,
                             const std::optional<WorkflowTrend>& trend);
    void refresh();

    bool expanded_;
    VerdictRowHeader* header_;
    MetricBlock* metricBlock_ = nullptr;
    TrendIndicator* trend_ = nullptr;
    ParagraphLabel* reasoning_ = nullptr;
    DetailDisclosure* detail_ = nullptr;
    ParagraphLabel* basis_ = nullptr;
    SourcesButton* sources_ = nullptr;
    RevealPanel* body_;
};

}  // namespace plovermarch
