/*
 * Lays out the card's head as a button made of child labels and keeps both subtitle texts ready,
 * so expanding just swaps the text and turns the chevron. The button holds no toggle logic:
 * whoever handles its click calls setExpanded. The symbol gets its colour once, from the grade,
 * while refresh renews the theme colours.
 */
#include "screens/results/VerdictRowHeader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

#include "screens/results/CollapsedSummary.h"
#include "screens/results/SuitabilityLabel.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "screens/shared/WorkflowPresentation.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

VerdictRowHeader::VerdictRowHeader(const WorkflowVerdict& verdict, QWidget* parent)
    : QAbstractButton(parent),
      description_(textOf(cardDescription(verdict.workflow))),
      collapsedSummary_(QString::fromStdString(collapsedSummary(verdict))),
      icon_(new SymbolLabel(std::string(iconName(verdict.workflow)), 22, QSize(26, 26), this)),
      title_(plainLabel(true, this)),
      subtitle_(new OneLineLabel(Qt::ElideRight, 1.0, this)),
      suitability_(new SuitabilityLabel(verdict.suitability, this)),
      chevron_(new SymbolLabel("chevron.right", 12, QSize(14, 14), this)) {
    // Focus comes from the Tab key and not from a click, so clicking a card does not leave a focus
    // ring around it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Unlike a button's usual policy, the title gives way when the card is narrow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Done here and not in the initialiser list because icon_ is created before suitability_.
    icon_->setColor(suitability_->color());
    title_->setText(textOf(displayTitle(verdict.workflow)));
    title_->setFont(Fonts::system(16, QFont::DemiBold));
    // Lets mouse events over the label reach the button beneath it.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    subtitle_->setFont(Fonts::system(pixels(11.5)));
    subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(2);
    titleBlock->addWidget(title_);
    titleBlock->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addLayout(titleBlock, 1);
    // The least gap before the grade: the row's spacing on both sides of a 12-wide spacer.
    row->addSpacing(2 * 12);
    row->addWidget(suitability_, 0, Qt::AlignTop);
    row->addWidget(chevron_, 0, Qt::AlignTop);
    // Fills in the subtitle, the chevron angle and the first colours; without it the header would
    // start with an empty subtitle.
    setExpanded(false);
}

void VerdictRowHeader::setExpanded(bool expanded) {
    expanded_ = expanded;
    subtitle_->setText(expanded ? description_ : collapsedSummary_);
    chevron_->setRotation(expanded ? 90 : 0);
    refresh();
}

void VerdictRowHeader::refresh() {
    const Palette palette = Palette::current();
    setTextColor(title_, palette.textPrimary());
    subtitle_->setColor(palette.textTertiary());
    chevron_->setColor(palette.textTertiary());
}

void VerdictRowHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QAbstractButton::changeEvent(event);
}

// Replaces the button's drawing entirely; the child labels paint themselves.
void VerdictRowHeader::paintEvent(QPaintEvent*) {
    // Only the label is drawn; a keyboard focus ring when it has focus.
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace plovermarch
