#pragma once
// What a crash leaves behind. Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) reach one handler, on an alternate stack, which calls the process's
// crash filter. Two filters are chained:
//  - the exception logger (a static object, in place before start-up): writes
//    the crash report "<prefix><yyyymmdd>.rpt" (appended to, one per day) and
//    the dump "<prefix><yyyymmdd-hhmmss>.dmp" (our own small text format: the
//    same facts and the loaded modules, never process memory) in the crash
//    folder;
//  - the crash filter of start-up (InstallCrashFilter): first calls the
//    exception logger, then logs the stack walk to
//    "<cwd>\LOG\unhanded_exception_logs\UnhandledException_<date>_<pid>.log",
//    then ends the program (exit code -1).
// Nothing allocates until every file is written: the report's frames carry
// the names as the modules have them, and a "Names:" block of the undecorated
// C++ names is appended to the report last. Every file is created owner-only (0600).
#include <signal.h>
#include <ucontext.h>
#include <windows.h>

// The "exception pointers" of a crash: the signal, its information and the
// registers of the faulting thread.
struct ZEPH_CRASH_INFO {
  int nSignal;
  const siginfo_t* pInfo;
  const ucontext_t* pContext;
};
typedef LONG (*LPZEPH_CRASH_FILTER)(const ZEPH_CRASH_INFO* pCrash);

// The process's crash filter, as SetUnhandledExceptionFilter sets it: returns
// the filter it replaces. Once locked, calls change nothing and return NULL.
LPZEPH_CRASH_FILTER SetUnhandledCrashFilter(LPZEPH_CRASH_FILTER pFilter);

// First thing at start-up: puts the crash filter in front of the exception
// logger's, reserves the 128 KiB alternate stack of this thread (every thread the
// platform starts reserves its own) and locks the filter.
// A second call does nothing.
void InstallCrashFilter();
// From now on the filter cannot be replaced, and our signal handlers are put
// back in front after every library load (a library may install its own).
BOOL LockUnhandledExceptionFilter();

// At start-up, once the resources are loaded: the crash folder is
// "<program folder>\LOG\" (missing folders created, parents first; "//" read
// as a backslash) and the prefix "zeph".
BOOL InitLogFolder(LPCSTR lpszProgramFolder);
void SetCrashFolder(LPCSTR lpszFolder);
void SetCrashFilePrefix(LPCSTR lpszPrefix);

// Writes the dump and the report of a crash named lpszName ("?" when NULL);
// reports are serialised. Returns 1.
int WriteCrashReport(LPCSTR lpszName, const ZEPH_CRASH_INFO* pCrash);

// The Windows exception code a signal stands for (0xC0000005 for an access
// violation, 0xC00000FD for a stack overflow, ...; 0x40000015 for SIGABRT).
DWORD CrashExceptionCode(const ZEPH_CRASH_INFO* pCrash);
// The name of a code from the table of exception names, else the description
// of the signal (the system's text of it).
LPCSTR CrashExceptionName(DWORD dwCode, int nSignal);
