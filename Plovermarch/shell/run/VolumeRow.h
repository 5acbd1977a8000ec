#pragma once
// One volume of the sidebar: its symbol and name, a capacity bar and the free space (while the
// space is known) and, when the volume was measured, how long ago. A click anywhere on it calls onSelect with its volume; it
// highlights while selected, and faintly under the pointer when not. Main thread only.

#include <QLabel>
#include <functional>
#include <optional>

#include "data/Timestamp.h"
#include "data/VolumeInfo.h"
#include "shell/run/SidebarButton.h"

namespace plovermarch {

class ElidedLabel;
class FillBar;

class VolumeRow : public SidebarButton {
    Q_OBJECT
public:
    VolumeRow(std::function<void(const VolumeInfo&)> onSelect, QWidget* parent = nullptr);

    void setContent(const VolumeInfo& volume, bool selected, const std::optional<Timestamp>& measured,
                    Timestamp now);
    const VolumeInfo& volume() const { return volume_; }
    bool isSelected() const { return isHighlighted(); }

public slots:
    void refresh();

private:
    QWidget* makeMeasuredLine();

    VolumeInfo volume_;
    QLabel* symbol_ = nullptr;
    ElidedLabel* name_ = nullptr;
    FillBar* capacity_ = nullptr;
    QLabel* freeSpace_ = nullptr;
    QWidget* measuredLine_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* measured_ = nullptr;
};

}  // namespace plovermarch
