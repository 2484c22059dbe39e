#include "PageStore.h"

#include <shlwapi.h>

#include "SQLiteStringStore.h"
#include "SQLiteWrapper.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The shell's path-append rule in a buffer of MAX_PATH characters.
CString CombinePath(LPCSTR lpszFolder, LPCSTR lpszFile) {
  char szPath[MAX_PATH] = {};
  if (!::PathCombineA(szPath, lpszFolder, lpszFile)) return CString();
  return CString(szPath);
}

}  // namespace

CPageStore* GetPageStore() {
  static CPageStore store;
  return &store;
}

CPageStore::CPageStore() : m_pStore(std::make_shared<CSQLiteStringStore>()) {}

CPageStore::~CPageStore() { m_pStore.reset(); }

void CPageStore::SetLocation(LPCSTR lpszConfigFolder, LPCSTR lpszRegion) {
  if (m_bOpened) Close();
  m_strFolder = lpszConfigFolder ? lpszConfigFolder : "";
  m_strName.Format("%s%s.db", "ZephTempFileSQLite", lpszRegion ? lpszRegion : "");
  m_bOpened = m_bTableOk = FALSE;
}

CString CPageStore::GetDatabasePath() const {
  if (m_strFolder.IsEmpty()) return CString();
  return CombinePath(m_strFolder, m_strName);
}

BOOL CPageStore::DatabaseExists() {
  CString strPath = GetDatabasePath();
  if (strPath.IsEmpty()) return FALSE;
  CFileFind finder;
  return finder.FindFile(strPath);
}

void CPageStore::ClearReadOnly() {
  CString strPath = GetDatabasePath();
  DWORD dwAttr = ::GetFileAttributesA(strPath);
  if (dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY))
    ::SetFileAttributesA(strPath, dwAttr & ~FILE_ATTRIBUTE_READONLY);
}

BOOL CPageStore::DeleteDatabase() {
  if (!m_pStore) return FALSE;
  Close();
  m_bOpened = m_bTableOk = FALSE;
  CString strPath = GetDatabasePath();
  if (strPath.IsEmpty()) return FALSE;
  try {
    ClearReadOnly();
    CFile::Remove(strPath);
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CPageStore::Open() {
  m_bOpened = OpenDatabase();
  m_bTableOk = m_bOpened ? CheckTable() : FALSE;
  return m_bOpened && m_bTableOk;
}

BOOL CPageStore::OpenDatabase() {
  if (!m_pStore) return FALSE;
  if (m_strFolder.IsEmpty()) {
    Log()(8).Write("CPageStore::OpenDatabase - no configuration folder set");
    return FALSE;
  }
  try {
    ClearReadOnly();
    return m_pStore->OpenDatabase(m_strFolder, m_strName);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CPageStore::CheckTable() {
  if (!m_pStore) return FALSE;
  // The string store lets SQL errors of this step out; the page store answers 0.
  try {
    return m_pStore->CheckTable();
  } catch (const CppSQLite3Exception&) {
    return FALSE;
  }
}

BOOL CPageStore::Close() {
  if (!m_pStore) return FALSE;
  try {
    m_bReopen = m_pStore->CloseDatabase();
  } catch (const CppSQLite3Exception&) {
    m_bReopen = FALSE;
  }
  return m_bReopen;
}

BOOL CPageStore::EnsureOpen() {
  if (m_bReopen || !m_bOpened || !m_bTableOk) {
    BOOL bOk = Open();
    m_bReopen = !bOk;
    if (!bOk) return FALSE;
  }
  return m_pStore != nullptr;
}

BOOL CPageStore::ReadFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError) {
  if (!EnsureOpen()) return FALSE;
  return m_pStore->ReadFile(lpszName, pFile, pstrError);
}

BOOL CPageStore::UpdateFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError) {
  if (!EnsureOpen()) return FALSE;
  return m_pStore->UpdateFile(lpszName, pFile, pstrError);
}

BOOL CPageStore::InsertFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError) {
  if (!EnsureOpen()) return FALSE;
  return m_pStore->InsertFile(lpszName, pFile, pstrError);
}

BOOL CPageStore::DeleteFile(LPCSTR lpszName, CString* pstrError) {
  if (!EnsureOpen()) return FALSE;
  return m_pStore->DeleteFile(lpszName, pstrError);
}
