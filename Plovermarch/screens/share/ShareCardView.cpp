/*
 * Draws the shareable picture of a run by building an ordinary widget tree, laying it out off
 * screen and rendering it into an image. Small helpers each return one part of the card without a
 * parent, and the constructor stacks them, which makes the card their owner. Colours come from a
 * fixed dark palette or from the grades, not from the current theme, so there is no refresh step
 * as in the on-screen widgets. The rates and the verdict rows are chosen by the share-text
 * functions.
 */
#include "screens/share/ShareCardView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <functional>

#include "screens/share/ShareText.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "screens/shared/WorkflowPresentation.h"
#include "shell/controls/ColorDot.h"
#include "shell/theme/Color.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {

constexpr int kPadding = 28;
// A long volume name shrinks to 60 % of its size before it is cut.
constexpr double kTitleMinimumScale = 0.6;

// One dark palette, built on first use and shared by all parts, so the picture looks the same
// whichever theme the application shows.
const Palette& dark() {
    static const Palette palette(Appearance::dark);
    return palette;
}

// A small shape of the card (a dot, a divider) painted by one function.
class PaintedShape : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;

    // A width of 0 means "as wide as the layout allows": QSize(0, 1) gives a line one pixel high
    // across the card, while a positive width fixes both dimensions.
    PaintedShape(QSize size, Paint paint) : paint_(std::move(paint)) {
        if (size.width() > 0) {
            setFixedSize(size);
        } else {
            setFixedHeight(size.height());
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paint_(painter, QRectF(rect()));
    }

private:
    Paint paint_;
};

QWidget* divider() {
    return new PaintedShape(QSize(0, 1), [](QPainter& p, const QRectF& r) { p.fillRect(r, dark().hairline()); });
}

// The label has no parent yet; it gets one when the layout holding it joins the card's layout.
// Until then nothing else would delete it, so each label has to be added to a layout.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, bool wraps = false) {
    QLabel* label = plainLabel(wraps);
    label->setText(text);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QWidget* volumeTitle(const QString& name) {
    // Tries smaller text before eliding: from 26 the font may go down to 26 × 0.6 = 15.6.
    auto* title = new OneLineLabel(Qt::ElideRight, kTitleMinimumScale);
    title->setObjectName("volume-name");
    title->setFont(Fonts::system(26, QFont::Bold));
    title->setColor(dark().textPrimary());
    title->setText(name);
    return title;
}

QLayout* brandLine() {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* mark = new SymbolLabel("checkmark.circle.fill", 18, QSize(18, 18));
    mark->setColor(Palette::defaultAccent());
    row->addWidget(mark);
    row->addWidget(textLabel("Plovermarch", Fonts::system(16, QFont::DemiBold), dark().textPrimary()));
    row->addStretch();
    return row;
}

QLayout* header(const BenchmarkResult& result) {
    auto* stack = new QVBoxLayout;
    stack->setSpacing(10);
    stack->addLayout(brandLine());
    stack->addWidget(volumeTitle(QString::fromStdString(result.volumeName)));
    stack->addWidget(textLabel(QString::fromStdString(shareDescriptorLine(result)), Fonts::system(12),
                               dark().textSecondary(), true));
    return stack;
}

QLayout* rateColumn(double mbPerSec, const QString& caption) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(textLabel(QString::fromStdString(formatThroughput(mbPerSec)),
                                Fonts::system(28, QFont::DemiBold), dark().textPrimary()));
    column->addWidget(textLabel(caption, Fonts::system(11), dark().textTertiary()));
    return column;
}

QLayout* headlineRates(const ShareHeadlineRates& rates) {
    auto* row = new QHBoxLayout;
    row->setSpacing(40);
    row->addLayout(rateColumn(rates.readMBps, "sustained read"));
    row->addLayout(rateColumn(rates.writeMBps, "sustained write"));
    row->addStretch();
    return row;
}

// Uses the grade's own colour for both the dot and the grade's name, so the two cannot drift
// apart.
QWidget* verdictRow(const WorkflowVerdict& verdict) {
    const QColor color = Color::fromHex(colorHex(verdict.suitability));
    auto* row = new QWidget;
    row->setObjectName("verdict-" + textOf(verdict.id()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(10);
    layout->addWidget(new ColorDot(color, 9));
    layout->addWidget(textLabel(textOf(displayTitle(verdict.workflow)), Fonts::system(13), dark().textPrimary()));
    // Keeps a gap between title and grade even when a long title leaves the stretch no room.
    layout->addSpacing(12);
    layout->addStretch();
    layout->addWidget(textLabel(textOf(label(verdict.suitability)), Fonts::system(12, QFont::Medium), color));
    return row;
}

QLayout* verdictSection(const std::vector<WorkflowVerdict>& verdicts) {
    auto* section = new QVBoxLayout;
    // No automatic spacing, so the dividers sit directly against the rows, which bring their own 8
    // pixels above and below.
    section->setSpacing(0);
    section->addWidget(
        textLabel("WHAT IT'S GOOD FOR", tracked(Fonts::system(10, QFont::DemiBold), 0.8), dark().textTertiary()));
    section->addSpacing(8);
    bool first = true;
    for (const auto& verdict : shareVerdictRows(verdicts)) {
        // Puts a divider between rows but not above the first: three rows get two dividers, and an
        // empty list gets none.
        if (!first) section->addWidget(divider());
        first = false;
        section->addWidget(verdictRow(verdict));
    }
    return section;
}

}  // namespace

// The width is fixed, so wrapped text can only add height. The background is set through the
// widget's palette, which takes effect because autoFillBackground is on.
ShareCardView::ShareCardView(const BenchmarkResult& result, const std::vector<WorkflowVerdict>& verdicts,
                             QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, dark().background());
    setPalette(background);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    stack->setSpacing(20);
    stack->addLayout(header(result));
    stack->addWidget(divider());
    // Without headline rates the row is left out completely, and the verdicts follow the divider
    // directly.
    if (const auto rates = shareHeadlineRates(result)) stack->addLayout(headlineRates(*rates));
    stack->addLayout(verdictSection(verdicts));
    stack->addWidget(textLabel("Measured with Plovermarch \u2014 real disk performance, interpreted.",
                               Fonts::system(11), dark().textTertiary(), true));
}

// The card lives on the stack and is never shown, so adjustSize has to give it its real size
// before the image is measured from it.
QImage renderShareCard(const BenchmarkResult& result, const std::vector<WorkflowVerdict>& verdicts,
                       qreal scale) {
    ShareCardView card(result, verdicts);
    card.adjustSize();
    // Sized in device pixels and rounded: a 301 by 200 card at scale 1.5 gives 452 by 300. The
    // device pixel ratio set next lets the card still paint in its own logical coordinates.
    QImage image((QSizeF(card.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels, so it is filled before the card is drawn.
    image.fill(dark().background());
    card.render(&image);
    return image;
}

// With no screen to ask, the picture is rendered at double size.
qreal shareImageScale(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 2.0; }

}  // namespace plovermarch
