/*
 * Wraps SQLite handles in objects that release them and turns SQLite error codes into
 * CppSQLite3Exception. A connection compiles SQL into a statement, the statement takes its bound
 * values and runs, and a query steps through the rows. A query made by the connection owns its
 * statement, while one made by a CSQLiteStatement only borrows it, so that statement must outlive
 * the query. Both must be finalized before the connection can close. CSQLiteBinary is independent
 * of the connection: it switches one buffer between raw bytes and zero-terminated text.
 */
#include "SQLiteWrapper.h"

#include <sqlite3.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "zwin/Path.h"

namespace {

[[noreturn]] void ThrowWrapper(const char* pszMessage) { throw CppSQLite3Exception(CPPSQLITE_ERROR, pszMessage); }

// The text comes from the connection's last error, so no other call that could replace that error
// may come between the failure and this one.
[[noreturn]] void ThrowDb(int nCode, sqlite3* pDb) {
  throw CppSQLite3Exception(nCode, pDb ? sqlite3_errmsg(pDb) : sqlite3_errstr(nCode));
}

}  // namespace

// ---- CppSQLite3Exception ----

CppSQLite3Exception::CppSQLite3Exception(int nErrCode, const char* pszErrMess, bool bDeleteMsg) : m_nErrCode(nErrCode) {
  // Code 1 with "no such table: t" gives "SQLITE_ERROR[1]: no such table: t". When memory runs out
  // the pointer is null and errorMessage answers an empty text.
  m_pszErrMessage = sqlite3_mprintf("%s[%d]: %s", errorCodeAsString(nErrCode), nErrCode, pszErrMess ? pszErrMess : "");
  if (bDeleteMsg && pszErrMess) sqlite3_free(const_cast<char*>(pszErrMess));
}

// Each object frees its own text, so a copy needs its own too; sharing the pointer would free it
// twice. The "%s" keeps percent signs in the message from being read as formats.
CppSQLite3Exception::CppSQLite3Exception(const CppSQLite3Exception& e) : m_nErrCode(e.m_nErrCode) {
  if (e.m_pszErrMessage) m_pszErrMessage = sqlite3_mprintf("%s", e.m_pszErrMessage);
}

CppSQLite3Exception& CppSQLite3Exception::operator=(const CppSQLite3Exception& e) {
  if (this != &e) {
    sqlite3_free(m_pszErrMessage);
    m_nErrCode = e.m_nErrCode;
    m_pszErrMessage = e.m_pszErrMessage ? sqlite3_mprintf("%s", e.m_pszErrMessage) : nullptr;
  }
  return *this;
}

CppSQLite3Exception::~CppSQLite3Exception() { sqlite3_free(m_pszErrMessage); }

const char* CppSQLite3Exception::errorCodeAsString(int nErrCode) {
  static const char* const kNames[] = {
      "SQLITE_OK",     "SQLITE_ERROR",    "SQLITE_INTERNAL", "SQLITE_PERM",     "SQLITE_ABORT",
      "SQLITE_BUSY",   "SQLITE_LOCKED",   "SQLITE_NOMEM",    "SQLITE_READONLY", "SQLITE_INTERRUPT",
      "SQLITE_IOERR",  "SQLITE_CORRUPT",  "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN",
      "SQLITE_PROTOCOL", "SQLITE_EMPTY",  "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
      "SQLITE_MISMATCH", "SQLITE_MISUSE", "SQLITE_NOLFS",    "SQLITE_AUTH",     "SQLITE_FORMAT",
      "SQLITE_RANGE"};
  // The code is the index, so the table must stay in the order of the SQLite codes. Extended codes
  // such as 266 are not reduced to their base code and come out as unknown.
  if (nErrCode >= 0 && nErrCode <= 25) return kNames[nErrCode];
  if (nErrCode == 100) return "SQLITE_ROW";
  if (nErrCode == 101) return "SQLITE_DONE";
  if (nErrCode == CPPSQLITE_ERROR) return "CPPSQLITE_ERROR";
  return "UNKNOWN_ERROR";
}

// ---- CSQLiteQuery ----

CSQLiteQuery::CSQLiteQuery(sqlite3* pDb, sqlite3_stmt* pVM, bool bEof, bool bOwnVM)
    : m_pDb(pDb), m_pVM(pVM), m_bEof(bEof), m_nCols(pVM ? sqlite3_column_count(pVM) : 0), m_bOwnVM(bOwnVM) {}

// The source loses its statement, so its destructor releases nothing and its checked methods
// throw.
CSQLiteQuery::CSQLiteQuery(CSQLiteQuery&& other) noexcept
    : m_pDb(other.m_pDb), m_pVM(std::exchange(other.m_pVM, nullptr)), m_bEof(other.m_bEof), m_nCols(other.m_nCols),
      m_bOwnVM(other.m_bOwnVM) {}

CSQLiteQuery& CSQLiteQuery::operator=(CSQLiteQuery&& other) noexcept {
  if (this != &other) {
    // An exception leaving this noexcept operator would end the program, so an error from
    // releasing the old statement is dropped.
    try {
      Finalize();
    } catch (const CppSQLite3Exception&) {
    }
    m_pDb = other.m_pDb;
    m_pVM = std::exchange(other.m_pVM, nullptr);
    m_bEof = other.m_bEof;
    m_nCols = other.m_nCols;
    m_bOwnVM = other.m_bOwnVM;
  }
  return *this;
}

CSQLiteQuery::~CSQLiteQuery() {
  try {
    Finalize();
  } catch (const CppSQLite3Exception&) {
  }
}

void CSQLiteQuery::CheckVM() const {
  if (!m_pVM) ThrowWrapper("Null Virtual Machine pointer");
}

// With 3 columns the valid indexes are 0 to 2. A query that has lost its statement is reported
// before the index is judged.
void CSQLiteQuery::CheckField(int nField) const {
  CheckVM();
  if (nField < 0 || nField > m_nCols - 1) ThrowWrapper("Invalid field index requested");
}

int CSQLiteQuery::NumFields() const {
  CheckVM();
  return m_nCols;
}

// The text belongs to SQLite and lasts only until the cursor moves or the statement is reset or
// finalized; copy it to keep it longer.
const char* CSQLiteQuery::FieldValue(int nField) const {
  CheckField(nField);
  return reinterpret_cast<const char*>(sqlite3_column_text(m_pVM, nField));
}

int CSQLiteQuery::GetIntField(int nField, int nNullValue) const {
  CheckField(nField);
  // Asked first because sqlite3_column_int answers 0 for NULL, which could not be told from a
  // stored 0.
  if (sqlite3_column_type(m_pVM, nField) == SQLITE_NULL) return nNullValue;
  return sqlite3_column_int(m_pVM, nField);
}

bool CSQLiteQuery::FieldIsNull(int nField) const {
  CheckField(nField);
  return sqlite3_column_type(m_pVM, nField) == SQLITE_NULL;
}

bool CSQLiteQuery::Eof() const {
  CheckVM();
  return m_bEof;
}

// Call it only while Eof is false: stepping a finished statement starts it over, but m_bEof would
// stay true.
void CSQLiteQuery::NextRow() {
  CheckVM();
  int nRet = sqlite3_step(m_pVM);
  if (nRet == SQLITE_DONE) {
    m_bEof = true;
  } else if (nRet != SQLITE_ROW) {
    // The statement is gone; its error stays on the connection.
    if (m_bOwnVM) {
      sqlite3_finalize(m_pVM);
    } else {
      sqlite3_reset(m_pVM);
    }
    // Cleared before the throw, so the destructor does not release the statement a second time. A
    // borrowed statement is still held by its CSQLiteStatement.
    m_pVM = nullptr;
    ThrowDb(nRet, m_pDb);
  }
}

void CSQLiteQuery::Finalize() {
  if (!m_pVM) return;
  // The pointer is cleared first, so even when the throw below happens a second call finds nothing
  // to finalize.
  sqlite3_stmt* pVM = std::exchange(m_pVM, nullptr);
  if (!m_bOwnVM) {
    sqlite3_reset(pVM);
    return;
  }
  int nRet = sqlite3_finalize(pVM);
  if (nRet != SQLITE_OK) ThrowDb(nRet, m_pDb);
}

// ---- CSQLiteStatement ----

CSQLiteStatement::CSQLiteStatement(sqlite3* pDb, sqlite3_stmt* pVM) : m_pDb(pDb), m_pVM(pVM) {}

CSQLiteStatement::CSQLiteStatement(CSQLiteStatement&& other) noexcept
    : m_pDb(other.m_pDb), m_pVM(std::exchange(other.m_pVM, nullptr)) {}

CSQLiteStatement& CSQLiteStatement::operator=(CSQLiteStatement&& other) noexcept {
  if (this != &other) {
    // The old statement is finalized without a look at the result, since nothing may be thrown
    // from here.
    if (m_pVM) sqlite3_finalize(m_pVM);
    m_pDb = other.m_pDb;
    m_pVM = std::exchange(other.m_pVM, nullptr);
  }
  return *this;
}

CSQLiteStatement::~CSQLiteStatement() {
  if (m_pVM) sqlite3_finalize(m_pVM);
}

void CSQLiteStatement::CheckVM() const {
  if (!m_pVM) ThrowWrapper("Null Virtual Machine pointer");
}

// A null pointer is bound as SQL NULL. The length -1 makes SQLite read up to the first zero byte,
// so bytes containing zeros must be encoded first.
void CSQLiteStatement::Bind(int nParam, const char* szValue) {
  CheckVM();
  int nRet = szValue ? sqlite3_bind_text(m_pVM, nParam, szValue, -1, SQLITE_TRANSIENT) : sqlite3_bind_null(m_pVM, nParam);
  if (nRet != SQLITE_OK) ThrowDb(nRet, m_pDb);
}

void CSQLiteStatement::Bind(int nParam, int nValue) {
  CheckVM();
  int nRet = sqlite3_bind_int(m_pVM, nParam, nValue);
  if (nRet != SQLITE_OK) ThrowDb(nRet, m_pDb);
}

void CSQLiteStatement::BindNull(int nParam) {
  CheckVM();
  int nRet = sqlite3_bind_null(m_pVM, nParam);
  if (nRet != SQLITE_OK) ThrowDb(nRet, m_pDb);
}

int CSQLiteStatement::ExecDML() {
  CheckVM();
  int nRet = sqlite3_step(m_pVM);
  if (nRet == SQLITE_DONE || nRet == SQLITE_ROW) {
    int nChanges = sqlite3_changes(m_pDb);
    // Without the reset the next Bind would be refused. The bound values survive it, so the
    // statement can run again with only some of them changed.
    sqlite3_reset(m_pVM);
    return nChanges;
  }
  // Resetting after a failed step leaves that step's error on the connection, where ThrowDb reads
  // it.
  sqlite3_reset(m_pVM);
  ThrowDb(nRet, m_pDb);
}

// The first row is already fetched when the cursor is returned, so callers test Eof, read, and
// then call NextRow. The opening reset ends an earlier, half-read run; cursors from that run must
// no longer be used.
CSQLiteQuery CSQLiteStatement::ExecQuery() {
  CheckVM();
  sqlite3_reset(m_pVM);
  int nRet = sqlite3_step(m_pVM);
  if (nRet == SQLITE_DONE) return CSQLiteQuery(m_pDb, m_pVM, true, false);
  if (nRet == SQLITE_ROW) return CSQLiteQuery(m_pDb, m_pVM, false, false);
  sqlite3_reset(m_pVM);
  ThrowDb(nRet, m_pDb);
}

// Unlike the reset inside ExecDML this also drops the bound values, and every parameter is NULL
// until bound again.
void CSQLiteStatement::Reset() {
  CheckVM();
  sqlite3_reset(m_pVM);
  sqlite3_clear_bindings(m_pVM);
}

void CSQLiteStatement::Finalize() {
  if (!m_pVM) return;
  int nRet = sqlite3_finalize(std::exchange(m_pVM, nullptr));
  if (nRet != SQLITE_OK) ThrowDb(nRet, m_pDb);
}

const char* CSQLiteStatement::SQL() const { return m_pVM ? sqlite3_sql(m_pVM) : ""; }

// ---- CSQLiteDB ----

CSQLiteDB::~CSQLiteDB() {
  try {
    Close();
  } catch (const CppSQLite3Exception&) {
  }
}

void CSQLiteDB::Open(LPCSTR lpszFolder, LPCSTR lpszFile) {
  // By its absolute path: changing the process's current directory would race every
  // other thread that opens a relative path meanwhile.
  std::string winPath = lpszFolder ? lpszFolder : "";
  // "C:\data" and "a.db" give "C:\data\a.db"; a folder that already ends in a separator gets no
  // second one.
  if (!winPath.empty() && winPath.back() != '\\' && winPath.back() != '/') winPath += '\\';
  winPath += lpszFile ? lpszFile : "";
  std::string path = zwin::ToPosixPath(winPath);
  if (path.empty()) ThrowWrapper("Cannot open database: empty path");

  // Only now, with a usable path, is the former connection given up. If it cannot close, the
  // exception leaves it in place.
  Close();
  sqlite3* pDb = nullptr;
  int nRet = sqlite3_open(path.c_str(), &pDb);
  if (nRet != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails. Its message has to be copied into
    // the exception before the close frees it.
    CppSQLite3Exception e(nRet, pDb ? sqlite3_errmsg(pDb) : sqlite3_errstr(nRet));
    sqlite3_close(pDb);
    throw e;
  }
  m_pDb = pDb;
  // The timeout belongs to the connection, so each new one must be given the remembered value.
  SetBusyTimeout(m_nBusyTimeout);
}

void CSQLiteDB::Close() {
  if (!m_pDb) return;
  // SQLite refuses to close while statements are unfinalized. The handle is then kept, so Close
  // can be called again once they are gone.
  if (sqlite3_close(m_pDb) != SQLITE_OK) ThrowWrapper("Unable to close database");
  m_pDb = nullptr;
}

void CSQLiteDB::CheckDB() const {
  if (!m_pDb) ThrowWrapper("Database not open");
}

sqlite3_stmt* CSQLiteDB::Compile(LPCSTR lpszSQL) {
  CheckDB();
  sqlite3_stmt* pVM = nullptr;
  // Only the first statement of the text is compiled and anything after it is ignored; ExecDML of
  // this class, which uses sqlite3_exec, runs them all.
  int nRet = sqlite3_prepare_v2(m_pDb, lpszSQL, -1, &pVM, nullptr);
  if (nRet != SQLITE_OK) {
    sqlite3_finalize(pVM);
    ThrowDb(nRet, m_pDb);
  }
  if (!pVM) ThrowWrapper("Null Virtual Machine pointer");  // an empty statement
  return pVM;
}

// The name is compared exactly, including case. count(*) gives one row even for no match, so an
// empty result is an error. The query is destroyed before the statement it borrows, being declared
// after it.
bool CSQLiteDB::TableExists(LPCSTR lpszTable) {
  CSQLiteStatement stmt = CompileStatement("select count(*) from sqlite_master where type='table' and name=?");
  stmt.Bind(1, lpszTable);
  CSQLiteQuery q = stmt.ExecQuery();
  if (q.Eof() || q.NumFields() < 1) ThrowWrapper("Invalid scalar query");
  return q.GetIntField(0, 0) > 0;
}

int CSQLiteDB::ExecDML(LPCSTR lpszSQL) {
  CheckDB();
  char* pszError = nullptr;
  int nRet = sqlite3_exec(m_pDb, lpszSQL, nullptr, nullptr, &pszError);
  // sqlite3_exec allocated this message, so the exception is told to free it.
  if (nRet != SQLITE_OK) throw CppSQLite3Exception(nRet, pszError, true);
  return sqlite3_changes(m_pDb);
}

// The returned query owns the statement and finalizes it; on a failed step there is no query yet,
// so that is done here.
CSQLiteQuery CSQLiteDB::ExecQuery(LPCSTR lpszSQL) {
  sqlite3_stmt* pVM = Compile(lpszSQL);
  int nRet = sqlite3_step(pVM);
  if (nRet == SQLITE_DONE) return CSQLiteQuery(m_pDb, pVM, true);
  if (nRet == SQLITE_ROW) return CSQLiteQuery(m_pDb, pVM, false);
  sqlite3_finalize(pVM);
  ThrowDb(nRet, m_pDb);
}

// Takes the first column of the first row. No row at all throws, whereas a NULL in it answers
// nNullValue.
int CSQLiteDB::ExecScalar(LPCSTR lpszSQL, int nNullValue) {
  CSQLiteQuery q = ExecQuery(lpszSQL);
  if (q.Eof() || q.NumFields() < 1) ThrowWrapper("Invalid scalar query");
  return q.GetIntField(0, nNullValue);
}

CSQLiteStatement CSQLiteDB::CompileStatement(LPCSTR lpszSQL) { return CSQLiteStatement(m_pDb, Compile(lpszSQL)); }

// May be called before Open: the value is kept and applied when a connection exists.
void CSQLiteDB::SetBusyTimeout(int nMillisecs) {
  m_nBusyTimeout = nMillisecs;
  if (m_pDb) sqlite3_busy_timeout(m_pDb, m_nBusyTimeout);
}

// ---- CSQLiteBinary ----

CSQLiteBinary::~CSQLiteBinary() { Clear(); }

void CSQLiteBinary::Clear() {
  free(m_pBuf);
  m_pBuf = nullptr;
  m_nBinaryLen = m_nBufferLen = m_nEncodedLen = 0;
  m_bEncoded = false;
}

// 254 bytes get 254 * 257 / 254 + 3 = 260. Encode picks among 254 offsets, and each byte needs an
// escape under at most three of them, so the best offset costs at most 3n/254 extra bytes, plus
// the offset byte and the zero.
unsigned char* CSQLiteBinary::AllocBuffer(int nLen) {
  Clear();
  if (nLen < 0) ThrowWrapper("Cannot allocate memory");
  // Room for the worst encoding of nLen bytes, so that it can be done in place.
  long long nBuffer = static_cast<long long>(nLen) * 257 / 254 + 3;
  if (nBuffer > 0x7FFFFFFF) ThrowWrapper("Cannot allocate memory");
  m_pBuf = static_cast<unsigned char*>(malloc(static_cast<size_t>(nBuffer)));
  if (!m_pBuf) ThrowWrapper("Cannot allocate memory");
  m_nBufferLen = static_cast<int>(nBuffer);
  return m_pBuf;
}

// pBuf must not point into this object's own buffer, which AllocBuffer frees before the copy.
void CSQLiteBinary::SetBinary(const unsigned char* pBuf, int nLen) {
  AllocBuffer(nLen);
  m_nBinaryLen = nLen;
  if (nLen > 0) memcpy(m_pBuf, pBuf, static_cast<size_t>(nLen));
}

// The text ends at its first zero byte and is not checked here; a malformed one shows up when
// GetBinary decodes it. As in SetBinary, pBuf must come from outside this object.
void CSQLiteBinary::SetEncoded(const unsigned char* pBuf) {
  Clear();
  size_t nLen = pBuf ? strlen(reinterpret_cast<const char*>(pBuf)) : 0;
  if (nLen >= 0x7FFFFFFF) ThrowWrapper("Cannot allocate memory");
  m_pBuf = static_cast<unsigned char*>(malloc(nLen + 1));
  if (!m_pBuf) ThrowWrapper("Cannot allocate memory");
  if (nLen) memcpy(m_pBuf, pBuf, nLen);
  m_pBuf[nLen] = 0;
  m_nBufferLen = static_cast<int>(nLen + 1);
  m_nEncodedLen = static_cast<int>(nLen);
  m_bEncoded = true;
}

const unsigned char* CSQLiteBinary::GetEncoded() {
  if (!m_pBuf) AllocBuffer(0);
  if (!m_bEncoded) {
    // Encoded text can run ahead of the bytes still to be read, so the input is moved aside and
    // the result written to the original buffer.
    unsigned char* pTemp = static_cast<unsigned char*>(malloc(m_nBinaryLen > 0 ? static_cast<size_t>(m_nBinaryLen) : 1));
    if (!pTemp) ThrowWrapper("Cannot allocate memory");
    if (m_nBinaryLen > 0) memcpy(pTemp, m_pBuf, static_cast<size_t>(m_nBinaryLen));
    m_nEncodedLen = Encode(pTemp, m_nBinaryLen, m_pBuf);
    free(pTemp);
    m_bEncoded = true;
  }
  return m_pBuf;
}

// Converts the buffer itself, so a pointer got earlier from GetEncoded then shows raw bytes. The
// result has no terminating zero and must be used with GetBinaryLength.
const unsigned char* CSQLiteBinary::GetBinary() {
  if (m_bEncoded) {
    // Decoding in place works because the output starts one byte behind the input and never
    // catches up with it.
    m_nBinaryLen = m_pBuf ? Decode(m_pBuf, m_pBuf) : 0;
    if (m_nBinaryLen == -1) {
      m_nBinaryLen = 0;
      ThrowWrapper("Cannot decode binary");
    }
    m_bEncoded = false;
  }
  return m_pBuf;
}

int CSQLiteBinary::GetBinaryLength() {
  GetBinary();
  return m_nBinaryLen;
}

// Leaves the buffer in encoded form, so fetch the pointer from GetBinary again afterwards.
int CSQLiteBinary::GetEncodedLength() {
  GetEncoded();
  return m_nEncodedLen;
}

// The bytes 5 and 6 become 1, 4, 5 and a zero: offset 1 already needs no escape, so the search
// stops there and the answer is 3.
int CSQLiteBinary::Encode(const unsigned char* pIn, int n, unsigned char* pOut) {
  if (n <= 0) {
    pOut[0] = 'x';
    pOut[1] = 0;
    return 1;
  }
  int cnt[256] = {};
  for (int i = 0; i < n; i++) cnt[pIn[i]]++;
  // The offset that makes the fewest bytes need an escape.
  int m = n;
  int e = 0;
  // Offset 0 would end the text at once and 39 is the single quote, so neither is tried. One of
  // the others always beats the starting n, so e never stays 0.
  for (int i = 1; i < 256; i++) {
    if (i == '\'') continue;
    // Counts the bytes that would turn into 0, 1 or 39 once i is subtracted, wrapping past 255.
    int sum = cnt[i] + cnt[(i + 1) & 0xff] + cnt[(i + '\'') & 0xff];
    if (sum < m) {
      m = sum;
      e = i;
      if (m == 0) break;
    }
  }
  pOut[0] = static_cast<unsigned char>(e);
  int j = 1;
  for (int i = 0; i < n; i++) {
    // The mask wraps negative differences: 3 - 5 gives 254.
    int x = (pIn[i] - e) & 0xff;
    if (x == 0 || x == 1 || x == '\'') {
      pOut[j++] = 1;
      pOut[j++] = static_cast<unsigned char>(x == 0 ? 1 : x == 1 ? 2 : 3);
    } else {
      pOut[j++] = static_cast<unsigned char>(x);
    }
  }
  pOut[j] = 0;
  return j;
}

// The bytes 10, 1, 2, 5 decode to 11 and 15: 10 is the offset, the pair 1 2 stands for 1, and 5 is
// plain. An offset alone, as in "x", gives length 0.
int CSQLiteBinary::Decode(const unsigned char* pIn, unsigned char* pOut) {
  int e = pIn[0];
  if (e == 0) return 0;
  int i = 1;
  int j = 0;
  int c;
  while ((c = pIn[i]) != 0) {
    if (c == 1) {
      // When the text ends right after an escape mark, the zero read here matches no case and the
      // answer is -1, so reading does not run past the end.
      c = pIn[++i];
      if (c == 1) {
        c = 0;
      } else if (c == 2) {
        c = 1;
      } else if (c == 3) {
        c = '\'';
      } else {
        return -1;
      }
    }
    pOut[j++] = static_cast<unsigned char>((c + e) & 0xff);
    i++;
  }
  return j;
}

// ---- CSQLiteBuffer ----

CSQLiteBuffer::~CSQLiteBuffer() { Clear(); }

void CSQLiteBuffer::Clear() {
  sqlite3_free(m_pBuf);
  m_pBuf = nullptr;
}

// The previous text is freed first, so it must not be among the arguments. The returned pointer
// lasts until the next Format or Clear, and is null if SQLite cannot build the text.
const char* CSQLiteBuffer::Format(const char* szFormat, ...) {
  Clear();
  va_list va;
  va_start(va, szFormat);
  m_pBuf = sqlite3_vmprintf(szFormat, va);
  va_end(va);
  return m_pBuf;
}

// ---- resources ----

BOOL LoadRcDataToMemFile(HMODULE hModule, LPCSTR lpszName, CMemFile* pFile) {
  if (!pFile) return FALSE;
  HRSRC hRes = ::FindResourceA(hModule, lpszName, RT_RCDATA);
  if (!hRes) return FALSE;
  DWORD dwSize = ::SizeofResource(hModule, hRes);
  if (dwSize == 0) return FALSE;
  HGLOBAL hData = ::LoadResource(hModule, hRes);
  if (!hData) return FALSE;
  // These bytes belong to the loaded module: it must stay loaded while the file is in use, and the
  // file is for reading only. Attaching with zero growth also sets the file's length to dwSize, so
  // it can be read at once.
  auto* pBytes = static_cast<BYTE*>(::LockResource(hData));
  if (!pBytes) return FALSE;
  // Attached with no growth: the file reads the module's bytes where they are.
  pFile->Attach(pBytes, dwSize, 0);
  return TRUE;
}
