/*
 * Stores byte blocks under a name as encoded text. Writing copies the caller's file into memory,
 * turns the bytes into text with CSQLiteBinary and binds name and text to a fixed statement;
 * reading runs the same steps backwards into the caller's file. OpenDatabase comes first, and
 * CheckTable has to have made the table before entries can be stored. The connection is one owned
 * object that OpenDatabase replaces.
 */
#include "SQLiteStringStore.h"

#include <new>
#include <vector>

#include "SQLiteWrapper.h"

namespace {

const char kTable[] = "tn_string_data";
// Nothing here keeps id unique: inserting a name twice gives two rows, which ReadFile allows for.
const char kCreateTable[] = "CREATE TABLE tn_string_data(id char(128), FileContent blob);";
// Names and contents go in as bound parameters; the texts below are all the SQL there is.
const char kSelect[] = "select FileContent from tn_string_data where trim(id) = ?";
const char kInsert[] = "insert into tn_string_data(id, FileContent) values(?, ?)";
// The content is parameter 1 and the name parameter 2, the reverse of kInsert; WriteEntry is told
// so by bNameFirst.
const char kUpdate[] = "update tn_string_data set FileContent = ? where id = ?";
const char kDelete[] = "delete from tn_string_data where id = ?";

void SetError(CString* pstrError, LPCSTR lpszText) {
  if (pstrError) *pstrError = lpszText;
}

void SetCommandError(CString* pstrError, LPCSTR lpszSQL) {
  if (pstrError) pstrError->Format("sqlcloth err : sqlcmd: %s fail", lpszSQL);
}

// The caller's bytes, read without disturbing its file: detaching and attaching the
// buffer again would leave the file unable to grow and its buffer never freed.
std::vector<unsigned char> CopyContent(CMemFile* pFile) {
  std::vector<unsigned char> bytes;
  if (!pFile) return bytes;
  // Reading moves the file position, so it is noted here and put back at the end.
  ULONGLONG pos = pFile->GetPosition();
  ULONGLONG len = pFile->GetLength();
  bytes.resize(static_cast<size_t>(len));
  pFile->SeekToBegin();
  UINT got = len ? pFile->Read(bytes.data(), static_cast<UINT>(len)) : 0;
  bytes.resize(got);
  pFile->Seek(static_cast<LONGLONG>(pos), CFile::begin);
  return bytes;
}

}  // namespace

CSQLiteStringStore::~CSQLiteStringStore() { delete m_pDB; }

// Any earlier connection is dropped first. After a failed open m_pDB is null, so the other methods
// report failure instead of using a half-open object.
BOOL CSQLiteStringStore::OpenDatabase(LPCSTR lpszFolder, LPCSTR lpszFile) {
  delete m_pDB;
  m_pDB = new CSQLiteDB;
  try {
    m_pDB->Open(lpszFolder, lpszFile);
    return TRUE;
  } catch (const CppSQLite3Exception&) {
    delete m_pDB;
    m_pDB = nullptr;
    return FALSE;
  }
}

// The object stays after the close; IsOpen tells the other methods that it has no connection.
BOOL CSQLiteStringStore::CloseDatabase() {
  if (!m_pDB) return FALSE;
  m_pDB->Close();
  return TRUE;
}

BOOL CSQLiteStringStore::CheckTable() {
  if (!m_pDB || !m_pDB->IsOpen()) return FALSE;
  if (m_pDB->TableExists(kTable)) return TRUE;
  m_pDB->ExecDML(kCreateTable);
  return TRUE;
}

BOOL CSQLiteStringStore::ReadFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError) {
  if (!m_pDB || !m_pDB->IsOpen()) {
    SetError(pstrError, "sqlcloth err : database not exists");
    return FALSE;
  }
  try {
    if (!m_pDB->TableExists(kTable)) {
      SetError(pstrError, "sqlcloth err : table not exists");
      return FALSE;
    }
    CSQLiteStatement stmt = m_pDB->CompileStatement(kSelect);
    stmt.Bind(1, lpszName ? lpszName : "");
    CSQLiteBinary blob;
    bool bFound = false;    // a row of that name, maybe an empty document
    bool bContent = false;  // a row with bytes, which wins over empty ones
    {
      // The block ends the cursor, and so resets the statement, before the caller's file is
      // touched.
      CSQLiteQuery q = stmt.ExecQuery();
      // Of several rows with the name the first with bytes wins: an empty row followed by one of 3
      // bytes yields the 3 bytes.
      for (; !q.Eof(); q.NextRow()) {
        bFound = true;
        const char* pszText = q.FieldValue(0);
        blob.SetEncoded(reinterpret_cast<const unsigned char*>(pszText ? pszText : ""));
        // This call decodes the text and throws on a malformed one, which ends in the load error
        // below.
        if (blob.GetBinaryLength() != 0) {
          bContent = true;
          break;
        }
      }
    }
    if (!bFound) {
      SetCommandError(pstrError, kSelect);
      return FALSE;
    }
    if (pFile) {
      // Cut to nothing first, or a shorter document would keep the tail of the file's former
      // content.
      pFile->SetLength(0);
      if (bContent) pFile->Write(blob.GetBinary(), static_cast<UINT>(blob.GetBinaryLength()));
      pFile->SeekToBegin();
    }
    return TRUE;
  } catch (const CppSQLite3Exception&) {
  } catch (CException* e) {  // the caller's file could not take the bytes
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  SetError(pstrError, "sqlcloth err : load fail");
  return FALSE;
}

// Shared by insert and update. A null pFile stores an empty entry. The number of changed rows is
// not looked at, so an update that matches no name also answers TRUE.
BOOL CSQLiteStringStore::WriteEntry(LPCSTR lpszSQL, LPCSTR lpszName, CMemFile* pFile, bool bNameFirst,
                                    CString* pstrError) {
  try {
    std::vector<unsigned char> bytes = CopyContent(pFile);
    // SetBinary takes an int, so a larger size must not reach the cast. The exception is caught
    // below and becomes the command error.
    if (bytes.size() > 0x7FFFFFF0u) throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    CSQLiteBinary blob;
    blob.SetBinary(bytes.data(), static_cast<int>(bytes.size()));
    // Points into blob's own buffer, so blob must live until the text is bound.
    const char* pszEncoded = reinterpret_cast<const char*>(blob.GetEncoded());
    if (!m_pDB) throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    CSQLiteStatement stmt = m_pDB->CompileStatement(lpszSQL);
    stmt.Bind(bNameFirst ? 1 : 2, lpszName ? lpszName : "");
    stmt.Bind(bNameFirst ? 2 : 1, pszEncoded);
    stmt.ExecDML();
    return TRUE;
  } catch (const CppSQLite3Exception&) {
  } catch (CException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  SetCommandError(pstrError, lpszSQL);
  return FALSE;
}

BOOL CSQLiteStringStore::InsertFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError) {
  return WriteEntry(kInsert, lpszName, pFile, true, pstrError);
}

BOOL CSQLiteStringStore::UpdateFile(LPCSTR lpszName, CMemFile* pFile, CString* pstrError) {
  return WriteEntry(kUpdate, lpszName, pFile, false, pstrError);
}

// TRUE means that the statement ran; a name without a row gives TRUE too.
BOOL CSQLiteStringStore::DeleteFile(LPCSTR lpszName, CString* pstrError) {
  if (!m_pDB || !m_pDB->IsOpen()) {
    SetCommandError(pstrError, kDelete);
    return FALSE;
  }
  try {
    CSQLiteStatement stmt = m_pDB->CompileStatement(kDelete);
    stmt.Bind(1, lpszName ? lpszName : "");
    stmt.ExecDML();
    return TRUE;
  } catch (const CppSQLite3Exception&) {
    SetCommandError(pstrError, kDelete);
    return FALSE;
  }
}
