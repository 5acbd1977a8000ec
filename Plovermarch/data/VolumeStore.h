#pragma once
// The mounted volumes the main window offers and the one the user selected. Follows mounts and
// unmounts (the mount table's change notification) and label changes (udisks2 on the system
// bus, where it answers), and signals only real changes. Never waits long for a volume's space:
// a statvfs that has not answered within statsBound lists that volume without its space, and
// the list is read again once the answer comes. Main thread only.

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "data/VolumeEnumerator.h"
#include "data/VolumeInfo.h"

namespace plovermarch {

class MainThreadMailbox;

class VolumeStore : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds statsBound{100};

    // Lists the volumes at once, selects the first, then starts following changes.
    explicit VolumeStore(VolumeEnumerator enumerator = VolumeEnumerator(),
                         QObject* parent = nullptr);
    ~VolumeStore() override;

    const std::vector<VolumeInfo>& volumes() const { return volumes_; }
    const std::optional<VolumeInfo>& selectedVolume() const { return selectedVolume_; }
    const VolumeEnumerator& enumerator() const { return enumerator_; }

    // Each stores the value and signals only when it differs in any field.
    void setVolumes(std::vector<VolumeInfo> volumes);
    void setSelectedVolume(std::optional<VolumeInfo> volume);

public slots:
    // Lists the volumes again and keeps the selection on the same mount, else the first one.
    void refresh();

signals:
    void volumesChanged();
    void selectedVolumeChanged();

private slots:
    void mountTableChanged();
    void udisksPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                 const QStringList& invalidated);

private:
    void startObserving();

    std::vector<VolumeInfo> volumes_;
    std::optional<VolumeInfo> selectedVolume_;
    std::shared_ptr<MainThreadMailbox> mailbox_;  // late space answers reach refresh() through it
    VolumeEnumerator enumerator_;
    int mountTable_ = -1;  // open for the change notifier; -1 when it could not be opened
    QSocketNotifier* mountTableNotifier_ = nullptr;
};

}  // namespace plovermarch
