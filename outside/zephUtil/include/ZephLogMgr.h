#pragma once
// The utility library's log manager: the logger the library's own lines go to.
// The application hands it its trade logger once the log runs.
#include <afx.h>

class CZephLog;

class CZephLogMgr {
 public:
  // FALSE without a logger (the library's lines then go to the main log).
  static BOOL Init(CZephLog* pLog);
  // The logger handed to Init; NULL before.
  static CZephLog* GetLog();
  static void Fini();
  // A user action into the main log: "name - key - text".
  static void WriteLog(LPCSTR lpszName, LPCSTR lpszKey, LPCSTR lpszText);
  // The start and the end of a named procedure (a query, an order command)
  // into the main log, so that what ran between them can be told apart.
  static void WriteProcStart(LPCSTR lpszProc);
  static void WriteProcEnd(LPCSTR lpszProc);
};
