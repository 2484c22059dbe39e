// The owners the program wires (the page store and the page addresses among
// them) and the null implementations of the others.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

#include "AppHooks.h"
#include "AppWiring.h"
#include "PageStore.h"
#include "TempDir.h"
#include "zephRcFile.h"
#include "LogCapture.h"
#include "MgrKorr.h"
#include "MgrVelt.h"
#include "ServiceWiring.h"
#include "DealMgr.h"
#include "StockMgr2.h"
#include "ServiceWiringScope.h"

namespace {

// Turns an absolute path with forward slashes into one on drive Z:, so /tmp/x becomes Z:\tmp\x.
std::string WinPath(std::string posix) {
  for (char& c : posix)
    if (c == '/') c = '\\';
  return "Z:" + posix;
}

// Wires the program's own owners and puts the page store in a fresh directory for region TW. The
// store is global and outlives the fixture, so TearDown clears its location while m_dir still
// exists.
class AppWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    WireAppHooks();
    GetPageStore()->SetLocation(WinPath(m_dir.path()).c_str(), "TW");
  }
  void TearDown() override {
    GetPageStore()->SetLocation("", "");
    ResetAppOwners();
  }

  // Stores the text without its terminator, strlen bytes in all, so "" makes a copy of length
  // zero. The error text is dropped; callers see only the result.
  BOOL Store(LPCSTR lpszName, const char* text) {
    CMemFile file;
    file.Write(text, static_cast<UINT>(strlen(text)));
    CString error;
    return GetPageStore()->InsertFile(lpszName, &file, &error);
  }

  zephtest::TempDir m_dir;
};

}  // namespace

TEST_F(AppWiringTest, PageStoreCopiesAreFoundMissingOrDeletedAtStart) {
  IPageStoreHooks& h = *GetAppOwners().pageStore;
  CString content = "untouched";
  // No store made this run: read the file, and the store is not made for the question.
  EXPECT_EQ(h.Load("a.xml", &content), -1);
  EXPECT_FALSE(GetPageStore()->DatabaseExists());
  // Having no database to delete counts as success.
  EXPECT_TRUE(h.DeleteLastRun());

  ASSERT_TRUE(Store("a.xml", "<Page/>"));
  ASSERT_TRUE(Store("empty.xml", ""));
  EXPECT_EQ(h.Load("a.xml", &content), 1);
  EXPECT_EQ(content, CString("<Page/>"));
  // An empty copy is still a found one: the answer is 1 with empty content, not the -1 of a
  // missing name.
  EXPECT_EQ(h.Load("empty.xml", &content), 1);
  EXPECT_TRUE(content.IsEmpty());
  EXPECT_EQ(h.Load("other.xml", &content), -1);

  EXPECT_TRUE(h.DeleteLastRun());
  EXPECT_FALSE(GetPageStore()->DatabaseExists());
  // The database's file name ends in the region given to SetLocation.
  EXPECT_FALSE(std::filesystem::exists(m_dir.file("ZephTempFileSQLiteTW.db")));
}

TEST_F(AppWiringTest, AddressSchemesAndBuiltAddresses) {
  IPageAddresses& h = *GetAppOwners().pageAddresses;
  // Schemes are matched without regard to case, as HTTP shows. An unknown scheme, a text without
  // one and an empty text all give -1.
  const struct {
    const char* url;
    int kind;
  } cases[] = {{"page://a\\b.xml", 1},  {"HTTP://host/x", 2},   {"module://Home", 3},
               {"ohttps://host/", 5},   {"ftp://host/", -1},    {"no scheme", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(h.SchemeKind(c.url), c.kind) << c.url;
  EXPECT_EQ(h.BuildUrl("User\\Page\\a.xml", 1), CString("page://User\\Page\\a.xml"));
  // Kind 0 has no scheme to put in front, so the result is empty rather than the bare name.
  EXPECT_TRUE(h.BuildUrl("x", 0).IsEmpty());
  // The login's help address gives its path and query; no address, no help window.
  const struct {
    const char* login;
    const char* help;
  } help[] = {{"ohttp://host/help/index.htm?k=1", "ohttp/help://host/help/index.htm?k=1"},
              {"http://host/a.htm", "ohttp/help://host/a.htm"},
              {"index.htm", ""},
              {"", ""}};
  // The login address's scheme, http or ohttp, is replaced by "ohttp/help"; host, path and query
  // follow unchanged.
  for (const auto& c : help) EXPECT_EQ(h.BuildHelpUrl(c.login), CString(c.help)) << c.login;
}

using zephtest::LogCapture;

TEST(AppOwnersTest, NullOwnersAnswerNoAndSayItOncePerProcess) {
  ResetAppOwners();
  // Equal sizes mean that after a reset all the owners are null implementations.
  EXPECT_EQ(NullAppOwners().size(), GetAppOwners().All().size());
  LogCapture log;
  NullTradingLibrary trading;
  EXPECT_FALSE(trading.InitTradeDll());
  EXPECT_FALSE(trading.SetExecOrderType(1));
  EXPECT_FALSE(trading.InitTradeDll());
  NullPageStoreHooks store;
  CString content = "untouched";
  EXPECT_EQ(store.Load("a.xml", &content), -1);
  EXPECT_EQ(content, CString("untouched"));
  EXPECT_FALSE(store.DeleteLastRun());
  // Three calls on the trading library, through two different methods, leave a single line; the
  // page store has a line of its own.
  EXPECT_EQ(log.Count("trading library - not available in this build"), 1);
  EXPECT_EQ(log.Count("page store - not available in this build"), 1);
}

TEST(AppOwnersTest, ATestReplacesOnlyTheOwnerItFakes) {
  WireAppHooks();
  // Some owners stay null even after wiring. Their names are taken as a snapshot, and the checks
  // below compare with it instead of with a fixed list.
  const std::vector<CString> wiredNulls = NullAppOwners();
  struct FakeSpreadsheet : ISpreadsheetServer {
    int calls = 0;
    BOOL Init(BOOL, int) override { return ++calls, TRUE; }
    void Fini() override {}
  } spreadsheet;
  {
    ScopedAppOwner<ISpreadsheetServer> scope(GetAppOwners().spreadsheetServer, &spreadsheet);
    EXPECT_TRUE(GetAppOwners().spreadsheetServer->Init(FALSE, 0));
    EXPECT_EQ(spreadsheet.calls, 1);
    std::vector<CString> expected = wiredNulls;
    const auto faked = std::find(expected.begin(), expected.end(), CString("spreadsheet server"));
    // Erasing the end iterator would be undefined, so the test stops here if the spreadsheet
    // server was not among the null owners.
    ASSERT_NE(faked, expected.end());
    expected.erase(faked);
    // The comparison covers order as well: the fake may remove its own name and change nothing
    // else.
    EXPECT_EQ(NullAppOwners(), expected);
  }
  EXPECT_EQ(NullAppOwners(), wiredNulls);
  EXPECT_FALSE(GetAppOwners().pageStore->IsNullImplementation());
  ResetAppOwners();
}

TEST(AppOwnersTest, OleMakesTheCallingThreadsApartment) {
  WireAppHooks();
  // COM apartments belong to a thread. A new thread starts without one, and the test runner's own
  // thread is left as it was.
  std::thread([] {
    EXPECT_TRUE(GetAppOwners().ole->Init());
    // S_FALSE is a success that adds a reference, so it needs the CoUninitialize that follows.
    EXPECT_EQ(::CoInitialize(nullptr), S_FALSE);  // already in the apartment OLE made
    ::CoUninitialize();
    // The refusal shows that the apartment is single-threaded. A failed call adds no reference, so
    // nothing has to be undone.
    EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  }).join();
  ResetAppOwners();
}

// The frame manager starts the trading library's managers; the start-up step
// makes none, and the exit step ends what is still there. The quote and data
// managers hand their notices to the stock manager's window while it exists.
TEST(AppOwnersTest, TheTradingLibraryStartsWithTheFrameManagerAndWhatIsLeftEndsAtExit) {
  WireAppHooks();
  zephtest::ServiceWiringScope wiring;
  ITradingLibrary& trading = *GetAppOwners().tradingLibrary;
  EXPECT_FALSE(trading.IsNullImplementation());
  // The step succeeds without making anything: the next two checks find no stock window and an
  // uninitialised deal manager.
  ASSERT_TRUE(trading.InitTradeDll());
  EXPECT_FALSE(StockMgr()->GetSafeHwnd());
  EXPECT_FALSE(DealMgr()->IsInited());
  ASSERT_TRUE(StockMgr()->Create());
  ASSERT_TRUE(DealMgr()->Init());
  // The handle is kept in a local because the test still has to ask about this window after
  // FiniTradeDll has destroyed it.
  const HWND wnd = StockMgr()->GetSafeHwnd();
  EXPECT_EQ(CMgrVelt::GetServices().tradeStockMgrWnd(), wnd);
  EXPECT_EQ(CMgrKorr::GetServices().tradeStockMgrWnd(), wnd);
  trading.FiniTradeDll();
  EXPECT_FALSE(IsWindow(wnd));
  EXPECT_FALSE(DealMgr()->IsInited());
  EXPECT_EQ(CMgrVelt::GetServices().tradeStockMgrWnd(), static_cast<HWND>(NULL)) << "no notices to a gone window";
  ResetAppOwners();
}

TEST(AppOwnersTest, ResourcePackageOpensOnlyForARegionItHas) {
  WireAppHooks();
  IResourcePackage& package = *GetAppOwners().resourcePackage;
  CStringArray ids;
  EXPECT_FALSE(package.Init(""));
  // With no package open the query fails, unlike the later one, which succeeds with an empty list.
  EXPECT_FALSE(zephRcGetRWFileArr(ids));
  EXPECT_TRUE(package.Init("CN"));
  EXPECT_EQ(zephRcGetRegion(), CString("CN"));
  // Put in beforehand to show that a successful call clears the array instead of adding to it.
  ids.Add("left over");
  EXPECT_TRUE(zephRcGetRWFileArr(ids));
  EXPECT_EQ(ids.GetSize(), 0);  // this build packages no read/write system files
  // Starts non-empty so that the check below proves a failed load empties the text.
  CString xml = "x";
  EXPECT_FALSE(zephRcLoadSysFile("Page1", xml));
  EXPECT_TRUE(xml.IsEmpty());
  // A failed Init does not keep the region opened before: CN is gone afterwards.
  EXPECT_FALSE(package.Init("XX"));
  EXPECT_TRUE(zephRcGetRegion().IsEmpty());
  ResetAppOwners();
}
