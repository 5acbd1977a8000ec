// Paints the sustained-curve chart as a live run does: 157 segments and 20 stalled ones into an
// 800 x 300 image. The goal is under 2 ms a paint, so the live view never stutters.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "shell/chart/CliffChart.h"
#include "shell/theme/ApplicationPalette.h"

namespace plovermarch {
namespace {

std::vector<SegmentSample> curve() {
    std::vector<SegmentSample> segments;
    for (int i = 0; i < 157; ++i) {
        segments.push_back({i, (i < 60 ? 2000 : 900) + 40 * std::sin(i * 0.7), 800, 0, 0});
    }
    return segments;
}

CurveAnalysis analysis() {
    CurveAnalysis a = CurveAnalysis::analyze(curve());
    a.stallIndices.clear();
    for (int i = 0; i < 20; ++i) {
        a.stallIndices.push_back(5 + i * 7);
    }
    return a;
}

void paintOnce(CliffChart& chart, QImage& image) {
    image.fill(Qt::transparent);
    chart.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void CliffChartPaint(benchmark::State& state) {
    CliffChart chart(curve(), analysis(), QColor("#E68033"));
    chart.resize(800, 300);
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintOnce(chart, image);
    }
}
BENCHMARK(CliffChartPaint)->Unit(benchmark::kMillisecond);

// The chart's own drawing, without the widget around it.
void CliffChartRendererOnly(benchmark::State& state) {
    const Chart model = CliffChart::chart(curve(), analysis(), QColor("#E68033"), Palette::current());
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        ChartRenderer::paint(painter, model, QRectF(0, 0, 800, 300));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(CliffChartRendererOnly)->Unit(benchmark::kMillisecond);

// A live update: new inputs, the model rebuilt, then the paint.
void CliffChartUpdateAndPaint(benchmark::State& state) {
    const auto segments = curve();
    const auto found = analysis();
    CliffChart chart({}, std::nullopt, QColor("#E68033"));
    chart.resize(800, 300);
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.setContent(segments, found, QColor("#E68033"));
        paintOnce(chart, image);
    }
}
BENCHMARK(CliffChartUpdateAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plovermarch

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plovermarch::ApplicationPalette::apply(plovermarch::Appearance::dark);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
