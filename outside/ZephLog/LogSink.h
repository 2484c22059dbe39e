#pragma once
// One log file of the library: the file of a log name for the current day,
// shared by every logger that names it. Each entry goes to the file with one
// write(2) on an O_APPEND descriptor before Write returns, so an entry is never
// held back in the process and entries of several threads or processes never
// interleave.
#include <mutex>
#include <string>
#include <string_view>

#include "LogPurge.h"
#include "LogRecord.h"

namespace zephlog {

struct SinkSettings {
  int syncSeconds = 0;      // fdatasync when this many seconds passed since the last; 0: never
  bool removeOld = false;   // apply purge to the folder on the first entry of a day
  PurgeRule purge;
  bool createFolder = false;
};

class LogSink {
 public:
  // folder: the folder as given (a Windows or POSIX path, code-page bytes);
  // posixFolder: the same on disk. A sealed sink without a key writes nothing.
  LogSink(std::string folder, std::string posixFolder, std::string name, bool daily, bool sealed,
          const Key* key, const SinkSettings& settings);
  ~LogSink();
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;

  // Writes one entry (whole lines ending in '\n') stamped at nowMs.
  bool Write(std::string_view entry, long long nowMs);
  // Flushes and closes the file; later entries are dropped.
  void Close();

  bool sealed() const { return m_sealed; }

 private:
  bool OpenFor(int day, long long nowMs);
  bool WriteAll(std::string_view bytes);

  const std::string m_folder;
  const std::string m_posixFolder;
  const std::string m_name;
  const bool m_daily;
  const bool m_sealed;
  const bool m_haveKey;
  Key m_key{};
  const SinkSettings m_settings;

  std::mutex m_mu;
  int m_fd = -1;
  int m_day = -1;  // day of the open file; 0 for a log without days
  bool m_closed = false;
  bool m_reportedOpenFailure = false;
  bool m_reportedWriteFailure = false;
  std::string m_path;  // of the open file
  long long m_lastSyncMs = 0;
};

// Today's purge of a folder runs once, by whichever file of the folder first
// writes on a new day; forgotten at ZephLogFini.
void PurgeFolderOncePerDay(const std::string& posixFolder, int day, const PurgeRule& rule);
void ForgetPurges();

}  // namespace zephlog
