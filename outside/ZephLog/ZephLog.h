#pragma once
// The maker's log library: ZephLogInit/ZephLogFini and the logger CZephLog.
//
// Files: "<folder>\<name><yyyymmdd>.log", one per log name and local day (the
// program's log viewer opens "ZEPH<yyyymmdd>.log"); "<folder>\<name>.log" for a
// log set up without days. Names are compared without regard to ASCII case, as
// on Windows: loggers naming "Zeph" and "ZEPH" in one folder share one file.
//
// A line: "<source> <hh:mm:ss.mmm> <level> [<thread id>] <text>", where source
// is the third storage argument (blanks become '_') and level is "error" (levels
// 1-15), "warn" (16-63), "info" (64-255) or "debug" (256 and above). A content
// entry is its line followed by the content block. Texts are code-page bytes
// and are written as they are.
//
// Sealed logs (LogEncrypt 1 and a storage that asks for it) hold one sealed
// record per entry (LogRecord.h); zephlogread prints them.
//
// Every entry reaches the file with one write(2) before the call returns.
// Before ZephLogInit, after ZephLogFini, and for a default logger while no
// storage has been set, lines are dropped.
#include <windows.h>

// Starts the library.
//   lpszFolder     the log folder (Windows or POSIX path); the folder of storages given none
//   nSyncSeconds   a file is forced to disk (fdatasync) at an entry when this many seconds
//                  have passed since it last was; ZephLogFini starts its writeback without
//                  waiting for it; 0: left to the system
//   nLevelMask     a line is written when its level has a bit in common with the mask
//   bEncrypt       storages that ask for it are sealed (the key: LogKey.h)
//   bRemoveOld     old daily files are removed from the folder now and from each log
//                  folder at the first entry of each day:
//   nKeepDays        files more than this many days older than today (<= 0: no age limit),
//   nMaxFolderMB     then the oldest days while the folder's daily logs pass this many MB
//                    (<= 0: no limit); today's files are always kept
//   bCreateFolder  missing log folders are created
// FALSE when the folder is missing (and not created) or the key for sealed logs cannot be
// had; the library then still writes what it can, and sealed logs write nothing.
BOOL ZephLogInit(LPCSTR lpszFolder, int nSyncSeconds, int nLevelMask, BOOL bEncrypt, BOOL bRemoveOld,
                 int nKeepDays, int nMaxFolderMB, BOOL bCreateFolder);
// Closes every log file; loggers drop their lines until the next ZephLogInit.
void ZephLogFini();

class CZephLog {
 public:
  constexpr CZephLog() = default;

  // Sends this logger's lines to the log lpszName in lpszFolder (empty: the folder given to
  // ZephLogInit), each line starting with lpszSource. bDaily: one file per day (else one
  // file). bEncrypt: the log is sealed when ZephLogInit was asked to seal. The first storage
  // set since start or since the last ZephLogFini is the main log, where loggers without a
  // storage of their own write. Two storages of one file share it; the first decides
  // whether it is sealed. A storage set before ZephLogInit takes effect when it starts.
  void storage(LPCSTR lpszFolder, LPCSTR lpszName, LPCSTR lpszSource, BOOL bDaily, BOOL bEncrypt);

  // Selects the level of this thread's next line through this logger (default 64).
  CZephLog& operator()(int nLevel);

  // A finished text, written as it is ('%' included).
  void Write(LPCSTR lpszText);
  // A printf-style line.
  template <class A, class... R>
  void Write(LPCSTR lpszFormat, A a, R... rest) {
    WriteFormat(lpszFormat, a, rest...);
  }
  // A line and a block of content below it (a reply text, for instance).
  void Content(LPCSTR lpszContent, LPCSTR lpszLine);

 private:
  void WriteFormat(LPCSTR lpszFormat, ...);
  void Emit(int level, LPCSTR text, size_t textLen, LPCSTR content);
  int TakeLevel();

  unsigned m_gen = 0;   // the ZephLogInit round the storage below belongs to
  int m_binding = -1;   // this logger's storage; -1: the main log
};
