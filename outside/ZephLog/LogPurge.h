#pragma once
// Removal of old daily log files ("<name><yyyymmdd>.log") from a log folder.
#include <string>

namespace zephlog {

struct PurgeRule {
  int keepDays = 0;     // a file more than this many days older than today goes; <= 0: no age limit
  int maxFolderMB = 0;  // then the oldest days go while the folder's logs pass this; <= 0: no limit
};

// Applies the rule to the folder (a POSIX path). Today's files and files of
// later days are never removed, nor any file not named like a daily log.
void PurgeFolder(const std::string& folder, int today, const PurgeRule& rule);

}  // namespace zephlog
