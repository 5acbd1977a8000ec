#pragma once
// The clickable head of a verdict card: the workflow's symbol in its grade's colour, its title
// over a one-line summary, the grade, and a chevron that points down while expanded. The whole
// rectangle takes clicks (`clicked`).

#include <QAbstractButton>

#include "verdicts/WorkflowVerdict.h"

class QLabel;

namespace plovermarch {

class OneLineLabel;
class SymbolLabel;
class SuitabilityLabel;

class VerdictRowHeader : public QAbstractButton {
public:
    explicit VerdictRowHeader(const WorkflowVerdict& verdict, QWidget* parent = nullptr);

    // Expanded: the card description and a chevron pointing down; collapsed: the summary.
    void setExpanded(bool expanded);

    QLabel* title() const { return title_; }
    OneLineLabel* subtitle() const { return subtitle_; }
    SymbolLabel* chevron() const { return chevron_; }
    SuitabilityLabel* suitability() const { return suitability_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString description_;
    QString collapsedSummary_;
    bool expanded_ = false;
    SymbolLabel* icon_;
    QLabel* title_;
    OneLineLabel* subtitle_;
    SuitabilityLabel* suitability_;
    SymbolLabel* chevron_;
};

}  // namespace plovermarch
