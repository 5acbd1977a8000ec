#pragma once
// The Details tab: the raw measurements of one run in one scrolling column at most 980 wide,
// centred: the volume header, the link banner with its warnings, the metric tiles and the
// sustained write and read cards. Built from the run alone; read-only. Follows the applied
// palette and the theme accent (capsule, latency tile, write curve). Main thread only.

#include <QScrollArea>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

class CliffChart;
class DashboardHeader;
class HealthBadgeView;
class InterfaceBannerView;
class ParagraphLabel;
class SectionCard;
class TileGrid;
class WarningBox;

class ResultsDashboard : public QScrollArea {
public:
    static constexpr int maximumColumnWidth = 980;

    explicit ResultsDashboard(BenchmarkResult result, QWidget* parent = nullptr);

    const DashboardHeader* header() const { return header_; }
    const InterfaceBannerView* banner() const { return banner_; }
    const std::vector<WarningBox*>& warnings() const { return warnings_; }
    const TileGrid* tileGrid() const { return tiles_; }
    const QWidget* column() const { return column_; }
    const SectionCard* writeCard() const { return writeCard_; }
    const SectionCard* readCard() const { return readCard_; }
    const CliffChart* writeChart() const { return writeChart_; }
    const CliffChart* readChart() const { return readChart_; }
    // The text under the write curve: the cliff sentence or the no-data line; none otherwise.
    const ParagraphLabel* writeNote() const { return writeNote_; }
    // "No sustained read data." without an inferred health, else the explanation under the badge.
    const ParagraphLabel* readNote() const { return readNote_; }
    const HealthBadgeView* healthBadge() const { return healthBadge_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeColumn();
    SectionCard* makeWriteCard();
    SectionCard* makeReadCard();
    ParagraphLabel* note(const QString& text, int pixelSize, double extraLeading = 0);
    void refresh();

    BenchmarkResult result_;
    QWidget* column_ = nullptr;
    DashboardHeader* header_ = nullptr;
    InterfaceBannerView* banner_ = nullptr;
    std::vector<WarningBox*> warnings_;
    TileGrid* tiles_ = nullptr;
    SectionCard* writeCard_ = nullptr;
    SectionCard* readCard_ = nullptr;
    CliffChart* writeChart_ = nullptr;
    CliffChart* readChart_ = nullptr;
    ParagraphLabel* writeNote_ = nullptr;
    ParagraphLabel* readNote_ = nullptr;
    HealthBadgeView* healthBadge_ = nullptr;
};

}  // namespace plovermarch
