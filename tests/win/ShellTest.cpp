// The shell calls: ShellExecute's refusals and recorded opens, SHFileOperation
// on trees in a temporary folder, the special folders, the folder browser and
// the notification-area icon, all on the headless back end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "shellapi.h"
#include "shlobj.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zwin/Icons.h"
#include "zwin/Path.h"

namespace {

// Runs the shell calls against a headless desktop and a temporary folder, so nothing is really
// opened, shown or asked. Files are made and checked through POSIX paths, while the calls under
// test get the same places as Windows paths. What reaches the desktop is recorded, and the tests
// compare those records by exact content and count, which works because the fixture resets the
// desktop around each test. User input is simulated too: a folder answer is queued before the
// dialog call, and a tray click is injected after the icon is added.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
// A file that can't be opened gives an empty string, so comparing with non-empty text also proves
// that the file exists.
std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// lstat does not follow links, so a symbolic link counts as present even when its target is gone.
bool OnDisk(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end must be selected before it is reset; if that fails, the fatal assertion keeps
    // the test body from running.
    ASSERT_NE(zdisplay::Select("headless"), nullptr);
    zdisplay::headless::Reset();
  }
  void TearDown() override { zdisplay::headless::Reset(); }
  // Only the temporary folder's path is converted. The relative part is appended as it is, so
  // callers write it with backslashes, while P() takes forward slashes.
  std::string Win(const std::string& rel = "") const {
    std::string w = zwin::ToWinPath(tmp.path());
    return rel.empty() ? w : w + "\\" + rel;
  }
  std::string P(const std::string& rel) const { return tmp.file(rel); }
  // src\a.txt, src\sub\b.txt, src\sub\deep\c.log
  void MakeTree() {
    // Parents come before children because mkdir makes one level at a time. A failed ASSERT here
    // returns from this helper only, not from the calling test.
    ASSERT_EQ(mkdir(P("src").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(P("src/sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(P("src/sub/deep").c_str(), 0755), 0);
    Put(P("src/a.txt"), "a");
    Put(P("src/sub/b.txt"), "b");
    Put(P("src/sub/deep/c.log"), "c");
  }
  int FileOp(UINT func, const std::string& from, const std::string& to, FILEOP_FLAGS flags,
             BOOL* aborted = nullptr) {
    // pFrom and pTo are lists ended by an empty string. One zero is added here and c_str()
    // supplies the other; a caller passes several sources by joining them with '\0', which
    // std::string keeps.
    std::string f = from + '\0', t = to + '\0';  // the strings add the second zero
    SHFILEOPSTRUCTA op{};
    op.wFunc = func;
    op.pFrom = f.c_str();
    // An empty target becomes a null pTo, which is how the delete tests call this.
    op.pTo = to.empty() ? nullptr : t.c_str();
    op.fFlags = flags;
    int r = SHFileOperationA(&op);
    if (aborted) *aborted = op.fAnyOperationsAborted;
    return r;
  }
  zephtest::TempDir tmp;
};

// --- ShellExecute ---------------------------------------------------------------------

TEST_F(ShellTest, ShellExecuteRefusesWhatItDoesNotOpen) {
  // Two files stand for programs, one by its extension and one by its script header and execute
  // bit. doc.txt is a plain document, so its rows can fail only because of the verb.
  Put(P("setup.exe"), "MZ");
  Put(P("run"), "#!/bin/sh\necho hi\n");
  chmod(P("run").c_str(), 0755);
  Put(P("doc.txt"), "x");
  struct Case {
    const char* verb;
    std::string file;
    INT_PTR answer;
    DWORD error;
  } cases[] = {
      {"print", Win("doc.txt"), SE_ERR_NOASSOC, 1155},
      {"runas", Win("doc.txt"), SE_ERR_NOASSOC, 1155},
      {"open", "ftp://example.com/x", SE_ERR_NOASSOC, 1155},
      {nullptr, "javascript:alert(1)", SE_ERR_NOASSOC, 1155},
      {"open", "file:///etc/passwd", SE_ERR_NOASSOC, 1155},
      {"open", Win("setup.exe"), SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED},
      {"open", Win("run"), SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED},
      {"open", "notepad.exe", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {"open", Win("missing.txt"), SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {"open", Win("nofolder\\x.txt"), SE_ERR_PNF, ERROR_PATH_NOT_FOUND},
      {"open", "", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {"open", "http://a\nb", SE_ERR_FNF, ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Clears the thread's error so that a code left by the row before can't satisfy the check.
    SetLastError(0);
    HINSTANCE h = ShellExecuteA(nullptr, c.verb, c.file.c_str(), "--evil", nullptr, SW_SHOW);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(h), c.answer);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // One check after the loop covers all rows: no refusal may leave an address with the desktop.
  EXPECT_TRUE(zdisplay::headless::Recorded().openedUris.empty());
}

TEST_F(ShellTest, ShellExecuteHandsAddressesAndDocumentsToTheDesktop) {
  // The u8 literal fixes the name on disk as UTF-8 bytes, the form the percent-encoded address
  // below expects. The cast is needed where u8 literals have type char8_t.
  Put(P(reinterpret_cast<const char*>(u8"報告 1.csv")), "x");
  ASSERT_EQ(mkdir(P("docs").c_str(), 0755), 0);
  Put(P("docs/note.txt"), "x");
  auto open = [](LPCSTR verb, const std::string& file, LPCSTR dir = nullptr) {
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file.c_str(), nullptr, dir, SW_SHOWNORMAL));
  };
  // ShellExecute reports success as a value above 32 and errors as smaller ones, so the exact
  // value is not compared.
  EXPECT_GT(open("open", "https://example.com/q?a=1&b=two words"), 32);
  // The scheme is matched without regard to case, yet the address is recorded as it was written.
  EXPECT_GT(open(nullptr, "MAILTO:help@example.com"), 32);
  // The verb ignores case too, and the quotes around the path are taken off before the file is
  // looked up.
  EXPECT_GT(open("Open", "\"" + Win("報告 1.csv") + "\""), 32);
  // A bare file name is resolved against the directory argument.
  EXPECT_GT(open("open", "note.txt", Win("docs").c_str()), 32);
  EXPECT_GT(open("open", Win("docs")), 32);  // a folder opens too

  // The extended form, naming the document by an item list.
  PIDLIST_ABSOLUTE pidl = nullptr;
  ASSERT_EQ(SHILCreateFromPath(Win("docs\\note.txt").c_str(), &pidl, nullptr), S_OK);
  SHELLEXECUTEINFOA sei{};
  sei.cbSize = sizeof sei;
  // SEE_MASK_IDLIST makes lpIDList name the document, so lpFile stays null.
  // SEE_MASK_NOCLOSEPROCESS asks for a process handle, and the check below shows that the field
  // stays null although the open succeeds.
  sei.fMask = SEE_MASK_IDLIST | SEE_MASK_NOCLOSEPROCESS;
  sei.lpIDList = pidl;
  EXPECT_TRUE(ShellExecuteExA(&sei));
  EXPECT_GT(reinterpret_cast<INT_PTR>(sei.hInstApp), 32);
  EXPECT_EQ(sei.hProcess, nullptr);
  ILFree(pidl);
  // A wrong structure size is refused before anything is opened; the list below has no seventh
  // entry for it.
  sei.cbSize = 12;
  EXPECT_FALSE(ShellExecuteExA(&sei));

  std::string base = "file://" + tmp.path();
  // One entry per successful open, in call order. Spaces become %20 and non-ASCII bytes are
  // escaped, while the query's own ?, = and & stay. The temporary path is put in unescaped, so the
  // comparison needs a path without characters that would be escaped.
  std::vector<std::string> want = {"https://example.com/q?a=1&b=two%20words", "MAILTO:help@example.com",
                                   base + "/%E5%A0%B1%E5%91%8A%201.csv", base + "/docs/note.txt",
                                   base + "/docs", base + "/docs/note.txt"};
  EXPECT_EQ(zdisplay::headless::Recorded().openedUris, want);
}

// --- SHFileOperation ------------------------------------------------------------------

TEST_F(ShellTest, CopiesMovesAndDeletesTrees) {
  // The steps share one tree and build on each other, so their order matters: the second copy only
  // lands inside "copy" because the first one made it.
  MakeTree();
  // A folder copied to a name that does not exist becomes that folder.
  EXPECT_EQ(FileOp(FO_COPY, Win("src"), Win("copy"), FOF_NO_UI), 0);
  EXPECT_EQ(Get(P("copy/sub/deep/c.log")), "c");
  EXPECT_EQ(Get(P("copy/a.txt")), "a");
  // Into an existing folder it goes below it.
  EXPECT_EQ(FileOp(FO_COPY, Win("src"), Win("copy"), FOF_NO_UI), 0);
  EXPECT_EQ(Get(P("copy/src/sub/b.txt")), "b");

  // Several sources (a double-zero list) into a folder made for them.
  std::string from = Win("src\\a.txt") + '\0' + Win("src\\sub");
  // Two sources and a target that does not exist: the target is created as a folder, and each
  // source goes into it under its own name.
  EXPECT_EQ(FileOp(FO_COPY, from, Win("many"), FOF_NO_UI), 0);
  EXPECT_TRUE(OnDisk(P("many/a.txt")));
  EXPECT_TRUE(OnDisk(P("many/sub/deep/c.log")));

  // Wildcards, files only.
  EXPECT_EQ(FileOp(FO_COPY, Win("src\\*.*"), Win("flat"), FOF_NO_UI | FOF_FILESONLY), 0);
  // The pattern matches both a.txt and the folder sub. FOF_FILESONLY drops the folder, and "flat"
  // still becomes a folder although just one file is left to copy.
  EXPECT_TRUE(OnDisk(P("flat/a.txt")));
  EXPECT_FALSE(OnDisk(P("flat/sub")));

  // Move a tree away, then delete it.
  EXPECT_EQ(FileOp(FO_MOVE, Win("copy"), Win("moved"), FOF_NO_UI), 0);
  EXPECT_FALSE(OnDisk(P("copy")));
  // This path came from the second copy, so finding it proves that the move took the nested tree
  // along.
  EXPECT_EQ(Get(P("moved/src/sub/deep/c.log")), "c");
  EXPECT_EQ(FileOp(FO_DELETE, Win("moved"), "", FOF_NO_UI), 0);
  EXPECT_FALSE(OnDisk(P("moved")));

  // Rename within the folder by a bare name.
  EXPECT_EQ(FileOp(FO_RENAME, Win("src\\a.txt"), "z.txt", FOF_NO_UI), 0);
  // The new name had no folder, so it was taken relative to the source's folder and not the
  // current directory.
  EXPECT_EQ(Get(P("src/z.txt")), "a");
  // FOF_NO_UI includes FOF_NOCONFIRMATION, but a rename onto an existing file still fails instead
  // of replacing it.
  EXPECT_EQ(FileOp(FO_RENAME, Win("src\\z.txt"), Win("src\\sub\\b.txt"), FOF_NO_UI), ERROR_ALREADY_EXISTS);
}

TEST_F(ShellTest, FileOperationErrorsAndUnansweredQuestions) {
  MakeTree();
  // The second source is valid, yet the missing first one makes the whole operation fail.
  EXPECT_EQ(FileOp(FO_COPY, Win("src\\none.txt") + '\0' + Win("src\\a.txt"), Win("out"), FOF_NO_UI),
            ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(OnDisk(P("out")));  // nothing done when a source is missing
  // The target lies inside the source, so a copy would keep meeting its own output.
  EXPECT_EQ(FileOp(FO_COPY, Win("src"), Win("src\\sub\\inner"), FOF_NO_UI), DE_DESTSUBTREE);
  EXPECT_EQ(FileOp(FO_COPY, Win("src\\a.txt"), Win("src\\a.txt"), FOF_NO_UI), DE_SAMEFILE);
  // Here the target is the file's own folder, so a.txt collides with itself. FOF_RENAMEONCOLLISION
  // turns that into a new name, where the line above got DE_SAMEFILE.
  EXPECT_EQ(FileOp(FO_COPY, Win("src\\a.txt"), Win("src"), FOF_NO_UI | FOF_RENAMEONCOLLISION), 0);
  EXPECT_EQ(Get(P("src/a - Copy.txt")), "a");
  // An empty source gives a list with no entries, which is an invalid argument and not an empty
  // success.
  EXPECT_EQ(FileOp(FO_DELETE, "", "", FOF_NO_UI), ERROR_INVALID_PARAMETER);

  // Without FOF_NOCONFIRMATION nobody answers the question: the item is kept.
  Put(P("other.txt"), "new");
  BOOL aborted = FALSE;
  // The call returns 0 although nothing was copied; fAnyOperationsAborted is the only sign that
  // the item was skipped.
  EXPECT_EQ(FileOp(FO_COPY, Win("other.txt"), Win("src\\a.txt"), FOF_SILENT, &aborted), 0);
  EXPECT_TRUE(aborted);
  EXPECT_EQ(Get(P("src/a.txt")), "a");
  // The flag is written afresh from a zeroed structure on each call, so the TRUE below belongs to
  // this delete and is not left over from the copy.
  EXPECT_EQ(FileOp(FO_DELETE, Win("src"), "", FOF_SILENT | FOF_NOERRORUI, &aborted), 0);
  EXPECT_TRUE(aborted);
  EXPECT_TRUE(OnDisk(P("src/sub/b.txt")));
  // The same copy with FOF_NO_UI, which holds FOF_NOCONFIRMATION: the question counts as answered
  // and the file is replaced.
  EXPECT_EQ(FileOp(FO_COPY, Win("other.txt"), Win("src\\a.txt"), FOF_NO_UI, &aborted), 0);
  EXPECT_FALSE(aborted);
  EXPECT_EQ(Get(P("src/a.txt")), "new");
}

TEST_F(ShellTest, UndoableDeleteGoesToTheTrashWhenThereIsOne) {
  MakeTree();
  // Has to be set before the first delete, so that the trash is looked for below the temporary
  // folder and not in the real user's data folder.
  zephtest::ScopedEnv data("XDG_DATA_HOME", tmp.file("data"));
  // No trash yet: deleted outright.
  EXPECT_EQ(FileOp(FO_DELETE, Win("src\\a.txt"), "", FOF_NO_UI | FOF_ALLOWUNDO), 0);
  EXPECT_FALSE(OnDisk(P("src/a.txt")));
  ASSERT_EQ(SHCreateDirectoryExA(nullptr, Win("data\\Trash\\files").c_str(), nullptr), ERROR_SUCCESS);
  ASSERT_EQ(SHCreateDirectoryExA(nullptr, Win("data\\Trash\\info").c_str(), nullptr), ERROR_SUCCESS);
  EXPECT_EQ(FileOp(FO_DELETE, Win("src\\sub"), "", FOF_NO_UI | FOF_ALLOWUNDO), 0);
  EXPECT_FALSE(OnDisk(P("src/sub")));
  // The folder moves into the trash as one entry under its own name, contents included.
  EXPECT_EQ(Get(P("data/Trash/files/sub/deep/c.log")), "c");
  std::string info = Get(P("data/Trash/info/sub.trashinfo"));
  // The record must name the original absolute path for a later restore. The match stops after
  // "DeletionDate=" because the time differs from run to run.
  EXPECT_NE(info.find("[Trash Info]\nPath=" + tmp.path() + "/src/sub\nDeletionDate="), std::string::npos) << info;
}

// --- folders --------------------------------------------------------------------------

TEST_F(ShellTest, SpecialFoldersFollowTheXdgFolders) {
  zephtest::ScopedEnv home("HOME", tmp.path());
  zephtest::ScopedEnv config("XDG_CONFIG_HOME", tmp.file("cfg"));
  zephtest::ScopedEnv docs("XDG_DOCUMENTS_DIR", "");
  ASSERT_EQ(mkdir(P("cfg").c_str(), 0755), 0);
  // The two entries cover both forms of a value: one relative to $HOME, which has to be expanded,
  // and one absolute path outside the temporary folder.
  Put(P("cfg/user-dirs.dirs"), "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_TEMPLATES_DIR=\"/nowhere/T\"\n");
  char path[MAX_PATH];
  // S_FALSE means that the folder is configured but not on disk. The path is filled in all the
  // same, as the next check shows.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_FALSE);
  EXPECT_EQ(std::string(path), Win("Papers"));
  // The create flag makes the missing folder, which turns the same query into S_OK.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_TRUE(OnDisk(P("Papers")));
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_TEMPLATES, nullptr, 0, path), S_FALSE);
  // A Unix path from the root appears under drive Z:, with its slashes turned into backslashes.
  EXPECT_EQ(std::string(path), "Z:\\nowhere\\T");
  // No create flag is needed for S_OK here, because cfg was made above.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), S_OK);
  EXPECT_EQ(std::string(path), Win("cfg"));
  EXPECT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROFILE, FALSE));
  EXPECT_EQ(std::string(path), Win());
  EXPECT_EQ(SHGetFolderPathA(nullptr, 0x3F, nullptr, 0, path), E_INVALIDARG);
}

// data is the lParam of BROWSEINFO, here a pointer to the start path. TRUE as wParam tells
// BFFM_SETSELECTION that it gets a path string and not an item list.
int CALLBACK SelectOnInit(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED) SendMessageA(hwnd, BFFM_SETSELECTION, TRUE, data);
  return 0;
}

TEST_F(ShellTest, FolderBrowserStartsWhereTheCallbackSaysAndAnswersAnItemList) {
  ASSERT_EQ(mkdir(P("start").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(P("picked").c_str(), 0755), 0);
  std::string start = Win("start");
  char name[MAX_PATH] = "?";
  BROWSEINFOA bi{};
  bi.lpszTitle = "選擇資料夾";
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  bi.lpfn = SelectOnInit;
  // Only the pointer is stored, so the string must outlive every dialog call that uses this
  // structure.
  bi.lParam = reinterpret_cast<LPARAM>(start.c_str());
  bi.pszDisplayName = name;
  EXPECT_EQ(SHBrowseForFolderA(&bi), nullptr);  // nothing queued: cancelled

  // The queued answer serves one dialog; the last call in this test finds none and is cancelled
  // again.
  zdisplay::headless::QueueFolderAnswer({true, tmp.file("picked")});
  PIDLIST_ABSOLUTE pidl = SHBrowseForFolderA(&bi);
  ASSERT_NE(pidl, nullptr);
  char path[MAX_PATH];
  EXPECT_TRUE(SHGetPathFromIDListA(pidl, path));
  EXPECT_EQ(std::string(path), Win("picked"));
  // The display name is just the last part of the path, not the whole of it.
  EXPECT_STREQ(name, "picked");
  // The item list belongs to the caller and comes from the COM task allocator.
  CoTaskMemFree(pidl);

  auto asked = zdisplay::headless::Recorded().folderDialogs;
  // The cancelled dialog was recorded too, so the answered one is at index 1.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].folder, tmp.file("start"));
  EXPECT_EQ(asked[1].titleUtf8, reinterpret_cast<const char*>(u8"選擇資料夾"));
  EXPECT_FALSE(SHGetPathFromIDListA(nullptr, path));
  // Without an instruction the window has the system's name.
  bi.lpszTitle = nullptr;
  EXPECT_EQ(SHBrowseForFolderA(&bi), nullptr);
  // asked is a copy, so it has to be fetched again to see the third dialog.
  asked = zdisplay::headless::Recorded().folderDialogs;
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].titleUtf8, reinterpret_cast<const char*>(u8"瀏覽資料夾"));
}

// --- the notification-area icon -------------------------------------------------------

TEST_F(ShellTest, NotifyIconIsRecordedAndClicksComeBackAsTheCallbackMessage) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ZephTrayOwner";
  RegisterClassA(&wc);
  // A message-only window is enough, since the owner just has to receive the callback message.
  HWND owner = CreateWindowExA(0, "ZephTrayOwner", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner);
  uint32_t px[16 * 16];
  for (auto& p : px) p = 0xFF2080C0;
  HICON icon = zwin::CreateIconFromArgb(16, 16, px, false, POINT{});

  NOTIFYICONDATAA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = owner;
  nid.uID = 7;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = WM_APP + 5;
  nid.hIcon = icon;
  strcpy(nid.szTip, "行情");
  EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &nid));  // not there yet
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &nid));
  // An icon is identified by its window and uID together, so adding the same pair twice is
  // refused.
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &nid));
  // With NIF_INFO alone, the change carries only the balloon; the tip and icon fields are not
  // marked as valid.
  nid.uFlags = NIF_INFO;
  strcpy(nid.szInfo, "連線中斷");
  strcpy(nid.szInfoTitle, "警告");
  nid.uTimeout = 10000;
  nid.dwInfoFlags = NIIF_WARNING;
  EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &nid));

  ASSERT_TRUE(zdisplay::headless::ClickTrayIcon(zdisplay::WindowId(owner), 7, WM_LBUTTONDBLCLK));
  MSG m{};
  // The filter lets through only the callback message, so other messages for the window can't be
  // mistaken for it.
  ASSERT_TRUE(PeekMessageA(&m, owner, WM_APP + 5, WM_APP + 5, PM_REMOVE));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_EQ(m.lParam, LPARAM(WM_LBUTTONDBLCLK));
  // uVersion shares its storage with uTimeout, so the balloon has to be sent before this
  // overwrites the 10000.
  nid.uVersion = NOTIFYICON_VERSION_4;
  EXPECT_TRUE(Shell_NotifyIconA(NIM_SETVERSION, &nid));
  ASSERT_TRUE(zdisplay::headless::ClickTrayIcon(zdisplay::WindowId(owner), 7, WM_RBUTTONUP));
  ASSERT_TRUE(PeekMessageA(&m, owner, WM_APP + 5, WM_APP + 5, PM_REMOVE));
  // From version 4 on, lParam holds the event in its low word and the icon's id, 7, in its high
  // word; before, it was the mouse message alone.
  EXPECT_EQ(m.lParam, MAKELPARAM(WM_RBUTTONUP, 7));

  EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &nid));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &nid));
  EXPECT_FALSE(zdisplay::headless::ClickTrayIcon(zdisplay::WindowId(owner), 7, WM_LBUTTONUP));

  // Every call reached the desktop, refused ones too.
  auto tray = zdisplay::headless::Recorded().tray;
  // The six are the refused modify, the add, the refused second add, the balloon change, the
  // delete and the refused second delete. NIM_SETVERSION leaves no entry, which puts the balloon
  // at index 3 and the first delete at 4.
  ASSERT_EQ(tray.size(), 6u);
  EXPECT_EQ(tray[0].op, zdisplay::TrayOp::Modify);
  EXPECT_EQ(tray[1].op, zdisplay::TrayOp::Add);
  EXPECT_TRUE(tray[1].hadIcon);
  EXPECT_EQ(tray[1].state.tipUtf8, reinterpret_cast<const char*>(u8"行情"));
  const auto& balloon = tray[3].state;
  EXPECT_EQ(balloon.balloonTextUtf8, reinterpret_cast<const char*>(u8"連線中斷"));
  EXPECT_EQ(balloon.balloonTitleUtf8, reinterpret_cast<const char*>(u8"警告"));
  EXPECT_EQ(balloon.balloonKind, zdisplay::TrayIconState::Balloon::Warning);
  EXPECT_EQ(balloon.balloonTimeoutMs, 10000u);
  EXPECT_EQ(tray[4].op, zdisplay::TrayOp::Delete);
  DestroyIcon(icon);
  DestroyWindow(owner);
  // A class can't be unregistered while one of its windows exists, so the owner is destroyed
  // first.
  UnregisterClassA("ZephTrayOwner", nullptr);
}

}  // namespace
