#pragma once
// The window's left column: the mounted volumes of the store with their capacity bars, free
// space and last measurement, and the "Run History" button. It never writes the store: a click
// on a row calls onSelectVolume with that volume, the button calls onOpenHistory, and the main
// window decides what follows. Redraws when the store's volumes or selection, the measured
// dates, the history state, the accent or the appearance change. Main thread only; the store
// must outlive it.

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Timestamp.h"
#include "data/VolumeInfo.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace plovermarch {

class HistoryFooterButton;
class VolumeRow;
class VolumeStore;

// The finish time of each volume's newest kept result, by mount path.
using MeasuredDates = std::map<std::string, Timestamp>;

class VolumeSidebar : public QWidget {
    Q_OBJECT
public:
    VolumeSidebar(VolumeStore& store, std::function<void()> onOpenHistory,
                  std::function<void(const VolumeInfo&)> onSelectVolume, QWidget* parent = nullptr);

    // A history view of the main window is showing: the button takes its active look.
    void setHistoryActive(bool active);
    void setMeasuredDates(MeasuredDates dates);
    // The clock the "Measured ..." dates are told against; the system's by default.
    void setClock(std::function<Timestamp()> now);

public slots:
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeEmptyState();
    QScrollArea* makeList();
    void rebuildRows();

    VolumeStore& store_;
    std::function<void(const VolumeInfo&)> onSelectVolume_;
    MeasuredDates measuredDates_;
    std::function<Timestamp()> now_;
    QLabel* header_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QLabel* emptyText_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<VolumeRow*> rows_;
    HistoryFooterButton* footer_ = nullptr;
};

}  // namespace plovermarch
