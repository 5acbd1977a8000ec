#pragma once
// Removal of what lies inside an open folder, reached only through descriptors: nothing is
// looked up by path again, no symlink is followed (a link is removed itself), so nothing that
// replaces an entry meanwhile can send a removal outside the folder. Removal never crosses into
// another mount: a folder on another device or at the root of a mount (a bind mount) is left
// whole with everything under it, and the removal fails with EXDEV. Safe from any thread.

#include <system_error>

namespace plovermarch {

// Removes the entry `name` of the open folder `parentFd`: a file or link by unlinkat, a folder
// with everything in it. A missing entry is no error; a mount point is left alone (EXDEV).
std::error_code removeEntry(int parentFd, const char* name);

// Removes everything inside the open folder; the first error, if any.
std::error_code removeContents(int folderFd);

// Removes a working folder held open as `folderFd` whose entry is `name` in the open folder
// `parentFd`: it is emptied through its own descriptor, then removed from the parent only if
// the entry at `name` is still that folder (same device and inode). A stranger at the name (a
// link, another run's folder after the volume was replaced) is left alone; that is no error. A
// folder that is itself another mount than its parent is not touched (EXDEV).
std::error_code removeWorkingFolder(int parentFd, const char* name, int folderFd);

}  // namespace plovermarch
