#pragma once
// The Verdicts tab: the volume header, the one-line headline with expand-all / collapse-all,
// one expandable card per verdict in a rounded list, and a link to the raw measurements. Owns
// which cards are expanded; a card that expands is scrolled into view once it has grown.

#include <QScrollArea>
#include <QVariantAnimation>
#include <functional>
#include <vector>

#include "data/BenchmarkResult.h"
#include "screens/results/ExpandedCards.h"
#include "screens/results/WorkflowTrend.h"
#include "verdicts/WorkflowVerdict.h"


namespace plovermarch {

class ParagraphLabel;
class VerdictRow;
class PlainButton;

class VerdictCardsView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int toggleAnimationMs = 200;
    static constexpr int scrollAnimationMs = 250;

    VerdictCardsView(const BenchmarkResult& result, std::vector<WorkflowVerdict> verdicts,
                     WorkflowTrendMap trends, std::function<void()> onShowDetails,
                     ExpandedIDs expanded = {}, QWidget* parent = nullptr);

    const ExpandedIDs& expandedIDs() const { return expanded_; }
    // Expands a collapsed card or collapses an expanded one; an expanded card is then scrolled
    // into view.
    void toggle(const std::string& id);
    // Expands every card unless all are expanded, then collapses every card. Never scrolls.
    void toggleAll();

    VerdictRow* row(std::string_view id) const;
    ParagraphLabel* headline() const { return headline_; }
    PlainButton* expandAllButton() const { return expandAll_; }
    PlainButton* rawMeasurementsLink() const { return rawMeasurements_; }

signals:
    // A card's scroll into view has ended.
    void scrolledToCard(const QString& id);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* summaryBar();
    QWidget* cardList(const WorkflowTrendMap& trends);
    QWidget* rawMeasurementsRow();
    void scrollToCard(const std::string& id);
    void scrollTowardsAnchor(double progress);
    void refresh();

    std::vector<WorkflowVerdict> verdicts_;
    std::function<void()> onShowDetails_;
    ExpandedIDs expanded_;
    std::vector<VerdictRow*> rows_;
    ParagraphLabel* headline_ = nullptr;
    PlainButton* expandAll_ = nullptr;
    PlainButton* rawMeasurements_ = nullptr;
    // The card that scrolls into view once its expansion has settled, if any.
    std::string pendingScroll_;
    QVariantAnimation scroll_;
    std::string scrollAnchor_;
    int scrollStart_ = 0;
};

}  // namespace plovermarch
