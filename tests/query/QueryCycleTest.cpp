// The query cycle of the account-query views with a scripted proxy: the
// notice of a request (1337) and its answer (1424), answers that are no
// longer waited for, a query asked for during a running one, the time-out,
// failed answers; the account selector; the CSV texts; the tab container and
// the bottom-up layout of the view base.
#include <gtest/gtest.h>
#include <zwin/Path.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "DealMgr.h"
#include "LogCapture.h"
#include "QueryViews.h"
#include "ViewTitleListView.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "XTPPropExchange.h"

namespace {

// A result with a code and texts.
class ScriptedResult : public ITSResult {
 public:
  ScriptedResult(int code, const char* errorCode, const char* text) : m_code(code), m_error(errorCode), m_text(text) {}
  long AddRef() override { return ++m_ref; }
  long Release() override {
    const long n = --m_ref;
    if (n == 0) delete this;
    return n;
  }
  int GetResultCode() override { return m_code; }
  const char* GetErrorCode() override { return m_error; }
  const char* GetMessageText() override { return m_text; }

 private:
  std::atomic<long> m_ref{1};
  int m_code;
  const char* m_error;
  const char* m_text;
};

// A request the test answers: its notice is what the test posts.
class ScriptedRequest : public ITSRequest {
 public:
  explicit ScriptedRequest(int id) : m_id(id) {}
  ~ScriptedRequest() override {
    if (m_result) m_result->Release();
  }
  long AddRef() override { return ++m_ref; }
  long Release() override {
    const long n = --m_ref;
    if (n == 0) delete this;
    return n;
  }
  void GetIDs(int* id1, int* id2) override {
    *id1 = m_id;
    *id2 = 7;
  }
  void SetNotify(const QUILLP_NOTIFY_INFO* n) override {
    if (n) notify = *n;
  }
  int Call(int, int, HANDLE) override { return 0; }
  int CallNoWait() override { return 0; }
  BOOL IsRunning() override { return m_result == nullptr; }
  void Cancel() override { ++cancelled; }
  int GetResult(ITSResult** out) override {
    if (!m_result) return 0;
    m_result->AddRef();
    *out = m_result;
    return 1;
  }
  void Answer(ITSResult* r) { m_result = r; }
  // The proxy's notice to the view.
  void Notify() { ::PostMessageA(notify.hWnd, notify.nMessage, 0, notify.lParam); }

  QUILLP_NOTIFY_INFO notify{};
  int cancelled = 0;

 private:
  std::atomic<long> m_ref{1};
  int m_id;
  ITSResult* m_result = nullptr;
};

void Pump() {
  MSG m;
  for (int i = 0; i < 5; ++i)
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
}

// A report view whose requests are the test's.
class CycleView : public CViewTitleReport {
 public:
  std::vector<ScriptedRequest*> requests;  // counted here
  int parsed = 0, requeries = 0, posted1379 = 0, errors = 0;
  BOOL fail = FALSE;
  ~CycleView() override {
    for (ScriptedRequest* r : requests) r->Release();
  }
  BOOL MakeRequest() override {
    if (fail) return FALSE;
    auto* rq = new ScriptedRequest(static_cast<int>(requests.size()) + 1);
    requests.push_back(rq);
    return WatchRequest(rq) && AddPendingRequest(rq);
  }
  BOOL ParseResult(ITSResult*) override {
    ++parsed;
    return TRUE;
  }
  void Requery() override { ++requeries; }
  void OnQueryError() override { ++errors; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_QUERY_REQUERY) {
      ++posted1379;
      return 0;
    }
    return CViewTitleReport::WindowProc(message, wParam, lParam);
  }
};

class QueryCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, NULL, NULL));
    ASSERT_TRUE(m_view.CreateView(&m_frame, CRect(0, 0, 600, 400), 1));
  }
  void TearDown() override {
    m_view.DestroyWindow();
    Pump();
    m_frame.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
  }
  ScriptedRequest* Query() {
    EXPECT_TRUE(m_view.SendQuery());
    return m_view.requests.empty() ? nullptr : m_view.requests.back();
  }
  HINSTANCE m_oldRes = nullptr;
  CWnd m_frame;
  CycleView m_view;
};

TEST_F(QueryCycleTest, AnAnswerIsParsedOnceAndTheControlsComeBack) {
  ScriptedRequest* rq = Query();
  ASSERT_TRUE(rq);
  EXPECT_FALSE(m_view.GetQueryButton().IsWindowEnabled()) << "waiting";
  EXPECT_EQ(m_view.GetPendingCount(), 1);
  rq->Answer(new ScriptedResult(0, "", ""));
  rq->Notify();
  Pump();
  EXPECT_EQ(m_view.parsed, 1);
  EXPECT_EQ(m_view.GetPendingCount(), 0);
  EXPECT_TRUE(m_view.GetQueryButton().IsWindowEnabled());
  // The same ids again: nothing is waited for under them, so nothing is parsed.
  m_view.SendMessage(WM_QUERY_RESULT, 1, 7);
  EXPECT_EQ(m_view.parsed, 1);
  EXPECT_TRUE(m_view.GetQueryButton().IsWindowEnabled());
}

TEST_F(QueryCycleTest, ANoticeOfAnotherViewOrAfterTheTimeOutChangesNothing) {
  // Another view's record: not this view's to take.
  QueryNotifyRecord other{nullptr, 1, 7};
  m_view.SendMessage(WM_TS_REQUEST_DONE, 0, reinterpret_cast<LPARAM>(&other));
  Pump();
  EXPECT_EQ(m_view.parsed, 0);

  ScriptedRequest* rq = Query();
  ASSERT_TRUE(rq);
  // No answer in time: the request is cancelled and the controls come back.
  m_view.SendMessage(WM_TIMER, QUERY_TIMER, 0);
  EXPECT_EQ(rq->cancelled, 1);
  EXPECT_EQ(m_view.GetPendingCount(), 0);
  EXPECT_TRUE(m_view.GetQueryButton().IsWindowEnabled());
  // The late answer finds nobody waiting.
  rq->Answer(new ScriptedResult(0, "", ""));
  rq->Notify();
  Pump();
  EXPECT_EQ(m_view.parsed, 0);

  // A new query forgets the old one's requests, so its late answer is ignored too.
  ScriptedRequest* first = Query();
  ScriptedRequest* second = Query();
  ASSERT_NE(first, second);
  first->Answer(new ScriptedResult(0, "", ""));
  first->Notify();
  Pump();
  EXPECT_EQ(m_view.parsed, 0);
  second->Answer(new ScriptedResult(0, "", ""));
  second->Notify();
  Pump();
  EXPECT_EQ(m_view.parsed, 1);
}

TEST_F(QueryCycleTest, AQueryAskedForDuringOneFollowsItOnce) {
  for (const BOOL autoQuery : {FALSE, TRUE}) {
    m_view.requeries = m_view.posted1379 = 0;
    m_view.m_bAutoQuery = autoQuery;
    ScriptedRequest* rq = Query();
    ASSERT_TRUE(rq);
    m_view.SetRequeryPending(TRUE);
    rq->Answer(new ScriptedResult(0, "", ""));
    rq->Notify();
    Pump();
    EXPECT_FALSE(m_view.IsRequeryPending());
    EXPECT_EQ(m_view.requeries, autoQuery ? 0 : 1) << autoQuery;
    EXPECT_EQ(m_view.posted1379, autoQuery ? 1 : 0) << autoQuery;
  }
}

TEST_F(QueryCycleTest, FailedAnswersAndRequestsAreLoggedAndToldWhileNoDialogIsUp) {
  zephtest::LogCapture log;
  // A modal dialog is up (the frame disabled): no message, the record still written.
  m_frame.EnableWindow(FALSE);
  ScriptedRequest* rq = Query();
  ASSERT_TRUE(rq);
  rq->Answer(new ScriptedResult(1013, "1013", "no such order"));
  rq->Notify();
  Pump();
  EXPECT_EQ(m_view.parsed, 0);
  EXPECT_EQ(m_view.errors, 1);
  EXPECT_EQ(log.Count("CHECK_RESULT - Code:1013 CodeMsg:no such order"), 1);
  // A request without a result.
  rq = Query();
  rq->Notify();
  Pump();
  EXPECT_EQ(log.Count("CHECK_RESULT"), 2);
  // A request that cannot be made: logged only when the user asked.
  m_view.fail = TRUE;
  EXPECT_FALSE(m_view.SendQuery());
  EXPECT_EQ(log.Count("Make Request Fail"), 0);
  m_view.SetQueryFlag(TRUE);
  EXPECT_FALSE(m_view.SendQuery());
  EXPECT_EQ(log.Count("CHECK_REQUSET - Make Request Fail"), 1);
  EXPECT_TRUE(m_view.GetQueryButton().IsWindowEnabled());
  m_frame.EnableWindow(TRUE);
}

TEST_F(QueryCycleTest, TheAccountSelectorFindsAccountsByIdAndKind) {
  CAccountCtrl& accounts = m_view.GetAccountCtrl();
  AccInfo a{}, b{}, c{};
  a.nKind = 1;
  std::strcpy(a.id, "0012345");
  b.nKind = 1;
  std::strcpy(b.id, "00ab999");
  c.nKind = 2;
  std::strcpy(c.id, "7654321");
  accounts.SetItem(0, &a);
  accounts.SetItem(1, &b);
  accounts.SetItem(2, &c);
  EXPECT_TRUE(m_view.SelectAccountByName("00AB999", FALSE)) << "letter case aside";
  ASSERT_TRUE(m_view.GetSelectedAccount());
  EXPECT_STREQ(m_view.GetSelectedAccount()->id, "00ab999");
  EXPECT_TRUE(m_view.IsAccountSelected("00ab999", 1));
  EXPECT_FALSE(m_view.IsAccountSelected("00ab999", 2));
  EXPECT_FALSE(m_view.SelectAccountByName("", FALSE));
  // The all-accounts entry: the walk stops at the first account of another kind.
  accounts.InsertPlainItem(0, "all");
  accounts.SetCurSel(0);
  EXPECT_EQ(m_view.GetSelectedAccount(), nullptr);
  EXPECT_TRUE(m_view.IsAccountSelected("0012345", 1));
  EXPECT_FALSE(m_view.IsAccountSelected("7654321", 2));
  EXPECT_EQ(m_view.GetQueryAccounts().size(), 3u) << "one request per account";
  accounts.SetItem(-1, nullptr);
  EXPECT_EQ(accounts.GetCount(), 0);
  EXPECT_TRUE(m_view.GetQueryAccounts().empty());
}

TEST(QueryCsv, CellsAreJoinedAndFormulaTextsKeptAsText) {
  const struct {
    const char* cell;
    BOOL text;
    const char* line;  // after "a"
  } cases[] = {
      {"1,234", FALSE, "a,1234"},        {"", FALSE, "a,"},           {"x", TRUE, "a,\tx"},
      {"=HYPERLINK(1)", FALSE, "a,'=HYPERLINK(1)"}, {"-12.5", FALSE, "a,-12.5"}, {"+3", FALSE, "a,+3"},
      {"-", FALSE, "a,'-"},              {"@SUM(A1)", FALSE, "a,'@SUM(A1)"}, {"-1+1", FALSE, "a,'-1+1"},
      {"\tcmd", FALSE, "a,'\tcmd"},      {"台積電", FALSE, "a,台積電"},
  };
  for (const auto& c : cases) {
    CString line = "a";
    CViewTitleReport::AppendCsvCell(line, c.cell, c.text);
    EXPECT_EQ(line, CString(c.line)) << c.cell;
  }
  // At the start of a line an empty cell is one space.
  CString line = "x\n";
  CViewTitleReport::AppendCsvCell(line, "", FALSE);
  EXPECT_EQ(line, CString("x\n "));
}

TEST(QueryCsv, TheFileIsWrittenInTheProgramsCodePageWithCrLf) {
  zephtest::TempDir dir;
  const std::string path = dir.file("rows.csv");
  ASSERT_TRUE(CViewTitleReport::WriteCsvFile(path.c_str(), "委託,量\n1,2\n"));
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), std::string("委託,量\r\n1,2\r\n"));
  // The path as the file dialog gives it ("Z:\\..."): the file is where it names, not
  // a file of that name in the current folder.
  const std::string other = dir.file("dialog.csv");
  ASSERT_TRUE(CViewTitleReport::WriteCsvFile(zwin::ToWinPath(other).c_str(), "a\n"));
  std::ifstream again(other, std::ios::binary);
  std::stringstream ss2;
  ss2 << again.rdbuf();
  EXPECT_EQ(ss2.str(), std::string("a\r\n"));
}

TEST(QueryCsv, ThePromptAddsTheExtensionAndRemembersTheFolder) {
  static CString s_chosen;
  CViewTitleReport::SetCsvPromptForTest([](CWnd*, LPCSTR) { return s_chosen; });
  const struct {
    const char* chosen;
    const char* path;
  } cases[] = {{"/tmp/a.txt", "/tmp/a.txt.csv"}, {"/tmp/b.CSV", "/tmp/b.CSV"}, {"/tmp/c", "/tmp/c.csv"}, {"", ""}};
  for (const auto& c : cases) {
    s_chosen = c.chosen;
    EXPECT_EQ(CViewTitleReport::PromptCsvPath(nullptr, FALSE, "*.csv", NULL, NULL, "", 0), CString(c.path));
  }
  CViewTitleReport::SetCsvPromptForTest(nullptr);
}

TEST_F(QueryCycleTest, TheGridsCsvHasItsHeaderItsRowsAndTheProductColumn) {
  CZephtReportCtrl* grid = m_view.GetGrid();
  grid->AddColumn(new CXTPReportColumn(0, "書號", 60));
  grid->AddColumn(new CXTPReportColumn(1, "價格", 60));
  CString text;
  ASSERT_TRUE(CViewTitleReport::FormatGridCsv(&m_view, grid, {0, 1}, 9, FALSE, text));
  EXPECT_EQ(text, CString("書號,\t價格\n")) << "a header only; a product column not listed adds none";
  auto* row = new CStockTradeRec;
  row->AddItem(new CXTPReportRecordItemText(""));
  row->AddItem(new CXTPReportRecordItemText("1,050.5"));
  COrder order;
  order.m_strSymbolID = "2330.TW";
  row->SetOrder(&order);
  grid->AddRecord(row);
  ASSERT_TRUE(CViewTitleReport::FormatGridCsv(&m_view, grid, {0, 1}, 0, FALSE, text));
  CString product;
  product.LoadString(57885);
  EXPECT_EQ(text, "書號,\t" + product + ",\t價格\n ,\t2330.TW,1050.5\n");
  row->SetOrder(nullptr);
}

TEST_F(QueryCycleTest, TheTabContainerMakesOnlyViewsAndSavesItsTab) {
  auto* box = new CViewTabContainer;
  ASSERT_TRUE(box->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 500, 300), &m_frame, 9, nullptr));
  CXTPPropExchangeXMLNode node(TRUE, NULL, "View-0");
  ASSERT_TRUE(node.LoadFromString(
      "<View-0 InitView=\"1\"><View-0 Class=\"CViewWendStockHolding\" Description=\"A\"/>"
      "<View-1 Class=\"CViewWendStockQueryMatch\" Description=\"B\" Footer=\"0\"/></View-0>"));
  node.SetCompactMode(TRUE);
  box->SetViewID(2);
  box->DoPropExchange(&node);
  ASSERT_EQ(box->GetTabCount(), 2);
  EXPECT_EQ(box->GetCurrentTabCaption(), CString("B"));
  // Loaded again: the tabs stay, the saved tab is selected.
  box->DoPropExchange(&node);
  EXPECT_EQ(box->GetTabCount(), 2);
  // Storing writes the selected tab only.
  CXTPPropExchangeXMLNode out(FALSE, NULL, "View-0");
  out.SetCompactMode(TRUE);
  box->DoPropExchange(&out);
  EXPECT_NE(out.GetXML().Find("InitView=\"1\""), -1);
  box->DestroyWindow();

  // A class that is no view is the missing class: the loading stops with an error.
  auto* bad = new CViewTabContainer;
  ASSERT_TRUE(bad->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 500, 300), &m_frame, 10, nullptr));
  CXTPPropExchangeXMLNode other(TRUE, NULL, "View-0");
  ASSERT_TRUE(other.LoadFromString("<View-0><View-0 Class=\"CObject\"/></View-0>"));
  other.SetCompactMode(TRUE);
  bad->SetViewID(1);
  EXPECT_THROW(bad->DoPropExchange(&other), CException*);
  EXPECT_EQ(bad->GetTabCount(), 0);
  bad->DestroyWindow();
}

TEST_F(QueryCycleTest, TheViewBaseLaysOutFromTheBottomUp) {
  // No footer: no bottom bar, rectangles unchanged.
  EXPECT_FALSE(m_view.HasBottomBar());
  EXPECT_EQ(m_view.GetBottomBarHeight(), 0);
  CRect rc(0, 0, 100, 50);
  m_view.SubtractBottomBar(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 100, 50));
  // An empty list is hidden and leaves the area.
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 10, 10), &m_view, 77));
  RECT area = {0, 0, 400, 300};
  m_view.LayoutListAtBottom(&area, &list, 300, 3);
  EXPECT_EQ(CRect(area), CRect(0, 0, 400, 300));
  EXPECT_FALSE(list.IsWindowVisible());
  // With ten items only three rows and the header stand at the bottom.
  list.InsertColumn(0, "c", LVCFMT_LEFT, 50);
  for (int i = 0; i < 10; ++i) list.InsertItem(i, "x");
  m_view.LayoutListAtBottom(&area, &list, 300, 3);
  CRect item, placed;
  list.GetItemRect(0, &item, LVIR_BOUNDS);
  list.GetWindowRect(&placed);
  EXPECT_TRUE(list.IsWindowVisible());
  EXPECT_GE(placed.Height(), 3 * (item.Height() + 1));
  EXPECT_LT(placed.Height(), 4 * (item.Height() + 1) + 40);
  EXPECT_EQ(area.bottom, 300 - placed.Height());
  // The fill takes the rest and leaves the area empty.
  CWnd fill;
  ASSERT_TRUE(fill.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 20, 10, 30), &m_view, 78));
  m_view.LayoutFill(&area, &fill);
  EXPECT_TRUE(::IsRectEmpty(&area));
  list.DestroyWindow();
  fill.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(QueryCycleTest, TheListViewSortsAscendingDescendingThenInItsOwnOrder) {
  CViewTitleListView list;
  list.m_bDeleteOnDestroy = FALSE;
  ASSERT_TRUE(list.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 500, 300), &m_frame, 11, nullptr));
  const ListColumnDef columns[] = {{57885, LVCFMT_LEFT, 80}};
  ASSERT_TRUE(list.InitList(columns, 1));
  // An empty list: only the sort state is reset.
  list.ResetContent();
  EXPECT_EQ(list.GetSortColumn(), -1);
  for (const auto& [symbol, seq] : {std::pair<const char*, int>{"2317.TW", 1}, {"2330.TW", 2}, {"1101.TW", 3}}) {
    auto* r = new COrder;
    r->m_strSymbolID = symbol;
    r->m_nSeqNo = seq;
    list.AddListItem(r);
  }
  auto order = [&] {
    std::string s;
    for (int i = 0; i < list.GetList().GetItemCount(); ++i) s += std::string(list.GetList().GetItemText(i, 0)) + " ";
    return s;
  };
  list.OnHeaderClick(0);
  EXPECT_EQ(order(), "1101.TW 2317.TW 2330.TW ");
  list.OnHeaderClick(0);
  EXPECT_EQ(order(), "2330.TW 2317.TW 1101.TW ");
  list.OnHeaderClick(0);
  EXPECT_EQ(order(), "2317.TW 2330.TW 1101.TW ") << "the natural order";
  EXPECT_EQ(list.GetSortColumn(), -1);
  list.DestroyWindow();  // frees the records
}

}  // namespace
