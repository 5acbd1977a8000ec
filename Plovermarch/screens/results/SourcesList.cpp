/*
 * Builds the column of citations and opens a linked one on a click. The result of citationLink()
 * decides how a row behaves: with an address it takes the accent colour, a hand cursor and clicks,
 * without one it stays plain. Both widgets set their colours in refresh(), which runs again on a
 * palette change, and for link rows also on an accent change.
 */
#include "screens/results/SourcesList.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "screens/results/CitationLink.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

SourceRow::SourceRow(const Citation& citation, QWidget* parent)
    : QWidget(parent), link_(citationLink(citation.url)), label_(plainLabel(true, this)) {
    label_->setText(QString::fromStdString(citation.label));
    label_->setFont(Fonts::system(12));
    const int lineHeight = QFontMetrics(label_->font()).height();
    // The symbol's box is one text line high and aligned to the top, so it stays beside the first
    // line when the label wraps.
    symbol_ = new SymbolLabel(isLink() ? "link" : "doc.text", 10, QSize(12, lineHeight), this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(symbol_, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
    if (isLink()) {
        setCursor(Qt::PointingHandCursor);
        // The row handles the mouse release, so the label must not be the widget that receives it.
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this,
                [this] { refresh(); });
    }
    refresh();
}

void SourceRow::refresh() {
    const QColor color =
        isLink() ? ThemeManager::shared().accentColor() : Palette::current().textSecondary();
    symbol_->setColor(color);
    setTextColor(label_, color);
}

void SourceRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

void SourceRow::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the row before the release opens nothing.
    if (isLink() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        QDesktopServices::openUrl(*link_);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

SourcesList::SourcesList(const std::vector<Citation>& citations, QWidget* parent)
    : QWidget(parent), header_(plainLabel(false, this)) {
    header_->setText(tr("Sources").toUpper());
    header_->setFont(tracked(Fonts::system(12, QFont::DemiBold), 0.5));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(header_);
    for (const auto& citation : citations) {
        rows_.push_back(new SourceRow(citation, this));
        column->addWidget(rows_.back());
    }
    setFixedWidth(360);
    refresh();
}

// width() is the 360 set in the constructor. Less the two margins of 16, the rows get 328, and
// heightForWidth() adds up the heights they need at that width.
QSize SourcesList::sizeHint() const { return QSize(width(), heightForWidth(width())); }

void SourcesList::refresh() { setTextColor(header_, Palette::current().textSecondary()); }

void SourcesList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
