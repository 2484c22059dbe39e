#pragma once
// The data-server list of the install folder (Korr.cfg): the configured
// data/authentication servers in the file's order, primaries and backups.
// The component manager loads it at pre-initialisation; the data manager
// hands every entry to the data/authentication component.
//
// The file is XML in the edition's code page, one line per server; values are
// written XML-escaped, replaced whole (written beside and renamed) and read
// with the XML library. An empty or unreadable file, or one that names no
// server, falls back to the old machine-wide values, which are deleted only
// once the file holding them was written, and then to the built-in defaults
// (texts 65001 and 65002). A file that does not parse or names no server is
// set aside first (".bad"), since what replaces it is written over it.
#include <afx.h>

#include <memory>
#include <vector>

#include "KorrProxy.h"

class CKorrServerList {
 public:
  // The file becomes "<folder>\Korr.cfg".
  void SetFolder(LPCSTR lpszFolder);
  CString GetFileName() const { return m_strFile; }
  // The machine-wide key (under HKEY_LOCAL_MACHINE) whose Primary and Backup
  // values an older install kept; empty: no migration.
  void SetMachineKey(LPCSTR lpszKey) { m_strMachineKey = lpszKey ? lpszKey : ""; }

  // The file's entries, else the migrated values, else the defaults; TRUE when the list has entries.
  BOOL Load();
  // "address/path": FALSE for an empty text; without "/" nothing is added (TRUE).
  BOOL AddEntry(LPCSTR lpszText, BOOL bPrimary);
  // Appends the records (still owned by the list) to the caller's array.
  void CopyEntries(std::vector<const KORR_INFO*>& entries) const;
  // Writes the whole file; FALSE (entries kept in memory) when it cannot be written.
  BOOL Save() const;
  // The file's text as Save writes it.
  CString Format() const;

  void Clear() { m_entries.clear(); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const KORR_INFO& GetAt(int i) const { return *m_entries[static_cast<size_t>(i)]; }

  // Whether the login dialog lets the user choose a server (set by the component manager).
  BOOL IsHostChoiceEnabled() const { return m_bHostChoice; }
  void SetHostChoiceEnabled(BOOL bEnable) { m_bHostChoice = bEnable; }

 private:
  BOOL Parse();
  BOOL Migrate();
  void Append(LPCSTR lpszName, LPCSTR lpszAddress, LPCSTR lpszPath, BOOL bBackup);

  CString m_strFile;
  CString m_strMachineKey;
  std::vector<std::unique_ptr<KORR_INFO>> m_entries;
  BOOL m_bHostChoice = FALSE;
};

// The program's list.
CKorrServerList& GetKorrServerList();
