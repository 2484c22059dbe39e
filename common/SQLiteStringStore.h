#pragma once
// Named blobs (the page documents of the page store) in the table
// tn_string_data of one SQLite file. Every SQL error becomes FALSE and an error
// text for the caller; only CloseDatabase and CheckTable let an exception out.
#include <afx.h>

class CSQLiteDB;

class CSQLiteStringStore {
 public:
  CSQLiteStringStore() = default;
  CSQLiteStringStore(const CSQLiteStringStore&) = delete;
  CSQLiteStringStore& operator=(const CSQLiteStringStore&) = delete;
  virtual ~CSQLiteStringStore();

  // Opens (creating when missing) lpszFile in lpszFolder.
  BOOL OpenDatabase(LPCSTR lpszFolder, LPCSTR lpszFile);
  // FALSE without a connection; a failing close throws CppSQLite3Exception.
  BOOL CloseDatabase();
  // Creates the table when missing; throws CppSQLite3Exception on an SQL error.
  BOOL CheckTable();

  // The bytes of the entry named lpszName, positioned at the start. An entry stored
  // empty reads back empty (TRUE); a missing one is FALSE.
  BOOL ReadFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError);
  // The caller's file is left as it was (contents and position).
  BOOL InsertFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError);
  BOOL UpdateFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError);
  BOOL DeleteFile(LPCSTR lpszName, CString* pstrError);

 private:
  BOOL WriteEntry(LPCSTR lpszSQL, LPCSTR lpszName, CMemFile* pFile, bool bNameFirst, CString* pstrError);

  CSQLiteDB* m_pDB = nullptr;  // owned; null while closed
};
