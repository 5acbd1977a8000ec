#pragma once
// The compact trend of a verdict card: a sparkline of the workflow's values over the comparable
// runs, the change since the previous run when it is large enough, and a caption. Empty (and
// hidden) below two values.

#include <QWidget>
#include <vector>

class QLabel;

namespace plovermarch {

class Sparkline;
class SymbolLabel;

class TrendIndicator : public QWidget {
public:
    // `series` newest first.
    TrendIndicator(std::vector<double> series, bool lowerIsBetter, QWidget* parent = nullptr);

    Sparkline* sparkline() const { return sparkline_; }
    // The change badge's text, or nullptr without a badge.
    QLabel* badgeText() const { return badgeText_; }
    SymbolLabel* badgeSymbol() const { return badgeSymbol_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    Sparkline* sparkline_ = nullptr;
    SymbolLabel* badgeSymbol_ = nullptr;
    QLabel* badgeText_ = nullptr;
    QLabel* caption_ = nullptr;
};

}  // namespace plovermarch
