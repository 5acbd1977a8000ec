#pragma once
// Shows a file in the desktop's file manager: asks org.freedesktop.FileManager1 to show it
// selected, and opens the folder that holds it when no file manager answers on the session bus.
// The file need not exist yet. Main thread only; returns at once.

#include <QDBusConnection>
#include <QUrl>
#include <filesystem>
#include <functional>

namespace plovermarch {

using OpenFolder = std::function<void(const QUrl& folder)>;

// `openFolder` defaults to the desktop's handler of the folder's file URL.
void revealInFileManager(const std::filesystem::path& file,
                         QDBusConnection bus = QDBusConnection::sessionBus(),
                         OpenFolder openFolder = {});

}  // namespace plovermarch
