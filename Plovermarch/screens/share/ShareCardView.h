#pragma once
// The share card: a fixed-width card that names the drive and the run, shows the two headline
// rates and lists what the drive is good for, in the same words as the plain-text summary. It
// is never shown in a window; renderShareCard draws it into an image. It always uses the dark
// palette and the default accent, whatever the application's appearance and accent. Built
// once from its values and never changed. Main thread only.

#include <QImage>
#include <QWidget>
#include <vector>

#include "data/BenchmarkResult.h"
#include "verdicts/WorkflowVerdict.h"

class QScreen;

namespace plovermarch {

class ShareCardView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;

    ShareCardView(const BenchmarkResult& result, const std::vector<WorkflowVerdict>& verdicts,
                  QWidget* parent = nullptr);
};

// The card drawn at `scale` device pixels per logical pixel: kWidth × scale pixels wide, as
// high as its rows need.
QImage renderShareCard(const BenchmarkResult& result, const std::vector<WorkflowVerdict>& verdicts,
                       qreal scale);

// The pixel ratio an exported card is drawn at: the screen's, or 2 without a screen.
qreal shareImageScale(const QScreen* screen);

}  // namespace plovermarch
