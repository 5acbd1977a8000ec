#pragma once
// How the application shows the update check's message: an information box over the active
// window, opened without blocking. Main thread only.

#include <QString>
#include <functional>

namespace plovermarch {

// Calls `closed` once the user has dismissed the box.
void showUpdateMessageBox(const QString& message, std::function<void()> closed);

}  // namespace plovermarch
