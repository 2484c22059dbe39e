/*
 * Keeps one process-wide state under a mutex and turns each call on a logger into a single entry
 * for a shared LogSink. A storage call files a Binding whose index the logger keeps; the first
 * entry after a start resolves it to a sink, found or made by file identity. The level travels
 * from operator() to the next write call in thread-local variables. The write methods filter on
 * two atomics without the lock and meet in Emit, which locks the state just long enough to choose
 * the sink.
 */
#include "ZephLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include <openssl/crypto.h>

#include "LogClock.h"
#include "LogKey.h"
#include "LogSink.h"
#include "zwin/Dbcs.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

using zephlog::LogSink;

constexpr int kDefaultLevel = 64;

struct Binding {
  std::string folder, name, source;
  bool daily = true;
  bool sealed = false;
  std::shared_ptr<LogSink> sink;  // opened at the first line after ZephLogInit
};

struct State {
  std::mutex mu;
  bool inited = false;
  unsigned gen = 1;  // a logger's m_gen of 0 never matches
  std::string folder;
  zephlog::SinkSettings sink;
  bool seal = false;
  bool haveKey = false;
  zephlog::Key key{};
  std::vector<Binding> bindings;
  int mainBinding = -1;
  std::map<std::string, std::shared_ptr<LogSink>> sinks;  // by folder, name and days
};

// Never destroyed: loggers in static objects may write while the program ends.
State& S() {
  static State* s = new State;
  return *s;
}

std::atomic<bool> g_on{false};
std::atomic<int> g_mask{0};

thread_local const CZephLog* t_levelFor = nullptr;
thread_local int t_level = kDefaultLevel;

std::string Str(LPCSTR s) { return s ? std::string(s) : std::string(); }

// ASCII upper case that leaves the trail bytes of double-byte characters alone.
std::string UpperName(const std::string& name) {
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    // In double-byte code pages a trail byte can have the value of an ASCII letter; changing it
    // would turn the character into another one.
    if (zwin::IsLeadByte(static_cast<unsigned char>(out[i])) && i + 1 < out.size()) {
      ++i;
      continue;
    }
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
  return out;
}

// One word, so the fields after it can be told apart.
std::string SourceWord(const std::string& source) {
  if (source.empty()) return "-";
  std::string out = source;
  for (char& c : out)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = '_';
  return out;
}

const char* LevelName(int level) {
  if (level < 16) return "error";
  if (level < 64) return "warn";
  if (level < 256) return "info";
  return "debug";
}

long ThreadId() {
  thread_local long tid = static_cast<long>(syscall(SYS_gettid));
  return tid;
}

// Called with the state locked.
std::shared_ptr<LogSink> SinkFor(State& st, Binding& b) {
  if (b.sink) return b.sink;
  const std::string folder = b.folder.empty() ? st.folder : b.folder;
  const std::string posixFolder = zwin::ToPosixPath(folder);
  // The name is upper-cased so that spellings differing in ASCII case share one sink. The trailing
  // slash keeps the dated and undated files of a name apart, as in dir/APP and dir/APP/.
  const std::string id = posixFolder + "/" + UpperName(b.name) + (b.daily ? "" : "/");
  std::shared_ptr<LogSink>& sink = st.sinks[id];
  if (!sink) {
    const bool sealed = st.seal && b.sealed;
    sink = std::make_shared<LogSink>(folder, posixFolder, b.name, b.daily, sealed,
                                     sealed && st.haveKey ? &st.key : nullptr, st.sink);
  }
  b.sink = sink;
  return sink;
}

// Sinks are closed before they are let go, because Emit on another thread may still hold one; its
// late entry is then dropped. Raising gen makes the index in each logger stale, so none is used on
// the emptied bindings.
void FiniLocked(State& st) {
  st.inited = false;
  g_on = false;
  for (auto& [id, sink] : st.sinks) sink->Close();
  st.sinks.clear();
  st.bindings.clear();
  st.mainBinding = -1;
  ++st.gen;
  st.haveKey = false;
  OPENSSL_cleanse(st.key.data(), st.key.size());
  zephlog::ForgetPurges();
}

}  // namespace

BOOL ZephLogInit(LPCSTR lpszFolder, int nSyncSeconds, int nLevelMask, BOOL bEncrypt, BOOL bRemoveOld,
                 int nKeepDays, int nMaxFolderMB, BOOL bCreateFolder) {
  State& st = S();
  std::lock_guard<std::mutex> lock(st.mu);
  if (st.inited) {
    // A second start replaces the first; storages set so far are kept.
    for (auto& [id, sink] : st.sinks) sink->Close();
    st.sinks.clear();
    // The bindings keep their places and gen does not change, so loggers stay attached; without a
    // sink, the next entry makes one with the new settings.
    for (Binding& b : st.bindings) b.sink.reset();
    zephlog::ForgetPurges();
  }
  BOOL ok = TRUE;
  st.folder = Str(lpszFolder);
  st.sink.syncSeconds = nSyncSeconds > 0 ? nSyncSeconds : 0;
  st.sink.removeOld = bRemoveOld != FALSE;
  st.sink.purge.keepDays = nKeepDays;
  st.sink.purge.maxFolderMB = nMaxFolderMB;
  st.sink.createFolder = bCreateFolder != FALSE;

  const std::string posixFolder = zwin::ToPosixPath(st.folder);
  if (st.sink.createFolder) zwin::MakeDirs(posixFolder);
  struct stat sb;
  if (stat(posixFolder.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) {
    std::fprintf(stderr, "ZephLog: no log folder %s\n", posixFolder.c_str());
    // The start goes on despite this result, since a storage that names a folder of its own can
    // still write.
    ok = FALSE;
  } else if (st.sink.removeOld) {
    const int today = zephlog::LocalDay(zephlog::NowMs());
    zephlog::PurgeFolderOncePerDay(posixFolder, today, st.sink.purge);
  }

  st.seal = bEncrypt != FALSE;
  st.haveKey = false;
  if (st.seal) {
    std::string error;
    st.haveKey = zephlog::LoadOrCreateKey(zephlog::KeyFilePath(), &st.key, &error);
    // Without a key a sealed sink gets a null key and refuses its entries, so text meant to be
    // sealed is not written plain; other storages go on writing.
    if (!st.haveKey) {
      std::fprintf(stderr, "ZephLog: sealed logs are off: %s\n", error.c_str());
      ok = FALSE;
    }
  }

  st.inited = true;
  g_mask = nLevelMask;
  g_on = true;
  return ok;
}

void ZephLogFini() {
  State& st = S();
  std::lock_guard<std::mutex> lock(st.mu);
  FiniLocked(st);
}

void CZephLog::storage(LPCSTR lpszFolder, LPCSTR lpszName, LPCSTR lpszSource, BOOL bDaily, BOOL bEncrypt) {
  State& st = S();
  std::lock_guard<std::mutex> lock(st.mu);
  Binding b;
  b.folder = Str(lpszFolder);
  b.name = Str(lpszName);
  b.source = SourceWord(Str(lpszSource));
  b.daily = bDaily != FALSE;
  b.sealed = bEncrypt != FALSE;
  // A logger that already has a slot in this generation overwrites it in place, so its index stays
  // valid, and mainBinding follows if it points there. The new Binding has no sink, so the next
  // entry looks one up.
  if (m_gen == st.gen && m_binding >= 0) {
    st.bindings[m_binding] = std::move(b);
  } else {
    st.bindings.push_back(std::move(b));
    m_gen = st.gen;
    m_binding = static_cast<int>(st.bindings.size()) - 1;
  }
  // The first storage call of a generation also serves the loggers that have no binding of their
  // own.
  if (st.mainBinding < 0) st.mainBinding = m_binding;
}

CZephLog& CZephLog::operator()(int nLevel) {
  t_levelFor = this;
  t_level = nLevel;
  return *this;
}

// A level counts for one call on the same logger and thread: after log(256).Write(...) a bare
// log.Write(...) is back at 64. The write methods call this before any early return, so an entry
// that is filtered out still uses up its level.
int CZephLog::TakeLevel() {
  if (t_levelFor != this) return kDefaultLevel;
  t_levelFor = nullptr;
  return t_level;
}

void CZephLog::Write(LPCSTR lpszText) {
  const int level = TakeLevel();
  // Level and mask must share a bit: with mask 64 a level of 256 is dropped, and level 0 never
  // passes. Emit looks at inited again under the lock, as ZephLogFini may run in between.
  if (!g_on || (level & g_mask) == 0 || !lpszText) return;
  Emit(level, lpszText, std::char_traits<char>::length(lpszText), nullptr);
}

void CZephLog::WriteFormat(LPCSTR lpszFormat, ...) {
  const int level = TakeLevel();
  if (!g_on || (level & g_mask) == 0 || !lpszFormat) return;
  char small[512];
  va_list args;
  va_start(args, lpszFormat);
  va_list again;
  // The first vsnprintf uses up args, so the second pass for a long text needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, lpszFormat, args);
  va_end(args);
  std::string big;
  const char* text = small;
  // n leaves out the terminating zero, so a text of 512 characters does not fit in small; big then
  // gets 513 bytes.
  if (n >= static_cast<int>(sizeof small)) {
    big.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), lpszFormat, again);
    text = big.c_str();
  }
  va_end(again);
  if (n < 0) return;
  Emit(level, text, static_cast<size_t>(n), nullptr);
}

void CZephLog::Content(LPCSTR lpszContent, LPCSTR lpszLine) {
  const int level = TakeLevel();
  if (!g_on || (level & g_mask) == 0) return;
  const char* line = lpszLine ? lpszLine : "";
  Emit(level, line, std::char_traits<char>::length(line), lpszContent ? lpszContent : "");
}

void CZephLog::Emit(int level, LPCSTR text, size_t textLen, LPCSTR content) {
  // One clock reading serves both the time in the line and the choice of the day's file, so an
  // entry stamped just before midnight goes to the day it shows.
  const long long now = zephlog::NowMs();

  std::shared_ptr<LogSink> sink;
  std::string source;
  {
    State& st = S();
    std::lock_guard<std::mutex> lock(st.mu);
    if (!st.inited) return;
    // A logger without a binding, or with one from before ZephLogFini, falls back to the main
    // binding; if there is none, the entry is dropped.
    int index = m_gen == st.gen && m_binding >= 0 ? m_binding : st.mainBinding;
    if (index < 0 || index >= static_cast<int>(st.bindings.size())) return;
    Binding& b = st.bindings[index];
    sink = SinkFor(st, b);
    // Copied under the lock, because a storage call on another thread may replace or move the
    // binding afterwards.
    source = b.source;
  }

  time_t secs = static_cast<time_t>(now / 1000);
  tm local{};
  localtime_r(&secs, &local);
  char head[96];
  std::snprintf(head, sizeof head, " %02d:%02d:%02d.%03d %s [%ld] ", local.tm_hour, local.tm_min,
                local.tm_sec, static_cast<int>(now % 1000), LevelName(level), ThreadId());

  // Callers often end their texts with a line break; the entry adds its own.
  while (textLen > 0 && (text[textLen - 1] == '\n' || text[textLen - 1] == '\r')) --textLen;
  std::string entry;
  entry.reserve(source.size() + sizeof head + textLen + 2);
  // With source "net" and level 16 the line reads "net 09:05:07.003 warn [71] text"; head brings
  // the spaces on both sides.
  entry.append(source).append(head).append(text, textLen).push_back('\n');
  if (content && *content) {
    std::string_view block(content);
    while (!block.empty() && (block.back() == '\n' || block.back() == '\r')) block.remove_suffix(1);
    entry.append(block).push_back('\n');
  }
  // The state lock is free during the disk write, and the shared_ptr keeps the sink alive if
  // ZephLogFini clears the map meanwhile.
  sink->Write(entry, now);
}
