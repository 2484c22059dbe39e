// The application object in this process: settings of zeph.ini, the region
// library, the order of start-up and exit through the hooks, the idle hook,
// an installer command, and the forwarded command line between processes.
#include <gtest/gtest.h>

#include <KorrSim.h>

#include "InstallImage.h"
#include "ScopedMarket.h"
#include "VeltProxy.h"
#include "zephStock.h"
#include "StockMgr.h"
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include "XmlUtil.h"
#include "CheckFileName.h"
#include "DealMgr.h"
#include "FrequencyUtility.h"
#include "AppPath.h"
#include "XmlDoc.h"
#include "AppHooks.h"
#include "ChildProcess.h"
#include "FrameMgr.h"
#include "LogCapture.h"
#include "MainFrame.h"
#include "PageDoc.h"
#include "PaneWnd.h"
#include "ReportView.h"
#include "QueryBookViews.h"
#include "BestPriceGrid.h"
#include "UserIDListDlg.h"
#include "StrUtil.h"
#include "TradeUtil.h"
#include "SysParam.h"
#include "ServiceWiring.h"
#include "TradeLoginServices.h"
#include "ZephTitleMgr.h"
#include "MessagePump.h"
#include "TempDir.h"
#include "zephApp.h"
#include "zwin/DialogTemplate.h"
#include "zwin/ForeignWindows.h"
#include "zwin/Utf8.h"
#include "zdisplay/Backend.h"
#include <afxdlgs.h>
#include "ServiceWiringScope.h"

namespace fs = std::filesystem;

namespace {

// "Z:\" is the root of the POSIX tree.
std::string WinPath(std::string posix) {
  for (char& c : posix)
    if (c == '/') c = '\\';
  return "Z:" + posix;
}

class AppObjectTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetAppOwners();
    m_folder = m_dir.file("image");
    fs::create_directories(m_folder);
  }
  void TearDown() override { ResetAppOwners(); }

  void WriteIni(const std::string& text) {
    std::ofstream(m_folder + "/zeph.ini", std::ios::binary | std::ios::trunc) << text;
  }
  void CopyRegionLibrary(const char* name) {
    zephtest::PlaceInstallFile(name, m_folder + "/" + name);
  }

  zephtest::TempDir m_dir;
  std::string m_folder;
};

}  // namespace

TEST_F(AppObjectTest, SettingsFileDefaultsAndTheAdditionalWindowClamp) {
  CzephApp app;
  app.SetInstallFolder(WinPath(m_folder).c_str());
  app.ReadAppSettings();  // no zeph.ini
  EXPECT_EQ(app.GetCheckSanity(), 1);
  EXPECT_EQ(app.IsEditSystemPage(), 0);
  EXPECT_EQ(app.m_nRTVersion, -1);
  EXPECT_EQ(app.GetSystemTimeInterval(), 200);
  EXPECT_EQ(app.GetAddAP(), 0);
  EXPECT_EQ(app.m_nConnMsg, 1);
  EXPECT_EQ(app.m_nRTEcho, 0);
  EXPECT_EQ(app.m_nRTNoDelay, 1);
  EXPECT_FALSE(app.m_bLogPerformance);
  EXPECT_FALSE(app.IsQuoteApiEnabled());

  const struct {
    int in, out;
  } cases[] = {{7, 4}, {4, 4}, {3, 3}, {1, 1}, {0, 0}, {-2, 0}};
  for (const auto& c : cases) {
    WriteIni("[App]\nAddAP=" + std::to_string(c.in) + "\nLogPerformance=5\n[RT]\nMonitor=TXF   \nQuoteAPI=1\n");
    app.ReadAppSettings();
    EXPECT_EQ(app.GetAddAP(), c.out) << c.in;
  }
  EXPECT_TRUE(app.m_bLogPerformance);
  EXPECT_EQ(CString(app.m_strRTMonitor), CString("TXF"));
  EXPECT_TRUE(app.IsQuoteApiEnabled());
}

// The report views' open check reads the application's mode (the login's
// order-routing service type): modes 1, 2 and 4 offer the six report
// modules, the others none; without an application object they open.
TEST_F(AppObjectTest, TheReportModulesAreOfferedInApplicationModesOneTwoAndFour) {
  RegisterReportClasses();
  for (int module = 8; module <= 13; ++module) EXPECT_TRUE(ModuleOpenAllowed(module)) << module;
  CzephApp app;
  const struct {
    int mode;
    BOOL offered;
  } cases[] = {{0, FALSE}, {1, TRUE}, {2, TRUE}, {3, FALSE}, {4, TRUE}, {5, FALSE}};
  for (const auto& c : cases) {
    app.m_nPeloMode = c.mode;
    for (int module = 8; module <= 13; ++module) EXPECT_EQ(ModuleOpenAllowed(module), c.offered) << c.mode << "/" << module;
    EXPECT_TRUE(ModuleOpenAllowed(7)) << "a module without an open check";
  }
}

TEST_F(AppObjectTest, PrintOrientationGoesIntoTheProgramsPrinter) {
  ASSERT_NE(zdisplay::Select("headless"), nullptr);
  CzephApp app;
  // The desktop's default printer is taken on first use, portrait.
  ASSERT_TRUE(app.SetPrintOrientation(2));
  ASSERT_NE(app.m_hDevMode, nullptr);
  auto orientation = [&] {
    auto* dm = static_cast<DEVMODEA*>(::GlobalLock(app.m_hDevMode));
    int n = dm->dmOrientation;
    ::GlobalUnlock(app.m_hDevMode);
    return n;
  };
  EXPECT_EQ(orientation(), DMORIENT_LANDSCAPE);
  // A printer DC made from the program's printer is turned with it.
  CPrintDialog dlg(FALSE);
  ASSERT_TRUE(app.GetPrinterDeviceDefaults(&dlg.m_pd));
  HDC hdc = dlg.CreatePrinterDC();
  ASSERT_NE(hdc, nullptr);
  EXPECT_GT(GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES));
  DeleteDC(hdc);
  dlg.m_pd.hDC = NULL;
  ASSERT_TRUE(app.SetPrintOrientation(1));
  EXPECT_EQ(orientation(), DMORIENT_PORTRAIT);
  dlg.m_pd.hDevMode = dlg.m_pd.hDevNames = NULL;  // the application's
}

TEST_F(AppObjectTest, RegionLibraryChoiceFallsBackToTraditional) {
  CopyRegionLibrary("zephVersion.so");
  CzephApp app;
  app.SetInstallFolder(WinPath(m_folder).c_str());
  // Lang 2 without the simplified library: zephVersion and TW.
  app.LoadRegionResources(2);
  EXPECT_EQ(CString(app.GetRegion()), CString("TW"));
  ASSERT_NE(app.GetRegionModule(), nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), app.GetRegionModule());
  ASSERT_TRUE(app.LoadVersionInfo(""));
  EXPECT_EQ(CString(g_strAppId), CString("PELOWEND"));
  EXPECT_EQ(CString(app.m_strLang), CString("CHT"));

  EXPECT_FALSE(CXmlUtil::IsSimplifiedEdition());

  CopyRegionLibrary("zephVersionTWCN.so");
  app.LoadRegionResources(2);
  EXPECT_EQ(CString(app.GetRegion()), CString("CN"));
  // The simplified edition's files declare GB2312, hand-built or saved by a document.
  EXPECT_TRUE(CXmlUtil::IsSimplifiedEdition());
  EXPECT_EQ(CString(app.GetRegionCaption()), CString("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"));
  app.LoadRegionResources(1);
  EXPECT_EQ(CString(app.GetRegion()), CString("TW"));
  EXPECT_FALSE(CXmlUtil::IsSimplifiedEdition());
}

// Each region's texts reach the window system as its own characters: the
// simplified edition's GBK bytes are not read as Big5, and its dialog
// templates do not lose the characters Big5 lacks.
TEST_F(AppObjectTest, RegionTextsReachTheDesktopAsTheRegionsCharacters) {
  CopyRegionLibrary("zephVersion.so");
  CopyRegionLibrary("zephVersionTWCN.so");
  struct Case {
    int lang;
    const char* region;
    const char8_t* loginTitle;
    const char8_t* loginPrompt;
    const char8_t* tradeBar;
    // The maker's libraries' own words: a refusal, a frequency, a name check.
    const char8_t* refusal;
    const char8_t* frequency;
    const char8_t* nameCheck;
    const char8_t* systemClose;  // the platform's own: a window's system menu
    const char8_t* confirmTitle;  // the trading library's confirmation of orders
    const char8_t* fieldName;     // the column-set library's name of field 49
    const char8_t* stockName;     // the quote service's Big5 name of 2330, in the edition's script
  } cases[] = {
      {2, "CN", u8"数据服务登录", u8"请选择数据服务器，输入账号与密码后按“登录”。", u8"证券下单", u8"库存不足", u8"周线",
       u8"请输入名称。", u8"关闭(&C)\tAlt+F4", u8"委托确认", u8"买进", u8"台积电"},
      {1, "TW", u8"資料服務登入", u8"請選擇資料伺服器，輸入帳號與密碼後按「登入」。", u8"證券下單", u8"庫存不足", u8"週線",
       u8"請輸入名稱。", u8"關閉(&C)\tAlt+F4", u8"委託確認", u8"買進", u8"台積電"},
  };
  HMODULE plugin = ::LoadLibraryA(zephtest::InstallPath("caWend.dll").c_str());
  ASSERT_NE(plugin, nullptr);
  zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  CzephApp app;
  app.SetInstallFolder(WinPath(m_folder).c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    app.LoadRegionResources(c.lang);
    ASSERT_EQ(CString(app.GetRegion()), CString(c.region));
    HMODULE lib = app.GetRegionModule();
    char text[256] = {0};
    ASSERT_GT(::LoadStringA(lib, 43785, text, sizeof text), 0);
    EXPECT_EQ(zwin::ToUtf8(text), reinterpret_cast<const char*>(c.loginPrompt));
    HRSRC res = ::FindResourceA(lib, MAKEINTRESOURCEA(371), RT_DIALOG);
    ASSERT_NE(res, nullptr);
    zwin::DialogDesc dialog;
    std::string error;
    ASSERT_TRUE(zwin::ParseDialogTemplate(::LockResource(::LoadResource(lib, res)), ::SizeofResource(lib, res),
                                          &dialog, &error))
        << error;
    EXPECT_EQ(zwin::ToUtf8(dialog.title), reinterpret_cast<const char*>(c.loginTitle));
    HRSRC confirm = ::FindResourceA(lib, MAKEINTRESOURCEA(52400), RT_DIALOG);
    ASSERT_NE(confirm, nullptr);
    zwin::DialogDesc confirmDialog;
    ASSERT_TRUE(zwin::ParseDialogTemplate(::LockResource(::LoadResource(lib, confirm)), ::SizeofResource(lib, confirm),
                                          &confirmDialog, &error))
        << error;
    EXPECT_EQ(zwin::ToUtf8(confirmDialog.title), reinterpret_cast<const char*>(c.confirmTitle));
    ASSERT_GT(::LoadStringA(lib, 53049, text, sizeof text), 0);
    EXPECT_EQ(zwin::ToUtf8(text), reinterpret_cast<const char*>(c.fieldName));
    // The trading library's texts are the region's own.
    ASSERT_GT(::LoadStringA(lib, 52440, text, sizeof text), 0);
    EXPECT_EQ(zwin::ToUtf8(text), reinterpret_cast<const char*>(c.tradeBar));
    CString refusal;
    ASSERT_TRUE(DealMgr()->XferErrorCode(1011, refusal));
    EXPECT_EQ(zwin::ToUtf8(std::string(refusal)), reinterpret_cast<const char*>(c.refusal));
    EXPECT_EQ(zwin::ToUtf8(std::string(CFrequencyUtility::GetDlgString(9))), reinterpret_cast<const char*>(c.frequency));
    EXPECT_EQ(zwin::ToUtf8(std::string(CCheckFileName::FaultText(CCheckFileName::kEmpty, 1))),
              reinterpret_cast<const char*>(c.nameCheck));
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    ASSERT_NE(window, nullptr);
    ASSERT_GT(::GetMenuStringA(::GetSystemMenu(window, FALSE), SC_CLOSE, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_EQ(zwin::ToUtf8(text), reinterpret_cast<const char*>(c.systemClose));
    ::DestroyWindow(window);
    // A Big5 table compiled into a plug-in comes out in the edition's code
    // page, readable in both; the quote service's Big5 names in its script too.
    ASSERT_GT(::LoadStringA(plugin, 5802, text, sizeof text), 0);
    EXPECT_EQ(zwin::ToUtf8(text), reinterpret_cast<const char*>(u8"憑證已過期!請申請憑證或聯繫客服人員!"));
    SymbolInfo* info = nullptr;
    int count = 0;
    ASSERT_TRUE(VeltGetSymbolInfos("2330.TW", &info, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(zwin::ToUtf8(info[0].name), reinterpret_cast<const char*>(c.stockName));
    VeltFreeBuffer(info);
    CStockKey key;  // as the quote board names its rows
    ASSERT_TRUE(key.Setup("2330.TW"));
    CString name;
    ASSERT_TRUE(key.GetName(name));
    EXPECT_EQ(zwin::ToUtf8(std::string(name)), reinterpret_cast<const char*>(c.stockName));
    // The option catalogue's group names, as the option wizard lists them (its rows are
    // loaded once a process, so in the first region only): the service's words, simplified.
    if (c.lang != 2) continue;
    ASSERT_TRUE(CStockKey::AddInfoData(17));
    CPtrArray* options = CStockKey::GetInfoArray(17);
    ASSERT_TRUE(options && options->GetSize() > 0);
    const std::string group = zwin::ToUtf8(std::string(static_cast<CStringArray*>(options->GetAt(0))->GetAt(1)));
    const char* indexOptions = reinterpret_cast<const char*>(u8"指数选择权");
    const char* stockOptions = reinterpret_cast<const char*>(u8"股票选择权");
    EXPECT_TRUE(group == indexOptions || group == stockOptions) << "in simplified characters: " << group;
    CStockKey::RemoveInfoData(17);
  }
  app.LoadRegionResources(1);
}

// The program's own words (the query views' titles, columns and cells, the
// symbol window's, the services' and the panes' texts put together in code)
// are the region's: simplified in the CN edition, as before in the TW one.
TEST_F(AppObjectTest, TheProgramsOwnTextsAreTheRegions) {
  CopyRegionLibrary("zephVersion.so");
  CopyRegionLibrary("zephVersionTWCN.so");
  using Book = CViewWendBookBase;
  auto cell = [](Book::Format format, const char* value) {
    Book::Row row;
    row.fields = {{"F4", value}};
    return Book::CellText({0, "F4", 50, DT_CENTER, format}, row);
  };
  auto text = [](UINT nID) { return CStrUtil::LoadResourceString(nID); };
  const struct {
    const char* what;
    std::function<CString()> get;
    const char8_t* cn;
    const char8_t* tw;
  } cases[] = {
      {"query: a book view's title",
       [] {
         CViewWendStockQueryCredit view;
         view.SetViewID(7);
         return view.GetTitleText();
       },
       u8"信用额度", u8"信用額度"},
      {"query: a book view's column", [text] { return text(CViewWendStockUnGain().GetPage().columns[1].nCaption); },
       u8"代码", u8"代號"},
      {"query: a side", [cell] { return cell(Book::kSide, "3"); }, u8"资买", u8"資買"},
      {"query: a holding", [cell] { return cell(Book::kHolding, "1"); }, u8"融资", u8"融資"},
      {"quote board: a field's header",
       [] {
         CZephTitleMgr titles;  // as the column sets caption the boards
         char name[64] = {};
         titles.GetFieldName(49, name, sizeof name);
         return CString(name);
       },
       u8"买进", u8"買進"},
      {"symbol window: a market price",
       [] {
         CString s;
         int colour = 0;
         CBestPriceGrid::PriceWord(999999999, s, colour);
         return s;
       },
       u8"市价", u8"市價"},
      {"services: a user id's state",
       [] {
         CUserIDRowList rows;
         rows.Add("u1", "Amy", TRUE);
         return rows.RowText(0);
       },
       u8"Amy (已登录)", u8"Amy (已登入)"},
      {"panes: a tip's line", [text] { return text(48200); }, u8"%s ： %s\r\n", u8"%s ： %s\r\n"},
      {"panes: the change's arrow", [text] { return text(48201); }, u8"▲", u8"▲"},
      {"common: full-width letters typed in a login id",
       [] {
         CString id = zwin::FromUtf8(reinterpret_cast<const char*>(u8"Ａ１２３")).c_str();
         CTradeUtil::ToHalfWidth(id);
         return id;
       },
       u8"A123", u8"A123"},
      {"frame: a status tab without a function", [text] { return text(48215); }, u8"本系统暂不提供此功能",
       u8"本系統暫不提供此功能"},
  };
  CzephApp app;
  app.SetInstallFolder(WinPath(m_folder).c_str());
  for (int lang : {2, 1}) {
    app.LoadRegionResources(lang);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (lang == 2 ? " (CN)" : " (TW)"));
      EXPECT_EQ(zwin::ToUtf8(std::string(c.get())), reinterpret_cast<const char*>(lang == 2 ? c.cn : c.tw));
    }
  }
  app.LoadRegionResources(1);
}

// The simplified edition's menus come from its region library; the traditional one keeps the
// install file. Both documents carry the same pages, so no menu of one edition is missing from the other.
TEST_F(AppObjectTest, TheMenusDocumentIsTheRegions) {
  auto U8 = [](const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); };
  CopyRegionLibrary("zephVersion.so");
  CopyRegionLibrary("zephVersionTWCN.so");
  CzephApp app;
  app.SetInstallFolder(WinPath(m_folder).c_str());
  CAppPath path;
  CXmlDoc installed;
  ASSERT_TRUE(installed.LoadFile((std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML").c_str()));

  const std::string tw = U8(u8"報價");
  app.LoadRegionResources(1);
  CXmlDoc none;
  EXPECT_FALSE(path.LoadXmlResource(none, "PELOWEND.XML")) << "the traditional edition reads the install file";
  EXPECT_EQ(zwin::ToUtf8(installed.GetRoot().child("TopMenu").child("Menu").attribute("name").value()), tw);

  app.LoadRegionResources(2);
  CXmlDoc cn;
  ASSERT_TRUE(path.LoadXmlResource(cn, "PELOWEND.XML"));
  const pugi::xml_node top = cn.GetRoot().child("TopMenu");
  auto text = [](pugi::xml_node n, const char* attr) { return zwin::ToUtf8(n.attribute(attr).value()); };
  const pugi::xml_node info = top.find_child_by_attribute("Menu", "ID", "3");
  const struct {
    pugi::xml_node node;
    const char* attr;
    const char8_t* want;
  } texts[] = {
      {top.child("Menu"), "name", u8"报价"},
      {top.child("Menu").child("MenuItem"), "Text", u8"大盘"},
      {top.find_child_by_attribute("Menu", "ID", "2"), "name", u8"账务"},
      {info.find_child_by_attribute("MenuItem", "Url", "module://22?[PELO.MENUSYMBOL]"), "Text", u8"交互信息页"},
  };
  for (const auto& t : texts) {
    const std::string want = U8(t.want);
    EXPECT_EQ(text(t.node, t.attr), want);
  }
  std::vector<std::string> cnUrls, twUrls;
  auto urls = [](pugi::xml_node root, std::vector<std::string>& out) {
    for (pugi::xpath_node n : root.select_nodes("//*[@Url]")) out.push_back(n.node().attribute("Url").value());
  };
  urls(cn.GetRoot(), cnUrls);
  urls(installed.GetRoot(), twUrls);
  for (const std::string& url : twUrls)
    EXPECT_NE(std::find(cnUrls.begin(), cnUrls.end(), url), cnUrls.end()) << "missing in the simplified menus: " << url;
  app.LoadRegionResources(1);
}

namespace {

// Every owner records the calls made to it; the phases succeed.
std::vector<std::string>* g_calls = nullptr;
int g_commandLineAnswer = 0;
void Rec(const std::string& name) { g_calls->push_back(name); }

struct RecCrash : ICrashHandling {
  BOOL InstallFilter() override { return Rec("crashFilter"), TRUE; }
  BOOL SetReportFolder(LPCSTR, LPCSTR) override { return Rec("crashFolder"), TRUE; }
};
struct RecResources : IResourcePackage {
  BOOL Init(LPCSTR) override { return Rec("rcFile"), TRUE; }
};
struct RecLogMgr : IUtilityLogManager {
  BOOL Init(CZephLog*) override { return Rec("logMgr"), TRUE; }
};
struct RecTrading : ITradingLibrary {
  BOOL InitTradeDll() override { return Rec("tradeDll"), TRUE; }
  BOOL SetExecOrderType(int) override { return TRUE; }
  void FiniTradeDll() override {}
};
struct RecOle : IOleSupport {
  BOOL Init() override { return Rec("ole"), TRUE; }
};
struct RecCommandLine : ICommandLine {
  int ProcessCommands(CWnd* mgr) override {
    Rec(mgr ? "commandLine" : "commandLine(no manager)");
    return g_commandLineAnswer;
  }
  BOOL RunLoginCommand() override { return Rec("loginCommand"), TRUE; }
};
struct RecComponents : IComponentManager {
  BOOL XmlComponentCheck() override { return Rec("xmlCheck"), TRUE; }
  BOOL InitPre() override { return Rec("initPre"), TRUE; }
  BOOL InitPos(LPCSTR) override { return Rec("initPos"), TRUE; }
  BOOL PostInit() override { return Rec("postInit"), TRUE; }
  void Term(CWnd*) override { Rec("term"); }
  BOOL StartSplash(int closing) override { return Rec(closing ? "closingSplash" : "splash"), TRUE; }
  void StopSplash() override { Rec("stopSplash"); }
  void EndSplash() override { Rec("endSplash"); }
  BOOL StartPendingInstaller(LPCSTR) override { return Rec("installer"), FALSE; }
};
struct RecCompact : ICompactMode {
  BOOL Init() override { return Rec("miniInit"), TRUE; }
  void Fini() override { Rec("miniFini"); }
};
struct RecSpreadsheet : ISpreadsheetServer {
  BOOL Init(BOOL, int) override { return Rec("excelInit"), TRUE; }
  void Fini() override { Rec("excelFini"); }
};
struct RecPageStore : NullPageStoreHooks {
  BOOL DeleteLastRun() override { return Rec("pageStore"), TRUE; }
};
struct RecRegistry : IRegistryConfigs {
  BOOL Open() override { return Rec("regConfigs"), TRUE; }
  BOOL ReadUserInt(LPCSTR, LPCSTR, int*) override { return FALSE; }
  BOOL WriteUserInt(LPCSTR section, LPCSTR entry, int) override {
    return Rec(std::string("reg ") + section + "/" + entry), TRUE;
  }
};
struct RecFonts : IFontManagerHooks {
  BOOL Init() override { return Rec("fontInit"), TRUE; }
  void SetFaces(LPCSTR, LPCSTR) override {}
  void Term() override { Rec("fontTerm"); }
};
struct RecThreadPool : IThreadPoolHooks {
  BOOL Size(int a, int b, int c) override { return Rec(a == 1 && b == 24 && c == 1024 ? "threadPool" : "threadPool?"), TRUE; }
  BOOL SizeAtFirstTask(int a, int b, int c) override { return Size(a, b, c); }
  BOOL StartSized() override { return Rec("threadPoolStart"), TRUE; }
};
struct RecRecentSymbols : IRecentSymbolsHooks {
  BOOL Save() override { return Rec("recentSymbols"), TRUE; }
};

void RecordHooks(std::vector<std::string>* calls, int commandLineAnswer) {
  g_calls = calls;
  g_commandLineAnswer = commandLineAnswer;
  static RecCrash crash;
  static RecResources resources;
  static RecLogMgr logMgr;
  static RecTrading trading;
  static RecOle ole;
  static RecCommandLine commandLine;
  static RecComponents components;
  static RecCompact compact;
  static RecSpreadsheet spreadsheet;
  static RecPageStore pageStore;
  static RecRegistry registry;
  static RecFonts fonts;
  static RecThreadPool threadPool;
  static RecRecentSymbols recentSymbols;
  AppOwners& o = GetAppOwners();
  o.crash = &crash;
  o.resourcePackage = &resources;
  o.logManager = &logMgr;
  o.tradingLibrary = &trading;
  o.ole = &ole;
  o.commandLine = &commandLine;
  o.componentManager = &components;
  o.compactMode = &compact;
  o.spreadsheetServer = &spreadsheet;
  o.pageStore = &pageStore;
  o.registry = &registry;
  o.fonts = &fonts;
  o.threadPool = &threadPool;
  o.recentSymbols = &recentSymbols;
}

}  // namespace

TEST_F(AppObjectTest, StartUpAndExitRunInTheirOrder) {
  CopyRegionLibrary("zephVersion.so");
  WriteIni("[App]\nAddAP=2\n[Log]\nLogEncrypt=0\n");
  std::vector<std::string> calls;
  RecordHooks(&calls, 0);
  // The user's field colours: start-up reads them against the column sets' fields.
  fs::create_directories(m_folder + "/User/Data");
  std::ofstream(m_folder + "/User/Data/SysParam.xml")
      << "<SysParam InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='15'/>";
  std::ofstream(m_folder + "/User/Data/SysColor.xml")
      << "<SysColor version='1.0' CCS='3'><SymbolColor/><FieldColor><FieldItem ID='" << CZephTitleMgr().GetFieldID(0)
      << "' Value ='1,2,3' /></FieldColor></SysColor>";
  char arg0[] = "peloWend";
  char* argv[] = {arg0, nullptr};
  __argc = 1;
  __argv = argv;

  // The stock manager starts on the data service's web host.
  KorrSimSetFiles(zephtest::AccountsPath().c_str(), zephtest::ScenarioPath().c_str());
  struct Restore {
    ~Restore() { KorrSimSetFiles(nullptr, nullptr); }
  } restore;

  CzephApp app;
  app.SetInstallFolder(WinPath(m_folder).c_str());
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(g_pStockMgr, nullptr);
  EXPECT_EQ(::GetDlgCtrlID(g_pStockMgr->GetSafeHwnd()), 1001);
  EXPECT_EQ(::GetParent(g_pStockMgr->GetSafeHwnd()), app.GetFrameMgr()->GetSafeHwnd());
  EXPECT_NE(g_pStockMgr->GetSymbolListMgr(), nullptr);  // initialised
  ASSERT_NE(g_pSysParam, nullptr);
  EXPECT_NE(g_pSysParam->GetFieldColor().Find(",1,2,3"), -1) << (LPCSTR)g_pSysParam->GetFieldColor();
  const std::vector<std::string> start = {"crashFilter", "rcFile",   "crashFolder", "logMgr",     "tradeDll",
                                          "ole",         "commandLine", "xmlCheck", "initPre",    "pageStore",
                                          "regConfigs",  "fontInit", "threadPool",  "miniInit",   "initPos",
                                          "excelInit",   "postInit", "loginCommand"};
  EXPECT_EQ(calls, start);
  ASSERT_NE(app.GetFrameMgr(), nullptr);
  // The workers start with the steps after the first paint.
  app.GetFrameMgr()->FinishStartAfterPaint();
  EXPECT_EQ(calls.back(), "threadPoolStart");
  EXPECT_EQ(app.m_pMainWnd, app.GetFrameMgr());
  EXPECT_EQ(app.GetFrameMgr()->GetAddAP(), 2);
  // One monitor and two more: three main frames.
  ASSERT_EQ(app.GetFrameMgr()->GetMainFrameCount(), 3);
  CMainFrame* frame = app.GetFrameMgr()->GetMainFrameAt(0);
  EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
  EXPECT_EQ(GetMainFrame(), frame);
  EXPECT_EQ(GetMainFrame(frame), frame);
  EXPECT_NE(GetColorScheme(frame), nullptr);
  EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), DWORD(HIGH_PRIORITY_CLASS));
  // The trade login's 畫面模式 radios show and set the manager's mode, the one
  // the settings sheets read for their default buttons (the program's wiring
  // of the managers, which these fakes stand in for).
  zephtest::ServiceWiringScope wiring;
  ASSERT_TRUE(GetTradeLoginServices().getModeFlag && GetTradeLoginServices().setModeFlag);
  EXPECT_EQ(GetTradeLoginServices().getModeFlag(), app.GetFrameMgr()->GetModeFlag());
  GetTradeLoginServices().setModeFlag(0);
  EXPECT_EQ(app.GetFrameMgr()->GetModeFlag(), 0);
  EXPECT_EQ(GetPaneHooks().fnFrameModeFlag(), 0);
  GetTradeLoginServices().setModeFlag(1);
  EXPECT_EQ(GetPaneHooks().fnFrameModeFlag(), 1);

  // The idle hook updates the frames for counts 1 to 9 only.
  const int before = frame->GetIdleUpdateCount();
  app.OnIdle(0);
  app.OnIdle(10);
  EXPECT_EQ(frame->GetIdleUpdateCount(), before);
  app.OnIdle(1);
  app.OnIdle(9);
  EXPECT_EQ(frame->GetIdleUpdateCount(), before + 2);

  calls.clear();
  app.m_strPendingInstaller = "Z:\\tmp\\setup";
  // Messages queued before the close is asked (as a signal asks it) wait behind
  // it: each finds the manager closing, or gone.
  struct Queued : CWnd {
    CFrameMgr* mgr = nullptr;
    std::vector<bool> closing;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_APP) closing.push_back(!::IsWindow(mgr->m_hWnd) || mgr->IsClosing());
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } queued;
  queued.mgr = app.GetFrameMgr();
  ASSERT_TRUE(queued.CreateEx(0, AfxRegisterWndClass(0), "queued", WS_POPUP, 0, 0, 1, 1, NULL, 0));
  for (int i = 0; i < 3; i++) queued.PostMessage(WM_APP);
  CzephApp::RequestClose();
  app.Run();  // the loop ends with the manager's window, then ExitInstance
  EXPECT_EQ(queued.closing, (std::vector<bool>{true, true, true}));
  queued.DestroyWindow();
  const std::vector<std::string> exit = {"reg Settings/LastMonitorOpened",
                                         "closingSplash",
                                         "reg Settings/VerType",
                                         "term",
                                         "reg Setting/ProcessPriority",
                                         "recentSymbols",
                                         "fontTerm",
                                         "stopSplash",
                                         "installer",
                                         "excelFini",
                                         "miniFini",
                                         "endSplash"};
  EXPECT_EQ(calls, exit);
  EXPECT_EQ(app.GetFrameMgr(), nullptr);
  ::SetPriorityClass(::GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_NORMAL);
}

TEST_F(AppObjectTest, InstallerCommandEndsStartUpBeforeTheSettings) {
  CopyRegionLibrary("zephVersion.so");
  WriteIni("[App]\nAddAP=3\nCheckSanity=0\n[Log]\nLogEncrypt=0\n");
  std::vector<std::string> calls;
  RecordHooks(&calls, 1);
  char arg0[] = "peloWend";
  char arg1[] = "/Install";
  char* argv[] = {arg0, arg1, nullptr};
  __argc = 2;
  __argv = argv;

  CzephApp app;
  app.SetInstallFolder(WinPath(m_folder).c_str());
  EXPECT_FALSE(app.InitInstance());
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "commandLine");
  EXPECT_EQ(app.GetAddAP(), 0);
  EXPECT_EQ(app.GetCheckSanity(), 1);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  calls.clear();
  EXPECT_EQ(app.ExitInstance(), 0);
  // Nothing was opened, so nothing is saved into the registry configuration.
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "reg Setting/ProcessPriority"), calls.end());
  __argc = 0;
  __argv = nullptr;
}

// ---- the forwarded command line between two processes

ZEPH_CHILD_ROUTINE(ForwardShellCommand) {
  CFrameMgr::SetAppId(args.at(0).c_str());
  return CFrameMgr::SendShellCommand(args.at(1).c_str()) ? 0 : 3;
}

namespace {

// Runs the child while this thread answers the messages sent to its windows.
int RunChildPumping(const std::vector<std::string>& args) {
  int pid = zephtest::StartChild("ForwardShellCommand", args);
  if (pid < 0) return -1;
  int status = 0;
  for (;;) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0) return -1;
    usleep(5000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(AppObjectTest, ForwardedCommandReachesTheManagerOnlyFromTheSameUser) {
  CFrameMgr::SetAppId("FWDTEST");
  CFrameMgr mgr;
  std::vector<std::string> received;
  FrameMgrHooks hooks;
  hooks.shellCommand = [&](LPCSTR text) { received.push_back(text); };
  hooks.isLoggedIn = [] { return TRUE; };
  mgr.SetHooks(std::move(hooks));
  ASSERT_TRUE(mgr.CreateMgr());

  EXPECT_EQ(RunChildPumping({"FWDTEST", "k,x,2330.TW,"}), 0);
  EXPECT_EQ(received, std::vector<std::string>{"k,x,2330.TW,"});

  // A process of another user: the channel refuses it, nothing arrives.
  zwin::detail::SetPeerCheckForTest([](uid_t) { return false; });
  EXPECT_EQ(RunChildPumping({"FWDTEST", "tick,x,2317.TW,"}), 3);
  zwin::detail::SetPeerCheckForTest(nullptr);
  EXPECT_EQ(received.size(), 1u);
  mgr.DestroyWindow();
  CFrameMgr::SetAppId("");
}

// A forwarded command line of up to a message's size reaches the manager whole;
// the log keeps its start and its length.
TEST_F(AppObjectTest, LongForwardedCommandIsLoggedAsAPrefixAndItsLength) {
  zephtest::LogCapture log;
  CFrameMgr::SetAppId("LONGCMD");
  CFrameMgr mgr;
  size_t received = 0;
  FrameMgrHooks hooks;
  hooks.shellCommand = [&](LPCSTR text) { received = strlen(text); };
  hooks.isLoggedIn = [] { return TRUE; };
  mgr.SetHooks(std::move(hooks));
  ASSERT_TRUE(mgr.CreateMgr());

  const size_t kSize = 1024 * 1024;
  std::string text = "ShellCmd:k,x,";
  text += std::string(kSize - text.size() - 1, 'A');
  text += ",";
  COPYDATASTRUCT cds{0, static_cast<DWORD>(text.size()), text.data()};
  ::SendMessageA(mgr.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  zephtest::PumpMessages();  // the command runs once the record's call has returned
  EXPECT_EQ(received, kSize - strlen("ShellCmd:"));
  const std::string all = log.Text();
  const std::string line = "CFrameMgr::OnCopyData - ShellCmd:k,x,AAAA";
  const size_t at = all.find(line);
  ASSERT_NE(at, std::string::npos);
  const size_t end = all.find('\n', at);
  EXPECT_LT(end - at, 400u);
  EXPECT_NE(all.substr(at, end - at).find("... (" + std::to_string(kSize - strlen("ShellCmd:")) + " characters)"),
            std::string::npos)
      << all.substr(at, 400);
  mgr.DestroyWindow();
  CFrameMgr::SetAppId("");
}
