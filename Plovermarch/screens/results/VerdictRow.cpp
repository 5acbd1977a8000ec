/*
 * Builds one verdict card as a header button above a panel that opens and closes, with the panel's
 * content created once, in the constructor. A click does not change the card itself: it runs the
 * caller's callback, and the caller answers with setExpanded, which switches the header and starts
 * the panel. When the panel finishes, the card passes that on as expansionSettled. Colours are
 * applied separately from the text, so a palette change can repeat that step alone.
 */
#include "screens/results/VerdictRow.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/results/DetailDisclosure.h"
#include "screens/results/MetricBlock.h"
#include "screens/results/RevealPanel.h"
#include "screens/results/SourcesButton.h"
#include "screens/results/TrendIndicator.h"
#include "screens/results/VerdictRowHeader.h"
#include "screens/shared/TextStyle.h"
#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {

// The line between the header and the expanded body.
class BodyDivider : public QWidget {
public:
    explicit BodyDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    // Both colours are looked up on each paint, so the divider stores none that a theme change
    // could leave stale. The tint goes over the hairline, hence the order.
    void paintEvent(QPaintEvent*) override {
        const Palette palette = Palette::current();
        QPainter painter(this);
        painter.fillRect(rect(), palette.hairline());
        painter.fillRect(rect(), palette.tint(0.06));
    }
};

}  // namespace

// The initialiser for body_ calls expandedContent, which assigns metricBlock_, reasoning_ and the
// other part pointers. This works because body_ is declared last in the class: declared earlier,
// the parts' nullptr defaults would run afterwards and wipe the pointers.
VerdictRow::VerdictRow(const WorkflowVerdict& verdict, std::optional<WorkflowTrend> trend,
                       bool isExpanded, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent),
      expanded_(isExpanded),
      header_(new VerdictRowHeader(verdict, this)),
      body_(new RevealPanel(expandedContent(verdict, trend), this)) {
    setObjectName(QStringLiteral("verdict-") + textOf(verdict.id()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(body_);
    connect(header_, &QAbstractButton::clicked, this, [onToggle = std::move(onToggle)] { onToggle(); });
    // Reads expanded_ when the panel finishes, not when it starts, so a card toggled back midway
    // reports the state it was last given.
    connect(body_, &RevealPanel::finished, this, [this] { emit expansionSettled(expanded_); });
    header_->setExpanded(expanded_);
    body_->setOpen(expanded_, 0);
    refresh();
}

// Creates the body without a parent and hands it to the panel. The trend, detail and basis parts
// exist only when the verdict has something for them; otherwise their pointers stay null, and so
// do the matching getters.
QWidget* VerdictRow::expandedContent(const WorkflowVerdict& verdict,
                                     const std::optional<WorkflowTrend>& trend) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The header's spacing to the body comes first, so the body closes to nothing.
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);
    column->addWidget(new BodyDivider(content));
    metricBlock_ = new MetricBlock(verdict, content);
    column->addWidget(metricBlock_);
    if (trend) {
        trend_ = new TrendIndicator(trend->series, trend->lowerIsBetter, content);
        column->addWidget(trend_);
    }
    reasoning_ = wrappingText(2, content);
    reasoning_->setText(QString::fromStdString(verdict.reasoning));
    reasoning_->setFont(Fonts::system(13));
    column->addWidget(reasoning_);
    if (!verdict.detail.empty()) {
        detail_ = new DetailDisclosure(verdict.detail, verdict.detailTitle, content);
        column->addWidget(detail_);
    }
    if (!verdict.basis.empty()) {
        basis_ = wrappingText(1, content);
        basis_->setText(QString::fromStdString(verdict.basis));
        basis_->setFont(Fonts::system(11));
        column->addWidget(basis_);
    }
    sources_ = new SourcesButton(verdict.citations, content);
    column->addWidget(sources_, 0, Qt::AlignLeft);
    return content;
}

// The state is stored before the panel starts, because the finished handler reads it. The header
// changes at once; just the body takes the animation time.
void VerdictRow::setExpanded(bool expanded, int animationMs) {
    expanded_ = expanded;
    header_->setExpanded(expanded);
    body_->setOpen(expanded, animationMs);
}

void VerdictRow::refresh() {
    const Palette palette = Palette::current();
    setTextColor(reasoning_, palette.textSecondary());
    // A verdict with an empty basis has no such label, while the reasoning label is always built.
    if (basis_) setTextColor(basis_, palette.textTertiary());
}

void VerdictRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
