#pragma once
// The column-set manager: the system sets, the user's sets (TitleList.xml in
// the user data folder, with changed system sets in SysTitleList.xml) and the
// field dictionary with names and groups.
#include <afx.h>
#include <afxtempl.h>

#include <memory>
#include <string>
#include <vector>

#include "ZephTitle.h"

class CWnd;

typedef CArray<CZephTitle, const CZephTitle&> CZephTitleArray;

class CZephTitleMgr {
 public:
  // Reads the sets from the user data folder (Windows or POSIX path).
  BOOL Init(LPCSTR lpszUserDataFolder);
  void InitVersion(int nVersion) { m_version = nVersion; }
  BOOL Update();  // reads the files again

  int GetCount() const { return static_cast<int>(m_titles.size()); }
  // The manager's own object; null when out of range or unknown.
  CZephTitle* GetTitle(int nIndex);
  CZephTitle* GetTitle(LPCSTR lpszID);
  // A separate copy that the caller deletes.
  BOOL GetTitle(int nIndex, CZephTitle** ppCopy) const;
  void GetTitleList(CZephTitleArray& titles) const;
  // A copy of the default set that the caller deletes; null when there is none.
  CZephTitle* GetDefault() const;
  int GetDefaultIndex() const { return m_titles.empty() ? -1 : 0; }
  // Adds a user set; FALSE when the id is taken or the value has no column.
  BOOL AddNewTitle(LPCSTR lpszID, LPCSTR lpszName, int nCycleTime, LPCSTR lpszValue);
  // Writes the user sets of the array (system sets in it are skipped) and takes them.
  BOOL SaveTitleList(const CZephTitleArray& titles);
  // Keeps a changed system set.
  BOOL SaveSysTitleList(const CZephTitle& title);

  // The set editor (template 52200 of the resource library in use): a name,
  // a refresh cycle and columns picked from the field dictionary. New adds a
  // user set at the end; Edit changes the set of that id (a system set is
  // kept in SysTitleList.xml). TRUE only when a set was made or changed and
  // written; cancelled, nothing changes.
  BOOL DoTitleNewUI(CWnd* pParent = NULL);
  BOOL DoTitleEditUI(LPCSTR lpszID, CWnd* pParent = NULL);
  // The list of sets (template 52201): New and Edit through the editor,
  // Delete for a user's set. TRUE when a set was made, changed or deleted.
  BOOL DoTitleListUI(CWnd* pParent = NULL);

  // Field dictionary.
  int GetFieldCount() const;
  int GetFieldID(int nIndex) const;  // -1 out of range
  // The field's name into a buffer of nSize (260 by default); its length, 0 when unknown.
  int GetFieldName(int nField, LPSTR lpszBuf, int nSize = 260) const;
  CString GetFieldName(int nField) const;
  void GetFieldGroupNames(CStringArray& ids, CStringArray& names) const;
  BOOL GetFieldGroupContent(LPCSTR lpszGroupID, CUIntArray& fields) const;

 private:
  bool Load();
  std::string m_folder;  // POSIX
  int m_version = 0;
  std::vector<std::unique_ptr<CZephTitle>> m_titles;  // system sets first
};

// The system sets, shared by every manager: reset drops them, init builds them again.
void zephResetSysTitleMap();
void zephInitSysTitleMap();
