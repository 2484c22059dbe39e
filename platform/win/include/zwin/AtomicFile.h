#pragma once
// Settings files are replaced whole: written beside under a temporary name
// and renamed over the old one, so a reader sees the old or the new file,
// never half of one. A file found damaged is moved aside, each under its own
// name, for a look later.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace zwin {

// Writes bytes to path by way of "<path>.tmp-<pid>-<n>", synced, renamed over
// path, and the folder synced. A new file gets mode (less the umask; exactly
// mode when exactMode). Temporaries of path left by writers no longer running
// are removed first. Returns 0, or the errno of the step that failed (the
// temporary is then removed and path left as it was).
// Without syncFolder the rename is left to the system: a power cut soon
// after may bring back the old file, still never half of one (for logs,
// whose newest lines may go that way).
int WriteFileBeside(const std::string& path, std::string_view bytes, mode_t mode, bool exactMode = false,
                    bool syncFolder = true);

// Several files written as WriteFileBeside writes each, their disk writes
// issued together: every one is synced and renamed before each folder they
// are in is synced, once. Each file's error (0 or an errno) is set; a file
// that fails leaves its path as it was and the others go on.
struct FileBeside {
  std::string path;
  std::string_view bytes;
  mode_t mode = 0600;
  int error = 0;
};
void WriteFilesBeside(std::vector<FileBeside>& files);

// Removes the temporaries of path ("<path>.tmp-<pid>-<n>", and the older
// "<path>.<pid>-<n>.tmp") whose writing process has ended and which are ten
// minutes old. A live process's temporary, this one's included, is never
// touched (nor a fresh one, whose writer may run where its pid is not seen).
void RemoveStaleTemporaries(const std::string& path);

// Moves path aside to "<path><tag><yyyymmdd-hhmmss><ending>" ("-2", "-3", ...
// before the ending within one second), never replacing an earlier file set
// aside. Returns the new name, or empty with *error set (an errno).
std::string SetFileAside(const std::string& path, const std::string& tag, const std::string& ending,
                         int* error = nullptr);

}  // namespace zwin
