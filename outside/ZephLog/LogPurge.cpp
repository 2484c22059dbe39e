/*
 * Deletes dated log files in two passes: first by age, then, among those left, from the oldest day
 * on until their total size fits the limit. The day comes from the file name, not from timestamps,
 * and only regular files directly in the folder are considered.
 */
#include "LogPurge.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "LogClock.h"

namespace zephlog {

namespace {
struct DailyFile {
  std::string path;
  int day = 0;
  long long size = 0;
};

// The day of a name "<anything><yyyymmdd>.log" (".log" in any case), else 0.
int DayOfName(const char* name) {
  // The last 12 characters are eight digits and the extension: in "app20240131.log" n is 15 and
  // the digits run from index 3 to 10.
  const size_t n = std::strlen(name);
  if (n < 12 || strcasecmp(name + n - 4, ".log") != 0) return 0;
  int day = 0;
  for (size_t i = n - 12; i < n - 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    day = day * 10 + (name[i] - '0');
  }
  const int month = day / 100 % 100, mday = day % 100;
  return month >= 1 && month <= 12 && mday >= 1 && mday <= 31 ? day : 0;
}

std::vector<DailyFile> ListDailyFiles(const std::string& folder) {
  std::vector<DailyFile> files;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return files;
  while (dirent* e = readdir(dir)) {
    const int day = DayOfName(e->d_name);
    if (!day) continue;
    DailyFile f;
    f.path = folder + "/" + e->d_name;
    struct stat st;
    if (lstat(f.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    f.day = day;
    f.size = st.st_size;
    files.push_back(std::move(f));
  }
  closedir(dir);
  return files;
}
}  // namespace

void PurgeFolder(const std::string& folder, int today, const PurgeRule& rule) {
  if (rule.keepDays <= 0 && rule.maxFolderMB <= 0) return;
  std::vector<DailyFile> files = ListDailyFiles(folder);
  const long todayNumber = DayNumber(today);

  std::vector<DailyFile> kept;
  for (DailyFile& f : files) {
    // With keepDays 7 and today 20240310, 20240303 stays and 20240302 goes. A file whose unlink
    // fails is kept in the list, so its size still counts below.
    if (rule.keepDays > 0 && f.day < today && todayNumber - DayNumber(f.day) > rule.keepDays &&
        unlink(f.path.c_str()) == 0)
      continue;
    kept.push_back(std::move(f));
  }
  if (rule.maxFolderMB <= 0) return;

  long long total = 0;
  for (const DailyFile& f : kept) total += f.size;
  const long long limit = static_cast<long long>(rule.maxFolderMB) * 1024 * 1024;
  std::stable_sort(kept.begin(), kept.end(),
                   [](const DailyFile& a, const DailyFile& b) { return a.day < b.day; });
  for (const DailyFile& f : kept) {
    // The list is sorted by day, so the first file of today ends the pass even while the total is
    // over the limit.
    if (total <= limit || f.day >= today) break;
    if (unlink(f.path.c_str()) == 0) total -= f.size;
  }
}

}  // namespace zephlog
