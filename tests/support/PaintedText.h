#pragma once
// What a widget puts on screen, as a user reads it: every run of text it paints, with its colour
// and where it lies, and the colours of its strokes. The widget and its shown children are
// rendered into a device that records the painter's calls instead of drawing pixels. A child
// behind a graphics effect is drawn into a pixmap by the effect, so its text is not seen here:
// record such a child itself. Header only; for tests of widgets.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace plovermarch::test {

struct PaintedRun {
    QString text;
    QColor color;   // the pen's, with the painter's opacity in its alpha
    QRectF bounds;  // in the recorded widget's coordinates
    QRectF clip;    // the area of the widget that painted it, in the same coordinates

    // Whether the run lies within the width of the widget that painted it, so no part of it is
    // cut off at either side.
    bool whole() const { return bounds.left() >= clip.left() - 0.5 && bounds.right() <= clip.right() + 0.5; }
};

struct Painting {
    std::vector<PaintedRun> texts;
    std::vector<QColor> strokes;  // pen colours of points, lines, paths and polygons

    // Every run of text in painting order, joined without separators.
    QString joined() const {
        QString all;
        for (const PaintedRun& run : texts) all += run.text;
        return all;
    }
    // The runs from left to right, joined: the characters of a line drawn one by one.
    QString joinedLeftToRight() const {
        std::vector<PaintedRun> ordered = texts;
        std::stable_sort(ordered.begin(), ordered.end(), [](const PaintedRun& a, const PaintedRun& b) {
            return a.bounds.left() < b.bounds.left();
        });
        QString all;
        for (const PaintedRun& run : ordered) all += run.text;
        return all;
    }
    // Whether the text shows, also when it is painted over several lines (the runs are compared
    // without the white space at which lines break).
    bool shows(const QString& text) const { return withoutSpaces(joined()).contains(withoutSpaces(text)); }
    // The first run that holds the text, or null.
    const PaintedRun* find(const QString& text) const {
        for (const PaintedRun& run : texts) {
            if (run.text.contains(text)) return &run;
        }
        return nullptr;
    }
    bool strokedWith(const QColor& color) const {
        return std::find(strokes.begin(), strokes.end(), color) != strokes.end();
    }

    static QString withoutSpaces(QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }
};

namespace detail {

class RecordingEngine final : public QPaintEngine {
public:
    explicit RecordingEngine(Painting& painting) : QPaintEngine(AllFeatures), painting_(painting) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    void drawTextItem(const QPointF& origin, const QTextItem& item) override {
        if (item.text().trimmed().isEmpty()) return;
        QColor color = painter()->pen().color();
        color.setAlphaF(color.alphaF() * static_cast<float>(painter()->opacity()));
        const QRectF local(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        painting_.texts.push_back(
            {item.text(), color, state->transform().mapRect(local), QRectF(systemClip().boundingRect())});
    }
    void drawPath(const QPainterPath&) override { stroke(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { stroke(); }
    void drawPoints(const QPointF*, int) override { stroke(); }

private:
    void stroke() {
        const QPen pen = painter()->pen();
        if (pen.style() != Qt::NoPen) painting_.strokes.push_back(pen.color());
    }

    Painting& painting_;
};

class RecordingDevice final : public QPaintDevice {
public:
    RecordingDevice(const QWidget& widget, Painting& painting) : widget_(widget), engine_(painting) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return widget_.width();
            case PdmHeight: return widget_.height();
            case PdmDpiX:
            case PdmPhysicalDpiX: return widget_.logicalDpiX();
            case PdmDpiY:
            case PdmPhysicalDpiY: return widget_.logicalDpiY();
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            case PdmWidthMM: return widget_.widthMM();
            case PdmHeightMM: return widget_.heightMM();
            case PdmNumColors: return widget_.colorCount();
            case PdmDepth: return widget_.depth();
            default: return 0;
        }
    }

private:
    const QWidget& widget_;
    mutable RecordingEngine engine_;
};

}  // namespace detail

// What `widget` and its shown children paint now.
inline Painting paintingOf(QWidget& widget) {
    Painting painting;
    detail::RecordingDevice device(widget, painting);
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return painting;
}

}  // namespace plovermarch::test
