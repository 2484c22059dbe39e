// The HTTP file downloader: resume from the temporary file, a restart when the
// server ignores the range, the up-to-date check, the download record at the
// head of the temporary file, dated backups, the speed limit and the date text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/LocalHttpServer.h"
#include "../support/LogCapture.h"
#include "../support/TempDir.h"
#include "HttpFetcher.h"
#include "zdisplay/WebView.h"
#include "zwin/Path.h"

namespace {

using zephtest::LocalHttpServer;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// A part an earlier run left, dated as that run found the server's file.
void WritePart(const std::string& path, const std::string& data,
               const char* modified = LocalHttpServer::kDefaultModified) {
  Write(path, data);
  const time_t t = ParseHttpTime(modified);
  const timeval times[2] = {{t, 0}, {t, 0}};
  utimes(path.c_str(), times);
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

struct HttpFetcherTest : ::testing::Test {
  void SetUp() override { CHttpFetcher::SetMoveWaitForTest(0); }
  void TearDown() override { CHttpFetcher::SetMoveWaitForTest(-1); }
  std::string Win(const std::string& posix) const { return zwin::ToWinPath(posix); }
  zephtest::ScopedEnv noProxy{"no_proxy", "*"};
  zephtest::TempDir dir;
  LocalHttpServer server;
  const std::string body = std::string(30000, 'a') + std::string(30000, 'b');
};

TEST_F(HttpFetcherTest, ResumesFromTheTemporaryFileOrStartsOverWhenTheServerSendsItAll) {
  server.Put("/f.bin", body);
  for (const bool ranges : {true, false}) {
    const std::string target = dir.file(ranges ? "r.bin" : "w.bin");
    WritePart(target + ".finlo!", body.substr(0, 25000));
    server.SetRanges(ranges);
    CHttpFetcher f;
    EXPECT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(target).c_str()), 0);
    EXPECT_EQ(server.LastRequest("/f.bin").find("Range: bytes=25000-") != std::string::npos, true);
    EXPECT_EQ(f.WasResumed(), ranges);
    EXPECT_EQ(f.GetTotalSize(), body.size());
    EXPECT_TRUE(Read(target) == body) << "ranges " << ranges;
    EXPECT_FALSE(Exists(target + ".finlo!"));
  }
}

// The part is dated as the server's file it came from; a file changed on
// the server since comes whole instead of being appended to the old part.
TEST_F(HttpFetcherTest, AResumeNamesThePartsServerTimeAndAChangedFileStartsOver) {
  const std::string changed = std::string(40000, 'n');
  server.Put("/f.bin", changed);
  server.SetLastModified("/f.bin", "Mon, 04 Jan 2027 09:00:00 GMT");
  const std::string target = dir.file("c.bin");
  WritePart(target + ".finlo!", body.substr(0, 25000));
  CHttpFetcher f;
  EXPECT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(target).c_str()), 0);
  EXPECT_NE(server.LastRequest("/f.bin").find(std::string("If-Range: ") + LocalHttpServer::kDefaultModified + "\r\n"),
            std::string::npos);
  EXPECT_FALSE(f.WasResumed());
  EXPECT_TRUE(Read(target) == changed);

  // A run stopped early leaves its part dated as the server's file: the next run resumes it.
  server.Put("/s.bin", body);
  const std::string part = dir.file("s.bin");
  struct StopsAfterFirstChunk : CHttpFetcher {
    BOOL IsStopRequested() override { return GetBytesPresent() > 0; }
  } first;
  first.SetSpeedLimit(1 << 30);
  EXPECT_EQ(first.Download(server.Url("/s.bin").c_str(), Win(part).c_str()), 0);
  ASSERT_TRUE(Exists(part + ".finlo!"));
  CHttpFetcher second;
  EXPECT_EQ(second.Download(server.Url("/s.bin").c_str(), Win(part).c_str()), 0);
  EXPECT_TRUE(second.WasResumed());
  EXPECT_TRUE(Read(part) == body);
}

// Sizes are 64-bit; the record's counts are 32-bit, so a file of 4 GiB or
// more goes without the record (its head stays out of the part).
TEST_F(HttpFetcherTest, AFileOfFourGigabytesOrMoreIsFetchedWithoutTheRecord) {
  zephtest::LogCapture log;
  const long long kSize = 5LL << 30;
  server.SetSlowLength(kSize);
  const std::string target = dir.file("huge.bin");
  BYTE record[CHttpFetcher::kRecordSize] = {};
  struct StopsAfterFirstChunk : CHttpFetcher {
    BOOL IsStopRequested() override { return GetBytesPresent() > 0; }
  } f;
  f.SetDownloadRecord(record);
  EXPECT_EQ(f.Download(server.Url("/slow").c_str(), Win(target).c_str()), 0);
  EXPECT_EQ(f.GetTotalSize(), kSize);
  const std::string part = Read(target + ".finlo!");
  EXPECT_FALSE(part.empty());
  EXPECT_EQ(part.find_first_not_of('z'), std::string::npos) << "no record at the head";
  EXPECT_STREQ(reinterpret_cast<char*>(record + CHttpFetcher::kRecMarker), "") << "the record is left alone";
  EXPECT_EQ(f.GetDownloadRecord(), record) << "kept for the next file";
  EXPECT_EQ(log.Count("too many for the download record"), 1);
}

// A target that cannot be replaced: 30 tries, each failure logged, then
// one line saying so; the download stays in the temporary file.
TEST_F(HttpFetcherTest, AFileThatCannotBePutInPlaceIsTriedThirtyTimesAndKept) {
  zephtest::LogCapture log;
  server.Put("/f.bin", body);
  const std::string target = dir.file("busy.bin");
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  Write(target + "/inside", "x");  // a folder in the way that rename cannot replace
  CHttpFetcher f;
  EXPECT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(target).c_str()), -1);
  EXPECT_TRUE(Read(target + ".finlo!") == body);
  EXPECT_EQ(log.Count("ReTryTransFile Count=["), 30);
  EXPECT_EQ(log.Count("not moved into place after 30 attempts"), 1);

  const std::string free = dir.file("free.bin");
  EXPECT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(free).c_str()), 0);
  EXPECT_EQ(log.Count("ReTryTransFile Count=["), 30) << "a move that works logs nothing";
}

// With the web views' proxy set (the simulation's hosts), a plain http
// address of another host goes through it, resumed there too; loopback goes direct.
TEST_F(HttpFetcherTest, APlainAddressGoesThroughTheWebProxyAndLoopbackDirect) {
  const std::string far = "http://html-a.sim/Download/q.csv";
  server.Put(far, body);  // the proxy is asked for the whole address
  server.Put("/f.bin", body);
  zdisplay::SetWebProxy(server.Url(""));
  struct Case {
    std::string url, asked;
    size_t partial;
  } cases[] = {{far, far, 0}, {far, far, 25000}, {server.Url("/f.bin"), "/f.bin", 0}};
  for (const Case& c : cases) {
    const std::string target = dir.file("p.csv");
    std::remove(target.c_str());
    if (c.partial) WritePart(target + ".finlo!", body.substr(0, c.partial));
    CHttpFetcher f;
    EXPECT_EQ(f.Download(c.url.c_str(), Win(target).c_str()), 0) << c.url;
    EXPECT_EQ(f.WasResumed(), c.partial > 0) << c.url;
    EXPECT_TRUE(Read(target) == body) << c.url;
    EXPECT_NE(server.LastRequest(c.asked).find("GET " + c.asked + " "), std::string::npos) << c.url;
  }
  zdisplay::SetWebProxy("");
}

TEST_F(HttpFetcherTest, ACurrentTargetIsKeptAndBadAnswersLeaveItAlone) {
  server.Put("/f.bin", body);
  const std::string target = dir.file("f.bin");
  CHttpFetcher f;
  ASSERT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(target).c_str()), 0);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, ParseHttpTime(LocalHttpServer::kDefaultModified)) << "the server's time on the file";
  // Same time and size on the server: the file is not fetched again.
  server.Put("/f.bin", std::string(body.size(), 'c'));
  EXPECT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(target).c_str()), 0);
  EXPECT_TRUE(Read(target) == body);
  // A newer file is.
  server.SetLastModified("/f.bin", "Mon, 04 Jan 2027 08:30:00 GMT");
  EXPECT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(target).c_str()), 0);
  EXPECT_TRUE(Read(target) == std::string(body.size(), 'c'));

  struct Case {
    const char* url;
    int result;
  } cases[] = {
      {"ftp://127.0.0.1/f.bin", -1},
      {"", -1},
      {"file:///etc/hostname", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Download(c.url, Win(target).c_str()), c.result) << c.url;
  EXPECT_EQ(f.Download(server.Url("/f.bin").c_str(), ""), -1);
  // A missing time is a server error; a 404 to a range request drops the partial file.
  server.Put("/notime.bin", body);
  server.SetLastModified("/notime.bin", "");
  EXPECT_EQ(f.Download(server.Url("/notime.bin").c_str(), Win(target).c_str()), -2);
  Write(target + ".finlo!", "partial");
  EXPECT_EQ(f.Download(server.Url("/missing.bin").c_str(), Win(target).c_str()), -2);
  EXPECT_FALSE(Exists(target + ".finlo!"));
  EXPECT_TRUE(Read(target) == std::string(body.size(), 'c')) << "errors leave the target";
}

TEST_F(HttpFetcherTest, TheRecordHeadsTheTemporaryFileAndTellsTheState) {
  server.Put("/f.bin", body);
  const std::string target = dir.file("rec.bin");
  BYTE record[CHttpFetcher::kRecordSize] = {};
  // An earlier run left 1000 bytes after its record.
  std::string partial(CHttpFetcher::kRecordSize, '\0');
  WritePart(target + ".finlo!", partial + body.substr(0, 1000));
  CHttpFetcher f;
  f.SetDownloadRecord(record);
  ASSERT_EQ(f.Download(server.Url("/f.bin").c_str(), Win(target).c_str()), 0);
  EXPECT_NE(server.LastRequest("/f.bin").find("Range: bytes=1000-"), std::string::npos) << "the record is not data";
  EXPECT_TRUE(Read(target) == body) << "the record stays out of the target";
  auto dword = [&](int at) { return DWORD(record[at]) | DWORD(record[at + 1]) << 8 | DWORD(record[at + 2]) << 16 | DWORD(record[at + 3]) << 24; };
  EXPECT_EQ(dword(CHttpFetcher::kRecPresent), body.size());
  EXPECT_EQ(dword(CHttpFetcher::kRecTotal), body.size());
  EXPECT_EQ(dword(CHttpFetcher::kRecState), DWORD(CHttpFetcher::kStateInPlace));
  EXPECT_STREQ(reinterpret_cast<char*>(record + CHttpFetcher::kRecMarker), "FINLO!");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record + CHttpFetcher::kRecTime)).size(), 14u);
  EXPECT_STREQ(reinterpret_cast<char*>(record + CHttpFetcher::kRecPath), Win(target).c_str());
}

TEST_F(HttpFetcherTest, TheReplacedFileIsBackedUpUnderItsDateAndOnlyItsOwnOldCopiesGo) {
  const std::string target = dir.file("quote.ini"), backup = dir.file("Backup");
  Write(target, "old");
  const timeval old[2] = {{1700000000, 0}, {1700000000, 0}};
  utimes(target.c_str(), old);
  zephtest::MakeDirs(dir.path(), "Backup");
  Write(backup + "/quote20200101000000.ini", "older");
  Write(backup + "/quotelist20200101000000.ini", "another file's");
  server.Put("/quote.ini", "new");
  CHttpFetcher f;
  ASSERT_TRUE(f.SetBackupFolder(Win(backup).c_str()));
  ASSERT_EQ(f.Download(server.Url("/quote.ini").c_str(), Win(target).c_str()), 0);
  EXPECT_EQ(Read(target), "new");
  tm local{};
  const time_t t = 1700000000;
  localtime_r(&t, &local);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
  EXPECT_EQ(Read(backup + "/quote" + stamp + ".ini"), "old");
  EXPECT_FALSE(Exists(backup + "/quote20200101000000.ini"));
  EXPECT_TRUE(Exists(backup + "/quotelist20200101000000.ini"));
}

TEST(HttpFetcherRulesTest, SpeedLimitAndDateText) {
  CHttpFetcher f;
  EXPECT_EQ(f.GetChunkDelay(), 7);
  EXPECT_EQ(f.SetSpeedLimit(0), -1);
  EXPECT_EQ(f.GetChunkDelay(), 7);
  EXPECT_EQ(f.SetSpeedLimit(1000), 80);
  EXPECT_EQ(f.GetChunkDelay(), 80);
  struct Case {
    const char* text;
    int year, month, day, hour, minute;
  } cases[] = {
      {"Sun, 03 Jan 2027 08:30:00 GMT", 2027, 1, 3, 8, 30},
      {"Tue, 15 Nov 1994 12:45:26 GMT", 1994, 11, 15, 12, 45},
      {"Mon, 07 Xyz 2026 01:02:03 GMT", 2026, 1, 7, 1, 2},
  };
  for (const Case& c : cases) {
    const time_t t = ParseHttpTime(c.text);
    tm g{};
    gmtime_r(&t, &g);
    EXPECT_EQ(g.tm_year + 1900, c.year) << c.text;
    EXPECT_EQ(g.tm_mon + 1, c.month) << c.text;
    EXPECT_EQ(g.tm_mday, c.day) << c.text;
    EXPECT_EQ(g.tm_hour, c.hour) << c.text;
    EXPECT_EQ(g.tm_min, c.minute) << c.text;
  }
  EXPECT_EQ(ParseHttpTime("no comma"), 0);
}

}  // namespace
