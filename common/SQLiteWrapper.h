#pragma once
// A small object wrapper over SQLite: the connection, a query cursor, a
// prepared statement with bound parameters, the binary-to-text encoder of the
// string store, a formatted-text buffer and the one exception they throw.
#include <afx.h>

struct sqlite3;
struct sqlite3_stmt;

// The wrapper's own error code (the SQLite codes are 0..101).
#define CPPSQLITE_ERROR 1000

class CppSQLite3Exception {
 public:
  // bDeleteMsg: pszErrMess came from sqlite3_malloc (sqlite3_errmsg texts do not) and is
  // freed here once copied.
  CppSQLite3Exception(int nErrCode, const char* pszErrMess, bool bDeleteMsg = false);
  CppSQLite3Exception(const CppSQLite3Exception& e);
  CppSQLite3Exception& operator=(const CppSQLite3Exception& e);
  virtual ~CppSQLite3Exception();

  int errorCode() const { return m_nErrCode; }
  // "<code name>[<code>]: <message>".
  const char* errorMessage() const { return m_pszErrMessage ? m_pszErrMessage : ""; }

  // "SQLITE_OK" .. "SQLITE_RANGE", "SQLITE_ROW", "SQLITE_DONE", "CPPSQLITE_ERROR", else
  // "UNKNOWN_ERROR".
  static const char* errorCodeAsString(int nErrCode);

 private:
  int m_nErrCode = 0;
  char* m_pszErrMessage = nullptr;  // sqlite3_mprintf; sqlite3_free
};

// A cursor over the rows of one statement.
class CSQLiteQuery {
 public:
  CSQLiteQuery() = default;
  CSQLiteQuery(sqlite3* pDb, sqlite3_stmt* pVM, bool bEof, bool bOwnVM = true);
  CSQLiteQuery(CSQLiteQuery&& other) noexcept;
  CSQLiteQuery& operator=(CSQLiteQuery&& other) noexcept;
  CSQLiteQuery(const CSQLiteQuery&) = delete;
  CSQLiteQuery& operator=(const CSQLiteQuery&) = delete;
  virtual ~CSQLiteQuery();

  int NumFields() const;
  // The text of a column of the current row (NULL for a null column).
  const char* FieldValue(int nField) const;
  int GetIntField(int nField, int nNullValue = 0) const;
  bool FieldIsNull(int nField) const;
  bool Eof() const;
  void NextRow();
  void Finalize();

 private:
  void CheckVM() const;
  void CheckField(int nField) const;

  sqlite3* m_pDb = nullptr;
  sqlite3_stmt* m_pVM = nullptr;
  bool m_bEof = true;
  int m_nCols = 0;
  bool m_bOwnVM = false;
};

// A prepared statement whose outside values go in as bound parameters, never as
// SQL text. Parameters are numbered from 1.
class CSQLiteStatement {
 public:
  CSQLiteStatement() = default;
  CSQLiteStatement(sqlite3* pDb, sqlite3_stmt* pVM);
  CSQLiteStatement(CSQLiteStatement&& other) noexcept;
  CSQLiteStatement& operator=(CSQLiteStatement&& other) noexcept;
  CSQLiteStatement(const CSQLiteStatement&) = delete;
  CSQLiteStatement& operator=(const CSQLiteStatement&) = delete;
  virtual ~CSQLiteStatement();

  // The text is copied by SQLite.
  void Bind(int nParam, const char* szValue);
  void Bind(int nParam, int nValue);
  void BindNull(int nParam);
  // Runs a statement without rows; the number of rows changed.
  int ExecDML();
  // Runs a query; the cursor shares this statement (reset when the statement runs again).
  CSQLiteQuery ExecQuery();
  void Reset();
  void Finalize();
  // The statement's SQL as prepared (parameters as "?").
  const char* SQL() const;

 private:
  void CheckVM() const;

  sqlite3* m_pDb = nullptr;
  sqlite3_stmt* m_pVM = nullptr;
};

class CSQLiteDB {
 public:
  CSQLiteDB() = default;
  CSQLiteDB(const CSQLiteDB&) = delete;
  CSQLiteDB& operator=(const CSQLiteDB&) = delete;
  // Closes the connection; an error of that close is swallowed.
  virtual ~CSQLiteDB();

  // Opens (creating when missing) the file lpszFile in the folder lpszFolder, both
  // Windows paths, by its absolute path: the current directory is left alone.
  void Open(LPCSTR lpszFolder, LPCSTR lpszFile);
  void Close();
  bool IsOpen() const { return m_pDb != nullptr; }

  bool TableExists(LPCSTR lpszTable);
  int ExecDML(LPCSTR lpszSQL);
  CSQLiteQuery ExecQuery(LPCSTR lpszSQL);
  int ExecScalar(LPCSTR lpszSQL, int nNullValue = 0);
  CSQLiteStatement CompileStatement(LPCSTR lpszSQL);
  void SetBusyTimeout(int nMillisecs);

 private:
  void CheckDB() const;
  sqlite3_stmt* Compile(LPCSTR lpszSQL);

  sqlite3* m_pDb = nullptr;
  int m_nBusyTimeout = 60000;
};

// Bytes as a text without zero bytes or single quotes, as the string store keeps
// them: the first byte is an offset e, every byte b is written as (b - e) mod 256,
// with 0, 1 and 39 escaped as 1 1, 1 2 and 1 3; no bytes is the text "x".
class CSQLiteBinary {
 public:
  CSQLiteBinary() = default;
  CSQLiteBinary(const CSQLiteBinary&) = delete;
  CSQLiteBinary& operator=(const CSQLiteBinary&) = delete;
  virtual ~CSQLiteBinary();

  void SetBinary(const unsigned char* pBuf, int nLen);
  void SetEncoded(const unsigned char* pBuf);
  const unsigned char* GetEncoded();
  const unsigned char* GetBinary();
  int GetBinaryLength();
  int GetEncodedLength();

  // The encoder itself; pOut holds at least n * 257 / 254 + 3 bytes. Answers the
  // encoded length (without the zero).
  static int Encode(const unsigned char* pIn, int n, unsigned char* pOut);
  // Decodes in place or into pOut; -1 on a malformed text.
  static int Decode(const unsigned char* pIn, unsigned char* pOut);

 private:
  void Clear();
  unsigned char* AllocBuffer(int nLen);

  unsigned char* m_pBuf = nullptr;
  int m_nBinaryLen = 0;
  int m_nBufferLen = 0;
  int m_nEncodedLen = 0;
  bool m_bEncoded = false;
};

// One text made by sqlite3_vmprintf (%q doubles quotes, %Q quotes or writes NULL).
class CSQLiteBuffer {
 public:
  CSQLiteBuffer() = default;
  CSQLiteBuffer(const CSQLiteBuffer&) = delete;
  CSQLiteBuffer& operator=(const CSQLiteBuffer&) = delete;
  virtual ~CSQLiteBuffer();

  const char* Format(const char* szFormat, ...);
  operator const char*() const { return m_pBuf ? m_pBuf : ""; }
  void Clear();

 private:
  char* m_pBuf = nullptr;
};

class CMemFile;
// Attaches the RT_RCDATA resource lpszName of hModule to pFile without copying it
// (the module keeps the bytes). FALSE when it is missing or empty.
BOOL LoadRcDataToMemFile(HMODULE hModule, LPCSTR lpszName, CMemFile* pFile);
