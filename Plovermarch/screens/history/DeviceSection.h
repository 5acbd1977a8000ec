#pragma once
// One drive of the run history: a header with its symbol, name, file system, whether it is
// connected and how many runs it has, then one card of runs per run mode.

#include <QWidget>
#include <functional>
#include <vector>

#include "screens/shared/HistoryModel.h"

class QLabel;

namespace plovermarch {

class CapsuleBadge;
class OneLineLabel;
class RunRow;
class SymbolLabel;

class DeviceSection : public QWidget {
    Q_OBJECT
public:
    DeviceSection(HistoryDevice device, std::function<void(const BenchmarkResult&)> onSelectRun,
                  QWidget* parent = nullptr);

    const HistoryDevice& device() const { return device_; }
    SymbolLabel* driveSymbol() const { return driveSymbol_; }
    // nullptr while the device is connected.
    CapsuleBadge* disconnectedBadge() const { return disconnected_; }
    QLabel* runCount() const { return runCount_; }
    // The group labels as shown, in order.
    std::vector<QString> groupLabels() const;
    // Every row, group by group.
    std::vector<RunRow*> rows() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeGroup(const RunModeGroup& group);
    void refresh();

    HistoryDevice device_;
    std::function<void(const BenchmarkResult&)> onSelectRun_;
    SymbolLabel* driveSymbol_ = nullptr;
    OneLineLabel* name_ = nullptr;
    CapsuleBadge* disconnected_ = nullptr;
    QLabel* runCount_ = nullptr;
    std::vector<QLabel*> groupLabels_;
};

}  // namespace plovermarch
