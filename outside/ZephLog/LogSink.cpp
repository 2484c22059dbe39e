#include "LogSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <unistd.h>

#include <openssl/crypto.h>

#include "LogClock.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace zephlog {

namespace {
std::mutex g_purgeMu;
std::map<std::string, int>& PurgedDays() {
  static auto* days = new std::map<std::string, int>;  // outlives static loggers
  return *days;
}
}  // namespace

void PurgeFolderOncePerDay(const std::string& posixFolder, int day, const PurgeRule& rule) {
  {
    std::lock_guard<std::mutex> lock(g_purgeMu);
    int& last = PurgedDays()[posixFolder];
    if (last >= day) return;
    last = day;
  }
  PurgeFolder(posixFolder, day, rule);
}

void ForgetPurges() {
  std::lock_guard<std::mutex> lock(g_purgeMu);
  PurgedDays().clear();
}

LogSink::LogSink(std::string folder, std::string posixFolder, std::string name, bool daily, bool sealed,
                 const Key* key, const SinkSettings& settings)
    : m_folder(std::move(folder)),
      m_posixFolder(std::move(posixFolder)),
      m_name(std::move(name)),
      m_daily(daily),
      m_sealed(sealed),
      m_haveKey(key != nullptr),
      m_settings(settings) {
  if (key) m_key = *key;
}

LogSink::~LogSink() {
  Close();
  OPENSSL_cleanse(m_key.data(), m_key.size());
}

void LogSink::Close() {
  std::lock_guard<std::mutex> lock(m_mu);
  m_closed = true;
  if (m_fd >= 0) {
    // The closing entries go to the disk without the exit waiting for them:
    // the writeback starts now, well inside the sync period, and a process
    // that ends loses nothing of what the kernel holds.
    if (m_settings.syncSeconds > 0) sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    close(m_fd);
    m_fd = -1;
  }
}

bool LogSink::OpenFor(int day, long long nowMs) {
  if (m_fd >= 0) {
    close(m_fd);
    m_fd = -1;
  }
  m_day = day;
  if (m_daily && m_settings.removeOld) PurgeFolderOncePerDay(m_posixFolder, day, m_settings.purge);
  if (m_settings.createFolder) zwin::MakeDirs(m_posixFolder);

  char file[32] = "";
  if (m_daily) std::snprintf(file, sizeof file, "%08d", day);
  // Through the path layer, so a file that exists under another case is the one used.
  const std::string path = zwin::ToPosixPath(m_folder + "\\" + m_name + file + ".log");
  // Logs tell what the user did: only the user reads them.
  m_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (m_fd < 0) {
    if (!m_reportedOpenFailure)
      std::fprintf(stderr, "ZephLog: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
    m_reportedOpenFailure = true;
    m_day = -1;  // try again with the next entry
    return false;
  }
  m_reportedOpenFailure = false;
  m_path = path;
  m_lastSyncMs = nowMs;
  return true;
}

bool LogSink::WriteAll(std::string_view bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    // One call for the whole entry; only a short write (a full disk) needs more.
    ssize_t w = write(m_fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool LogSink::Write(std::string_view entry, long long nowMs) {
  if (m_sealed && !m_haveKey) return false;
  std::string record;
  if (m_sealed) {
    record = SealRecord(m_key, entry);
    if (record.empty()) return false;
    entry = record;
  }
  const int day = m_daily ? LocalDay(nowMs) : 0;
  std::lock_guard<std::mutex> lock(m_mu);
  if (m_closed) return false;
  if ((m_fd < 0 || day != m_day) && !OpenFor(day, nowMs)) return false;
  if (!WriteAll(entry)) {
    // A full disk would otherwise lose every entry in silence; said once until one gets through.
    if (!m_reportedWriteFailure)
      std::fprintf(stderr, "ZephLog: cannot write %s: %s\n", m_path.c_str(), std::strerror(errno));
    m_reportedWriteFailure = true;
    return false;
  }
  m_reportedWriteFailure = false;
  if (m_settings.syncSeconds > 0 && nowMs - m_lastSyncMs >= m_settings.syncSeconds * 1000LL) {
    fdatasync(m_fd);
    m_lastSyncMs = nowMs;
  }
  return true;
}

}  // namespace zephlog
