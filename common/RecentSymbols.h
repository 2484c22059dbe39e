#pragma once
// The user's recently used symbols ("1101.TW", ...), kept in the application
// profile (section "PeloSymbolEntry", entries "PeloSymbol #1".."#50"), and the
// drop-down height of the symbol combo boxes. One program-wide object
// (GetRecentSymbols); main thread only.
#include <afx.h>
#include <afxwin.h>

#include <memory>

class CRecentSymbolList;

class CRecentSymbols {
 public:
  static constexpr int kMaxEntries = 50;
  static constexpr int kDisplayLength = 30;

  CRecentSymbols();
  ~CRecentSymbols();
  CRecentSymbols(const CRecentSymbols&) = delete;
  CRecentSymbols& operator=(const CRecentSymbols&) = delete;

  // Makes the list anew, keeping the entries it had in their order.
  void Create();
  // Puts the symbol first (an equal one, ignoring case, moves up).
  void Add(LPCSTR lpszSymbol);
  // Reads the list from the profile, keeping only entries the symbol tables
  // know while a stock manager is there; a list made this run is written
  // there first.
  void Reload();
  void Save();
  void Clear();

  int GetCount() const;
  CString GetAt(int nIndex) const;
  CRecentFileList* GetList();

  // The profile integer "SymbolWindowHeight" of the application's root
  // section; -1 when missing or without an application object.
  static void SetSymbolWindowHeight(int nHeight);
  static int GetSymbolWindowHeight();

 private:
  std::unique_ptr<CRecentSymbolList> m_pList;
};

CRecentSymbols& GetRecentSymbols();
