// The SQLite wrapper, the string store and the page store over real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PageStore.h"
#include "SQLiteStringStore.h"
#include "SQLiteWrapper.h"
#include "TempDir.h"
#include "zwin/Path.h"

namespace {

// Yields 768 bytes: 0 to 255 in order, three times over. Each value occurs equally often,
// including 0, 1 and 39, which the encoder has to escape.
std::vector<unsigned char> AllByteValues() {
  std::vector<unsigned char> v;
  for (int round = 0; round < 3; round++)
    for (int b = 0; b < 256; b++) v.push_back(static_cast<unsigned char>(b));
  return v;
}

// A fixed seed makes std::mt19937 give the same sequence on each run, so a failure can be
// repeated. The cast keeps the low 8 bits of each 32-bit number.
std::vector<unsigned char> RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<unsigned char> v(n);
  for (auto& b : v) b = static_cast<unsigned char>(gen());
  return v;
}

// Reads the whole file from its start and then puts the position back, so a test can check the
// position before or after this call. An empty file skips Read, since data() of an empty vector
// may be null.
std::vector<unsigned char> Contents(CMemFile& f) {
  std::vector<unsigned char> v(static_cast<size_t>(f.GetLength()));
  ULONGLONG pos = f.GetPosition();
  f.SeekToBegin();
  if (!v.empty()) f.Read(v.data(), static_cast<UINT>(v.size()));
  f.Seek(static_cast<LONGLONG>(pos), CFile::begin);
  return v;
}

// Cuts the file to zero length first, so that shorter content leaves no tail of the old one, as
// when a megabyte is replaced by two bytes. The file is left at position 0.
void Fill(CMemFile& f, const std::vector<unsigned char>& bytes) {
  f.SetLength(0);
  if (!bytes.empty()) f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  f.SeekToBegin();
}

// Returning a std::string makes the comparisons look at characters, not pointers, and the copy
// outlives a temporary exception passed in.
std::string Message(const CppSQLite3Exception& e) { return e.errorMessage(); }

}  // namespace

// ---- encoding ----

TEST(SQLiteBinaryTest, EncodingRoundTripsAndNeverHoldsZeroOrQuote) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  // The short second case is made of nothing but 0, 1 and 39 (the quote), so the encoder can't get
  // by without escapes. The last case is large enough to need many escape blocks.
  const Case cases[] = {
      {"every byte value", AllByteValues()},
      {"only the escaped values", {0, 1, 39, 0, 1, 39, 39, 0}},
      {"one byte", {0x27}},
      {"one value repeated", std::vector<unsigned char>(1000, 0xAB)},
      {"random 1 MB", RandomBytes(1 << 20, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.bytes.size());
    // Room for the worst case: 257 output bytes for 254 input bytes, plus 3 because the division
    // rounds down. One input byte gives 257 / 254 + 3 = 4 bytes, and 1048576 give 1060963.
    std::vector<unsigned char> out(static_cast<size_t>(n) * 257 / 254 + 3);
    int len = CSQLiteBinary::Encode(c.bytes.data(), n, out.data());
    // The length leaves out the terminator, so it must be strictly below the buffer size.
    // Otherwise the next line would read past the end.
    ASSERT_LT(len, static_cast<int>(out.size()));
    EXPECT_EQ(out[len], 0);
    // A zero inside the text would end it early for a reader that gets no length, and a quote
    // would end an SQL literal.
    EXPECT_EQ(memchr(out.data(), 0, static_cast<size_t>(len)), nullptr);
    EXPECT_EQ(memchr(out.data(), '\'', static_cast<size_t>(len)), nullptr);

    CSQLiteBinary blob;
    // No length is passed, so the terminating zero checked above is what marks the end of the
    // text.
    blob.SetEncoded(out.data());
    // This stops the test on a wrong length, because the next line reads n bytes from the decoded
    // buffer.
    ASSERT_EQ(blob.GetBinaryLength(), n);
    EXPECT_EQ(std::vector<unsigned char>(blob.GetBinary(), blob.GetBinary() + n), c.bytes);

    CSQLiteBinary again;  // the class's own in-place path gives the same text
    again.SetBinary(c.bytes.data(), n);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.GetEncoded())),
              std::string(reinterpret_cast<const char*>(out.data())));
  }
}

TEST(SQLiteBinaryTest, EmptyIsXAndMalformedTextThrows) {
  CSQLiteBinary empty;
  // A null pointer is accepted together with length 0. The encoded form is the one letter x and
  // not an empty text, which lets a stored empty document be told from no content.
  empty.SetBinary(nullptr, 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(empty.GetEncoded()), "x");
  EXPECT_EQ(empty.GetBinaryLength(), 0);

  // The byte 1 starts an escape and 7 is no valid second byte for it, so decoding has to fail.
  const unsigned char bad[] = {'A', 1, 7, 0};
  CSQLiteBinary blob;
  // The malformed text is accepted here, outside the try block. Decoding waits until GetBinary,
  // and that is where the exception comes from.
  blob.SetEncoded(bad);
  try {
    blob.GetBinary();
    FAIL() << "no exception";
  } catch (const CppSQLite3Exception& e) {
    EXPECT_EQ(e.errorCode(), CPPSQLITE_ERROR);
    EXPECT_EQ(Message(e), "CPPSQLITE_ERROR[1000]: Cannot decode binary");
  }
  const unsigned char cut[] = {'A', 'b', 1, 0};  // an escape cut by the end
  CSQLiteBinary blob2;
  blob2.SetEncoded(cut);
  EXPECT_THROW(blob2.GetBinary(), CppSQLite3Exception);
}

// ---- wrapper ----

TEST(SQLiteWrapperTest, ExceptionNamesItsCodeAndCopiesItsText) {
  // The codes sit at the edges of the known ranges: 25 still has a name and 26 has none, 100 and
  // 101 are SQLite's step results, 1000 is the wrapper's own code, and -1 is below them all.
  const struct {
    int code;
    const char* name;
  } names[] = {{0, "SQLITE_OK"},      {5, "SQLITE_BUSY"},  {25, "SQLITE_RANGE"}, {26, "UNKNOWN_ERROR"},
               {100, "SQLITE_ROW"},   {101, "SQLITE_DONE"}, {1000, "CPPSQLITE_ERROR"}, {-1, "UNKNOWN_ERROR"}};
  for (const auto& n : names) EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(n.code), n.name) << n.code;

  CppSQLite3Exception e(1, "near x");
  CppSQLite3Exception copy(e);
  // Starts with a null text, so the assignment also covers replacing an empty message with a real
  // one.
  CppSQLite3Exception assigned(0, nullptr);
  assigned = e;
  EXPECT_EQ(Message(e), "SQLITE_ERROR[1]: near x");
  EXPECT_EQ(Message(copy), Message(e));
  // Compares pointers, not characters. Each exception must hold its own text, or a copy would
  // point to freed memory once the first object is gone.
  EXPECT_NE(copy.errorMessage(), e.errorMessage());
  EXPECT_EQ(Message(assigned), Message(e));
  // A null text leaves the part after the colon empty, and the code's name is still written.
  EXPECT_EQ(Message(CppSQLite3Exception(2, nullptr)), "SQLITE_INTERNAL[2]: ");
}

TEST(SQLiteWrapperTest, ClosedConnectionAndBadQueriesThrowTheWrapperErrors) {
  CSQLiteDB db;
  // Runs one call and expects the wrapper's own error, code 1000 with its prefix. An error raised
  // by SQLite itself has another code, such as 1 further down, and would not pass here.
  const auto expectError = [](auto fn, const char* text) {
    try {
      fn();
      ADD_FAILURE() << "no exception for " << text;
    } catch (const CppSQLite3Exception& e) {
      EXPECT_EQ(e.errorCode(), CPPSQLITE_ERROR);
      EXPECT_EQ(Message(e), std::string("CPPSQLITE_ERROR[1000]: ") + text);
    }
  };
  // Nothing has been opened yet, so all three calls must throw before they reach SQLite.
  expectError([&] { db.ExecDML("select 1"); }, "Database not open");
  expectError([&] { db.ExecQuery("select 1"); }, "Database not open");
  expectError([&] { db.TableExists("t"); }, "Database not open");

  zephtest::TempDir dir;
  db.Open(dir.path().c_str(), "w.db");
  db.ExecDML("create table t(a int)");
  EXPECT_TRUE(db.TableExists("t"));
  EXPECT_FALSE(db.TableExists("u"));
  // Two rows go in but the result is 1, since it counts the rows of the last statement and not the
  // sum. The count on the next line finds both rows.
  EXPECT_EQ(db.ExecDML("insert into t values(1); insert into t values(NULL)"), 1);
  EXPECT_EQ(db.ExecScalar("select count(*) from t"), 2);
  // A row was found but its value is NULL, so the caller's default of -7 comes back.
  EXPECT_EQ(db.ExecScalar("select a from t where a is null", -7), -7);
  // Here no row matches at all. That is an error and not a case for the default.
  expectError([&] { db.ExecScalar("select a from t where a = 5"); }, "Invalid scalar query");

  CSQLiteQuery q = db.ExecQuery("select a from t order by a");
  EXPECT_EQ(q.NumFields(), 1);
  // With one field, 0 is the only valid index. 1 and -1 test both sides of the range.
  expectError([&] { q.FieldValue(1); }, "Invalid field index requested");
  expectError([&] { q.FieldValue(-1); }, "Invalid field index requested");
  // The query object lives on after this, but its statement is released, so a later Eof has to
  // throw and not use a dead statement.
  q.Finalize();
  expectError([&] { q.Eof(); }, "Null Virtual Machine pointer");

  // expectError doesn't fit here: the error comes from SQLite with code 1. Only the table name is
  // looked for, because the rest of the wording belongs to SQLite.
  try {
    db.ExecDML("insert into nothere values(1)");
    ADD_FAILURE() << "no exception";
  } catch (const CppSQLite3Exception& e) {
    EXPECT_EQ(e.errorCode(), 1);
    EXPECT_NE(Message(e).find("nothere"), std::string::npos) << Message(e);
  }
  db.Close();
  db.Close();  // nothing to close
}

TEST(SQLiteWrapperTest, OpenUsesTheFolderWithoutChangingTheCurrentDirectory) {
  zephtest::TempDir dir;
  char before[PATH_MAX];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  CSQLiteDB db;
  // The wrapper gets the folder in Windows form, while the stat call below uses the host's form of
  // the same place.
  const std::string folder = zwin::ToWinPath(dir.path());
  db.Open(folder.c_str(), "store.db");
  char after[PATH_MAX];
  // Read while the connection is still open, so a directory change that Close would undo also
  // shows up.
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(after, before);
  // SQLite can put off creating the file until something is written, so the table makes sure there
  // is a file for stat to find.
  db.ExecDML("create table t(a)");
  db.Close();
  struct stat st {};
  EXPECT_EQ(stat(dir.file("store.db").c_str(), &st), 0);

  CSQLiteDB missing;
  EXPECT_THROW(missing.Open((folder + "\\no\\such").c_str(), "x.db"), CppSQLite3Exception);
  // A failed Open must leave the object closed, so later calls report that no database is open.
  EXPECT_FALSE(missing.IsOpen());
}

TEST(SQLiteWrapperTest, MissingRawResourceLeavesTheFileAlone) {
  CMemFile f;
  f.Write("ab", 2);
  EXPECT_FALSE(LoadRcDataToMemFile(::GetModuleHandleA(NULL), "NoSuchDocument", &f));
  EXPECT_EQ(f.GetLength(), 2u);
  // A null target gives the same FALSE when the resource can't be found.
  EXPECT_FALSE(LoadRcDataToMemFile(::GetModuleHandleA(NULL), "NoSuchDocument", nullptr));
}

TEST(SQLiteWrapperTest, BufferQuotesTexts) {
  CSQLiteBuffer buf;
  // %Q adds the outer quotes, doubles inner ones and turns a null pointer into a bare NULL. %q
  // only doubles: a'b becomes a''b. The cast passes the null through the variable arguments as a
  // character pointer.
  EXPECT_STREQ(buf.Format("%Q|%q|%Q", "it's", "a'b", static_cast<const char*>(nullptr)), "'it''s'|a''b|NULL");
}

// ---- string store ----

class StringStoreTest : public ::testing::Test {
 protected:
  // OpenDatabase alone makes no table; CheckTable does that, and it has to come second. If either
  // assertion fails, gtest skips the test body.
  void SetUp() override {
    ASSERT_TRUE(store.OpenDatabase(folder.c_str(), "s.db"));
    ASSERT_TRUE(store.CheckTable());
  }
  // Each call inserts a new row, even for a name already there, which the duplicate-name test
  // relies on. The error text is dropped and the caller sees just the result.
  BOOL Put(LPCSTR name, const std::vector<unsigned char>& bytes) {
    CMemFile f;
    Fill(f, bytes);
    CString err;
    return store.InsertFile(name, &f, &err);
  }
  // Rows as the file holds them, for checks the store's own calls cannot make.
  int CountRows(const char* where) {
    // A second connection sees what has been committed to the file, not what the store may hold in
    // memory.
    CSQLiteDB db;
    db.Open(folder.c_str(), "s.db");
    CString sql;
    sql.Format("select count(*) from tn_string_data where %s", where);
    return db.ExecScalar(sql);
  }

  // The order of these members matters: folder is built from dir, and store is destroyed first,
  // before the directory object it works in.
  zephtest::TempDir dir;
  std::string folder = zwin::ToWinPath(dir.path());
  CSQLiteStringStore store;
};

TEST_F(StringStoreTest, WritesAndReadsEntriesByName) {
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
  } entries[] = {
      {"every byte", AllByteValues()},
      {"it's quoted", {'a', '\'', 'b'}},
      {"x'); drop table tn_string_data; --", {1, 2, 3}},
      {"\xA4\xA4\xA4\xE5 \\ page", {'<', 'x', '/', '>'}},  // CP950 name with a trail byte 0x5C
      {"one MB", RandomBytes(1 << 20, 11)},
  };
  // All entries are written before the first is read, so one that damages another is noticed.
  for (const auto& e : entries) ASSERT_TRUE(Put(e.name, e.bytes)) << e.name;
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    CMemFile out;
    // Old content in the target shows that ReadFile replaces it and doesn't append.
    out.Write("old", 3);
    CString err;
    ASSERT_TRUE(store.ReadFile(e.name, &out, &err)) << (LPCSTR)err;
    EXPECT_EQ(out.GetPosition(), 0u);
    EXPECT_EQ(Contents(out), e.bytes);
  }
  EXPECT_TRUE(store.CheckTable());  // the table is still there
}

TEST_F(StringStoreTest, WritingLeavesTheCallersFileAsItWas) {
  CMemFile f;
  Fill(f, {1, 2, 3, 4});
  // Stands in the middle of the file, so a store that reads from the start without restoring the
  // position would be caught below.
  f.Seek(2, CFile::begin);
  CString err;
  ASSERT_TRUE(store.InsertFile("a", &f, &err));
  ASSERT_TRUE(store.UpdateFile("a", &f, &err));
  EXPECT_EQ(f.GetPosition(), 2u);
  EXPECT_EQ(Contents(f), (std::vector<unsigned char>{1, 2, 3, 4}));
  // Appending proves that the file still owns a buffer that can grow: 4 old bytes and 4 new ones
  // make 8.
  f.SeekToEnd();
  f.Write("more", 4);  // still a growing file
  EXPECT_EQ(f.GetLength(), 8u);
}

TEST_F(StringStoreTest, EmptyDocumentReadsBackEmptyButMissingFails) {
  ASSERT_TRUE(Put("empty", {}));
  // The row is there with the encoded empty value x, which is what separates an empty document
  // from a missing one.
  EXPECT_EQ(CountRows("id = 'empty' and FileContent = 'x'"), 1);
  CMemFile out;
  out.Write("junk", 4);
  CString err;
  EXPECT_TRUE(store.ReadFile("empty", &out, &err)) << (LPCSTR)err;
  EXPECT_EQ(out.GetLength(), 0u);

  // Clears the text so that the message checked below can come only from the failed read.
  err.Empty();
  EXPECT_FALSE(store.ReadFile("missing", &out, &err));
  EXPECT_STREQ(err, "sqlcloth err : sqlcmd: select FileContent from tn_string_data where trim(id) = ? fail");
}

TEST_F(StringStoreTest, ReadTrimsStoredNamesButUpdateAndDeleteMatchExactly) {
  // The stored name ends in a space. ReadFile compares trim(id), so asking for the name without
  // the space finds it.
  ASSERT_TRUE(Put("page ", {'o', 'l', 'd'}));
  CMemFile out;
  CString err;
  ASSERT_TRUE(store.ReadFile("page", &out, &err));
  EXPECT_EQ(Contents(out), (std::vector<unsigned char>{'o', 'l', 'd'}));

  CMemFile neu;
  Fill(neu, {'n', 'e', 'w'});
  // An SQL update that matches no row is no error, so the call returns TRUE and the content stays
  // as it was. The delete below behaves the same way.
  EXPECT_TRUE(store.UpdateFile("page", &neu, &err));  // no row of that exact name
  EXPECT_TRUE(store.DeleteFile("page", &err));
  ASSERT_TRUE(store.ReadFile("page", &out, &err));
  EXPECT_EQ(Contents(out), (std::vector<unsigned char>{'o', 'l', 'd'}));

  // With the space the name matches exactly, so the row goes and the next read fails.
  EXPECT_TRUE(store.DeleteFile("page ", &err));
  EXPECT_FALSE(store.ReadFile("page", &out, &err));
}

TEST_F(StringStoreTest, DuplicateNamesReadTheFirstWithContentAndUpdateBoth) {
  // The first row of the name is empty. ReadFile passes over it and takes '1' from the second row,
  // not '2' from the third.
  ASSERT_TRUE(Put("dup", {}));
  ASSERT_TRUE(Put("dup", {'1'}));
  ASSERT_TRUE(Put("dup", {'2'}));
  CMemFile out;
  CString err;
  ASSERT_TRUE(store.ReadFile("dup", &out, &err));
  EXPECT_EQ(Contents(out), (std::vector<unsigned char>{'1'}));

  CMemFile neu;
  Fill(neu, {'3'});
  ASSERT_TRUE(store.UpdateFile("dup", &neu, &err));
  EXPECT_EQ(CountRows("id = 'dup'"), 3);
  // One row held x before the update. None holding it now, with three rows still there, shows that
  // the update reached the empty row too.
  EXPECT_EQ(CountRows("id = 'dup' and FileContent = 'x'"), 0);
}

TEST_F(StringStoreTest, ErrorsBecomeFalseAndTheirTexts) {
  {
    CSQLiteDB db;
    db.Open(folder.c_str(), "s.db");
    // char(65, 1, 7) builds the same undecodable text as in the encoding test. It goes in over a
    // separate connection, since the store encodes what it writes.
    db.ExecDML("insert into tn_string_data values('bad', char(65, 1, 7))");
  }
  CMemFile out;
  CString err;
  EXPECT_FALSE(store.ReadFile("bad", &out, &err));
  EXPECT_STREQ(err, "sqlcloth err : load fail");

  // CheckTable is not called on this store, so the database is open but has no table. Reading and
  // inserting report that with different texts.
  CSQLiteStringStore noTable;
  ASSERT_TRUE(noTable.OpenDatabase(folder.c_str(), "other.db"));
  EXPECT_FALSE(noTable.ReadFile("a", &out, &err));
  EXPECT_STREQ(err, "sqlcloth err : table not exists");
  CMemFile in;
  Fill(in, {1});
  EXPECT_FALSE(noTable.InsertFile("a", &in, &err));
  EXPECT_STREQ(err, "sqlcloth err : sqlcmd: insert into tn_string_data(id, FileContent) values(?, ?) fail");

  // Never opened, so each operation must return FALSE without a connection to use.
  CSQLiteStringStore closed;
  EXPECT_FALSE(closed.ReadFile("a", &out, &err));
  EXPECT_STREQ(err, "sqlcloth err : database not exists");
  EXPECT_FALSE(closed.CloseDatabase());
  EXPECT_FALSE(closed.CheckTable());
  EXPECT_FALSE(closed.DeleteFile("a", &err));
  EXPECT_FALSE(closed.OpenDatabase((folder + "\\no\\such").c_str(), "x.db"));

  // A store that was open and then closed must answer as one that was never opened.
  ASSERT_TRUE(store.CloseDatabase());
  EXPECT_FALSE(store.ReadFile("a", &out, &err));
  EXPECT_STREQ(err, "sqlcloth err : database not exists");
}

// ---- page store ----

class PageStoreTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  std::string folder = zwin::ToWinPath(dir.path());
};

TEST_F(PageStoreTest, StartUpRemovesTheLastRunsFileEvenReadOnly) {
  {
    // The inner block destroys this store before the file is made read-only, as if an earlier run
    // had ended.
    CPageStore last;
    last.SetLocation(folder.c_str(), "TW");
    CMemFile f;
    Fill(f, {'p'});
    CString err;
    ASSERT_TRUE(last.InsertFile("Page1", &f, &err)) << (LPCSTR)err;
  }
  const std::string file = dir.file("ZephTempFileSQLiteTW.db");
  // The Win32 DeleteFile call refuses a read-only file, so DeleteDatabase has to cope with the
  // mode set here.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);

  CPageStore store;
  store.SetLocation(folder.c_str(), "TW");
  ASSERT_TRUE(store.DatabaseExists());
  ASSERT_TRUE(store.DeleteDatabase());
  EXPECT_FALSE(store.DatabaseExists());
  EXPECT_NE(access(file.c_str(), F_OK), 0);

  CMemFile out;
  CString err;
  // The entry is gone, so the read fails, but looking for it opens the store and that creates the
  // file again.
  EXPECT_FALSE(store.ReadFile("Page1", &out, &err));
  EXPECT_TRUE(store.DatabaseExists());  // made again by the first use
  EXPECT_TRUE(store.DeleteDatabase());
  EXPECT_FALSE(store.DeleteDatabase());  // nothing left to delete
}

TEST_F(PageStoreTest, RoundTripsAMegabyteAndReopensAfterClose) {
  CPageStore store;
  store.SetLocation(folder.c_str(), "TW");
  const std::vector<unsigned char> doc = RandomBytes(1 << 20, 3);
  CMemFile in;
  Fill(in, doc);
  CString err;
  ASSERT_TRUE(store.InsertFile("Big", &in, &err)) << (LPCSTR)err;
  CMemFile out;
  ASSERT_TRUE(store.ReadFile("Big", &out, &err));
  EXPECT_EQ(out.GetPosition(), 0u);
  EXPECT_EQ(Contents(out), doc);

  // No call opens the store again after this. UpdateFile has to do it by itself and find the row
  // written before.
  ASSERT_TRUE(store.Close());
  // Two bytes replace a megabyte, so leftovers of the longer document would show in the next read.
  Fill(in, {'v', '2'});
  ASSERT_TRUE(store.UpdateFile("Big", &in, &err)) << (LPCSTR)err;
  ASSERT_TRUE(store.ReadFile("Big", &out, &err));
  EXPECT_EQ(Contents(out), (std::vector<unsigned char>{'v', '2'}));
  ASSERT_TRUE(store.DeleteFile("Big", &err));
  EXPECT_FALSE(store.ReadFile("Big", &out, &err));
}

TEST_F(PageStoreTest, EditionsKeepSeparateFilesInOneFolder) {
  CPageStore tw, cn;
  tw.SetLocation(folder.c_str(), "TW");
  cn.SetLocation(folder.c_str(), "CN");
  EXPECT_STREQ(tw.GetDatabaseName(), "ZephTempFileSQLiteTW.db");
  EXPECT_STREQ(cn.GetDatabaseName(), "ZephTempFileSQLiteCN.db");
  CMemFile f;
  Fill(f, {'t'});
  CString err;
  ASSERT_TRUE(tw.InsertFile("P", &f, &err));
  CMemFile out;
  // The failed read still creates the CN file, which is why DeleteDatabase below has something to
  // delete.
  EXPECT_FALSE(cn.ReadFile("P", &out, &err));
  ASSERT_TRUE(cn.DeleteDatabase());
  EXPECT_TRUE(tw.ReadFile("P", &out, &err));
  EXPECT_EQ(access(dir.file("ZephTempFileSQLiteTW.db").c_str(), F_OK), 0);
}

TEST_F(PageStoreTest, WithoutAFolderOrAWritableFileEveryEntryOperationFails) {
  // SetLocation is never called on this store, so it has no folder to open a file in.
  CPageStore none;
  CMemFile f;
  CString err;
  EXPECT_FALSE(none.InsertFile("P", &f, &err));
  EXPECT_FALSE(none.ReadFile("P", &f, &err));
  // These failures happen before any SQL runs and leave the error text untouched, so a caller must
  // check the result and not the text.
  EXPECT_TRUE(err.IsEmpty());

  CPageStore bad;
  // The folder doesn't exist and is not created for the caller.
  bad.SetLocation((folder + "\\missing").c_str(), "TW");
  EXPECT_FALSE(bad.InsertFile("P", &f, &err));
  EXPECT_FALSE(bad.DeleteFile("P", &err));
  EXPECT_TRUE(err.IsEmpty());
  EXPECT_TRUE(GetPageStore() == GetPageStore());
}
