#pragma once
// The head of a results tab: the volume's name, then its file system and link in small
// capitals. The name takes its room first (cut in the middle when it must be), the descriptor
// gets what is left (cut at its end).

#include <QString>
#include <QWidget>

#include "data/BenchmarkResult.h"

namespace plovermarch {

class OneLineLabel;

// "EXT4 · USB 3.2 Gen 2 (10 Gb/s)", or "… · Unknown interface" without a probed link.
QString screenHeaderDescriptor(const BenchmarkResult& result);

class ScreenHeader : public QWidget {
public:
    explicit ScreenHeader(const BenchmarkResult& result, QWidget* parent = nullptr);

    OneLineLabel* name() const { return name_; }
    OneLineLabel* descriptor() const { return descriptor_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    OneLineLabel* name_;
    OneLineLabel* descriptor_;
};

}  // namespace plovermarch
