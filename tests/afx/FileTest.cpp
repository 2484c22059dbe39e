/*
 * Checks the file classes against real files in a temporary folder, and the memory-backed ones
 * against plain buffers and global blocks. Tests on disk reach the same file two ways: through a
 * Windows path given to the class under test, and through the native path used by Put and Bytes,
 * so results are compared with the raw bytes instead of with what the class reports. Files written
 * in an inner scope are closed by its end before their content is read. Failures are thrown as
 * exception pointers, which the catching code has to release with Delete. The memory tests turn
 * mostly on ownership, that is, who frees a buffer after Attach, Detach or SetHandle.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <ctime>
#include <string>

#include "TempDir.h"
#include "afx.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

// A temporary folder addressed with Windows paths, as the program's code does.
class FileFixture : public ::testing::Test {
 protected:
  // An empty name gives the folder with a trailing backslash, which the folder search tests use as
  // the prefix for their patterns.
  std::string Win(const std::string& name) const { return zwin::ToWinPath(m_dir.path()) + "\\" + name; }
  std::string Posix(const std::string& name) const { return m_dir.file(name); }

  std::string Bytes(const std::string& name) const {
    // Binary mode keeps CR LF pairs visible, so a test can check the exact line endings on disk.
    std::ifstream in(Posix(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Put(const std::string& name, const std::string& bytes) const {
    // The stream closes when the function returns, so the content is complete before a test opens
    // the file.
    std::ofstream out(Posix(name), std::ios::binary);
    out << bytes;
  }

  zephtest::TempDir m_dir;
};

}  // namespace

// --- exceptions ---

TEST_F(FileFixture, MissingFileWithoutCreateReportsFileNotFound) {
  std::string name = Win("missing.txt");
  CFile file;
  CFileException error;
  // Open reports failure by its return value and fills in error, while the constructor used
  // further down throws for the same missing file.
  EXPECT_FALSE(file.Open(name.c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, LONG(ERROR_FILE_NOT_FOUND));
  EXPECT_STREQ(error.m_strFileName, name.c_str());
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);

  char text[256];
  ASSERT_TRUE(error.GetErrorMessage(text, sizeof(text)));
  EXPECT_EQ(std::string(text), name + " was not found.");
  char small[8];
  ASSERT_TRUE(error.GetErrorMessage(small, sizeof(small)));
  // Eight bytes leave room for seven characters and the terminator.
  EXPECT_EQ(strlen(small), 7u);  // cut to the buffer, terminated

  // Starts at a value that matches no cause, so the final check also fails when nothing was
  // thrown.
  int cause = -1;
  try {
    CFile thrown(name.c_str(), CFile::modeRead);
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::fileNotFound);
}

TEST_F(FileFixture, CatchMacrosFreeTheExceptionOnceAndThrowLastPassesItOn) {
  std::string name = Win("missing.txt");
  int caught = 0;
  TRY {
    CFile::Remove(name.c_str());
  }
  CATCH(CMemoryException, e) {
    // Handlers are tried in order by runtime class. A file exception does not match
    // CMemoryException, so this one is passed over and the next one sets caught.
    caught = 1;
  }
  AND_CATCH(CFileException, e) {
    caught = e->m_cause;
    e->Delete();  // harmless inside a CATCH block: the block frees it
  }
  END_CATCH
  EXPECT_EQ(caught, CFileException::fileNotFound);

  CException* outer = nullptr;
  try {
    TRY {
      AfxThrowArchiveException(CArchiveException::badIndex, "x.dat");
    }
    CATCH_ALL(e) {
      // Rethrows the same object without freeing it, so ownership moves to the outer catch. The
      // pointer stays valid after that block ends, and the test deletes it once its class and
      // cause are checked.
      THROW_LAST();
    }
    END_CATCH_ALL
  } catch (CException* e) {
    outer = e;
  }
  ASSERT_NE(outer, nullptr);
  EXPECT_TRUE(outer->IsKindOf(RUNTIME_CLASS(CArchiveException)));
  EXPECT_EQ(static_cast<CArchiveException*>(outer)->m_cause, CArchiveException::badIndex);
  outer->Delete();

  // Out-of-memory exceptions are static: Delete leaves them alone.
  try {
    AfxThrowMemoryException();
  } catch (CException* e) {
    char text[64];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof(text)));
    EXPECT_STREQ(text, "Out of memory.");
    e->Delete();
    // A second Delete would be a double free on a heap exception; it works here because the object
    // is static.
    e->Delete();
  }
}

// Several system errors share one cause: an existing file counts as accessDenied and an invalid
// name as badPath. The last row, a code the table does not otherwise list, shows the fallback to
// genericException. The failing code is printed with a mismatch.
TEST(CFileException, OsErrorsMapToCauses) {
  struct Case {
    LONG os;
    int cause;
  } cases[] = {
      {0, CFileException::none},
      {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_HANDLE_EOF, CFileException::endOfFile},
      {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
      {ERROR_INVALID_NAME, CFileException::badPath},
      {99999, CFileException::genericException},
  };
  for (const Case& c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.os), c.cause) << c.os;
}

// --- CFile ---

TEST_F(FileFixture, OpenModes) {
  // Two dots in the name show that the title loses just the last extension.
  std::string name = Win("Report.data.csv");
  {
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("hello", 5);
    EXPECT_STREQ(file.GetFileName(), "Report.data.csv");
    EXPECT_STREQ(file.GetFileTitle(), "Report.data");
    EXPECT_STREQ(file.GetFilePath(), name.c_str());
  }
  {
    // modeNoTruncate keeps what is there.
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    // A length of 5 proves that modeCreate did not cut the existing file. Appending 6 bytes then
    // makes the 11 that Read returns, and the zeroed buffer supplies the terminator.
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_EQ(file.SeekToEnd(), 5u);
    file.Write(" world", 6);
    file.SeekToBegin();
    char buf[32] = {};
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 11u);
    EXPECT_STREQ(buf, "hello world");
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 0u);  // at the end
    // Five back from the end of 11 bytes is offset 6, the start of "world".
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    EXPECT_EQ(file.GetPosition(), 6u);
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
  }
  EXPECT_EQ(Bytes("Report.data.csv"), "hel");
  {
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite);  // truncates
    EXPECT_EQ(file.GetLength(), 0u);
  }
  {
    CFile file(name.c_str(), CFile::modeRead | CFile::shareDenyNone);
    bool threw = false;
    try {
      // The handle was opened without write access, so the write throws instead of returning a
      // count.
      file.Write("x", 1);
    } catch (CFileException* e) {
      threw = true;
      e->Delete();
    }
    EXPECT_TRUE(threw) << "writing to a read-only handle must fail";
    // Closing explicitly, rather than through the destructor, lets the test see that the handle is
    // reset.
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  }
}

TEST_F(FileFixture, StatusRenameRemove) {
  Put("a.txt", "abc");
  std::string a = Win("a.txt"), b = Win("b.txt");
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(a.c_str(), status));
  EXPECT_EQ(status.m_size, 3u);
  // Allows a minute either way, as the file's time and the test's clock are read at different
  // moments.
  EXPECT_LE(std::llabs((long long)(status.m_mtime.GetTime() - ::time(nullptr))), 60);
  EXPECT_STREQ(status.m_szFullName, a.c_str());
  // A missing file is an ordinary FALSE here, unlike Remove and Rename, which throw.
  EXPECT_FALSE(CFile::GetStatus(b.c_str(), status));

  // Back-date the file through SetStatus.
  ASSERT_TRUE(CFile::GetStatus(a.c_str(), status));
  status.m_mtime = CTime(2020, 1, 2, 3, 4, 5);
  CFile::SetStatus(a.c_str(), status);
  ASSERT_TRUE(CFile::GetStatus(a.c_str(), status));
  EXPECT_EQ(status.m_mtime, CTime(2020, 1, 2, 3, 4, 5));

  CFile::Rename(a.c_str(), b.c_str());
  EXPECT_FALSE(CFile::GetStatus(a.c_str(), status));
  EXPECT_EQ(Bytes("b.txt"), "abc");
  CFile::Remove(b.c_str());
  int cause = -1;
  try {
    // The file is already gone, so a second Remove must throw and name the path it was given.
    CFile::Remove(b.c_str());
  } catch (CFileException* e) {
    cause = e->m_cause;
    EXPECT_STREQ(e->m_strFileName, b.c_str());
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::fileNotFound);
}

// --- CStdioFile ---

TEST_F(FileFixture, StdioTextModeWritesAndReadsCrLf) {
  std::string name = Win("lines.txt");
  {
    CStdioFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString("line1\nline2\n");
    // An empty string adds nothing, not even a line end; WriteString writes exactly what it is
    // given apart from turning LF into CR LF.
    file.WriteString("");
    file.WriteString("no newline");
  }
  EXPECT_EQ(Bytes("lines.txt"), "line1\r\nline2\r\nno newline");

  CStdioFile file(name.c_str(), CFile::modeRead);  // text is the default
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "line1");
  // Five characters plus CR and LF put the second line at offset 7.
  EXPECT_EQ(file.GetPosition(), 7u);  // what was read ahead is not counted
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "line2");
  // The last line has no newline and still counts as a line. The call after it finds no data,
  // returns FALSE and leaves the string empty.
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "no newline");
  EXPECT_FALSE(file.ReadString(line));
  EXPECT_STREQ(line, "");
}

TEST_F(FileFixture, StdioReadsLoneCrEmptyLinesAndShortBuffers) {
  // Holds four lines: "a" ended by CR LF, "b" CR "c" ended by LF, an empty one, and "abcdef",
  // which is longer than the small buffer used below.
  Put("mixed.txt", "a\r\nb\rc\n\nabcdef\n");
  CStdioFile file(Win("mixed.txt").c_str(), CFile::modeRead | CFile::typeText);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "a");
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "b\rc");  // a lone CR is data
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "");  // an empty line is still a line
  // Room for three characters and the terminator, so the last line arrives in pieces: "abc",
  // "def", then the newline alone. Null is returned once nothing is left.
  char buf[4];
  ASSERT_NE(file.ReadString(buf, sizeof(buf)), nullptr);
  EXPECT_STREQ(buf, "abc");
  ASSERT_NE(file.ReadString(buf, sizeof(buf)), nullptr);
  EXPECT_STREQ(buf, "def");
  ASSERT_NE(file.ReadString(buf, sizeof(buf)), nullptr);
  EXPECT_STREQ(buf, "\n");  // the fixed-buffer form keeps the newline
  EXPECT_EQ(file.ReadString(buf, sizeof(buf)), nullptr);
}

TEST_F(FileFixture, StdioCrLfSplitAcrossTheReadBuffer) {
  // The CR is the last byte of the first 4096-byte read.
  std::string first(4095, 'x');
  Put("long.txt", first + "\r\nend\r\n");
  CStdioFile file(Win("long.txt").c_str(), CFile::modeRead);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  // The CR sits at offset 4095 and its LF at 4096, in the next read. The reader has to look past
  // the end of its buffer before deciding about the CR; a length of 4096 would mean the CR was
  // kept as data.
  EXPECT_EQ(line.GetLength(), 4095);
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "end");
  EXPECT_FALSE(file.ReadString(line));
}

TEST_F(FileFixture, StdioBinaryModeKeepsBytes) {
  std::string name = Win("bin.txt");
  {
    CStdioFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.WriteString("x\ny\r\n");
  }
  EXPECT_EQ(Bytes("bin.txt"), "x\ny\r\n");
  CStdioFile file(name.c_str(), CFile::modeRead | CFile::typeBinary);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "x");
  ASSERT_TRUE(file.ReadString(line));
  // Without translation just the LF ends the line, so the CR before it stays in the text.
  EXPECT_STREQ(line, "y\r");
  // Seeking back after reading ahead lands where asked.
  file.Seek(2, CFile::begin);
  char buf[8] = {};
  // Offset 2 lies behind "x" and its LF, so the three bytes are "y", CR and LF. Data left from the
  // earlier read-ahead must not be returned instead.
  EXPECT_EQ(file.Read(buf, 3), 3u);
  EXPECT_STREQ(buf, "y\r\n");
}

// --- CMemFile ---

TEST(CMemFile, GrowsByItsStepAndReadsBack) {
  CMemFile file(16);
  std::string data(100, '\0');
  // Each byte holds its own index, from 0 to 99, so a block copied to the wrong place while
  // growing would show up in the comparison.
  for (size_t i = 0; i < data.size(); ++i) data[i] = char(i);
  file.Write(data.data(), UINT(data.size()));
  EXPECT_EQ(file.GetLength(), 100u);
  EXPECT_EQ(file.GetPosition(), 100u);
  file.SeekToBegin();
  std::string back(100, '\0');
  EXPECT_EQ(file.Read(back.data(), 200), 100u);
  EXPECT_EQ(back, data);

  // Writing after a seek past the end leaves zeros in the gap.
  file.Seek(110, CFile::begin);
  file.Write("z", 1);
  // One byte written at offset 110 makes the length 111. Offsets 100 to 109 are the gap, which is
  // why the "z" is found at index 10 of the bytes read from 100.
  EXPECT_EQ(file.GetLength(), 111u);
  file.Seek(100, CFile::begin);
  char gap[11];
  EXPECT_EQ(file.Read(gap, 11), 11u);
  EXPECT_EQ(std::string(gap, 10), std::string(10, '\0'));
  EXPECT_EQ(gap[10], 'z');

  bool threw = false;
  try {
    file.Seek(-1, CFile::begin);
  } catch (CFileException* e) {
    // The flag is set just when the cause is badSeek, so another file exception would fail the
    // test too.
    threw = e->m_cause == CFileException::badSeek;
    e->Delete();
  }
  EXPECT_TRUE(threw);
}

TEST(CMemFile, AttachFixedBufferWithoutCopy) {
  BYTE* buffer = static_cast<BYTE*>(malloc(8));
  memcpy(buffer, "abcdefgh", 8);
  CMemFile file;
  file.Attach(buffer, 8);  // grow step 0: the file is the buffer
  EXPECT_EQ(file.GetLength(), 8u);
  char four[4];
  // Reading moves the position to 4, so the write that follows lands on buffer[4] and buffer[5].
  EXPECT_EQ(file.Read(four, 4), 4u);
  EXPECT_EQ(std::string(four, 4), "abcd");
  file.Write("XY", 2);
  EXPECT_EQ(buffer[4], 'X');  // written in place
  file.Seek(7, CFile::begin);
  bool threw = false;
  try {
    file.Write("12", 2);  // one byte past the buffer
  } catch (CMemoryException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
  // A write that does not fit leaves the length as it was.
  EXPECT_EQ(file.GetLength(), 8u);
  // The same pointer comes back because a buffer with grow step 0 is never reallocated. The test
  // allocated it and frees it after the detach.
  EXPECT_EQ(file.Detach(), buffer);
  EXPECT_EQ(file.GetLength(), 0u);
  free(buffer);
}

TEST(CSharedFile, WritesIntoAGlobalBlockAndReadsOneBack) {
  CSharedFile out(GMEM_MOVEABLE, 8);
  std::string text(100, 'x');
  text += "end";
  out.Write(text.data(), (UINT)text.size());  // grows past its first block
  // Detach hands the block to the caller and leaves the file empty, so from here the test must
  // free the handle.
  HGLOBAL h = out.Detach();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(out.GetLength(), 0u);
  // The block may be larger than the 103 bytes written, because it grows in steps and the
  // allocator may round up. Hence the test for at least that size.
  ASSERT_GE(GlobalSize(h), text.size());
  EXPECT_EQ(std::memcmp(GlobalLock(h), text.data(), text.size()), 0);
  GlobalUnlock(h);

  // Reading: the block's bytes; the block stays the caller's.
  {
    CSharedFile in;
    in.SetHandle(h, FALSE);
    // A file set on an existing handle takes the whole block as its length, any spare bytes at the
    // end included.
    EXPECT_EQ(in.GetLength(), GlobalSize(h));
    char buf[4] = {};
    in.Seek(100, CFile::begin);
    EXPECT_EQ(in.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "end");
  }
  // The reading file has been destroyed by now and must have released its lock without freeing the
  // block. GlobalFree returns null on success, which confirms the handle was still valid.
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(CMemFile, AttachGrowableAndDetachHandsTheBufferBack) {
  BYTE* buffer = static_cast<BYTE*>(malloc(4));
  CMemFile file;
  file.Attach(buffer, 4, 16);  // growable: the old contents do not count
  EXPECT_EQ(file.GetLength(), 0u);
  file.Write("0123456789", 10);
  // Ten bytes do not fit in the original four, so the block was reallocated. From here just the
  // returned pointer may be used or freed, not buffer.
  BYTE* back = file.Detach();  // may have moved while growing
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(memcmp(back, "0123456789", 10), 0);
  free(back);

  CMemFile own;
  own.Write("abc", 3);
  BYTE* mine = own.Detach();  // the file's own buffer is now the caller's
  EXPECT_EQ(memcmp(mine, "abc", 3), 0);
  free(mine);
  // The detached block is no longer the file's, so this starts a new one at length 0, and the
  // file's destructor frees that one.
  own.Write("more", 4);  // and the file can go on with a new one
  EXPECT_EQ(own.GetLength(), 4u);
}

// --- CFileFind ---

TEST_F(FileFixture, FindFileWalksAFolder) {
  Put("a.txt", "abc");
  Put("b.xml", "<x/>");
  ASSERT_TRUE(zwin::MakeDirs(Posix("sub")));

  CFileFind finder;
  std::set<std::string> names;
  // FindFile just starts the search; the accessors describe a match after FindNextFile has been
  // called.
  BOOL working = finder.FindFile((Win("") + "*.*").c_str());
  ASSERT_TRUE(working);
  while (working) {
    // The result says whether more matches follow, not whether this one is valid. On the last
    // match it is FALSE while the finder still describes that entry, so the body runs to its end
    // before the condition is tested.
    working = finder.FindNextFile();
    std::string name = (LPCSTR)finder.GetFileName();
    // The entries for the folder itself and its parent are directories too, and are kept out of
    // the collected names.
    if (finder.IsDots()) {
      EXPECT_TRUE(finder.IsDirectory());
      continue;
    }
    names.insert(name);
    EXPECT_STREQ(finder.GetFilePath(), (Win(name)).c_str());
    EXPECT_EQ(finder.IsDirectory() != 0, name == "sub") << name;
    if (name == "a.txt") {
      EXPECT_EQ(finder.GetLength(), 3u);
      EXPECT_STREQ(finder.GetFileTitle(), "a");
      CTime written;
      ASSERT_TRUE(finder.GetLastWriteTime(written));
      EXPECT_LE(std::llabs((long long)(written.GetTime() - ::time(nullptr))), 60);
      FILETIME ft;
      EXPECT_TRUE(finder.GetLastWriteTime(&ft));
    }
  }
  // A set is compared because the order in which a folder lists its entries is not fixed.
  EXPECT_EQ(names, (std::set<std::string>{"a.txt", "b.xml", "sub"}));
  EXPECT_STREQ(finder.GetRoot(), Win("").c_str());  // with the trailing backslash

  // The same finder starts a new search, which replaces the finished one.
  ASSERT_TRUE(finder.FindFile((Win("") + "*.xml").c_str()));
  EXPECT_FALSE(finder.FindNextFile());  // the only match is also the last
  EXPECT_STREQ(finder.GetFileName(), "b.xml");
  finder.Close();
  // Close drops the current match, so the name is empty rather than left over.
  EXPECT_STREQ(finder.GetFileName(), "");

  // With no match at all, FindFile itself returns FALSE, so a loop like the one above would never
  // be entered.
  EXPECT_FALSE(finder.FindFile((Win("") + "*.none").c_str()));
}
