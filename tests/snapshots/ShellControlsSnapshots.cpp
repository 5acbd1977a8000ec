// The shell's own controls and the sustained-curve chart, in each of their states.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

#include "Snapshot.h"
#include "shell/chart/CliffChart.h"
#include "shell/controls/AccentSegmentedPicker.h"
#include "shell/controls/RunButton.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/Symbols.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch::snapshots {
namespace {

// A drive that writes at about 2000 MB/s until its cache is full at segment 60, then at 900,
// with a few stalls.
std::vector<SegmentSample> cliffCurve() {
    std::vector<SegmentSample> segments;
    for (int i = 0; i < 157; ++i) {
        double mbps = (i < 60 ? 2000 : 900) + 40 * std::sin(i * 0.7);
        if (i == 90 || i == 121 || i == 140) {
            mbps = 120;
        }
        segments.push_back({i, mbps, 800, 0, 0});
    }
    return segments;
}

std::unique_ptr<QWidget> cliffChart(bool withAnalysis) {
    const auto segments = cliffCurve();
    std::optional<CurveAnalysis> analysis;
    if (withAnalysis) {
        analysis = CurveAnalysis::analyze(segments);
        analysis->stallIndices = {90, 121, 140};
    }
    return std::make_unique<CliffChart>(segments, analysis, ThemeManager::shared().accentColor());
}

// Cards put the chart on the card's surface; so does the snapshot.
std::unique_ptr<QWidget> onSurface(std::unique_ptr<QWidget> content) {
    auto frame = std::make_unique<QWidget>();
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Palette::current().surface());
    frame->setPalette(palette);
    auto* layout = new QHBoxLayout(frame.get());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(content.release());
    return frame;
}

enum class BudgetChoice { quick, full };

std::unique_ptr<QWidget> toolbarControls() {
    auto row = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(row.get());
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    auto* budget = new AccentSegmentedPicker;
    budget->setOptions(std::vector{BudgetChoice::quick, BudgetChoice::full},
                       [](BudgetChoice c) { return c == BudgetChoice::quick ? "Quick" : "Full"; });
    budget->setSelection(QVariant::fromValue(BudgetChoice::quick));
    layout->addWidget(budget);
    auto* tabs = new AccentSegmentedPicker;
    tabs->setOptions({{1, "Verdicts"}, {2, "Details"}, {3, "Trend"}});
    tabs->setSelection(2);
    layout->addWidget(tabs);
    auto* idle = new RunButton;
    layout->addWidget(idle);
    auto* running = new RunButton;
    running->setRunning(true);
    layout->addWidget(running);
    auto* pressed = new RunButton;
    pressed->setRunning(true);
    pressed->setDown(true);
    layout->addWidget(pressed);
    auto* disabled = new RunButton;
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    layout->addStretch();
    return row;
}

std::unique_ptr<QWidget> symbolSheet() {
    auto sheet = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(sheet.get());
    const auto names = Symbols::names();
    const QColor color = Palette::current().textSecondary();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* icon = new QLabel;
        icon->setPixmap(Symbols::icon(names[i], color).pixmap(QSize(18, 18), 2.0));
        auto* name = new QLabel(QString::fromUtf8(names[i].data(), static_cast<qsizetype>(names[i].size())));
        name->setFont(Fonts::system(10));
        const int row = static_cast<int>(i / 3);
        const int column = static_cast<int>(i % 3) * 2;
        grid->addWidget(icon, row, column);
        grid->addWidget(name, row, column + 1);
    }
    return sheet;
}

const Registration emptyChart{"cliff-chart-empty", QSize(520, 204),
                              [] { return onSurface(std::make_unique<CliffChart>(std::vector<SegmentSample>{},
                                                                                 std::nullopt, Palette::blue())); }};
const Registration curveOnly{"cliff-chart-curve-only", QSize(520, 204), [] { return onSurface(cliffChart(false)); }};
const Registration withCliff{"cliff-chart-with-cliff", QSize(600, 224), [] { return onSurface(cliffChart(true)); }};
const Registration singleZero{"cliff-chart-single-zero", QSize(520, 204), [] {
    return onSurface(std::make_unique<CliffChart>(std::vector<SegmentSample>{{0, 0, 0, 0, 0}}, std::nullopt,
                                                  Palette::blue()));
}};
const Registration controls{"toolbar-controls", QSize(520, 48), toolbarControls};
const Registration symbols{"symbols", QSize(620, 420), symbolSheet};

}  // namespace
}  // namespace plovermarch::snapshots
