#pragma once
// Removal of what lies inside an open folder, reached only through descriptors: nothing is
// looked up by path again, no symlink is followed (a link is removed itself), so nothing that
// replaces an entry meanwhile can send a removal outside the folder. Safe from any thread.

#include <system_error>

namespace plovermarch {

// Removes the entry `name` of the open folder `parentFd`: a file or link by unlinkat, a folder
// with everything in it. A missing entry is no error.
std::error_code removeEntry(int parentFd, const char* name);

// Removes everything inside the open folder; the first error, if any.
std::error_code removeContents(int folderFd);

// Removes a working folder held open as `folderFd` whose entry is `name` in the open folder
// `parentFd`: it is emptied through its own descriptor, then removed from the parent only if
// the entry at `name` is still that folder (same device and inode). A stranger at the name (a
// link, another run's folder after the volume was replaced) is left alone; that is no error.
std::error_code removeWorkingFolder(int parentFd, const char* name, int folderFd);

}  // namespace plovermarch
