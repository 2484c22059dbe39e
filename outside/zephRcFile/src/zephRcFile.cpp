/*
 * Serves system files by id or name from three sources: the user's copies, a SQLite database and
 * the shipped XML package. One process-wide record holds the region, the user folder and the
 * shipped package's path, and the calls combine these into file paths. Region and folder must both
 * be set before the database can be found; the shipped package is the fallback and the source a
 * damaged database is made again from. Reads by id go through the database, while a load by name
 * tries the user's copy first. Failures leave a Windows last error, and some also leave a text
 * kept per thread.
 */
#include "zephRcFile.h"

#include <pugixml.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include <afxfile.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "zwin/AtomicFile.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

namespace {

// The lock guards the three strings and is not recursive. Functions copy what they need and let go
// of it before calling anything that locks again.
struct Package {
  std::mutex lock;
  CString region;
  CString path;
  CString shipped;  // the install folder's package, read while no database is there yet
};
Package& ThePackage() {
  static Package p;
  return p;
}

// One file of the database or package. The name is in the program's code page, the content is the
// raw bytes.
struct Entry {
  int id = 0;
  std::string name, content;
};

// The database of the open package; null while closed or without a path.
std::string DatabasePath() {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  if (p.region.IsEmpty() || p.path.IsEmpty()) return std::string();
  // zephRcDatabaseName takes no lock, so it may be called while this one is held.
  return zwin::ToPosixPath(std::string(p.path) + "\\" + std::string(zephRcDatabaseName(p.region)));
}

// ReadEntries and ReadShipped add to this text, so a caller that reports it clears it first;
// otherwise a reason from an earlier call would show up in the new one.
thread_local std::string t_error;

// A package names its files in UTF-8 (an XML attribute); the calls name them
// in the program's code page, which the region gives.
std::string FromPackageName(const char* utf8) {
  CString region;
  {
    Package& p = ThePackage();
    std::lock_guard<std::mutex> g(p.lock);
    region = p.region;
  }
  // Any region but "CN", the empty one of a closed package included, gives 950. The region
  // therefore has to be set before a package is converted, since the decoded names go into the
  // database.
  return zwin::FromUtf8(utf8 ? utf8 : "", region == "CN" ? 936 : 950);
}

// Only kDamaged leads to a rebuild. kNoFile and kUnreadable leave the disk as it is and differ in
// the last error they give.
enum class Read { kOk, kNoFile, kUnreadable, kDamaged };

// What SQLite says of a file that is no page store of ours (only such a file is set aside).
bool IsDamage(int code) {
  // Extended result codes keep the primary code in the low byte: 267 & 0xFF is 11, SQLITE_CORRUPT.
  // SQLITE_ERROR is included because a database without the SysFile table answers with it when the
  // query is prepared.
  code &= 0xFF;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

// One query of the database's files.
Read QueryEntries(const std::string& db, std::vector<Entry>& out, const char* where, const std::string& arg) {
  out.clear();
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a connection even when the open fails, so it is closed here too; closing
    // null does nothing.
    sqlite3_close(conn);
    return ::access(db.c_str(), F_OK) == 0 ? Read::kUnreadable : Read::kNoFile;
  }
  std::string sql = "SELECT ID, Name, Content FROM SysFile";
  // The column name goes into the SQL as it is and must be a constant of this code ("ID" or
  // "Name"). The value searched for is bound, never joined in.
  if (where) sql += std::string(" WHERE ") + where + " = ?1";
  sql += " ORDER BY ID";
  sqlite3_stmt* st = nullptr;
  int code = sqlite3_prepare_v2(conn, sql.c_str(), -1, &st, nullptr);
  bool ok = code == SQLITE_OK;
  // An id is bound as text too: the INTEGER affinity of the ID column converts it, so "12" finds
  // row 12.
  if (ok && where) sqlite3_bind_text(st, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
  int step = SQLITE_DONE;
  while (ok && (step = sqlite3_step(st)) == SQLITE_ROW) {
    Entry e;
    e.id = sqlite3_column_int(st, 0);
    const unsigned char* name = sqlite3_column_text(st, 1);
    e.name = name ? reinterpret_cast<const char*>(name) : "";
    const void* blob = sqlite3_column_blob(st, 2);
    e.content.assign(static_cast<const char*>(blob), static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    out.push_back(std::move(e));
  }
  // A damaged page can end the rows early: that is no answer either.
  if (ok && step != SQLITE_DONE) {
    ok = false;
    code = step;
  }
  // The statement goes before the connection, because sqlite3_close refuses to close one that
  // still has statements.
  sqlite3_finalize(st);
  sqlite3_close(conn);
  if (ok) return Read::kOk;
  // Rows read before the failure are dropped, so a caller never takes part of the table for the
  // whole.
  out.clear();
  return IsDamage(code) ? Read::kDamaged : Read::kUnreadable;
}

// The database's files; FALSE when it cannot be read. A damaged database is
// set aside and made again from the shipped package, once per call.
bool ReadEntries(std::vector<Entry>& out, const char* where = nullptr, const std::string& arg = std::string()) {
  out.clear();
  const std::string db = DatabasePath();
  if (db.empty()) {
    ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  Read read = QueryEntries(db, out, where, arg);
  if (read == Read::kDamaged) {
    CString shipped;
    {
      Package& p = ThePackage();
      std::lock_guard<std::mutex> g(p.lock);
      // Copied out so that the lock is free again: zephCopyDllInfoToDB below reaches
      // FromPackageName, which takes the same lock.
      shipped = p.shipped;
    }
    int error = 0;
    const std::string aside = zwin::SetFileAside(db, ".", ".bad", &error);
    t_error = zwin::ToWinPath(db) + " is damaged";
    t_error += aside.empty() ? std::string(" and could not be set aside: ") + std::strerror(error)
                             : "; kept as " + zwin::ToWinPath(aside);
    // With no shipped package set, or with the damaged file still in place, nothing is rebuilt and
    // the call fails with ERROR_INVALID_DATA.
    if (!aside.empty() && !shipped.IsEmpty()) {
      if (zephCopyDllInfoToDB(shipped, zwin::ToWinPath(db).c_str()))
        read = QueryEntries(db, out, where, arg);
      else
        t_error += "; " + std::string(shipped) + " cannot be read either";
    }
  }
  if (read == Read::kOk) return true;
  ::SetLastError(read == Read::kNoFile ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_DATA);
  return false;
}

// ID is the table's primary key, so at most one row comes back. Each failure ends in the same last
// error, whatever ReadEntries had set.
bool FindById(LPCSTR lpszID, Entry& e) {
  std::vector<Entry> all;
  if (!lpszID || !*lpszID || !ReadEntries(all, "ID", lpszID) || all.empty()) {
    ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  e = all.front();
  return true;
}

// Needs the path set: with an empty one the result would lie in the root folder. Callers test the
// path themselves or have read the database first, which fails without it.
std::string UserCopy(const std::string& name) {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  return zwin::ToPosixPath(std::string(p.path) + "\\" + name);
}

// Returns false so that a caller can record the reason and leave in one return statement.
bool Failed(DWORD dwError, std::string text) {
  t_error = std::move(text);
  ::SetLastError(dwError);
  return false;
}

// A plain file name: no folder part, not "." or "..".
bool IsPlainName(const std::string& name) {
  // The colon is refused as well, since "C:x" names a drive in a Windows path.
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

// A file of the shipped package itself, by name.
bool ReadShipped(const std::string& name, std::string& bytes) {
  CString shipped;
  {
    Package& p = ThePackage();
    std::lock_guard<std::mutex> g(p.lock);
    shipped = p.shipped;
  }
  if (shipped.IsEmpty()) return false;
  pugi::xml_document doc;
  if (const pugi::xml_parse_result r = doc.load_file(zwin::ToPosixPath(std::string(shipped)).c_str()); !r) {
    // ReadEntries may already have named this package in the text when its rebuild failed; the
    // test keeps it from being reported twice.
    if (t_error.find(std::string(shipped)) == std::string::npos)
      t_error += (t_error.empty() ? "" : "; ") + std::string(shipped) + " cannot be read: " + r.description();
    return false;
  }
  for (pugi::xml_node f : doc.child("ZephRcPackage").children("File"))
    if (name == FromPackageName(f.attribute("name").as_string())) {
      // When a name occurs twice in the package, the first one wins.
      bytes = f.text().get();
      return true;
    }
  return false;
}

bool ReadUserCopy(const std::string& name, std::string& bytes) {
  std::ifstream in(UserCopy(name), std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

}  // namespace

BOOL zephRCFileInit(LPCSTR lpszRegion) {
  const CString region = lpszRegion ? lpszRegion : "";
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  // The comparison is exact, so "tw" closes the package. Folder and shipped package stay set
  // either way.
  if (region != "TW" && region != "CN") {
    p.region.Empty();
    ::SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return FALSE;
  }
  p.region = region;
  return TRUE;
}

CString zephRcGetRegion() {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  return p.region;
}

void zephRCSetPath(LPCSTR lpszFolder) {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  p.path = lpszFolder ? lpszFolder : "";
  // Paths are joined with a backslash of their own, so "C:\Data\" is kept as "C:\Data".
  p.path.TrimRight('\\');
}

CString zephRcGetPath() {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  return p.path;
}

CString zephRcDatabaseName(LPCSTR lpszRegion) {
  CString name;
  name.Format("%s%s.db", "ZephSysFileSQLite", lpszRegion ? lpszRegion : "");
  return name;
}

BOOL zephCopyDllInfoToDB(LPCSTR lpszPackage, LPCSTR lpszDatabase) {
  if (!lpszPackage || !lpszDatabase) return FALSE;
  pugi::xml_document doc;
  if (!doc.load_file(zwin::ToPosixPath(lpszPackage).c_str(), pugi::parse_default | pugi::parse_declaration)) {
    ::SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  std::vector<Entry> files;
  for (pugi::xml_node f : doc.child("ZephRcPackage").children("File")) {
    // as_int gives 0 for an id that is missing or no number, and the id test below then skips that
    // element.
    Entry e{f.attribute("id").as_int(), FromPackageName(f.attribute("name").as_string()), f.text().get()};
    // Names with a folder part are left out because UserCopy later joins the stored name to the
    // user folder.
    if (e.id > 0 && !e.name.empty() && e.name.find_first_of("/\\") == std::string::npos && e.name != "..")
      files.push_back(std::move(e));
  }
  if (files.empty()) {
    ::SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  // Written beside and renamed over: a reader sees the old database or the new one.
  const std::string target = zwin::ToPosixPath(lpszDatabase);
  // The process id keeps two processes from writing the same temporary file. A leftover of that
  // name is removed first, since CREATE TABLE would fail on a database that already has the table.
  const std::string temp = target + ".tmp-" + std::to_string(getpid());
  ::unlink(temp.c_str());
  sqlite3* conn = nullptr;
  // From here on ok carries the first failure past the remaining steps, so that the statement and
  // connection are still freed. All rows go in under one transaction.
  bool ok = sqlite3_open_v2(temp.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
            sqlite3_exec(conn, "CREATE TABLE SysFile(ID INTEGER PRIMARY KEY, Name TEXT NOT NULL, Content BLOB NOT NULL);"
                         "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  // An id that occurs twice keeps its last file: of two entries with id 7, the second replaces the
  // first.
  ok = ok && sqlite3_prepare_v2(conn, "INSERT OR REPLACE INTO SysFile VALUES(?1, ?2, ?3)", -1, &st, nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < files.size(); i++) {
    sqlite3_bind_int(st, 1, files[i].id);
    sqlite3_bind_text(st, 2, files[i].name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 3, files[i].content.data(), static_cast<int>(files[i].content.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(st) == SQLITE_DONE;
    // A statement that has been stepped must be reset before the next row's values can be bound.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  ok = ok && sqlite3_exec(conn, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(conn);
  // The rename comes after the commit and the close, when the temporary file is complete. On
  // failure that file is removed and the old database stays in place.
  if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    ::SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

BOOL zephRcGetRWFileArr(CStringArray& arrIDs) {
  arrIDs.RemoveAll();
  if (zephRcGetRegion().IsEmpty()) return FALSE;
  std::vector<Entry> all;
  // A database that cannot be read still answers TRUE, with an empty array; FALSE stands for a
  // closed package alone.
  if (ReadEntries(all))
    for (const Entry& e : all) arrIDs.Add(CString(std::to_string(e.id).c_str()));
  return TRUE;
}

BOOL zephRcLoadSysFile(LPCSTR lpszID, CString& strXml) {
  strXml.Empty();
  Entry e;
  if (!FindById(lpszID, e)) return FALSE;
  // Built with its length, so a zero byte in the content does not end the text.
  strXml = CString(e.content.data(), static_cast<int>(e.content.size()));
  return TRUE;
}

CString zephRcMapIDToFileName(LPCSTR lpszID) {
  Entry e;
  return FindById(lpszID, e) ? CString(e.name.c_str()) : CString();
}

BOOL zephRcLoadRWFile(LPCSTR lpszID, CString& strXml) {
  strXml.Empty();
  Entry e;
  // The file name comes from the database, so an id it does not hold fails even when a user's copy
  // lies in the folder.
  if (!FindById(lpszID, e)) return FALSE;
  std::ifstream in(UserCopy(e.name), std::ios::binary);
  if (!in) {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  strXml = CString(text.data(), static_cast<int>(text.size()));
  return TRUE;
}

BOOL zephRcDoResetSysFileByName(LPCSTR lpszFileName) {
  std::vector<Entry> all;
  if (!lpszFileName || !*lpszFileName || !ReadEntries(all, "Name", lpszFileName) || all.empty()) {
    ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  if (const int err = zwin::WriteFileBeside(UserCopy(all.front().name), all.front().content, 0644)) {
    ::SetLastError(err == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

// Looks in three places in turn: the user's copy, the database, the shipped package. pFile is
// touched only once the bytes are found.
BOOL zephRcLoadFile(LPCSTR lpszName, CMemFile* pFile, UINT nGrowBytes) {
  const std::string name = lpszName ? lpszName : "";
  (void)nGrowBytes;  // the memory file grows by its own step
  if (!pFile || !IsPlainName(name)) return Failed(ERROR_INVALID_NAME, "not a system file name: " + name);
  if (zephRcGetRegion().IsEmpty()) return Failed(ERROR_RESOURCE_NAME_NOT_FOUND, "the resource package is closed");
  std::string bytes;
  t_error.clear();
  // Without a folder the user's copy is skipped and ReadEntries fails as well, which leaves the
  // shipped package as the one source.
  if (zephRcGetPath().IsEmpty() || !ReadUserCopy(name, bytes)) {
    std::vector<Entry> all;
    // A database made from an older package lacks the files added since: the
    // shipped package has them.
    if (ReadEntries(all, "Name", name) && !all.empty())
      bytes = all.front().content;
    else if (!ReadShipped(name, bytes))
      // Which file failed, when one did: the user can look at it.
      return Failed(ERROR_RESOURCE_NAME_NOT_FOUND, "no system file " + name + (t_error.empty() ? "" : ": " + t_error));
  }
  // Earlier content is dropped, and the position goes back to the start below so that the caller
  // can read at once.
  pFile->SetLength(0);
  pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  pFile->SeekToBegin();
  t_error.clear();
  return TRUE;
}

BOOL zephRcIsLoadFromRC() { return !zephRcGetRegion().IsEmpty() && !zephRcGetPath().IsEmpty(); }

// Needs the folder but no started region, and the name need not be in the database: zephRcLoadFile
// finds such a copy first.
BOOL zephRcSaveSysFile(LPCSTR lpszName, LPCSTR lpszText) {
  const std::string name = lpszName ? lpszName : "";
  if (!IsPlainName(name)) return Failed(ERROR_INVALID_NAME, "not a system file name: " + name);
  if (zephRcGetPath().IsEmpty()) return Failed(ERROR_PATH_NOT_FOUND, "the resource package has no user folder");
  if (const int err = zwin::WriteFileBeside(UserCopy(name), lpszText ? lpszText : "", 0644))
    return Failed(err == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT,
                  "the user copy of " + name + " is not written: " + std::strerror(err));
  t_error.clear();
  return TRUE;
}

CString zephRcGetErrText() { return CString(t_error.c_str()); }

// Sets the package that ReadEntries rebuilds a damaged database from and that zephRcLoadFile falls
// back on. The path is only stored here; a bad one shows at the first read.
void zephRcSetShippedPackage(LPCSTR lpszPackage) {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  p.shipped = lpszPackage ? lpszPackage : "";
}
