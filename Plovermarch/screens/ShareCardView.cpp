#include "screens/ShareCardView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <functional>

#include "screens/ShareText.h"
#include "screens/WorkflowPresentation.h"
#include "shell/Color.h"
#include "shell/Fonts.h"
#include "shell/Palette.h"
#include "shell/Symbols.h"

namespace plovermarch {

namespace {

constexpr int kPadding = 28;
constexpr int kContentWidth = ShareCardView::kWidth - 2 * kPadding;
constexpr int kTitlePixels = 26;
// A long volume name shrinks to 60 % of its size before it is cut.
constexpr int kSmallestTitlePixels = 16;

const Palette& dark() {
    static const Palette palette(Appearance::dark);
    return palette;
}

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void setColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// A small shape of the card (a dot, a divider, the brand mark) painted by one function.
class PaintedShape : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;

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

QWidget* dot(const QColor& color) {
    return new PaintedShape(QSize(9, 9), [color](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(r);
    });
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setColor(*label, QPalette::WindowText, color);
    return label;
}

QLabel* wrappingLabel(const QString& text, const QFont& font, const QColor& color) {
    QLabel* label = textLabel(text, font, color);
    label->setWordWrap(true);
    return label;
}

QLabel* volumeTitle(const QString& name) {
    QFont font = Fonts::system(kTitlePixels, QFont::Bold);
    while (font.pixelSize() > kSmallestTitlePixels &&
           QFontMetrics(font).horizontalAdvance(name) > kContentWidth) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    const QString shown = QFontMetrics(font).elidedText(name, Qt::ElideRight, kContentWidth);
    return textLabel(shown, font, dark().textPrimary());
}

QLayout* brandLine() {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new PaintedShape(QSize(18, 18), [](QPainter& p, const QRectF& r) {
        Symbols::paint(p, "checkmark.circle.fill", r, Palette::defaultAccent());
    }));
    row->addWidget(textLabel("Plovermarch", Fonts::system(16, QFont::DemiBold), dark().textPrimary()));
    row->addStretch();
    return row;
}

QLayout* header(const BenchmarkResult& result) {
    auto* stack = new QVBoxLayout;
    stack->setSpacing(10);
    stack->addLayout(brandLine());
    stack->addWidget(volumeTitle(QString::fromStdString(result.volumeName)));
    stack->addWidget(wrappingLabel(QString::fromStdString(shareDescriptorLine(result)), Fonts::system(12),
                                   dark().textSecondary()));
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

QWidget* verdictRow(const WorkflowVerdict& verdict) {
    const QColor color = Color::fromHex(colorHex(verdict.suitability));
    auto* row = new QWidget;
    row->setObjectName(qText("verdict-") + qText(verdict.id()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(10);
    layout->addWidget(dot(color));
    layout->addWidget(textLabel(qText(displayTitle(verdict.workflow)), Fonts::system(13), dark().textPrimary()));
    layout->addSpacing(12);
    layout->addStretch();
    layout->addWidget(textLabel(qText(label(verdict.suitability)), Fonts::system(12, QFont::Medium), color));
    return row;
}

QLayout* verdictSection(const std::vector<WorkflowVerdict>& verdicts) {
    auto* section = new QVBoxLayout;
    section->setSpacing(0);
    QFont headingFont = Fonts::system(10, QFont::DemiBold);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    section->addWidget(textLabel("WHAT IT'S GOOD FOR", headingFont, dark().textTertiary()));
    section->addSpacing(8);
    bool first = true;
    for (const auto& verdict : shareVerdictRows(verdicts)) {
        if (!first) section->addWidget(divider());
        first = false;
        section->addWidget(verdictRow(verdict));
    }
    return section;
}

}  // namespace

ShareCardView::ShareCardView(const BenchmarkResult& result, const std::vector<WorkflowVerdict>& verdicts,
                             QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    setColor(*this, QPalette::Window, dark().background());

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    stack->setSpacing(20);
    stack->addLayout(header(result));
    stack->addWidget(divider());
    if (const auto rates = shareHeadlineRates(result)) stack->addLayout(headlineRates(*rates));
    stack->addLayout(verdictSection(verdicts));
    stack->addWidget(wrappingLabel("Measured with Plovermarch \u2014 real disk performance, interpreted.",
                                   Fonts::system(11), dark().textTertiary()));
}

QImage renderShareCard(const BenchmarkResult& result, const std::vector<WorkflowVerdict>& verdicts,
                       qreal scale) {
    ShareCardView card(result, verdicts);
    card.adjustSize();
    QImage image((QSizeF(card.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(dark().background());
    card.render(&image);
    return image;
}

qreal shareImageScale(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 2.0; }

}  // namespace plovermarch
