#pragma once
// The run history: every drive ever benchmarked, connected or not, each with its runs grouped
// by run mode, newest first. Built from the whole history and the volumes mounted now; it only
// reads them. Picking a run reports it; "Done" closes. The main window builds it again when
// the history or the mounted volumes change, and the new browser carries on where the old one
// stood.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "data/History.h"
#include "data/VolumeInfo.h"

class QLabel;
class QScrollArea;

namespace plovermarch {

class DeviceSection;
class PlainButton;
class SymbolLabel;

class HistoryBrowserView : public QWidget {
    Q_OBJECT
public:
    HistoryBrowserView(History history, std::vector<VolumeInfo> connectedVolumes,
                       std::function<void(const BenchmarkResult&)> onSelectRun,
                       std::function<void()> onClose, QWidget* parent = nullptr);

    PlainButton* doneButton() const { return done_; }
    // The empty state, or nullptr when there are devices.
    QWidget* emptyState() const { return emptyState_; }
    // The device list's scroll area, or nullptr when there are no devices.
    QScrollArea* deviceList() const { return deviceList_; }
    std::vector<DeviceSection*> sections() const;
    // How far the device list is scrolled down; 0 without a list.
    int scrollPosition() const;

    // Takes over from the browser this one replaces: the list keeps its scroll position, as far
    // as the new list reaches, until the user scrolls. (The row under the pointer gets its tint
    // back from the toolkit as the new list appears.)
    void continueFrom(const HistoryBrowserView& previous);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeEmptyState();
    QScrollArea* makeDeviceList(const History& history,
                                const std::vector<VolumeInfo>& connectedVolumes);
    void refresh();

    std::function<void(const BenchmarkResult&)> onSelectRun_;
    SymbolLabel* headerSymbol_ = nullptr;
    QLabel* title_ = nullptr;
    PlainButton* done_ = nullptr;
    QWidget* emptyState_ = nullptr;
    SymbolLabel* emptySymbol_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyExplanation_ = nullptr;
    QScrollArea* deviceList_ = nullptr;
    // Carried over from the browser this one replaced, applied whenever the list is laid out.
    std::optional<int> carriedScroll_;
};

}  // namespace plovermarch
