#pragma once
// The page documents written and read during one run (page saves, system pages,
// the navigation history's temporary pages) as named entries of one SQLite file
// in the configuration folder. Start-up deletes the file of the previous run;
// the store makes it again at its first use. Main thread only.
#include <afx.h>

#include <memory>

class CSQLiteStringStore;

class CPageStore {
 public:
  CPageStore();
  CPageStore(const CPageStore&) = delete;
  CPageStore& operator=(const CPageStore&) = delete;
  virtual ~CPageStore();

  // The configuration folder (the path helper's GetConfigFolder) and the region code
  // of the edition ("TW", "CN" or empty); the file is ZephTempFileSQLite<region>.db.
  // Set by the application before the first use.
  void SetLocation(LPCSTR lpszConfigFolder, LPCSTR lpszRegion);
  CString GetDatabaseFolder() const { return m_strFolder; }
  CString GetDatabaseName() const { return m_strName; }
  CString GetDatabasePath() const;

  BOOL DatabaseExists();
  BOOL DeleteDatabase();
  BOOL Open();
  BOOL OpenDatabase();
  BOOL CheckTable();
  BOOL Close();

  BOOL ReadFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError);
  BOOL UpdateFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError);
  BOOL InsertFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError);
  BOOL DeleteFile(LPCSTR lpszName, CString* pstrError);

 private:
  BOOL EnsureOpen();
  void ClearReadOnly();

  std::shared_ptr<CSQLiteStringStore> m_pStore;
  BOOL m_bOpened = FALSE;
  BOOL m_bTableOk = FALSE;
  BOOL m_bReopen = FALSE;
  CString m_strFolder;
  CString m_strName;
};

// The one page store of the program, made at the first call.
CPageStore* GetPageStore();
