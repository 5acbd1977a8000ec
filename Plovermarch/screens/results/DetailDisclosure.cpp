/*
 * Builds one row per detail line under a checkable button and shows or hides the rows with the
 * button's checked state, which is the only record of being open. The rows are made once;
 * refresh() then recolours them by index, at the end of construction, on each toggle and on a
 * palette change.
 */
#include "screens/results/DetailDisclosure.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "screens/results/MarkedLine.h"
#include "screens/shared/PlainButton.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"

namespace plovermarch {

namespace {

constexpr int symbolFrame = 13;

}  // namespace

DetailDisclosure::DetailDisclosure(const std::vector<std::string>& lines, const std::string& title,
                                   QWidget* parent)
    : QWidget(parent), lines_(lines), toggle_(new PlainButton(this)), content_(new QWidget(this)) {
    toggle_->setCheckable(true);
    // The disclosure triangle: a chevron that turns down when open.
    toggle_->setSymbol("chevron.right", 10, PlainButton::SymbolSide::leading, 6);
    toggle_->setText(title.empty() ? QStringLiteral("Details") : QString::fromStdString(title));
    toggle_->setFont(Fonts::system(12, QFont::Medium));

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(6);
    for (const auto& line : lines_) addLine(line);
    // Matches the unchecked button. The toggled signal fires only on a change, so it would not set
    // this first state.
    content_->setVisible(false);

    auto* group = new QVBoxLayout(this);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(0);
    group->addWidget(toggle_, 0, Qt::AlignLeft);
    group->addWidget(content_);
    connect(toggle_, &QAbstractButton::toggled, this, [this](bool open) {
        content_->setVisible(open);
        refresh();
    });
    refresh();
}

bool DetailDisclosure::isOpen() const { return toggle_->isChecked(); }
// Goes through the button, so the toggled handler shows the content and turns the chevron. Setting
// the state it already has emits nothing.
void DetailDisclosure::setOpen(bool open) { toggle_->setChecked(open); }

void DetailDisclosure::addLine(const std::string& line) {
    // Only the text and the symbol name are used here; the colours are set by refresh().
    const MarkedLine marked = parseMarkedLine(line, Palette::current());
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    SymbolLabel* symbol = nullptr;
    auto* text = plainLabel(true, content_);
    text->setText(marked.text);
    // Set before the line height is taken below, which is measured from the label's own font.
    text->setFont(Fonts::system(12));
    if (marked.symbol) {
        // As high as the text's first line, so the symbol sits on it.
        const int lineHeight = QFontMetrics(text->font()).height();
        symbol = new SymbolLabel(*marked.symbol, 11, QSize(symbolFrame, lineHeight), content_);
        row->addWidget(symbol, 0, Qt::AlignTop);
    }
    row->addWidget(text, 1);
    // The cast relies on the constructor giving content_ its QVBoxLayout before the first
    // addLine().
    static_cast<QVBoxLayout*>(content_->layout())->addLayout(row);
    lineTexts_.push_back(text);
    // Pushed even when null, so that index i means the same line in lines_, lineTexts_ and
    // lineSymbols_, as refresh() expects.
    lineSymbols_.push_back(symbol);
}

void DetailDisclosure::refresh() {
    const Palette palette = Palette::current();
    toggle_->setColor(palette.textPrimary());
    toggle_->setSymbolColor(palette.textSecondary());
    toggle_->setSymbolRotation(isOpen() ? 90 : 0);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Parsed again so the marks' colours follow the appearance.
        const MarkedLine marked = parseMarkedLine(lines_[i], palette);
        setTextColor(lineTexts_[i], marked.muted ? palette.textTertiary() : palette.textSecondary());
        if (lineSymbols_[i]) lineSymbols_[i]->setColor(marked.color);
    }
}

void DetailDisclosure::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
