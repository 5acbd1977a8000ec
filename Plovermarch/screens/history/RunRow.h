#pragma once
// One past run in the history browser: its headline read speed and how long ago it finished,
// the change against the next older run of its group, and a chevron. The whole row is one
// button; while the pointer is over it, the card that holds it tints it. Its texts are elided,
// never widening the row.

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "data/BenchmarkResult.h"

class QHBoxLayout;

namespace plovermarch {

class OneLineLabel;
class SymbolLabel;

class RunRow : public QAbstractButton {
    Q_OBJECT
public:
    // `previous`: the next older run of the same group, none for the group's oldest.
    RunRow(BenchmarkResult run, std::optional<BenchmarkResult> previous,
           std::function<void()> onSelect, QWidget* parent = nullptr);

    const BenchmarkResult& run() const { return run_; }
    bool hovering() const { return hovering_; }
    OneLineLabel* speedText() const { return speed_; }
    OneLineLabel* dateText() const { return date_; }
    // The change badge's text, or nullptr without a badge.
    OneLineLabel* badgeText() const { return badgeText_; }
    SymbolLabel* chevron() const { return chevron_; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addChangeBadge(QHBoxLayout* row, const std::optional<BenchmarkResult>& previous);
    void setHovering(bool hovering);
    void refresh();

    BenchmarkResult run_;
    bool hovering_ = false;
    OneLineLabel* speed_;
    OneLineLabel* date_;
    SymbolLabel* badgeSymbol_ = nullptr;
    OneLineLabel* badgeText_ = nullptr;
    SymbolLabel* chevron_;
};

}  // namespace plovermarch
