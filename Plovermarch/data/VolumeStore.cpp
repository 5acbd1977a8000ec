#include "data/VolumeStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDBusConnection>
#include <algorithm>

#include "data/MainThreadMailbox.h"

namespace plovermarch {

namespace {

constexpr auto udisksService = "org.freedesktop.UDisks2";

// Reading the mount table to its end is what re-arms its change notification.
void readToEnd(int fd) {
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

VolumeStore::VolumeStore(VolumeEnumerator enumerator, QObject* parent)
    : QObject(parent),
      mailbox_(std::make_shared<MainThreadMailbox>(this)),
      enumerator_(enumerator.boundedBy(statsBound, [this, mailbox = mailbox_] {
          mailbox->post([this] { refresh(); });
      })) {
    refresh();
    startObserving();
}

VolumeStore::~VolumeStore() {
    mailbox_->close();
    delete mountTableNotifier_;  // before its descriptor is closed
    if (mountTable_ >= 0) ::close(mountTable_);
}

void VolumeStore::setVolumes(std::vector<VolumeInfo> volumes) {
    bool changed = volumes != volumes_;
    volumes_ = std::move(volumes);
    if (changed) emit volumesChanged();
}

void VolumeStore::setSelectedVolume(std::optional<VolumeInfo> volume) {
    bool changed = volume != selectedVolume_;
    selectedVolume_ = std::move(volume);
    if (changed) emit selectedVolumeChanged();
}

void VolumeStore::refresh() {
    setVolumes(enumerator_.volumes());
    if (selectedVolume_) {
        auto same = std::find_if(volumes_.begin(), volumes_.end(), [this](const VolumeInfo& v) {
            return v.mountURL == selectedVolume_->mountURL;
        });
        if (same != volumes_.end()) {
            setSelectedVolume(*same);
            return;
        }
    }
    setSelectedVolume(volumes_.empty() ? std::nullopt : std::optional(volumes_.front()));
}

void VolumeStore::startObserving() {
    mountTable_ = ::open(enumerator_.mountInfoPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (mountTable_ >= 0) {
        readToEnd(mountTable_);
        mountTableNotifier_ = new QSocketNotifier(mountTable_, QSocketNotifier::Exception, this);
        connect(mountTableNotifier_, &QSocketNotifier::activated, this,
                &VolumeStore::mountTableChanged);
    }
    // Any object path: udisks2 reports a changed label on the device's own object.
    QDBusConnection::systemBus().connect(
        udisksService, QString(), "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
        SLOT(udisksPropertiesChanged(QString, QVariantMap, QStringList)));
}

void VolumeStore::mountTableChanged() {
    readToEnd(mountTable_);
    refresh();
}

void VolumeStore::udisksPropertiesChanged(const QString& interfaceName, const QVariantMap&,
                                          const QStringList&) {
    if (interfaceName == "org.freedesktop.UDisks2.Block" ||
        interfaceName == "org.freedesktop.UDisks2.Filesystem") {
        refresh();
    }
}

}  // namespace plovermarch
