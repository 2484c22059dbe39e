// The download progress dialog against a local HTTP server started here, the
// download file names, and the checks before a downloaded program may run.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CodeSignature.h"
#include "DownloadProgressDlg.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TestSigner.h"
#include "zwin/Path.h"
#include "RegionLibrary.h"

namespace {

using zephtest::LocalHttpServer;

// A file that is missing or can't be opened gives an empty string, not an error, so comparing the
// result with "ran\n" also fails when the script never ran.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // next line can already read the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Asks only whether the path exists; F_OK checks no read or execute permission.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }


using zephtest::TestSigner;

using zephtest::RegionLibrary;

// Records what the dialog showed at each report of the worker.
class CRecordingDownloadDlg : public CDownloadProgressDlg {
 public:
  // texts and positions grow together, one entry each per recorded report, so the same index in
  // both belongs to the same report.
  std::vector<std::string> texts;
  std::vector<int> positions;
  // Optional; runs after the report has been recorded, so a test can react to it from within the
  // dialog's own message handling.
  std::function<void(CRecordingDownloadDlg&, WPARAM)> onReport;

 protected:
  afx_msg LRESULT OnReport(WPARAM wParam, LPARAM lParam) {
    CWnd* pBar = GetDlgItem(IDC_DOWNLOAD_PROGRESS);
    // The base handler goes first, so what is recorded below is the state the report led to. It
    // may also end the dialog's window, hence the check of m_hWnd before the controls are read.
    LRESULT r = CDownloadProgressDlg::OnDownloadProgress(wParam, lParam);
    if (m_hWnd) {
      CString s;
      GetDlgItemText(IDC_DOWNLOAD_STATUS, s);
      texts.push_back((LPCSTR)s);
      // -1 stands for a dialog without a progress bar, which can't be mistaken for a position from
      // 0 to 100.
      positions.push_back(pBar ? (int)pBar->SendMessage(PBM_GETPOS) : -1);
      if (onReport) onReport(*this, wParam);
    }
    return r;
  }
  DECLARE_MESSAGE_MAP()
};

// The derived map is searched before the base class's, so OnReport takes the message and has to
// call the base handler itself; without that call the dialog would not see its worker's reports.
BEGIN_MESSAGE_MAP(CRecordingDownloadDlg, CDownloadProgressDlg)
  ON_MESSAGE(WM_DOWNLOAD_PROGRESS, OnReport)
END_MESSAGE_MAP()

class DownloadDialogTest : public ::testing::Test {
 protected:
  // Dialog templates and strings are looked up through the program-wide resource handle, so it has
  // to point at the region library before a dialog is created. The old handle is kept for
  // TearDown, as later tests share the process.
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    WriteAll(dir.file("Publisher.pem"), publisher.CertPem());
  }
  void TearDown() override { AfxSetResourceHandle(m_oldRes); }

  // The dialog and the signature functions are given Windows paths, while the checks in these
  // tests use POSIX calls, so each test keeps the POSIX form and converts it only when handing it
  // over.
  std::string Win(const std::string& posix) const { return zwin::ToWinPath(posix); }
  // A script that leaves a mark when it runs.
  std::string Script() const { return "#!/bin/sh\necho ran > '" + dir.file("ran") + "'\n"; }

  // The environment is set while the fixture is constructed, before SetUp and thus before any
  // window or request exists. As the first members they are also destroyed last, after the server
  // and the directory.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::ScopedEnv noProxy{"no_proxy", "*"};
  zephtest::TempDir dir;
  LocalHttpServer server;
  TestSigner publisher{"Publisher"};
  HINSTANCE m_oldRes = NULL;
};

// Names the library itself, so the expected text does not depend on the current resource handle.
std::string Loaded(UINT id) {
  CString s;
  s.LoadString(RegionLibrary(), id);
  return (LPCSTR)s;
}

}  // namespace

// No worker is involved: the reports are sent by hand to a modeless dialog. SendMessage returns
// only after the handler has run, so the vectors can be checked at once. With a total of 200, a
// progress of 50 gives 50 * 100 / 200 = 25.
TEST_F(DownloadDialogTest, ProgressShowsPercentOfTheTotalAfterTheLabel) {
  CRecordingDownloadDlg dlg;
  ASSERT_TRUE(dlg.Create(CDownloadProgressDlg::IDD, NULL));
  dlg.SendMessage(WM_DOWNLOAD_PROGRESS, DOWNLOAD_TOTAL, 200);
  dlg.SendMessage(WM_DOWNLOAD_PROGRESS, DOWNLOAD_PROGRESS, 50);
  ASSERT_EQ(dlg.positions.size(), 2u);
  EXPECT_EQ(dlg.positions[0], 0);
  EXPECT_EQ(dlg.positions[1], 25);
  EXPECT_EQ(dlg.texts[1], "\xA4\x55\xB8\xFC\xB6\x69\xAB\xD7: 25%");  // 下載進度
  dlg.SendMessage(WM_DOWNLOAD_PROGRESS, DOWNLOAD_TOTAL, 0);  // a server that gave no size
  dlg.SendMessage(WM_DOWNLOAD_PROGRESS, DOWNLOAD_PROGRESS, 50);
  // With a total of 0 there is no percentage to work out, and the bar stays at 0.
  EXPECT_EQ(dlg.positions.back(), 0);
  dlg.DestroyWindow();
}

TEST_F(DownloadDialogTest, SignedProgramOfThisPlatformIsFetchedVerifiedAndStarted) {
  const std::string script = Script();
  server.Put("/tools/setup.sh", script);
  server.Put("/tools/setup.sh.p7s", publisher.Sign(script));
  const std::string file = dir.file("setup.sh");

  CRecordingDownloadDlg dlg;
  dlg.SetRequest(server.Url("/tools/setup.sh").c_str(), Win(file).c_str());
  dlg.SetPublisherCertificate(Win(dir.file("Publisher.pem")).c_str());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(ReadAll(file), script);
  // The bytes are not left under the temporary .part name once the download is complete.
  EXPECT_FALSE(Exists(file + ".part"));
  // Read straight after DoModal, so the script must have run to its end by the time the dialog
  // returns.
  EXPECT_EQ(ReadAll(dir.file("ran")), "ran\n");
  ASSERT_FALSE(dlg.texts.empty());
  EXPECT_EQ(dlg.texts.back(), Loaded(36074));
  EXPECT_EQ(dlg.positions.back(), 100);
}

TEST_F(DownloadDialogTest, ProgramStartsWhenTheDialogTakesTheLastReportBeforeTheWorkerEnds) {
  const std::string script = Script();
  server.Put("/tools/setup.sh", script);
  server.Put("/tools/setup.sh.p7s", publisher.Sign(script));
  // The worker is held after its last report until the dialog has ended.
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
  CHttpDownloadThread::SetAfterLastReportForTest([&] {
    std::unique_lock<std::mutex> lock(m);
    // The flag is tested under the lock, so a release that comes before the wait is not missed.
    // The limit of 30 seconds keeps a failing test from hanging.
    cv.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
  });
  {
    CRecordingDownloadDlg dlg;
    struct Release {
      std::mutex& m;
      std::condition_variable& cv;
      bool& released;
      ~Release() {
        std::lock_guard<std::mutex> lock(m);
        released = true;
        cv.notify_all();
      }
    } release{m, cv, released};  // before the dialog stops its worker
    dlg.SetRequest(server.Url("/tools/setup.sh").c_str(), Win(dir.file("setup.sh")).c_str());
    dlg.SetPublisherCertificate(Win(dir.file("Publisher.pem")).c_str());
    // The worker is still held in the hook here, so the dialog must act on the last report alone
    // and not on the end of the thread.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ReadAll(dir.file("ran")), "ran\n");
  }
  // The hook refers to this function's locals, so it has to be cleared before they go out of
  // scope, and after the block above has ended the dialog.
  CHttpDownloadThread::SetAfterLastReportForTest(nullptr);
}

TEST_F(DownloadDialogTest, SignatureOfAnAddressWithAQueryIsFetchedWithoutIt) {
  const std::string script = Script();
  server.Put("/tools/setup.sh?v=2&lang=tw", script);
  // Stored without the query, so the script can only be verified and started if the request for
  // the signature drops "?v=2&lang=tw" before ".p7s" is added.
  server.Put("/tools/setup.sh.p7s", publisher.Sign(script));
  CRecordingDownloadDlg dlg;
  dlg.SetRequest(server.Url("/tools/setup.sh?v=2&lang=tw").c_str(), Win(dir.file("setup.sh")).c_str());
  dlg.SetPublisherCertificate(Win(dir.file("Publisher.pem")).c_str());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(ReadAll(dir.file("ran")), "ran\n");
  EXPECT_EQ(GetSignatureUrl("http://h/a/setup.sh?v=2#top"), CString("http://h/a/setup.sh.p7s"));
  EXPECT_EQ(GetSignatureUrl("http://h/a/setup.sh"), CString("http://h/a/setup.sh.p7s"));
}

TEST_F(DownloadDialogTest, ProgramsWithoutAValidSignatureOrFromWindowsAreKeptButNotStarted) {
  TestSigner stranger("Someone else");
  const std::string script = Script();
  const std::string exe = "MZ\x90\0fake windows program";
  const struct {
    const char* what;
    const char* name;
    std::string body;
    std::string signature;  // empty: none on the server
  } cases[] = {
      {"no signature", "a.sh", script, ""},
      {"signed by another key", "b.sh", script, stranger.Sign(script)},
      {"signature of other bytes", "c.sh", script, publisher.Sign(script + "x")},
      {"a Windows program", "d.exe", exe, publisher.Sign(exe)},
      {"not a program", "e.txt", "plain text", publisher.Sign("plain text")},
  };
  // All cases share one directory but use different file names. A script started in one case would
  // leave "ran" behind and make the following cases fail too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string("/") + c.name;
    server.Put(path, c.body);
    if (!c.signature.empty()) server.Put(path + ".p7s", c.signature);
    CRecordingDownloadDlg dlg;
    dlg.SetRequest(server.Url(path).c_str(), Win(dir.file(c.name)).c_str());
    dlg.SetPublisherCertificate(Win(dir.file("Publisher.pem")).c_str());
    // The result tells of the download alone: a program that is refused a start still ends with
    // IDOK and stays on disk.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ReadAll(dir.file(c.name)), c.body);
    EXPECT_FALSE(Exists(dir.file("ran")));
    struct stat st {};
    ASSERT_EQ(stat(dir.file(c.name).c_str(), &st), 0);
    // 0111 masks the execute bits of owner, group and others; a mode of 0644 gives 0, 0755 would
    // give 0111.
    EXPECT_EQ(st.st_mode & 0111, 0u) << "left executable";
  }
}

// A data file with no signature on the server is the usual page download:
// nothing in it for anyone to act on, so no warning or error in the log.
TEST_F(DownloadDialogTest, ADataFileWithoutSignatureLogsNoWarningOrError) {
  // Has to exist before the dialog runs, to catch what the download logs.
  zephtest::LogCapture log;
  server.Put("/DailyQuotes.csv", "2330,1255.00\n");
  CRecordingDownloadDlg dlg;
  dlg.SetRequest(server.Url("/DailyQuotes.csv").c_str(), Win(dir.file("DailyQuotes.csv")).c_str());
  dlg.SetPublisherCertificate(Win(dir.file("Publisher.pem")).c_str());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(ReadAll(dir.file("DailyQuotes.csv")), "2330,1255.00\n");
  // Shows that the signature was asked for and its absence logged, so the zero counts below don't
  // come from a skipped check.
  EXPECT_EQ(log.Count("/DailyQuotes.csv.p7s answered 404"), 1);
  EXPECT_EQ(log.Count(" error ["), 0) << log.Text();
  EXPECT_EQ(log.Count(" warn ["), 0) << log.Text();
}

TEST_F(DownloadDialogTest, FailedDownloadShowsItsTextAndCancels) {
  CRecordingDownloadDlg dlg;
  dlg.SetRequest(server.Url("/missing.sh").c_str(), Win(dir.file("missing.sh")).c_str());
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_FALSE(dlg.texts.empty());
  EXPECT_EQ(dlg.texts.back(), Loaded(36073));
  EXPECT_FALSE(Exists(dir.file("missing.sh")));
  // A failed request leaves neither the file nor its temporary part.
  EXPECT_FALSE(Exists(dir.file("missing.sh.part")));
}

TEST_F(DownloadDialogTest, CancelStopsARunningDownload) {
  CRecordingDownloadDlg dlg;
  dlg.onReport = [](CRecordingDownloadDlg& d, WPARAM code) {
    // Posted, not sent: the command is handled after the current report has returned, as a click
    // on Cancel would be, and not in the middle of the handler.
    if (code == DOWNLOAD_PROGRESS) d.PostMessage(WM_COMMAND, IDCANCEL);
  };
  dlg.SetRequest(server.Url("/slow").c_str(), Win(dir.file("slow.bin")).c_str());
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(Exists(dir.file("slow.bin")));
  EXPECT_FALSE(Exists(dir.file("slow.bin.part")));
}

// Stop waits a bounded time: a worker that has not ended by then is left to
// end on its own and joined when the object goes.
TEST_F(DownloadDialogTest, StopWaitsABoundedTimeAndTheObjectJoinsALateWorker) {
  server.Put("/f.bin", "data");
  std::mutex m;
  std::condition_variable cv;
  // Both flags are guarded by m while the worker may still be running.
  bool released = false, hookEnded = false;
  CHttpDownloadThread::SetAfterLastReportForTest([&] {
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, std::chrono::seconds(60), [&] { return released; });
    hookEnded = true;
  });
  CHttpDownloadThread::SetStopWaitForTest(50);
  {
    CHttpDownloadThread d;
    d.SetRequest(server.Url("/f.bin").c_str(), Win(dir.file("f.bin")).c_str(), FALSE);
    ASSERT_TRUE(d.OpenSession());
    ASSERT_TRUE(d.Start());
    // Returns although the worker has not ended, because the wait was set short above. The request
    // and the session have to be set up before Start, as done here.
    d.Stop();  // the worker is held in the hook until released below
    {
      std::lock_guard<std::mutex> lock(m);
      // Had Stop waited until the worker ended, the hook would have run out its 60 seconds and set
      // the flag. It is read before released is set, as the worker may finish at any time after
      // that.
      EXPECT_FALSE(hookEnded) << "Stop waited for the worker";
      released = true;
    }
    cv.notify_all();
  }
  // Read without the lock: the destructor has joined the worker at the end of the block, so
  // nothing else writes the flag any more.
  EXPECT_TRUE(hookEnded) << "joined when the object went";
  CHttpDownloadThread::SetStopWaitForTest(-1);
  CHttpDownloadThread::SetAfterLastReportForTest(nullptr);
}

TEST_F(DownloadDialogTest, OnlyWebAddressesAreFetched) {
  // The file really exists, so the download fails because of the address's scheme and not because
  // there is nothing to read.
  WriteAll(dir.file("secret"), "local");
  CRecordingDownloadDlg dlg;
  dlg.SetRequest(("file://" + dir.file("secret")).c_str(), Win(dir.file("copy")).c_str());
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(Exists(dir.file("copy")));
}

TEST(DownloadFileNameTest, LastElementReducedToAPlainName) {
  const struct {
    const char* url;
    const char* name;
  } cases[] = {
      {"http://h/dl/setup.sh?x=1#top", "setup.sh"},
      {"http://h/dl/..", "download"},
      {"http://h/dl/", "download"},
      {"http://h/a%2f..%5cb", "a%2f..%5cb"},
      {"http://h/x/..\\..\\evil.sh", "evil.sh"},
      {"http://h/C:evil", "Cevil"},
      {"http://h/ .hidden. ", "hidden"},
      {"http://h/\xA5\x5C\xAA\xED.txt", "\xA5\x5C\xAA\xED.txt"},  // a trail byte 0x5C stays
  };
  for (const auto& c : cases) {
    // A backslash separates elements as a slash does, percent escapes are not decoded, and a name
    // with nothing left becomes "download". In Big5 the bytes A5 5C are one character, so its
    // second byte must not be taken for a separator.
    CString path = GetDownloadFilePath(c.url, "Z:\\tmp\\dl");
    EXPECT_STREQ(path, (std::string("Z:\\tmp\\dl\\") + c.name).c_str()) << c.url;
  }
  CString temp = GetDownloadFilePath("http://h/f.bin");
  // Without a directory argument the function picks one itself, so only the last six characters,
  // the separator and the name, are compared.
  EXPECT_EQ(temp.Right(6), CString("\\f.bin"));
}

TEST(CodeSignatureTest, VerifiesOnlyAgainstThePublisher) {
  zephtest::TempDir dir;
  TestSigner publisher("Publisher"), other("Other");
  WriteAll(dir.file("pub.pem"), publisher.CertPem());
  WriteAll(dir.file("prog"), "#!/bin/sh\n");
  WriteAll(dir.file("prog.p7s"), publisher.Sign("#!/bin/sh\n"));
  WriteAll(dir.file("bad.p7s"), other.Sign("#!/bin/sh\n"));
  WriteAll(dir.file("junk.p7s"), "not a signature");
  // Only builds the path, so it also serves for names that are never written, such as none.p7s and
  // nocert.pem.
  const auto w = [&](const char* n) { return zwin::ToWinPath(dir.file(n)); };
  CString why;
  EXPECT_TRUE(VerifyDetachedSignature(w("prog").c_str(), w("prog.p7s").c_str(), w("pub.pem").c_str(), &why))
      << (LPCSTR)why;
  EXPECT_FALSE(VerifyDetachedSignature(w("prog").c_str(), w("bad.p7s").c_str(), w("pub.pem").c_str(), &why));
  EXPECT_FALSE(VerifyDetachedSignature(w("prog").c_str(), w("junk.p7s").c_str(), w("pub.pem").c_str(), &why));
  EXPECT_FALSE(VerifyDetachedSignature(w("prog").c_str(), w("none.p7s").c_str(), w("pub.pem").c_str(), &why));
  // The signature is the valid one from the first check, so the missing certificate is the only
  // cause of failure, and the message below belongs to this call.
  EXPECT_FALSE(VerifyDetachedSignature(w("prog").c_str(), w("prog.p7s").c_str(), w("nocert.pem").c_str(), &why));
  EXPECT_STREQ(why, "no publisher certificate");

  // The literal is split because a hex escape takes every hex digit that follows, and the E of ELF
  // would be read as part of it.
  WriteAll(dir.file("elf"), "\x7f" "ELF....");
  WriteAll(dir.file("pe"), "MZ....");
  EXPECT_TRUE(IsNativeProgram(w("elf").c_str()));
  // A script counts as native by its "#!" start, just as an ELF file does by its first bytes.
  EXPECT_TRUE(IsNativeProgram(w("prog").c_str()));
  EXPECT_FALSE(IsNativeProgram(w("pe").c_str()));
  EXPECT_TRUE(IsWindowsProgram(w("pe").c_str()));
  // No such file is created here, so the answer comes from the extension, in upper case too.
  EXPECT_TRUE(IsWindowsProgram("Z:\\x\\SETUP.EXE"));
  EXPECT_FALSE(IsWindowsProgram(w("elf").c_str()));
}
