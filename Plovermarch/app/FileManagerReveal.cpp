/*
 * Sends an asynchronous D-Bus request and falls back to opening the parent folder, at once when
 * the bus is not connected or later when the reply is an error.
 */
#include "app/FileManagerReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QStringList>

namespace plovermarch {
namespace {

QUrl fileUrl(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

}  // namespace

void revealInFileManager(const std::filesystem::path& file, QDBusConnection bus,
                         OpenFolder openFolder) {
    // Calling an empty std::function throws, so the default goes in before either fallback can use
    // it.
    if (!openFolder) openFolder = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
    const QUrl folder = fileUrl(file.parent_path());
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{fileUrl(file).toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The reply comes after this function has returned, so the lambda holds its own copies. The
    // watcher has no parent and is still emitting here, hence deleteLater().
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, folder, openFolder = std::move(openFolder)] {
                         if (watcher->isError()) openFolder(folder);
                         watcher->deleteLater();
                     });
}

}  // namespace plovermarch
