#include "FeedbackTypePicker.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

#include "FeedbackStyle.h"
#include "FeedbackSymbol.h"

namespace murmurline {
namespace {

constexpr int symbolSize = 14;

class Segment : public QAbstractButton {
public:
    Segment(FeedbackType type, const QColor& accent, QWidget* parent)
        : QAbstractButton(parent), type_(type), accent_(accent) {
        setCheckable(true);
        setText(title(type));
        setObjectName("type-" + rawValue(type));
        setFont(FeedbackStyle::body());
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + symbolSize + 30, metrics.height() + 10};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = isChecked() ? QColor(Qt::white) : palette().color(QPalette::WindowText);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent_);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 5, 5);
        }
        const QFontMetrics metrics(font());
        const int contentWidth = symbolSize + 6 + metrics.horizontalAdvance(text());
        const int left = (width() - contentWidth) / 2;
        painter.drawPixmap(left, (height() - symbolSize) / 2,
                           feedbackSymbol(symbolName(type_), symbolSize, ink, devicePixelRatioF()));
        painter.setPen(ink);
        painter.drawText(QRect(left + symbolSize + 6, 0, width(), height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    FeedbackType type_;
    QColor accent_;
};

}  // namespace

FeedbackTypePicker::FeedbackTypePicker(const QColor& accent,
                                       std::function<void(FeedbackType)> onChoose, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setAccessibleName(QStringLiteral("Type"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const FeedbackType type : allFeedbackTypes) {
        auto* segment = new Segment(type, accent, this);
        group_->addButton(segment, static_cast<int>(type));
        row->addWidget(segment, 1);
    }
    group_->button(static_cast<int>(FeedbackType::bug))->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this,
            [onChoose = std::move(onChoose)](int id) { onChoose(static_cast<FeedbackType>(id)); });
}

FeedbackType FeedbackTypePicker::type() const {
    return static_cast<FeedbackType>(group_->checkedId());
}

void FeedbackTypePicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FeedbackStyle::faintLine(palette()), 1));
    painter.setBrush(FeedbackStyle::withOpacity(palette().color(QPalette::WindowText), 0.05));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
}

}  // namespace murmurline
