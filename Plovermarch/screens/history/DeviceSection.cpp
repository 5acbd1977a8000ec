/*
 * Builds one drive's block from its history record: a header row, then for each run mode a label
 * over a card of rows. The widgets are made once, in the constructor; afterwards only colours
 * change, through refresh(), which runs on a palette change or a new accent colour. A click
 * travels from a row through the section's stored callback to the owner. Hovering takes the other
 * way round the widgets: the row records it and the card behind paints it.
 */
#include "screens/history/DeviceSection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "screens/history/CapsuleBadge.h"
#include "screens/history/RunRow.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

// The rounded card that holds one group's rows, with a hairline outline. The tint of a hovered
// row is painted here, inside the card's rounded corners.
class RunsCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette colors = Palette::current();
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(shape, colors.surface());
        painter.save();
        // Without the clip, the square tint of the first or last row would stick out of the card's
        // rounded corners. The restore below lifts it again before the outline is drawn, so the
        // outline comes out whole and on top of the tint.
        painter.setClipPath(shape);
        // Finds the rows because makeGroup() gives them the card as their direct parent. For the
        // same reason row->geometry() is already in the card's coordinates.
        for (const RunRow* row : findChildren<RunRow*>(Qt::FindDirectChildrenOnly)) {
            if (row->hovering()) painter.fillRect(row->geometry(), colors.tint(0.05));
        }
        painter.restore();
        painter.setPen(QPen(colors.hairline(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    static constexpr double radius = 10;
};

// The line between two rows, inset from the leading edge.
class RowDivider : public QWidget {
public:
    explicit RowDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The inset of 12 equals the left margin of a row's layout, so the line starts where the
        // row's text does.
        QPainter(this).fillRect(rect().adjusted(12, 0, 0, 0), Palette::current().hairline());
    }
};

QString upper(const std::string& text) { return textOf(text).toUpper(); }

}  // namespace

DeviceSection::DeviceSection(HistoryDevice device,
                             std::function<void(const BenchmarkResult&)> onSelectRun,
                             QWidget* parent)
    : QWidget(parent), device_(std::move(device)), onSelectRun_(std::move(onSelectRun)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(makeHeader());
    // Reads device_, not the parameter, which has been moved from by now. The groups go below the
    // header in the order groupRunsByMode() returns them.
    for (const auto& group : groupRunsByMode(device_.runs)) stack->addWidget(makeGroup(group));
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { refresh(); });
    // Has to come after makeHeader(), since refresh() uses the symbol, name and count label
    // created there without a null check.
    refresh();
}

QWidget* DeviceSection::makeHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    driveSymbol_ = new SymbolLabel(
        device_.isNetwork ? "externaldrive.connected.to.line.below" : "externaldrive", 13,
        QSize(18, 18), header);
    name_ = new OneLineLabel(Qt::ElideRight, 1.0, header);
    name_->setText(textOf(device_.name));
    name_->setFont(Fonts::system(14, QFont::DemiBold));
    row->addWidget(driveSymbol_, 0, Qt::AlignVCenter);
    row->addWidget(name_, 0, Qt::AlignVCenter);
    const QFont badgeFont = Fonts::system(pixels(9.5), QFont::DemiBold);
    row->addWidget(new CapsuleBadge(upper(device_.fsType), tracked(badgeFont, 0.4),
                                    CapsuleBadge::Look::filled, header),
                   0, Qt::AlignVCenter);
    if (!device_.isConnected) {
        disconnected_ = new CapsuleBadge(QStringLiteral("Disconnected"),
                                         Fonts::system(pixels(9.5), QFont::Medium),
                                         CapsuleBadge::Look::outlined, header);
        row->addWidget(disconnected_, 0, Qt::AlignVCenter);
    }
    // The stretch pushes the run count to the trailing edge, while the name and badges stay
    // together at the leading one.
    row->addStretch(1);
    runCount_ = plainLabel(false, header);
    runCount_->setText(textOf(runCountText(device_.runs.size())));
    runCount_->setFont(Fonts::system(11));
    row->addWidget(runCount_, 0, Qt::AlignVCenter);
    return header;
}

// Builds the label and card of one mode and records the label in groupLabels_, so that refresh()
// can recolour it and groupLabels() can read its text.
QWidget* DeviceSection::makeGroup(const RunModeGroup& group) {
    auto* block = new QWidget(this);
    auto* stack = new QVBoxLayout(block);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto* label = plainLabel(false, block);
    label->setText(upper(group.label));
    label->setFont(tracked(Fonts::system(10, QFont::Bold), 0.6));
    label->setContentsMargins(2, 0, 0, 0);
    groupLabels_.push_back(label);
    stack->addWidget(label);

    auto* card = new RunsCard(block);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (std::size_t i = 0; i < group.runs.size(); ++i) {
        const BenchmarkResult& run = group.runs[i];
        std::optional<BenchmarkResult> previous;
        // With the newest run first, the run before this one in time is the next in the list. Of
        // three runs, row 0 is compared with run 1, row 1 with run 2, and row 2 with nothing.
        if (i + 1 < group.runs.size()) previous = group.runs[i + 1];
        // The handler holds its own copy of the run, so it doesn't depend on the group once this
        // method has returned. It may use this because the row is a descendant of the section and
        // is destroyed with it.
        rows->addWidget(new RunRow(run, std::move(previous),
                                   [this, run] { onSelectRun_(run); }, card));
        // Dividers go only between rows: three rows get two, and a single row gets none.
        if (i + 1 < group.runs.size()) rows->addWidget(new RowDivider(card));
    }
    stack->addWidget(card);
    return block;
}

std::vector<QString> DeviceSection::groupLabels() const {
    std::vector<QString> texts;
    for (const auto* label : groupLabels_) texts.push_back(label->text());
    return texts;
}

std::vector<RunRow*> DeviceSection::rows() const {
    // The search is recursive because rows sit below a block and a card, not directly under the
    // section.
    const auto found = findChildren<RunRow*>();
    return {found.begin(), found.end()};
}

void DeviceSection::refresh() {
    const Palette colors = Palette::current();
    // The accent marks a connected drive; a disconnected one is drawn in the tertiary text colour.
    // This symbol is what the accent connection in the constructor serves.
    driveSymbol_->setColor(device_.isConnected ? ThemeManager::shared().accentColor()
                                               : colors.textTertiary());
    name_->setColor(colors.textPrimary());
    setTextColor(runCount_, colors.textTertiary());
    // Cards, dividers and badges need no colours from here, as they read the palette when they
    // paint.
    for (auto* label : groupLabels_) setTextColor(label, colors.textTertiary());
    update();
}

void DeviceSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
