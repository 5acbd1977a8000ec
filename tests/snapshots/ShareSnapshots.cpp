// The share card as the window shows it and as the exported image holds it, and the share menu.

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

#include "Snapshot.h"
#include "screens/share/ResultsShareControl.h"
#include "screens/share/ShareCardView.h"
#include "support/ResultBuilder.h"

namespace plovermarch::snapshots {
namespace {

BenchmarkResult sharedRun() { return ResultBuilder().volume("Fast Disk: 2", "/media/fast").build(); }

// A name too long for the card, no headline rates, one graded row.
BenchmarkResult sparseRun() {
    BenchmarkResult run = ResultBuilder()
                              .volume("An external drive whose label is far longer than any card is wide", "/media/x")
                              .withoutSustained()
                              .interfaceSpeed(std::nullopt)
                              .runMode(std::nullopt)
                              .build();
    std::erase_if(run.profiles, [](const AggregatedProfile& p) { return p.id == "seq1m-w-q8"; });
    return run;
}

std::vector<WorkflowVerdict> oneGradedRow(const BenchmarkResult& run) {
    std::vector<WorkflowVerdict> verdicts = WorkflowVerdict::verdicts(run);
    for (std::size_t i = 1; i < verdicts.size(); ++i) verdicts[i].suitability = Suitability::unknown;
    return verdicts;
}

// Every grade shows: a slow random write makes the latency-bound workflows marginal or worse.
std::vector<WorkflowVerdict> mixedGrades(const BenchmarkResult& run) {
    std::vector<WorkflowVerdict> verdicts = WorkflowVerdict::verdicts(run);
    verdicts[5].suitability = Suitability::marginal;
    verdicts[6].suitability = Suitability::unsuitable;
    verdicts[1].suitability = Suitability::unknown;
    return verdicts;
}

// The exported bitmap pixel for pixel, whatever its scale.
std::unique_ptr<QWidget> imageOf(const BenchmarkResult& run, const std::vector<WorkflowVerdict>& verdicts,
                                 qreal scale) {
    QImage image = renderShareCard(run, verdicts, scale);
    image.setDevicePixelRatio(1.0);
    auto label = std::make_unique<QLabel>();
    label->setPixmap(QPixmap::fromImage(image));
    label->adjustSize();
    return label;
}

const Registration image("share-card-image", QSize(), [] {
    const BenchmarkResult run = sharedRun();
    return imageOf(run, mixedGrades(run), 1.0);
});

const Registration retinaImage("share-card-image@2x", QSize(), [] {
    const BenchmarkResult run = sharedRun();
    return imageOf(run, mixedGrades(run), 2.0);
});

const Registration sparseImage("share-card-sparse-image", QSize(), [] {
    const BenchmarkResult run = sparseRun();
    return imageOf(run, oneGradedRow(run), 1.0);
});

const Registration button("share-button", QSize(80, 40), [] {
    const BenchmarkResult run = sharedRun();
    auto holder = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(holder.get());
    layout->addStretch();
    layout->addWidget(new ResultsShareControl(run, WorkflowVerdict::verdicts(run)));
    layout->addStretch();
    return holder;
});

// The control's own entries in a menu shown as a window; the control stays hidden inside it.
const Registration menu("share-menu", QSize(), [] {
    const BenchmarkResult run = sharedRun();
    auto shown = std::make_unique<QMenu>();
    auto* control = new ResultsShareControl(run, WorkflowVerdict::verdicts(run), shown.get());
    control->hide();
    shown->addActions(control->shareMenu().actions());
    return shown;
});

}  // namespace
}  // namespace plovermarch::snapshots
