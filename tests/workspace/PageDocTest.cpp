// The page document under a main frame of its own: where pages come from
// (the resource package, the page store, disk files inside the install
// folder only), every error of opening, the FitMonitor variants, modified
// levels and close questions, the files written through a temporary name,
// the template's tab frames, the child view's keys and the pane clipboard.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppPath.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "NullView.h"
#include "NavHistory.h"
#include "PageDoc.h"
#include "PageSet.h"
#include "PageStore.h"
#include "PaneArea.h"
#include "PaneRecord.h"
#include "SysParam.h"
#include "TempDir.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "zdisplay/Backend.h"
#include "zdisplay/HeadlessBackend.h"
#include "zdisplay/HeadlessDesktop.h"  // --- printing
#include "PrintPreview.h"  // --- printing
#include "RegionLibrary.h"  // --- printing
#include "RegionResources.h"
#include "zwin/Utf8.h"
#include "zephCommon.h"
#include "zephRcFile.h"
#include "zwin/PaintHooks.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

namespace {

using zephtest::TempDir;

// A main frame that answers what the page documents ask and records it.
class CHostFrame : public CMDIFrameWnd, public IPageFrameHost {
 public:
  CPageDocTemplate* tmpl = nullptr;
  int activeTab = -1;
  int tabMode = 0;
  std::vector<int> switched;
  std::vector<UINT> errors;
  std::vector<CString> opened;
  CString typed, savePath;
  BOOL saveSystem = FALSE;
  int rotationStops = 0, recent = 0;

  int GetActiveTabId() const override { return activeTab; }
  void SetActiveTabId(int nTabId) override { activeTab = nTabId; }
  BOOL ActivateTab(int nTabId, BOOL, BOOL) override {
    CChildFrame* frame = tmpl ? tmpl->FindTabFrame(nTabId) : nullptr;
    if (!frame) return FALSE;
    frame->MDIActivate();
    activeTab = nTabId;
    return TRUE;
  }
  int SwitchTab(int nTabId, BOOL, BOOL) override {
    switched.push_back(nTabId);
    return ActivateTab(nTabId, FALSE, FALSE);
  }
  int GetPageTabMode(int) override { return tabMode; }
  BOOL IsFullScreenMode2() const override { return FALSE; }
  void StopPageRotation() override { rotationStops++; }
  BOOL OpenUrl(const CString& strUrl, int) override {
    opened.push_back(strUrl);
    return TRUE;
  }
  CString GetTabStartAddress(int) override { return CString(); }
  BOOL RunSavePageDialog(CString& strPath, BOOL& bSystem) override {
    if (savePath.IsEmpty()) return FALSE;
    strPath = savePath;
    bSystem = saveSystem;
    return TRUE;
  }
  BOOL RunSaveLayoutDialog(CString& strPath) override {
    strPath = savePath;
    return !savePath.IsEmpty();
  }
  void ShowErrorWithText(UINT nID, LPCSTR) override { errors.push_back(nID); }
  void AddRecentPage(CzephDoc* pDoc) override {
    recent++;
    if (pDoc) offers.push_back({pDoc->GetTitle(), pDoc->GetPagePath()});
  }
  // Each offer to the recent pages: the title its link is named by, and its page's path.
  std::vector<std::pair<CString, CString>> offers;
  void OpenCommandEntry(LPCSTR lpszText, int, int, int, int) override { typed += lpszText; }
  CWnd* GetPromptOwner() override { return this; }
  void SetPrintPreviewBars(BOOL bPreviewEnded) override { m_previewBars.push_back(bPreviewEnded); }
  std::vector<BOOL> m_previewBars;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

CString Win(const std::string& posix) { return CString(zwin::ToWinPath(posix).c_str()); }

// The expected text of an error code, as the common library shows it.
CString ErrorText(int nCode) {
  CString text;
  if (!text.LoadString(nCode)) text.Format("Error %d", nCode);
  return text;
}

CString LastError() {
  char buf[512] = {0};
  zephGetErrString(buf, sizeof(buf));
  return buf;
}

// A page of nPanes frames side by side (1000 x 1000), named, as the page XML
// text of its Page element.
std::string PageXml(int nPanes, LPCSTR lpszName, BOOL bSystem = FALSE) {
  CPaneArea area;
  area.SetSize(CSize(1000, 1000));
  area.SetPaneCount(nPanes);
  const int cell = 1000 / nPanes;
  for (int i = 0; i < nPanes; i++) {
    const int right = i == nPanes - 1 ? 999 : (i + 1) * cell - 1;
    area.SetPaneRect(i, CRect(i == 0 ? 1 : i * cell + 1, 1, right, 999));
  }
  EXPECT_TRUE(area.IsValid()) << nPanes;
  CPageSet set;
  auto* page = new CPageLayout;
  page->BuildFromArea(area);
  page->SetName(lpszName);
  set.InsertPage(-1, page);
  set.m_nSystem = bSystem;
  CXmlDoc xml;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, TRUE, "Page");
  EXPECT_TRUE(set.Save(root));
  CString text;
  root->GetXml(text);
  root->Release();
  return std::string(text);
}

// The page with its first frame a time-and-sales pane as an earlier build
// wrote it: the element holds Init alone, which this build's settings refuse.
std::string WithOldTimeSalesPane(std::string xml) {
  const std::string plain = "Mode=\"0\" SyncID=\"-1\"/>";
  const size_t at = xml.find(plain);
  EXPECT_NE(at, std::string::npos) << xml;
  if (at != std::string::npos) xml.replace(at, plain.size(), "Mode=\"5\" SyncID=\"-1\"/><Mode Index=\"5\" Init=\"1\"/>");
  return xml;
}

class PageDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldPath = g_pAppPath;
    m_paths.SetInstallFolderPath(Win(m_dir.path()));
    g_pAppPath = &m_paths;
    m_oldParam = g_pSysParam;
    g_pSysParam = &m_param;
    m_param.m_bAutoSavePage = FALSE;
    for (const char* sub : {"/Config", "/Pages"}) mkdir((m_dir.path() + sub).c_str(), 0755);
    // The package lives in the user's Data folder, as the program keeps it.
    m_data = zwin::ToPosixPath(std::string(m_paths.GetUserDataFolder()));
    for (size_t at = m_dir.path().size() + 1; at != std::string::npos; at = m_data.find('/', at + 1))
      mkdir(m_data.substr(0, at).c_str(), 0755);
    mkdir(m_data.c_str(), 0755);
    GetPageStore()->SetLocation(Win(m_dir.path() + "/Config"), "TW");
    // The package: a page, its 1024 variant and a damaged page.
    std::string package = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZephRcPackage>\n";
    int id = 3001;
    for (auto [name, text] : {std::pair<const char*, std::string>{"Sys.zep", PageXml(2, "wide", TRUE)},
                              {"Sys_1024.zep", PageXml(1, "narrow", TRUE)},
                              {"Sys_800.zep", PageXml(1, "tiny", TRUE)},
                              {"Broken.zep", "<Page Version=\"109\""},
                              {"Stale.zep", WithOldTimeSalesPane(PageXml(2, "stale", TRUE))}})
      package += "<File id=\"" + std::to_string(id++) + "\" name=\"" + name + "\"><![CDATA[" + text + "]]></File>\n";
    package += "</ZephRcPackage>\n";
    Spit(m_dir.file("package.xml"), package);
    ASSERT_TRUE(zephRCFileInit("TW"));
    zephRCSetPath(Win(m_data));
    ASSERT_TRUE(zephCopyDllInfoToDB(Win(m_dir.file("package.xml")), Win(m_data + "/ZephSysFileSQLiteTW.db")));

    m_frame = new CHostFrame;
    ASSERT_TRUE(m_frame->LoadFrame(1, WS_OVERLAPPEDWINDOW));
    m_frame->MoveWindow(0, 0, 900, 700);
    m_frame->ShowWindow(SW_SHOW);
    m_tmpl = new CPageDocTemplate(2, RUNTIME_CLASS(CzephDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CzephView));
    m_tmpl->SetMainFrame(m_frame);
    m_frame->tmpl = m_tmpl;
    m_frame->activeTab = 0;
  }
  void TearDown() override {
    if (m_frame) m_frame->DestroyWindow();
    delete m_tmpl;  // after its documents went with their frames
    zephRCFileInit("");
    zephRCSetPath("");
    GetPageStore()->SetLocation("", "");
    g_pAppPath = m_oldPath;
    g_pSysParam = m_oldParam;
  }

  CzephDoc* Open(LPCSTR lpszAddress, int nTab = 0) { return m_tmpl->OpenInTab(lpszAddress, nTab, 0); }
  // A page file inside the install folder.
  CString WritePage(const std::string& name, const std::string& text) {
    Spit(m_dir.path() + "/Pages/" + name, text);
    return Win(m_dir.path() + "/Pages/" + name);
  }
  CString PageName(CzephDoc* doc) {
    CPageLayout* page = doc ? doc->GetActivePageLayout() : nullptr;
    return page ? page->GetName() : CString("(none)");
  }

  TempDir m_dir;
  std::string m_data;
  CAppPath m_paths;
  CAppPath* m_oldPath = nullptr;
  CSysParam m_param;
  CSysParam* m_oldParam = nullptr;
  CHostFrame* m_frame = nullptr;
  CPageDocTemplate* m_tmpl = nullptr;
};

// ---- opening

TEST_F(PageDocTest, PagesOpenFromThePackageThePageStoreAndFilesInsideTheInstallFolder) {
  CzephDoc* doc = Open("page://[PELO.RCFILE]\\Sys.zep");
  ASSERT_NE(doc, nullptr) << LastError();
  EXPECT_TRUE(doc->IsSystemPage());
  EXPECT_EQ(PageName(doc), CString("wide"));
  EXPECT_EQ(doc->GetActivePageLayout()->m_nPaneNo, 2);

  // The same tab re-opens the same document for every address.
  const CString file = WritePage("mine.zep", PageXml(3, "mine"));
  EXPECT_EQ(Open("page://" + file), doc) << LastError();
  EXPECT_FALSE(doc->IsSystemPage());
  EXPECT_EQ(PageName(doc), CString("mine"));
  EXPECT_EQ(doc->GetPagePath(), file);
  EXPECT_EQ(doc->GetTitle(), CString("mine"));

  // The page store is asked before the disk.
  CMemFile mem(1024);
  const std::string stored = PageXml(1, "stored");
  mem.Write(stored.data(), static_cast<UINT>(stored.size()));
  mem.SeekToBegin();
  CString error;
  ASSERT_TRUE(GetPageStore()->InsertFile(file, &mem, &error)) << error;
  EXPECT_EQ(Open("page://" + file), doc);
  EXPECT_EQ(PageName(doc), CString("stored"));

  // "page://" is a new empty page; the old page set lives until the next retirement.
  CPageSet* before = doc->GetPageSet();
  EXPECT_EQ(Open("page://"), doc);
  EXPECT_TRUE(doc->IsUntitledPage());
  ASSERT_NE(doc->GetPageSet(), nullptr);
  EXPECT_NE(doc->GetPageSet(), before);
  EXPECT_TRUE(doc->GetPageSet()->AreAllPagesBlank());
}

// A page opened in a tab is offered to the recent pages under its own name,
// never under the name of the page it replaces (the Recent folder's link of
// that name would then open the new page).
TEST_F(PageDocTest, ARecentPageLinkIsNamedByItsOwnPage) {
  const CString first = WritePage("first.zep", PageXml(1, "one"));
  const CString second = WritePage("second.zep", PageXml(2, "two"));
  CzephDoc* doc = Open("page://" + first);
  ASSERT_NE(doc, nullptr) << LastError();
  ASSERT_EQ(Open("page://" + second), doc) << LastError();
  ASSERT_FALSE(m_frame->offers.empty());
  for (const auto& [title, path] : m_frame->offers) {
    const CString want = path == first ? "first" : path == second ? "second" : "?";
    EXPECT_EQ(title, want) << (LPCSTR)path;
  }
  EXPECT_EQ(m_frame->offers.back().second, second);
}

TEST_F(PageDocTest, EveryOpeningErrorHasItsCodeAndLeavesThePreviousPage) {
  CzephDoc* doc = Open("page://[PELO.RCFILE]\\Sys.zep");
  ASSERT_NE(doc, nullptr);
  CPageSet* shown = doc->GetPageSet();

  const std::string good = PageXml(1, "good");
  // A user page whose checksum does not match its text.
  std::string tampered = good;
  const size_t at = tampered.find("good");
  tampered.replace(at, 4, "evil");
  const CString outside = Win(m_dir.path() + "/../outside-page.zep");
  Spit(m_dir.path() + "/../outside-page.zep", good);
  mkdir((m_dir.path() + "/Pages/folder.zep").c_str(), 0755);
  struct Case {
    CString address;
    int code;
  };
  const Case cases[] = {
      {"no address", 35051},
      {"gopher://x", 35051},
      {"page://[PELO.RCFILE]\\Missing.zep", 35059},
      {"page://[PELO.RCFILE]\\..\\Data\\ZephSysFileSQLiteTW.db", 35059},  // not a package name
      {"page://[PELO.RCFILE]\\Broken.zep", 35052},
      {"page://" + WritePage("bad.zep", "<Page Version="), 35052},
      {"page://" + outside, 35052},  // outside the install folder
      {"page://" + Win(m_dir.path() + "/Pages/../Pages/ok.zep"), 35052},
      {"page://" + Win(m_dir.path() + "/Pages/CON"), 35052},
      {"page://" + Win(m_dir.path() + "/Pages/folder.zep"), 35052},
      {"page://" + WritePage("notpage.zep", "<Page/>"), 35054},
      {"page://" + WritePage("tampered.zep", tampered), 35054},
      // A disk file naming the package is a user page: its checksum counts.
      {"page://" + WritePage("[PELO.RCFILE]x.zep", tampered), 35054},
      {"module://1", 35057},
      {"module://17", 35057},
      {"module://23", 35057},
      {"module://x", 35057},
      {"module://", 35057},
      {"module://8", 35081},  // needs a login
      {"http://a b", 35058},
      {"http://www.example.com/", 35060},  // no data-service login
  };
  for (const Case& c : cases) {
    zephResetErrCode();
    EXPECT_EQ(Open(c.address), nullptr) << c.address;
    EXPECT_EQ(LastError(), ErrorText(c.code)) << c.address;
    EXPECT_EQ(doc->GetPageSet(), shown) << c.address;
    EXPECT_EQ(PageName(doc), CString("wide")) << c.address;
  }
  // A page file the folders lack says that it is missing, with its name; a
  // missing folder or one outside the install folder keeps the format error.
  zephResetErrCode();
  EXPECT_EQ(Open("page://" + Win(m_dir.path() + "/Pages/gone.zep")), nullptr);
  CString format, missing;
  if (!format.LoadString(35064)) format = "%s";
  missing.Format(format, "gone.zep");
  EXPECT_EQ(LastError(), missing);
  EXPECT_NE(LastError(), ErrorText(35052));
  zephResetErrCode();
  EXPECT_EQ(Open("page://" + Win(m_dir.path() + "/NoFolder/gone.zep")), nullptr);
  EXPECT_EQ(LastError(), ErrorText(35052));
  // The damaged package page was reset to its shipped text in the user's copy.
  EXPECT_EQ(Slurp(m_data + "/Broken.zep"), "<Page Version=\"109\"");
  // The tampered text loads as a package page: only those skip the checksum.
  ASSERT_TRUE(zephRcSaveSysFile("Sys.zep", tampered.c_str()));
  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc) << LastError();
  EXPECT_EQ(PageName(doc), CString("evil"));
}

TEST_F(PageDocTest, ModulesOpenAndModuleZeroStaysOutOfTheHistory) {
  CzephDoc* doc = Open("module://0");
  ASSERT_NE(doc, nullptr) << LastError();
  EXPECT_EQ(doc->GetKind(), URL_SCHEME_MODULE);
  EXPECT_EQ(doc->GetModuleNo(), 0);
  EXPECT_NE(dynamic_cast<CNullViewWnd*>(doc->GetChildView()), nullptr);
  EXPECT_EQ(doc->GetPageSet(), nullptr);
  EXPECT_TRUE(doc->SaveModified());  // nothing to ask
  EXPECT_EQ(doc->GetHistory()->GetCurrentRecord(), nullptr) << "not in the history";
}

// The empty frame a tab shows before its start page (behind the login) is no
// page of the user's: Back from the start page leads nowhere, while a blank
// page the user made keeps its place.
TEST_F(PageDocTest, TheStartPageBeginsTheTabsHistory) {
  CzephDoc* doc = Open(nullptr);
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->HasPage());
  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc) << LastError();
  CNavHistory* history = doc->GetHistory();
  EXPECT_EQ(history->GetCurrentIndex(), 0);
  EXPECT_FALSE(history->CanGoBack());

  ASSERT_EQ(Open("page://"), doc);
  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc);
  EXPECT_EQ(history->GetCurrentIndex(), 2);
  EXPECT_TRUE(history->CanGoBack());
  ASSERT_NE(history->GetAt(1), nullptr);
  EXPECT_EQ(history->GetAt(1)->GetUrl().GetUrl(), "page://") << "the user's blank page";
}

TEST_F(PageDocTest, TheHelpMarkerIsTakenOutAndKeptInTheHistory) {
  const CString file = WritePage("help.zep", PageXml(1, "help"));
  CString address = "page://" + file;
  address.Insert(7 + file.GetLength() - 4, ";LumoHELP");
  CzephDoc* doc = Open(address);
  ASSERT_NE(doc, nullptr) << LastError();
  EXPECT_TRUE(doc->IsHelpPage());
  EXPECT_EQ(doc->GetPagePath(), file);
  ASSERT_NE(doc->GetHistory()->GetCurrentRecord(), nullptr);
  EXPECT_EQ(doc->GetHistory()->GetCurrentRecord()->GetUrl().GetUrl(), "page://" + file + ";LumoHELP");
}

// The nearest monitor of the main frame picks the system page's variant.
TEST_F(PageDocTest, FitMonitorPicksTheVariantOfTheMonitorWidth) {
  auto* headless = dynamic_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
  ASSERT_NE(headless, nullptr);
  const std::vector<zdisplay::Monitor> saved = headless->Monitors();
  struct Case {
    int width;
    const char* page;
  };
  for (const Case& c : {Case{1024, "narrow"}, Case{1280, "wide"}, Case{800, "tiny"}, Case{1025, "wide"}}) {
    zdisplay::Monitor m;
    m.rect = {0, 0, c.width, 768};
    m.work = m.rect;
    m.primary = true;
    headless->SetMonitors({m});
    m_frame->MoveWindow(0, 0, 600, 500);
    auto width = [&] {
      MONITORINFO info = {sizeof(info)};
      GetMonitorInfo(MonitorFromWindow(m_frame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info);
      return info.rcMonitor.right - info.rcMonitor.left;
    };
    ASSERT_TRUE(zephtest::PumpUntil([&] { return width() == c.width; }, 5000)) << c.width;
    CzephDoc* doc = Open("page://[PELO.RCFILE]\\Sys.zep?FitMonitor");
    ASSERT_NE(doc, nullptr) << c.width << " " << LastError();
    EXPECT_EQ(PageName(doc), CString(c.page)) << c.width;
    EXPECT_EQ(doc->GetUrlQuery().Find("FitMonitor"), -1);
    EXPECT_EQ(doc->GetPageUrl().GetUrl().Find("FitMonitor"), -1);
  }
  headless->SetMonitors(saved);
  // A user page ignores the query.
  CzephDoc* doc = Open("page://?FitMonitor");
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->IsUntitledPage());
}

// ---- levels, saving and the close question

TEST_F(PageDocTest, TheModifiedLevelOnlyRisesUnlessReplacedAndSystemPagesNeedThePackage) {
  CzephDoc* doc = Open("page://" + WritePage("lv.zep", PageXml(1, "lv")));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetModifiedLevel(), 0);
  doc->SetModifiedLevel(2);
  doc->SetModifiedLevel(1);
  EXPECT_EQ(doc->GetModifiedLevel(), 2);
  doc->SetModifiedLevel(1, TRUE, TRUE);
  EXPECT_EQ(doc->GetModifiedLevel(), 1);
  doc->SetModifiedLevel(0);
  EXPECT_EQ(doc->GetModifiedLevel(), 0);
  // The frame's title shows the level.
  doc->SetModifiedLevel(2);
  EXPECT_EQ(doc->GetChildFrame()->MakeTitle(FALSE), CString("lv**"));

  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc);
  doc->SetModifiedLevel(2);
  EXPECT_EQ(doc->GetModifiedLevel(), 2);
  zephRCSetPath("");  // the package no longer reads from its container
  doc->SetModifiedLevel(2);
  EXPECT_EQ(doc->GetModifiedLevel(), 0);
}

TEST_F(PageDocTest, ClosingAsksOnlyForStructuralChangesAndUntitledPagesWithContent) {
  const CString file = WritePage("close.zep", PageXml(2, "close"));
  CzephDoc* doc = Open("page://" + file);
  ASSERT_NE(doc, nullptr);
  // Level 0 and 1 ask nothing; level 1 is saved.
  EXPECT_TRUE(doc->SaveModified());
  doc->SetModifiedLevel(1);
  Spit(m_dir.path() + "/Pages/close.zep", "");
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(doc->GetModifiedLevel(), 0);
  EXPECT_NE(Slurp(m_dir.path() + "/Pages/close.zep").find("close"), std::string::npos);

  // Level 2 asks over its tab, naming the page. Without a window system the
  // question cannot be shown, which answers as Cancel: the page stays open and unsaved.
  doc->SetModifiedLevel(2);
  Spit(m_dir.path() + "/Pages/close.zep", "");
  {
    zephtest::LogCapture log;
    HINSTANCE oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());  // the class library's question
    EXPECT_FALSE(doc->SaveModified());
    AfxSetResourceHandle(oldRes);
    const CString asked = "是否儲存 " + file + " 的變更";
    EXPECT_NE(log.Text().find((LPCSTR)asked), std::string::npos) << log.Text();
  }
  EXPECT_TRUE(Slurp(m_dir.path() + "/Pages/close.zep").empty());
  EXPECT_EQ(m_frame->switched, std::vector<int>{0});

  // With automatic saving, level 2 saves silently too.
  m_param.m_bAutoSavePage = TRUE;
  doc->SetModifiedLevel(2);
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(doc->GetModifiedLevel(), 0);
  m_param.m_bAutoSavePage = FALSE;

  // An untitled blank page asks nothing; one with panes asks.
  ASSERT_EQ(Open("page://"), doc);
  doc->SetModifiedLevel(2);
  EXPECT_TRUE(doc->SaveModified());
  doc->GetActivePageLayout()->GetActiveRecordOf(0)->SetMode(4);
  m_frame->switched.clear();
  EXPECT_FALSE(doc->SaveModified());
  EXPECT_EQ(m_frame->switched, std::vector<int>{0});
}

TEST_F(PageDocTest, SavingWritesThroughATemporaryNameAndReopensTheSame) {
  CzephDoc* doc = Open("page://[PELO.RCFILE]\\Sys.zep");
  ASSERT_NE(doc, nullptr);
  // Save as: the dialog's path, a user page from then on.
  const std::string target = m_dir.path() + "/Pages/saved.zep";
  Spit(target, "old");
  m_frame->savePath = Win(target);
  ASSERT_TRUE(doc->DoSave(nullptr, TRUE)) << LastError();
  EXPECT_FALSE(doc->IsSystemPage());
  EXPECT_EQ(doc->GetPagePath(), Win(target));
  EXPECT_EQ(doc->GetTitle(), CString("saved"));
  const std::string text = Slurp(target);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find("<Page"), 0u) << "no region library, no declaration line";
  // Nothing but the page is left in the folder.
  int entries = 0;
  if (DIR* d = opendir((m_dir.path() + "/Pages").c_str())) {
    while (dirent* e = readdir(d)) entries += e->d_name[0] != '.';
    closedir(d);
  }
  EXPECT_EQ(entries, 1);
  ASSERT_EQ(Open("page://" + Win(target)), doc) << LastError();
  EXPECT_EQ(PageName(doc), CString("wide"));

  // A failed save shows 35043 and leaves the System flag as it was.
  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc);
  m_frame->savePath = Win(m_dir.path() + "/missing/folder/x.zep");
  EXPECT_FALSE(doc->DoSave(nullptr, TRUE));
  EXPECT_EQ(m_frame->errors.back(), 35043u);
  EXPECT_TRUE(doc->IsSystemPage());
  m_frame->savePath.Empty();
  EXPECT_FALSE(doc->DoSave(nullptr, TRUE)) << "cancelled";

  // A link: the address, read back.
  ASSERT_EQ(Open("page://" + Win(target)), doc);
  const std::string link = m_dir.path() + "/Pages/saved.zel";
  ASSERT_TRUE(doc->SaveLink(Win(link)));
  CXmlDoc xml;
  ASSERT_TRUE(xml.LoadFile(link.c_str()));
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
  CPageUrl url;
  EXPECT_TRUE(ReadLinkUrl(root, url));
  root->Release();
  EXPECT_EQ(url.GetUrl(), doc->GetPageUrl().GetUrl());
  // Untitled pages have no link.
  ASSERT_EQ(Open("page://"), doc);
  EXPECT_FALSE(doc->SaveLink(Win(link)));
}

TEST_F(PageDocTest, AChangedSystemPageGoesToTheUsersCopyAndThePackageStays) {
  CzephDoc* doc = Open("page://[PELO.RCFILE]\\Sys.zep");
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->SaveSystemPage()) << "level 0: nothing to save";
  doc->GetActivePageLayout()->SetName("changed");
  doc->SetModifiedLevel(2);
  ASSERT_TRUE(doc->SaveSystemPage());
  EXPECT_EQ(doc->GetModifiedLevel(), 0);
  EXPECT_NE(Slurp(m_data + "/Sys.zep").find("changed"), std::string::npos);
  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc);
  EXPECT_EQ(PageName(doc), CString("changed"));
  // The shipped page is still there to reset to.
  ASSERT_TRUE(zephRcDoResetSysFileByName("Sys.zep"));
  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc);
  EXPECT_EQ(PageName(doc), CString("wide"));
}

// A user's copy of a system page that an earlier build wrote, which this one
// cannot read whole, gives way to the shipped page without a message and is
// replaced by it; when the shipped page cannot help, the copy's own repair and
// message stand.
TEST_F(PageDocTest, AUsersCopyThatDoesNotReadWholeGivesWayToTheShippedPage) {
  std::vector<UINT> shown;
  const PageModelHooks saved = GetPageModelHooks();
  GetPageModelHooks().fnShowMessageId = [&](UINT nID, UINT) {
    shown.push_back(nID);
    return IDOK;
  };
  struct Case {
    const char* what;
    const char* file;
    std::string copy;
    CString page;  // the page name shown
    std::vector<UINT> messages;
    bool replaced;  // the copy no longer what was saved
  };
  const Case cases[] = {
      {"a pane's settings", "Sys.zep", WithOldTimeSalesPane(PageXml(2, "mine", TRUE)), "wide", {}, true},
      {"the page's version", "Sys.zep", "<Page Version=\"99\" PageNo=\"1\"/>", "wide", {}, true},
      {"a readable copy", "Sys.zep", PageXml(2, "mine", TRUE), "mine", {}, false},
      {"the shipped page fails too", "Stale.zep", WithOldTimeSalesPane(PageXml(2, "mine", TRUE)), "mine", {35090},
       false},
  };
  for (const Case& c : cases) {
    shown.clear();
    ASSERT_TRUE(zephRcSaveSysFile(c.file, c.copy.c_str()));
    CzephDoc* doc = Open(CString("page://[PELO.RCFILE]\\") + c.file);
    ASSERT_NE(doc, nullptr) << c.what << ": " << LastError();
    EXPECT_EQ(PageName(doc), c.page) << c.what;
    CPageLayout* page = doc->GetActivePageLayout();
    ASSERT_EQ(page->m_nPaneNo, 2) << c.what << ": every frame kept";
    EXPECT_EQ(shown, c.messages) << c.what;
    EXPECT_EQ(Slurp(m_data + "/" + c.file) != c.copy, c.replaced) << c.what;
  }
  // Replaced, the copy opens as the shipped page from then on.
  ASSERT_TRUE(zephRcSaveSysFile("Sys.zep", WithOldTimeSalesPane(PageXml(2, "mine", TRUE)).c_str()));
  ASSERT_NE(Open("page://[PELO.RCFILE]\\Sys.zep"), nullptr);
  shown.clear();
  CzephDoc* again = Open("page://[PELO.RCFILE]\\Sys.zep");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(PageName(again), CString("wide"));
  EXPECT_TRUE(shown.empty());
  GetPageModelHooks() = saved;
}

// System layouts are named in the region's language: the package's UTF-8
// names answer to the program's code-page names (this file's literals), from
// the user's database and, for a file the package gained after the database
// was made, from the package.
TEST_F(PageDocTest, PackageFilesAnswerToTheirNamesInTheProgramsCodePage) {
  const std::string layout =
      "<Layout Version=\"100\"><Param Size=\"1000,1000\" PaneNo=\"2\"/><Pane Index=\"0\" Rect=\"1,1,499,999\"/>"
      "<Pane Index=\"1\" Rect=\"501,1,999,999\"/></Layout>";
  const auto file = [&](const char* id, const char* name) {
    return "<File id=\"" + std::string(id) + "\" name=\"" + zwin::ToUtf8(name) + "\"><![CDATA[" + layout + "]]></File>\n";
  };
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZephRcPackage>\n" + file("3101", "左右二格.zly");
  Spit(m_dir.file("package.xml"), head + "</ZephRcPackage>\n");
  ASSERT_TRUE(zephCopyDllInfoToDB(Win(m_dir.file("package.xml")), Win(m_data + "/ZephSysFileSQLiteTW.db")));
  // Later the package gains a file the database does not hold.
  Spit(m_dir.file("package.xml"), head + file("3102", "田字四格.zly") + "</ZephRcPackage>\n");
  zephRcSetShippedPackage(Win(m_dir.file("package.xml")));
  for (const char* name : {"左右二格.zly", "田字四格.zly"}) {
    CPaneArea area;
    EXPECT_TRUE(LoadLayoutFromResource(name, area)) << name << ": " << zephRcGetErrText();
    EXPECT_EQ(area.GetPaneCount(), 2) << name;
  }
  EXPECT_EQ(zephRcMapIDToFileName("3101"), CString("左右二格.zly"));
  CPaneArea none;
  EXPECT_FALSE(LoadLayoutFromResource("上三下三.zly", none));
  zephRcSetShippedPackage("");
}

TEST_F(PageDocTest, SavingIsOnlyForUserPagesWithoutAPageRule) {
  CzephDoc* doc = Open("page://" + WritePage("rule.zep", PageXml(1, "rule")));
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->CanSavePage());
  doc->GetActivePageLayout()->SetPageRule("Warrant");
  EXPECT_FALSE(doc->CanSavePage());
  ASSERT_EQ(Open("page://[PELO.RCFILE]\\Sys.zep"), doc);
  EXPECT_FALSE(doc->CanSavePage());
  ASSERT_EQ(Open("module://0"), doc);
  EXPECT_FALSE(doc->CanSavePage());
}

// ---- the template and its frames

TEST_F(PageDocTest, EachTabHasOneFrameAndDocumentAndFramesIgnoreWindowCycling) {
  CzephDoc* first = Open(nullptr, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->HasPage());
  CzephDoc* second = Open("page://", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  CChildFrame* frame1 = m_tmpl->FindTabFrame(1);
  ASSERT_NE(frame1, nullptr);
  EXPECT_EQ(frame1->GetTabId(), 1);
  EXPECT_EQ(m_frame->activeTab, 1);
  // A negative tab is the active one.
  EXPECT_EQ(m_tmpl->OpenInTab("page://", -1, 0), second);
  m_frame->activeTab = -1;
  EXPECT_EQ(m_tmpl->OpenInTab("page://", -1, 0), nullptr);
  // Activation follows the frames.
  ASSERT_TRUE(m_frame->ActivateTab(0, FALSE, FALSE));
  EXPECT_EQ(m_frame->MDIGetActive(), m_tmpl->FindTabFrame(0));
  for (UINT code : {SC_CLOSE, SC_NEXTWINDOW, SC_PREVWINDOW}) frame1->SendMessage(WM_SYSCOMMAND, code, 0);
  EXPECT_EQ(m_tmpl->FindTabFrame(1), frame1);
  EXPECT_EQ(m_frame->MDIGetActive(), m_tmpl->FindTabFrame(0));
  // The page set handed over replaces the active tab's page.
  CPageSet set;
  auto* page = new CPageLayout;
  CPaneArea area;
  area.SetSinglePane(1000, 1000);
  page->BuildFromArea(area);
  page->SetName("handed");
  set.InsertPage(-1, page);
  m_frame->activeTab = 0;
  ASSERT_EQ(m_tmpl->OpenPageSetInActiveTab(set), first);
  EXPECT_EQ(PageName(first), CString("handed"));
  EXPECT_NE(first->GetPageSet()->GetPage(0), page) << "a copy";
}

TEST_F(PageDocTest, AViewClosedOnItsOwnLeavesItsHostNoPointer) {
  CzephDoc* doc = Open("module://0");
  ASSERT_NE(doc, nullptr);
  CzephView* host = doc->GetView();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->GetChildView(), nullptr);
  host->GetChildView()->DestroyWindow();
  EXPECT_EQ(host->GetChildView(), nullptr);
  EXPECT_FALSE(host->HasChildWindow());
  // Closing the host afterwards touches nothing freed (the sanitizer build).
}

TEST_F(PageDocTest, TheEmptyViewPaintsTheSchemeBackground) {
  CzephDoc* doc = Open("module://0");
  ASSERT_NE(doc, nullptr);
  CChildViewWnd* view = doc->GetChildView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDlgCtrlID(), 1);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(zwin::WriteWindowPng(m_frame->GetSafeHwnd(), (shots + "/page-doc-null-view.png").c_str()));
  CClientDC dc(view);
  CRect rc;
  view->GetClientRect(&rc);
  EXPECT_EQ(dc.GetPixel(rc.Width() / 2, rc.Height() / 2), ::GetSysColor(COLOR_BTNFACE)) << "no scheme here";
}

// ---- the child view

TEST_F(PageDocTest, HotKeysTypedCharactersAndRotationStops) {
  CzephDoc* doc = Open("module://0");
  ASSERT_NE(doc, nullptr);
  CChildViewWnd* view = doc->GetChildView();
  ASSERT_NE(view, nullptr);
  for (UINT vk : {0x2Du, 0x6Bu, 0x71u, 0x75u, 0x7Bu}) EXPECT_TRUE(view->TranslateHotKey(vk)) << vk;
  for (UINT vk : {0x41u, 0x70u, 0x7Au}) EXPECT_FALSE(view->TranslateHotKey(vk)) << vk;

  MSG msg = {view->GetSafeHwnd(), WM_KEYDOWN, 0x75, 0};
  view->PreTranslateMessage(&msg);
  EXPECT_EQ(m_frame->rotationStops, 0) << "F6 keeps the rotation";
  msg.wParam = 0x41;
  view->PreTranslateMessage(&msg);
  msg.message = WM_RBUTTONDOWN;
  view->PreTranslateMessage(&msg);
  EXPECT_EQ(m_frame->rotationStops, 2);

  // With KeyBoardType 1 a function key is a command; otherwise it goes on.
  msg = {view->GetSafeHwnd(), WM_KEYDOWN, 0x71, 0};
  EXPECT_FALSE(view->PreTranslateMessage(&msg));
  m_param.SetKeyBoardType(1);
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  m_param.SetKeyBoardType(0);

  msg = {view->GetSafeHwnd(), WM_CHAR, 'a', 0};
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  // A double-byte character arrives as one text of both bytes.
  view->PostMessage(WM_CHAR, 0x40, 0);
  msg.wParam = 0xA4;
  EXPECT_TRUE(view->PreTranslateMessage(&msg));
  EXPECT_EQ(m_frame->typed, CString("a\xA4\x40"));
}

// ---- the pane clipboard

class PageClipTest : public PageDocTest {
 protected:
  CPaneFrameRecord* FrameOf(CzephDoc* doc, int i) { return doc->GetActivePageLayout()->GetFrameAt(i); }
  void PutRaw(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(m_frame->GetSafeHwnd()));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
    memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    SetClipboardData(format, h);
    CloseClipboard();
  }
};

TEST_F(PageClipTest, APaneFrameCopiesAndPastesThroughTheRegisteredFormat) {
  CzephDoc* doc = Open("page://" + WritePage("clip.zep", PageXml(2, "clip")));
  ASSERT_NE(doc, nullptr);
  FrameOf(doc, 0)->GetTab(0)->SetMode(4);
  FrameOf(doc, 0)->m_nRotate = 1;
  ASSERT_TRUE(CopyPaneFrame(FrameOf(doc, 0), m_frame));
  EXPECT_TRUE(IsPageClipAvailable());
  char name[64] = {0};
  GetClipboardFormatNameA(GetPageClipFormat(), name, sizeof(name));
  EXPECT_STREQ(name, "PELO 1.0 Clip board Data");
  ASSERT_TRUE(PastePaneFrame(FrameOf(doc, 1), m_frame)) << LastError();
  EXPECT_EQ(FrameOf(doc, 1)->GetTab(0)->GetMode(), 4);
  EXPECT_EQ(FrameOf(doc, 1)->m_nRotate, 1);
  EXPECT_TRUE(IsPageClipAvailable()) << "a good paste keeps the data";
}

TEST_F(PageClipTest, DamagedClipboardDataIsRefusedAndEmptied) {
  CzephDoc* doc = Open("page://" + WritePage("clip.zep", PageXml(1, "clip")));
  ASSERT_NE(doc, nullptr);
  auto archive = [](const std::string& text) { return std::string(1, char(text.size())) + text; };
  const std::string cases[] = {
      std::string(1, char(200)) + "<Page/>",      // the length runs past the block
      std::string("\xFF\x10"),                    // a prefix cut short
      archive("<Page"),                           // not XML
      archive("<Layout Version=\"100\"/>"),       // not a Page root
      archive("<Page ModeNo=\"1\" Active=\"0\"/>"),  // a frame without tabs
  };
  for (const std::string& bytes : cases) {
    PutRaw(GetPageClipFormat(), bytes);
    zephResetErrCode();
    EXPECT_FALSE(PastePaneFrame(FrameOf(doc, 0), m_frame));
    EXPECT_EQ(LastError(), ErrorText(20003));
    EXPECT_FALSE(IsPageClipAvailable()) << "emptied";
  }
  // Text from another program: nothing to paste, nothing touched.
  PutRaw(CF_TEXT, std::string("hello", 6));
  EXPECT_FALSE(IsPageClipAvailable());
  EXPECT_FALSE(PastePaneFrame(FrameOf(doc, 0), m_frame));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

// ---- helpers

TEST(PageDocHelpers, HelpMarkersTextParamsAndNames) {
  CString out;
  EXPECT_TRUE(HasHelpKey("page://a;LumoHELP?b", FALSE, out));
  EXPECT_EQ(out, CString("page://a?b"));
  EXPECT_FALSE(HasHelpKey("page://a", TRUE, out));
  EXPECT_EQ(out, CString("page://a;LumoHELP"));
  EXPECT_FALSE(HasHelpKey("", TRUE, out));

  struct Case {
    const char *text, *key, *value, *rest;
  };
  for (const Case& c : {Case{"a;PG,12;b", "PG,", "12", "a;b"}, Case{"PG,3;b", "PG,", "3", "b"},
                        Case{"a;b", "PG,", "", "a;b"}, Case{"a;xPG,9", "PG,", "9", "a"}}) {
    CString text = c.text, value;
    TakeTextParam(text, c.key, value);
    EXPECT_EQ(value, CString(c.value)) << c.text;
    EXPECT_EQ(text, CString(c.rest)) << c.text;
  }
  EXPECT_EQ(FitMonitorName("Quote.zep", 1024), CString("Quote_1024.zep"));
  EXPECT_EQ(FitMonitorName("Quote.zep", 801), CString("Quote_1024.zep"));
  EXPECT_EQ(FitMonitorName("Quote.zep", 800), CString("Quote_800.zep"));
  EXPECT_EQ(FitMonitorName("Quote.zep", 1280), CString("Quote.zep"));
  EXPECT_EQ(MakeModuleHomeUrl(), CString("module://0"));
  EXPECT_EQ(MakeEmptyPageUrl(), CString("page://"));
}

// A page not yet saved is "untitled" with a number in both editions, which
// the close question names; it never reads as a page of the last session.
TEST(PageDocHelpers, AnUnsavedPageIsNamedUntitledInBothEditions) {
  const struct {
    bool simplified;
    const char* untitled;
  } cases[] = {{false, "未命名"}, {true, "\xCE\xB4\xC3\xFC\xC3\xFB"}};  // the CN library's text in GB2312
  for (const auto& c : cases) {
    zephtest::RegionResourceScope region(c.simplified);
    ASSERT_NE(region.Region(), nullptr);
    zwin::SetAnsiCodePage(c.simplified ? 936 : 950);  // as the program runs each region
    const CString name = CzephDoc::NextUntitledName();
    zwin::SetAnsiCodePage(950);
    EXPECT_EQ(name.Find(c.untitled), 0) << c.simplified;
    EXPECT_GT(atoi(name.Mid(int(strlen(c.untitled)))), 0) << c.simplified;
  }
}

TEST(PageDocHelpers, TheUntitledCounterWraps) {
  const CString first = CzephDoc::NextUntitledName();
  CString last;
  for (int i = 0; i < 9999; i++) last = CzephDoc::NextUntitledName();
  EXPECT_EQ(last, first) << "1 to 9999, then 1 again";
}

// --- printing ---
// The first page's width and height in a PDF (its MediaBox, in points).
std::pair<double, double> PdfPageSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = pdf.find("/MediaBox");
  double x0 = 0, y0 = 0, w = 0, h = 0;
  if (at != std::string::npos) std::sscanf(pdf.c_str() + pdf.find('[', at) + 1, "%lf %lf %lf %lf", &x0, &y0, &w, &h);
  return {w, h};
}

TEST_F(PageDocTest, APagePrintsThroughTheViewsDialogToALandscapePdfAndACancelPrintsNothing) {
  CWinApp app("PageDocPrint");
  HINSTANCE oldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(zephtest::RegionLibrary());  // the orientation radios' template
  zdisplay::headless::Reset();
  CzephDoc* doc = Open("page://");
  ASSERT_NE(doc, nullptr);
  CzephView* view = doc->GetView();
  ASSERT_NE(view, nullptr);

  view->SendMessage(WM_COMMAND, ID_PAGE_PRINT);  // no answer: the desktop's dialog is cancelled
  EXPECT_EQ(view->GetPrintScope(), 0);

  zdisplay::PrintDialogAnswer a;
  a.ok = true;
  a.printToFile = true;
  a.filePath = m_dir.file("page.pdf");
  a.choices = {{8431, "", true, false}, {8432, "", true, true}};  // the landscape radio
  zdisplay::headless::QueuePrintAnswer(a);
  view->SendMessage(WM_COMMAND, ID_PAGE_PRINT);
  EXPECT_EQ(view->GetPrintScope(), 1);
  auto size = PdfPageSize(m_dir.file("page.pdf"));
  EXPECT_GT(size.first, size.second) << "landscape";
  EXPECT_TRUE(m_frame->IsWindowEnabled()) << "the frame takes input again after the job";
  auto asked = zdisplay::headless::Recorded().printDialogs;
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_FALSE(asked[1].allowPageRange) << "pages get no page numbers";
  EXPECT_EQ(asked[1].choices.size(), 2u);
  AfxSetResourceHandle(oldRes);
}

TEST_F(PageDocTest, BitmapExportWritesTheViewWithBmpAppendedOnlyWhenMissingAndKeepsTheFolder) {
  CWinApp app("PageDocExport");
  app.SetRegistryKey("ZephPrintTest");
  zdisplay::headless::Reset();
  CzephDoc* doc = Open("page://");
  ASSERT_NE(doc, nullptr);
  CzephView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  struct Case {
    const char* answered;
    const char* written;
  } cases[] = {{"shot", "shot.bmp"}, {"SHOT2.BMP", "SHOT2.BMP"}};
  for (const Case& c : cases) {
    zdisplay::FileDialogAnswer a;
    a.ok = true;
    a.paths = {m_dir.file(c.answered)};
    zdisplay::headless::QueueFileAnswer(a);
    view->SendMessage(WM_COMMAND, ID_PAGE_EXPORT_BITMAP);
    std::ifstream in(m_dir.file(c.written), std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM") << c.written;
  }
  EXPECT_FALSE(std::ifstream(m_dir.file("SHOT2.BMP.bmp")).good());
  EXPECT_EQ(std::string(app.GetProfileString("Setting", "LastDirectory")), std::string(Win(m_dir.path())));
  // The next export starts in that folder.
  view->SendMessage(WM_COMMAND, ID_PAGE_EXPORT_BITMAP);
  auto asked = zdisplay::headless::Recorded().fileDialogs;
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].folder, m_dir.path());
}
// The preview from the page's own command and from the menu's 預覽列印 (the
// library's command, through the frame as the menu sends it): the page's
// preview with its toolbar above the pages, 列印 enabled, the frame's bars
// hidden; 關閉 and the frame's close (what Escape posts) bring the page back.
TEST_F(PageDocTest, ThePreviewHasItsToolbarHidesTheFramesBarsAndClosesBackToThePage) {
  CWinApp app("PageDocPreview");
  HINSTANCE oldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(zephtest::RegionLibrary());  // the toolbar
  CzephDoc* doc = Open("page://");
  ASSERT_NE(doc, nullptr);
  CzephView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  CFrameWnd* child = view->GetParentFrame();
  struct Case {
    const char* name;
    CWnd* target;
    UINT nStart;
    bool bButton;  // closed by the toolbar's 關閉, else by the frame's close command
  } cases[] = {{"the page's command", view, ID_PAGE_PRINT_PREVIEW, true},
               {"the menu's command", m_frame, ID_FILE_PRINT_PREVIEW, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_frame->m_previewBars.clear();
    c.target->SendMessage(WM_COMMAND, c.nStart);
    auto* preview = dynamic_cast<CZephPreviewView*>(child->GetActiveView());
    ASSERT_NE(preview, nullptr) << "the page's preview, not the library's bare one";
    EXPECT_TRUE(view->IsPreviewing());
    EXPECT_EQ(m_frame->m_previewBars, (std::vector<BOOL>{FALSE}));
    CDialogBar* bar = preview->GetToolBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    CRect rcBar, rcPreview;
    bar->GetWindowRect(&rcBar);
    preview->GetWindowRect(&rcPreview);
    EXPECT_GT(rcBar.Height(), 0);
    EXPECT_GE(rcPreview.top, rcBar.bottom) << "the pages lie below the toolbar";
    // One page: no paging bar (one over an empty range hid and showed itself without end).
    ASSERT_EQ(preview->GetPrintInfo()->GetMaxPage(), 1u);
    preview->SetZoomStateAt(CZephPreviewView::kStatePaging, 1, CPoint(0, 0));
    EXPECT_EQ(preview->GetStyle() & WS_VSCROLL, 0u);
    // 列印 stays enabled at any zoom, not only in the paging state.
    preview->SetZoomStateAt(2, 1, CPoint(0, 0));
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CWnd* print = bar->GetDlgItem(CZephPreviewView::IDC_PRINT);
    CWnd* close = bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE);
    ASSERT_TRUE(print && close);
    EXPECT_TRUE(print->IsWindowEnabled()) << "列印";
    EXPECT_TRUE(close->IsWindowEnabled()) << "關閉";
    if (c.bButton)
      bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED), (LPARAM)close->m_hWnd);
    else
      m_frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(child->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_FALSE(view->IsPreviewing());
    EXPECT_EQ(child->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(m_frame->m_previewBars, (std::vector<BOOL>{FALSE, TRUE}));
  }
  AfxSetResourceHandle(oldRes);
}
// --- end printing ---

}  // namespace
