// The match report pane (kind 14): its settings and MatchReport.xml keys, the
// execution lines it takes, the subscriptions it makes and drops, the reports
// that are not its own, its commands and its settings sheet's account page.
#include <gtest/gtest.h>

#include <OrloProxy.h>

#include <memory>
#include <string>
#include <vector>

#include "ScopedMarket.h"
#include "DialogDriver.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "LoginChannel.h"
#include "MatchReportList.h"
#include "MatchReportModeData.h"
#include "MatchReportPaneWnd.h"
#include "MatchReportBarDlg.h"
#include "MatchReportSettingSheet.h"
#include "FakeStockMgr.h"
#include "MgrMsg.h"
#include "InstallImage.h"
#include "OrderUtil.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "PageFixture.h"
#include "PageModelFixture.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "RegionResources.h"
#include "StockMgr.h"

namespace {

// A securities execution line as the broker writes it (77 characters).
std::string StockLine(const char* account, const char* number, char side, const char* code, int price, int qty,
                      int hhmmss, int seq) {
  // The widths add up to the 77 characters: 4+7+5+2+1+6+8+8+14+8+6+8. The price goes in as
  // hundredths, so 58100 is read back as 581.00, and the time 93015 is padded to 093015. A width
  // in snprintf is only a minimum: an account longer than seven characters would push the later
  // fields to the right and the parser would read the wrong columns.
  char buf[96];
  snprintf(buf, sizeof buf, "1001%-7s%-5s00%c%-6s%08d%08d%14s20260105%06d%08d", account, number, side, code, price,
           qty, "", hhmmss, seq);
  return buf;
}

// Stands in for a menu or toolbar item in the command-update tests and only remembers what the
// handler asked for. A checked value still at -1 means SetCheck was not called at all, which
// differs from an explicit 0.
class CCmdState : public CCmdUI {
 public:
  explicit CCmdState(UINT nID) { m_nID = nID; }
  void Enable(BOOL bOn) override { enabled = bOn; }
  void SetCheck(int nCheck) override { checked = nCheck; }
  BOOL enabled = TRUE;
  int checked = -1;
};

TEST(MatchReportModeDataTest, KeysDefaultsAndTheOwnersList) {
  CMatchReportModeData a;
  EXPECT_EQ(a.GetDisTypeList(), (std::vector<UINT>{1, 2})) << "none stored: both types";
  a.SetShowType(1);
  a.SetSpeed(3);
  a.SetSpeed(7);  // out of range: kept
  a.SetShowTitle(0);
  CUIntArray types;
  types.Add(2);
  a.SetDisTypes(&types);
  // Three entries go in and two come out below: the empty one does not survive to the lists handed
  // out by GetAccounts and GetAccountList.
  a.SetAccountList({"0012345", "", "0054321"});
  a.SetOwner("R001");
  CMatchReportModeData b;
  // The values go through the saved text into a fresh object, so the checks on b cover the keys
  // written and read, not merely the setters of a. Speed is the case to watch: 3 was accepted, 7
  // was refused, and 3 has to come back.
  ASSERT_TRUE(pagetest::LoadText(b, pagetest::SaveText(a)));
  EXPECT_EQ(b.GetShowType(), 1);
  EXPECT_EQ(b.GetSpeed(), 3);
  EXPECT_EQ(b.GetShowTitle(), 0);
  EXPECT_EQ(b.GetDisTypeList(), (std::vector<UINT>{2}));
  EXPECT_EQ(b.GetOwner(), "R001");
  EXPECT_TRUE(GetModeDataClassTable().GetAt(14)->IsDerivedFrom(RUNTIME_CLASS(CMatchReportModeData)));

  // The list is handed out only to its owner, or when owner or login is unknown.
  const struct {
    const char *owner, *login;
    bool given;
  } cases[] = {{"R001", "R001", true}, {"R001", "R002", false}, {"R001", "", true}, {"", "R002", true}};
  // Both ways of asking have to agree. GetAccounts reports a refusal by returning FALSE and leaves
  // the array empty, while GetAccountList has only an empty vector to tell it with, so its callers
  // cannot tell a refusal from a list without accounts.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.owner) + "/" + c.login);
    b.SetOwner(c.owner);
    CStringArray out;
    EXPECT_EQ(b.GetAccounts(&out, c.login) != FALSE, c.given);
    EXPECT_EQ(out.GetSize(), c.given ? 2 : 0);
    EXPECT_EQ(b.GetAccountList(c.login).size(), c.given ? 2u : 0u);
  }
}

TEST(MatchReportStoreTest, ExecutionLinesTakenOncePerItemAndAccount) {
  // The symbols as the market knows them, for the prices in their scale.
  const zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  const std::string line = StockLine("0012345", "A0001", 'S', "2330", 58100, 2000, 93015, 7);
  // A guard for the tests below: were StockLine to change its length, the failure would show here
  // rather than as a puzzling parse error.
  ASSERT_EQ(line.size(), 77u);
  CMatchReportRec r;
  ASSERT_TRUE(CMatchReportStore::ParseLine(line.c_str(), r));
  EXPECT_EQ(r.m_strTime, "09:30:15");
  EXPECT_EQ(r.m_strAccount, "0012345");
  EXPECT_EQ(r.m_nSide, 2);
  EXPECT_EQ(r.m_strPrice, "581.00");
  EXPECT_EQ(r.m_strQuantity, COrderUtil::ConvertNumber("2000", -1));
  EXPECT_EQ(r.m_strSymbolID, "2330.TW");
  // A line that carries its order after the fill reads as the same fill.
  CMatchReportRec withOrder;
  // The appended part is 25 characters, making a line of 102, and it holds a time of its own,
  // 093010. The fill's time is 093015, so the equal times checked below show that the fields are
  // taken from the fill and not from the order behind it.
  ASSERT_TRUE(CMatchReportStore::ParseLine((line + "0005810000002000093010501").c_str(), withOrder));
  EXPECT_EQ(withOrder.m_strPrice, r.m_strPrice);
  EXPECT_EQ(withOrder.m_strTime, r.m_strTime);
  ASSERT_TRUE(CMatchReportStore::ParseLine((line + "0005810000002000093010501" "C 1").c_str(), withOrder))
      << "and its source and note after that";
  EXPECT_EQ(withOrder.m_strPrice, r.m_strPrice);
  // Other record types, and a futures line longer than the report's 97 characters.
  for (const std::string& other : {std::string("12ABCDEFGHIJKLMNOP"), std::string(), "11" + std::string(96, '0')})
    EXPECT_FALSE(CMatchReportStore::ParseLine(other.c_str(), r)) << other;

  // Through the list the pane keeps: an execution once per subscription.
  const auto set = [](LPCSTR item, LPCSTR account, const std::string& row) {
    CMsgSymbolLines s;
    s.strMsgID = item;
    s.strMsgKey = account;
    s.rows.push_back(row.c_str());
    s.nChangedCount = 1;
    return s;
  };
  CMatchReportItemList list;
  // Tells whether a row was really added by comparing the count before and after AddLines. The set
  // is a local that lives through the call, and its item and account are part of what makes an
  // execution new.
  const auto add = [&](LPCSTR item, LPCSTR account, const std::string& row) {
    const int before = list.GetCount();
    const CMsgSymbolLines s = set(item, account, row);
    list.AddLines(&s);
    return list.GetCount() > before;
  };
  EXPECT_TRUE(add("9A95", "0012345", line));
  EXPECT_FALSE(add("9A95", "0012345", line + "\r\n")) << "the same line again";
  const std::string later = StockLine("0012345", "A0002", 'B', "2330", 58200, 1000, 93020, 8);
  EXPECT_TRUE(add("9A95", "0012345", later));
  EXPECT_TRUE(add("9A9X", "0012345", line)) << "another login item's set";
  ASSERT_EQ(list.GetCount(), 3);
  // The order follows the executions and not their arrival. The 9A9X row was added last but is of
  // 09:30:15, so the fill of 09:30:20 at 582.00 stays on top.
  EXPECT_EQ(CMatchReportRec::FromItem(list.ItemAt(0)).m_strPrice, "582.00") << "newest first";
  CStringArray ids, keys;
  ids.Add("9A95");
  keys.Add("0012345");
  // Only item 9A95 is named for the account, so its two rows go and the row of 9A9X remains,
  // although it has the same account and the same text: 3 - 2 = 1.
  list.RemoveByAccounts(ids, keys, TRUE);
  EXPECT_EQ(list.GetCount(), 1);
}

// The template is accepted only with a single %s as its one placeholder, and the text only when it
// is not empty and cannot extend the address: an & would begin another query parameter. A refusal
// returns FALSE with the address empty, so a caller has nothing half built to open.
TEST(MatchReportPaneTable, ReportAddressesTakeOnePlainToken) {
  const struct {
    const char *tmpl, *text, *url;
  } cases[] = {{"http://web.sim/r?a=%s", "A0001", "http://web.sim/r?a=A0001"},
               {"http://web.sim/r?a=%s&b=%s", "A0001", nullptr},  // a second %s reads past the text
               {"http://web.sim/r?a=%d", "A0001", nullptr},
               {"http://web.sim/r", "A0001", nullptr},
               {"http://web.sim/r?a=%s", "A&b=1", nullptr},
               {"http://web.sim/r?a=%s", "", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tmpl) + " " + c.text);
    CString url;
    EXPECT_EQ(CMatchReportPaneWnd::FillReportAddress(c.tmpl, c.text, url) != FALSE, c.url != nullptr);
    EXPECT_EQ(url, c.url ? c.url : "");
  }
}

// One call of the hook that changes subscriptions. The key is the display type whose login item is
// concerned, 1 for 9A95 and 2 for F021000 in the fixture, so a pane with two types makes two calls
// for the same accounts.
struct Change {
  std::vector<CString> add, remove;
  int key, flag;
};

// Opens a real pane of kind 14 inside a page and replaces the functions it reaches the rest of the
// program through. The hooks either answer from the fixture's members or record the call, so a
// test sets the members, opens the pane, sends it messages and then reads the records.
class MatchReportPaneTest : public panetest::PageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{14, RUNTIME_CLASS(CMatchReportPaneWnd)}}; }
  void SetUp() override {
    PageFixture::SetUp();
    // The hook table is shared by the whole process. It is copied before the first replacement and
    // put back in TearDown, or later tests would call lambdas that point to a destroyed fixture.
    m_saved = GetMatchReportPaneHooks();
    MatchReportPaneHooks& h = GetMatchReportPaneHooks();
    // Key 0 asks for the order-routing login, which decides who owns the account list; keys 1 and
    // 2 give the items the reports come under. For another key the item is empty and the answer
    // FALSE. The routing member is read at each call, so a change to it takes effect at once.
    h.fnLoginItem = [this](int nKey, CString& item) {
      item = nKey == 0 ? m_routing : nKey == 1 ? CString("9A95") : nKey == 2 ? CString("F021000") : CString();
      return !item.IsEmpty();
    };
    h.fnIsMatchAccount = [](LPCSTR) { return TRUE; };
    h.fnChangeAccounts = [this](const std::vector<CString>& add, const std::vector<CString>& remove, int key,
                                int flag) { m_changes.push_back({add, remove, key, flag}); };
    h.fnKindAllowed = [] { return TRUE; };
    h.fnIsLogin = [] { return TRUE; };
    // No rows are held for any item and account, so the pane's list starts empty and the counts in
    // the tests come only from the rows sent with Report.
    h.fnHeldRows = [](LPCSTR, LPCSTR) { return std::vector<CString>(); };
    h.fnIsSystemPageSet = [](CWnd*) { return TRUE; };
    // The owner is empty unless a test sets it, which makes the stored list an unowned one that
    // the current login takes over. Both members have to be set before OpenPane, because the pane
    // subscribes with the file's accounts while it opens.
    h.fnLoadFile = [this](CString& owner, CStringArray& accounts) {
      owner = m_fileOwner;
      for (const CString& a : m_fileAccounts) accounts.Add(a);
      return TRUE;
    };
    // Each save opens a new entry, so the number of entries is the number of saves and an entry
    // without accounts still counts as one.
    h.fnSaveFile = [this](CStringArray& accounts) {
      m_saves.emplace_back();
      for (INT_PTR i = 0; i < accounts.GetSize(); i++) m_saves.back().push_back(accounts[i]);
      return TRUE;
    };
    h.fnConfigUrl = [](int n, CString& url) {
      url = n == 60 ? "http://web.sim/order?no=%s" : "http://web.sim/fut?no=%s";
      return TRUE;
    };
    h.fnOpenReportUrl = [this](CWnd*, const CString& url) {
      m_opened.push_back(url);
      return TRUE;
    };
    h.fnShowMessage = [this](CWnd*, UINT nID) {
      m_messages.push_back(nID);
      return IDOK;
    };
  }
  void TearDown() override {
    // The pane has to close while the recording hooks are in place, because closing drops its
    // subscriptions through fnChangeAccounts. With the saved hooks restored first, that call would
    // go to whatever they hold.
    Close();
    GetMatchReportPaneHooks() = m_saved;
    PageFixture::TearDown();
  }
  CMatchReportPaneWnd* OpenPane() {
    // Gives null when the page cannot be opened, has no frame or shows a pane of another class.
    // The tests check it with ASSERT_NE before using the pane.
    if (!Open({panetest::Page({{{14}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    return pFrame ? dynamic_cast<CMatchReportPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
  }
  // A 1144 of the message manager: new rows of a login item and account's set.
  static LRESULT Report(CWnd* pPane, int kind, LPCSTR item, LPCSTR account, const std::vector<std::string>& rows) {
    // The record is a local passed by address, which is enough because SendMessage returns only
    // after the pane has handled it. Every row given counts as changed: the range starts at 0 and
    // is as long as the rows, so an empty vector sends a range of none.
    CMsgSymbol s;
    s.strMsgID = item;
    s.strMsgKey = account;
    for (const std::string& r : rows) s.rows.push_back(r.c_str());
    s.nFirstChanged = 0;
    s.nChangedCount = static_cast<int>(rows.size());
    return pPane->SendMessage(WM_USER + 120, kind, reinterpret_cast<LPARAM>(&s));
  }

  MatchReportPaneHooks m_saved;
  CString m_routing = "R001", m_fileOwner;
  std::vector<CString> m_fileAccounts{"0012345"};
  std::vector<Change> m_changes;
  std::vector<std::vector<CString>> m_saves;
  std::vector<CString> m_opened;
  std::vector<UINT> m_messages;
};

TEST_F(MatchReportPaneTest, TakesOnlyItsOwnReportsAndDropsWhatItAdded) {
  CMatchReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  // The page stores no display types, so both are in force, and the pane subscribes once for each
  // with the same account.
  ASSERT_EQ(m_changes.size(), 2u) << "one add per display type";
  for (const Change& c : m_changes) {
    EXPECT_EQ(c.add, (std::vector<CString>{"0012345"}));
    EXPECT_EQ(c.flag, 1);
  }
  EXPECT_EQ(pPane->GetLoginItems(), (std::vector<CString>{"9A95", "F021000"}));
  EXPECT_EQ(pPane->GetMatchReportModeData()->GetOwner(), "R001") << "an unowned list becomes the login's";

  const std::string line = StockLine("0012345", "A0001", 'B', "2330", 58100, 1000, 93015, 1);
  CMatchReportItemList& store = pPane->GetList().GetItems();
  EXPECT_EQ(Report(pPane, 2, "9A95", "0054321", {line}), 0) << "not one of its accounts";
  EXPECT_EQ(Report(pPane, 2, "9B00", "0012345", {line}), 0) << "another branch";
  EXPECT_EQ(store.GetCount(), 0);
  // The result tells whether the report belongs to this pane, not whether a row was added. This
  // one brings one execution and one row of another type; the next repeats the execution and still
  // answers 1, while the count stays at 1.
  EXPECT_EQ(Report(pPane, 3, "9A95", "0012345", {line, "12ABCDEFGHIJKLMNOP"}), 1);
  EXPECT_EQ(Report(pPane, 2, "9A95", "0012345", {line}), 1);
  EXPECT_EQ(store.GetCount(), 1) << "an execution once; other rows skipped";
  // For this kind the second parameter is the plain number 205. Treating it as a record's address,
  // as for the kinds above, would read memory that is not there, so the kind has to be looked at
  // before the parameter.
  EXPECT_EQ(pPane->SendMessage(WM_USER + 120, 7, 205), 0) << "a status value is not a record";
  // Kind 1 empties the set and reads the held rows afresh. The fixture's hook holds none, hence a
  // count of 0.
  EXPECT_EQ(Report(pPane, 1, "9A95", "0012345", {}), 1);
  EXPECT_EQ(store.GetCount(), 0) << "the set is read again";

  // The two adds made at opening are forgotten first, so the changes checked after Close are only
  // those made by closing: one removal per display type, mirroring the adds.
  m_changes.clear();
  Close();
  ASSERT_EQ(m_changes.size(), 2u);
  for (const Change& c : m_changes) {
    EXPECT_TRUE(c.add.empty());
    EXPECT_EQ(c.remove, (std::vector<CString>{"0012345"}));
  }
}

// The list's columns hold their captions and the widest side text
// (買進(現股) was cut to "..." at the sample's width).
TEST_F(MatchReportPaneTest, ListColumnsHoldTheirCaptionsAndTheSideTexts) {
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  CMatchReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CMatchPaneListWnd& list = pPane->GetList();
  ASSERT_EQ(list.GetColumnCount(), CMatchListWnd::kColumns);
  CFontRef* font = pPane->GetMatchReportModeData()->GetFont(0);
  ASSERT_NE(font, nullptr);
  // The widths are compared in pixels, so the captions have to be measured with the font the pane
  // itself uses. A screen-compatible memory context with that font selected gives the same measure
  // without painting anything.
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  CFont* old = mem.SelectObject(font->GetFont());
  // The loop begins at 1: column 0, the one with the query link, is not measured here. A caption's
  // string id is the first id plus the column number, so the ids have to stay consecutive and in
  // column order.
  for (int c = 1; c < CMatchListWnd::kColumns; c++) {
    CString caption;
    EXPECT_TRUE(caption.LoadString(CMatchListWnd::kIdsCaptionFirst + c)) << c;
    EXPECT_GE(list.CalcColumnWidth(&mem, c), mem.GetTextExtent(caption).cx) << c;
  }
  for (const CString& side : CMatchReportItem::SideTexts())
    EXPECT_GE(list.CalcColumnWidth(&mem, 6), mem.GetTextExtent(side).cx) << (LPCSTR)side;
  // The pane's font goes back out of the context before mem is destroyed. GDI does not allow a
  // font to be deleted while it is selected, and this one belongs to the font reference, not to
  // the test.
  mem.SelectObject(old);
}

// Five executions in room for three rows: the scroll bar at the right edge,
// a full last page, the last row kept at the bottom when the list grows,
// and the query link of the pane's list opening the account's page.
TEST_F(MatchReportPaneTest, ListScrollsByFullPagesAndItsQueryLinkOpensTheAccountsPage) {
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  CMatchReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  CMatchPaneListWnd& list = pPane->GetList();
  const int header = list.GetHeaderHeight(), row = list.GetRowHeight();
  ASSERT_GT(row, 3);
  list.MoveWindow(0, 0, 900, header + 3 * row);
  // Each line gets its own time, 09:00:00 to 09:00:04, and its own sequence number. Identical
  // lines would be taken as one execution and the list would never need to scroll.
  for (int i = 0; i < 5; i++)
    Report(pPane, 2, "9A95", "0012345", {StockLine("0012345", "A0001", 'B', "2330", 58100, 1000, 90000 + i, i + 1)});
  ASSERT_EQ(list.GetItems().GetCount(), 5);
  ASSERT_TRUE(list.NeedsScrolling());
  CRect bar, client;
  // The bar's rectangle comes in screen coordinates and is converted to the list's own before the
  // comparison. It is expected to be 16 pixels wide and to cover the full height, header included.
  list.GetScrollBar().GetWindowRect(&bar);
  list.ScreenToClient(&bar);
  list.GetClientRect(&client);
  EXPECT_TRUE(list.GetScrollBar().IsWindowVisible());
  EXPECT_EQ(bar, CRect(client.right - 16, 0, client.right, client.bottom));
  GRIDCOLUMNINFO last;
  ASSERT_TRUE(list.GetColumnInfo(8, &last));
  EXPECT_EQ(last.rcHeader.right, client.right - 16) << "the columns leave the bar its width";

  // With five rows and room for three, the first row can be at most 5 - 3 = 2. Page down would go
  // to 3 and is held at 2, line down then changes nothing, page up ends at 0, and a thumb position
  // of 9 is brought back to 2.
  list.SendMessage(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(list.GetFirstRow(), 2) << "the last page is full";
  list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(list.GetFirstRow(), 2);
  list.SendMessage(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(list.GetFirstRow(), 0);
  list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 9));
  EXPECT_EQ(list.GetFirstRow(), 2) << "the thumb is limited";
  // Room for four rows lowers the limit to 5 - 4 = 1, so the first row moves from 2 to 1 instead
  // of leaving a blank line at the bottom. With room for six there is nothing left to scroll: the
  // first row is 0 and the bar is hidden.
  list.MoveWindow(0, 0, 900, header + 4 * row);
  EXPECT_EQ(list.GetFirstRow(), 1) << "the last execution stays at the bottom";
  list.MoveWindow(0, 0, 900, header + 6 * row);
  EXPECT_EQ(list.GetFirstRow(), 0);
  EXPECT_FALSE(list.GetScrollBar().IsWindowVisible());

  // The link of the newest row; a double-click beside it opens nothing.
  GRIDCOLUMNINFO link, name;
  ASSERT_TRUE(list.GetColumnInfo(0, &link));
  ASSERT_TRUE(list.GetColumnInfo(5, &name));
  // The middle of the first row below the header. Since the newest execution comes first and the
  // list is scrolled to its start, this is row 0.
  const int y = header + row / 2;
  m_opened.clear();
  list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(name.rcHeader.left + 2, y));
  EXPECT_TRUE(m_opened.empty());
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.rcHeader.left + 1, y));
  EXPECT_EQ(list.GetHoverRow(), 0);
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(name.rcHeader.left + 2, y));
  EXPECT_EQ(list.GetHoverRow(), 0) << "another column keeps the link underlined";
  list.SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(list.GetHoverRow(), -1);
  list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(link.rcHeader.left + 1, y));
  ASSERT_EQ(m_opened.size(), 1u);
  // The address is filled with the execution's account, 0012345, and not with its order number,
  // A0001.
  EXPECT_EQ(m_opened[0], "http://web.sim/order?no=0012345");
  // Below the last execution the link is empty: nothing is asked.
  list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(link.rcHeader.left + 1, header + 5 * row + row / 2));
  // The click landed in the middle of the sixth line, index 5. The window has room for it, but
  // only five executions exist, so the count of opened pages stays at 1.
  EXPECT_EQ(m_opened.size(), 1u);
}

TEST_F(MatchReportPaneTest, ADataResetEmptiesTheServiceBuffersBeforeReadingAndAsksAgainAfter) {
  std::vector<std::string> calls;
  MatchReportPaneHooks& h = GetMatchReportPaneHooks();
  // Builds a hook that logs its name, the login item and the account. All three hooks write to one
  // vector, which is what makes the order between clearing, reading and asking visible.
  const auto record = [&calls](const char* what) {
    return [&calls, what](LPCSTR item, LPCSTR account) {
      calls.push_back(std::string(what) + " " + item + " " + account);
    };
  };
  h.fnClearBuffer = record("clear");
  h.fnRequestData = record("ask");
  h.fnHeldRows = [&calls](LPCSTR item, LPCSTR account) {
    calls.push_back(std::string("read ") + item + " " + account);
    return std::vector<CString>();
  };
  m_fileAccounts = {"0012345", "0099999"};
  CMatchReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  // Opening the pane may use the same hooks, so what was logged so far is dropped and only the
  // reset's calls are compared.
  calls.clear();
  pPane->SendMessage(WM_DATA_RESET, 0, 0);
  std::vector<std::string> expected;
  // The reset runs in three full passes over two items and two accounts, twelve calls in all.
  // Every buffer is cleared before the first read, and every read is done before the first
  // request; clearing and reading pair by pair would give another sequence and fail.
  for (const char* what : {"clear", "read", "ask"})
    for (const char* item : {"9A95", "F021000"})
      for (const char* account : {"0012345", "0099999"}) expected.push_back(std::string(what) + " " + item + " " + account);
  EXPECT_EQ(calls, expected);

  // Accounts the routing login does not allow in match reports are left alone.
  h.fnIsMatchAccount = [](LPCSTR a) { return CString(a) == "0099999"; };
  // The hook table is consulted during the reset, so the new rule holds for the pane already open.
  // Of twelve calls six remain, one account for two items in each of the three passes.
  calls.clear();
  pPane->SendMessage(WM_DATA_RESET, 0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"clear 9A95 0099999", "clear F021000 0099999", "read 9A95 0099999",
                                             "read F021000 0099999", "ask 9A95 0099999", "ask F021000 0099999"}));
}

TEST_F(MatchReportPaneTest, AnotherLoginsListSubscribesNothing) {
  // The file's list belongs to R999 while the routing login is R001. The pane therefore gets no
  // accounts from it, which is why it neither subscribes nor accepts a report for 0012345.
  m_fileOwner = "R999";
  CMatchReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  EXPECT_TRUE(m_changes.empty());
  const std::string line = StockLine("0012345", "A0001", 'B', "2330", 58100, 1000, 93015, 1);
  Report(pPane, 2, "9A95", "0012345", {line});
  EXPECT_EQ(pPane->GetList().GetItems().GetCount(), 0);
  m_changes.clear();
  Close();
  EXPECT_TRUE(m_changes.empty()) << "nothing added, nothing removed";
}

TEST_F(MatchReportPaneTest, NewAccountsAreSavedAndResubscribed) {
  CMatchReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  m_changes.clear();
  CMatchReportModeData edited;
  // The edits are made on a copy and handed over as a whole. ApplyModeData compares them with the
  // pane's present settings, so a change to the shown child alone leaves subscriptions and file
  // untouched.
  edited = *pPane->GetMatchReportModeData();
  edited.SetShowType(1);
  pPane->ApplyModeData(&edited);
  EXPECT_TRUE(m_changes.empty()) << "same accounts and types: no subscription changes";
  EXPECT_TRUE(m_saves.empty());
  edited.SetAccountList({"0012345", "0054321"});
  CUIntArray types;
  types.Add(1);
  edited.SetDisTypes(&types);
  pPane->ApplyModeData(&edited);
  ASSERT_EQ(m_saves.size(), 1u);
  EXPECT_EQ(m_saves[0], (std::vector<CString>{"0012345", "0054321"}));
  // The removals come first and use the old accounts and types; only then is the new list added.
  // Removing with the new settings would leave the subscription of type 2 in place, as that type
  // is no longer listed.
  ASSERT_EQ(m_changes.size(), 3u) << "both old types removed, the one new type added";
  EXPECT_EQ(m_changes[0].remove, (std::vector<CString>{"0012345"}));
  EXPECT_EQ(m_changes[1].remove, (std::vector<CString>{"0012345"}));
  EXPECT_EQ(m_changes[2].add, (std::vector<CString>{"0012345", "0054321"}));
  EXPECT_EQ(m_changes[2].key, 1);
  // The login items follow the display types: with only type 1 left, F021000 is gone from the
  // list.
  EXPECT_EQ(pPane->GetLoginItems(), (std::vector<CString>{"9A95"}));
  EXPECT_TRUE(pPane->GetGrid().IsWindowVisible());
  EXPECT_FALSE(pPane->GetList().IsWindowVisible());
  // The saved page keeps them.
  CPageSet loaded;
  // Reads the document's page set back from its saved form and looks up the settings of kind 14 in
  // the first tab, so the edited accounts have to be in what is written, not only in the open
  // pane.
  ASSERT_TRUE(pagetest::Load(loaded, pagetest::Save(*m_pDoc->GetPageSet())));
  CPaneRecord* pRecord = loaded.GetPage(0)->GetFrameAt(0)->GetTab(0);
  auto* pData = pRecord ? dynamic_cast<CMatchReportModeData*>(pRecord->GetModeDataOfKind(14)) : nullptr;
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->GetAccountList("R001").size(), 2u);
  EXPECT_EQ(pData->GetShowType(), 1);
}

TEST_F(MatchReportPaneTest, CommandStatesFollowTheShownChild) {
  CMatchReportPaneWnd* pPane = OpenPane();
  ASSERT_NE(pPane, nullptr);
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    // Command 9225 shows the list and 9226 the strip. The states are asked for after the switch,
    // since the speed command is enabled only for the one child and the title command only for the
    // other.
    pPane->SendMessage(WM_COMMAND, 9225 + type);
    CCmdState speed(9222), title(9224), shown(9225 + type);
    pPane->OnCmdMsg(9222, CN_UPDATE_COMMAND_UI, &speed, nullptr);
    pPane->OnCmdMsg(9224, CN_UPDATE_COMMAND_UI, &title, nullptr);
    pPane->OnCmdMsg(9225 + type, CN_UPDATE_COMMAND_UI, &shown, nullptr);
    EXPECT_EQ(speed.enabled != FALSE, type == 1) << "speed only for the strip";
    EXPECT_EQ(speed.checked, 1) << "speed 2 is checked";
    EXPECT_EQ(title.enabled != FALSE, type == 0) << "the title only over the list";
    EXPECT_EQ(shown.checked, 1);
  }
  // A report's page: types 1-3 address 60, 5 and 6 address 61, others none.
  std::vector<int> flags;
  GetMatchReportPaneHooks().fnSetTradeViewFlag = [&flags](CWnd*, int n) { flags.push_back(n); };
  // Type 1 and type 3 are the two ends of the range that uses address 60, type 6 uses address 61,
  // and type 4 lies between the ranges and opens nothing, so its query is answered with 0.
  for (auto [type, url] : {std::pair{1, "http://web.sim/order?no=A0001"}, std::pair{6, "http://web.sim/fut?no=A0001"},
                           std::pair{4, ""}, std::pair{3, "http://web.sim/order?no=A0001"}}) {
    m_opened.clear();
    flags.clear();
    MatchQueryRequest req{"A0001", type};
    EXPECT_EQ(pPane->SendMessage(WM_MATCH_PANE_QUERY, reinterpret_cast<WPARAM>(&req), WM_MATCH_PANE_QUERY), *url ? 1 : 0);
    EXPECT_EQ(m_opened.size(), *url ? 1u : 0u);
    EXPECT_EQ(flags, type <= 3 ? std::vector<int>{1} : std::vector<int>{}) << "trade view flag, type " << type;
    if (*url) {
      EXPECT_EQ(m_opened[0], url);
    }
  }
  // The settings command: not logged in, or the kind not allowed, says why.
  GetMatchReportPaneHooks().fnIsLogin = [] { return FALSE; };
  // The two refusals are set one at a time: the login is given back before the kind is forbidden,
  // so each command meets exactly one obstacle. The first goes through the frame, the second
  // straight to the pane, and the message ids come in that order.
  Command(FrameAt(0), 6115);
  GetMatchReportPaneHooks().fnIsLogin = [] { return TRUE; };
  GetMatchReportPaneHooks().fnKindAllowed = [] { return FALSE; };
  pPane->SendMessage(WM_COMMAND, 6115);
  EXPECT_EQ(m_messages, (std::vector<UINT>{57602, 57603}));
}

TEST(MatchReportAccountTable, AccountsNormalised) {
  // The flag tells whether the number is accepted, not whether the text was altered: 0012345 is
  // already seven digits long and still gives true. Shorter numbers are padded with zeros on the
  // left. All zeros, letters and an empty text are refused and left as they were.
  const struct {
    const char *in, *out;
    bool changed;
  } cases[] = {{"12345", "0012345", true}, {"0012345", "0012345", true}, {"0000", "0000", false},
               {"A12345", "A12345", false}, {"", "", false}};
  for (const auto& c : cases) {
    CString s = c.in;
    EXPECT_EQ(CMatchReportAccountPage::NormalizeAccount(s) != FALSE, c.changed) << c.in;
    EXPECT_EQ(s, c.out);
  }
}

// The account page over the order-routing library's hooks: one request at a
// time, the answer of its own handle only, and the handle released once.
class MatchReportSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = CLoginChPanel::Hooks();
    LoginChHooks& h = CLoginChPanel::Hooks();
    h.loginInfo = [this](CString& item, CString& branch) {
      item = m_routing;
      branch = "BR01";
      return !m_routing.IsEmpty();
    };
    h.userId = [] { return CString("demo"); };
    h.verify = [this](const OrloParamVerify* p, LPARAM* ph) {
      // The parameters are copied, because the pointer is only known to be valid during the call.
      // The handle is derived from the number of requests, so the first is 101, the second 102,
      // and a test can name the answer it sends.
      m_sent.push_back(*p);
      *ph = 100 + static_cast<LPARAM>(m_sent.size());
      return TRUE;
    };
    // The same answer record is returned whatever handle is asked for. Telling a foreign answer
    // from its own is therefore left to the page, which has to compare the handle in the message.
    h.answer = [this](int, LPARAM) -> const OrloVerifyAnswer* { return &m_answer; };
    h.release = [this](LPARAM hRequest) { m_released.push_back(hRequest); };
    m_savedPane = GetMatchReportPaneHooks();
    GetMatchReportPaneHooks().fnIsLogin = [] { return TRUE; };
    GetMatchReportPaneHooks().fnKindAllowed = [] { return TRUE; };
    GetMatchReportPaneHooks().fnIsMatchAccount = [](LPCSTR) { return TRUE; };
    m_savedSheet = GetSettingsSheetHooks();
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
  }
  void TearDown() override {
    CLoginChPanel::Hooks() = m_saved;
    GetSettingsSheetHooks() = m_savedSheet;
    GetMatchReportPaneHooks() = m_savedPane;
  }
  // One account saved by login item R001.
  static CMatchReportModeData SavedByR001() {
    CMatchReportModeData data;
    data.SetAccountList({"0054321"});
    data.SetOwner("R001");
    return data;
  }
  // Writes the result code at byte 11 of the answer. That offset is not a multiple of four, so the
  // bytes are copied with memcpy instead of being written through an int pointer.
  void SetResult(int code) { std::memcpy(reinterpret_cast<char*>(&m_answer) + 11, &code, sizeof code); }
  void Run(CMatchReportSettingSheet& sheet, const std::function<void(CMatchReportAccountPage&)>& step) {
    // The account page is the sheet's second page and has no window until it is made active, so
    // the step is put off while its handle is null. The next action presses OK, which means that
    // after Run the sheet's data holds what OK stored.
    dlgtest::Driver d({[&](HWND) {
                         sheet.SetActivePage(1);
                         if (dlgtest::Driver::Waiting(sheet.GetAccountPage().GetSafeHwnd() != NULL)) return;
                         step(sheet.GetAccountPage());
                       },
                       [&](HWND) { dlgtest::Ok(sheet.m_hWnd); }});
    sheet.DoModal();
    EXPECT_FALSE(d.TimedOut());
  }

  zephtest::RegionResourceScope m_region;
  LoginChHooks m_saved;
  SettingsSheetHooks m_savedSheet;
  MatchReportPaneHooks m_savedPane;
  CString m_routing = "R001";
  std::vector<OrloParamVerify> m_sent;
  std::vector<LPARAM> m_released;
  std::vector<UINT> m_messages;
  OrloVerifyAnswer m_answer{};
};

TEST_F(MatchReportSheetTest, OneVerificationAtATimeAndItsOwnAnswer) {
  CMatchReportSettingSheet sheet(nullptr);
  sheet.SetModeData(SavedByR001());
  Run(sheet, [&](CMatchReportAccountPage& page) {
    EXPECT_EQ(page.GetList().GetItemCount(), 1);
    page.SetDlgItemText(1121, "12345");
    page.SetDlgItemText(1122, "pw1234");
    page.AddAccount();
    page.AddAccount();
    ASSERT_EQ(m_sent.size(), 1u) << "no second request while one is pending";
    EXPECT_STREQ(m_sent[0].szAccount, "0012345");
    EXPECT_STREQ(m_sent[0].szBrokerID, "BR01");
    EXPECT_STREQ(m_sent[0].szRouting, "R001");
    EXPECT_STREQ(m_sent[0].szUser, "demo");
    EXPECT_STREQ(m_sent[0].szSecond, "pw1234");
    SetResult(ORLO_VERIFY_OK);
    // Handle 999 was never given out, so the page stays pending although the message and the
    // stored result both say success. Only 101 ends the request and adds the account.
    page.SendMessage(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 999);  // another request's answer
    EXPECT_TRUE(page.IsPending());
    page.SendMessage(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 101);
    EXPECT_FALSE(page.IsPending());
    EXPECT_EQ(page.GetList().GetItemCount(), 2);
    EXPECT_EQ(m_released, (std::vector<LPARAM>{101}));
    // The same account again: verified, then refused as a repeat.
    page.SetDlgItemText(1121, "0012345");
    page.AddAccount();
    page.SendMessage(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 102);
    EXPECT_EQ(page.GetList().GetItemCount(), 2);
    SetResult(ORLO_VERIFY_BADPWD);
    page.SetDlgItemText(1121, "7777");
    page.AddAccount();
    page.SendMessage(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 103);
  });
  // The correct but repeated account brings 50274 and the wrong password 50300; the first account
  // was added without a message. All three handles are released all the same, each of them once.
  EXPECT_EQ(m_messages, (std::vector<UINT>{50274, 50300}));
  EXPECT_EQ(m_released, (std::vector<LPARAM>{101, 102, 103}));
  EXPECT_EQ(sheet.GetData().GetAccountList("R001"), (std::vector<CString>{"0054321", "0012345"}));
  EXPECT_EQ(sheet.GetData().GetOwner(), "R001");
}

// In the program the answer comes through the stock manager's notices: the
// page made from its template registers for them and leaves at its end.
TEST_F(MatchReportSheetTest, TheVerificationsAnswerReachesThePageThroughTheStockManager) {
  CStockMgr mgr;
  CStockMgr* saved = g_pStockMgr;
  // The manager is put in place before the sheet is shown, because the page registers for notices
  // when its window is made. The old pointer goes back at the end, as this manager is a local of
  // the test.
  g_pStockMgr = &mgr;
  CMatchReportSettingSheet sheet(nullptr);
  sheet.SetModeData(SavedByR001());
  Run(sheet, [&](CMatchReportAccountPage& page) {
    EXPECT_EQ(mgr.GetNotifyWndCount(), 1);
    page.SetDlgItemText(1121, "12345");
    page.SetDlgItemText(1122, "pw1234");
    page.AddAccount();
    EXPECT_FALSE(page.GetDlgItem(1101)->IsWindowEnabled()) << "locked while the request runs";
    SetResult(ORLO_VERIFY_OK);
    // Unlike the test before, the message is not sent to the page directly: the manager passes it
    // on to its registered windows, so a page that failed to register would stay pending.
    mgr.SendNotifyWndMsg(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 101);
    EXPECT_FALSE(page.IsPending());
    EXPECT_TRUE(page.GetDlgItem(1101)->IsWindowEnabled()) << "新增 comes back with the answer";
    EXPECT_EQ(page.GetList().GetItemCount(), 2);
  });
  // The page has taken itself off the list. Left on it, its window would still be addressed by
  // later notices after the sheet has closed.
  EXPECT_EQ(mgr.GetNotifyWndCount(), 0);
  g_pStockMgr = saved;
}

TEST_F(MatchReportSheetTest, EnterWalksTheEditsEscapeAbandonsAndDeleteKeepsASelection) {
  CMatchReportSettingSheet sheet(nullptr);
  CMatchReportModeData data = SavedByR001();
  data.SetAccountList({"0054321", "0054322", "0054323"});
  sheet.SetModeData(data);
  Run(sheet, [&](CMatchReportAccountPage& page) {
    for (CZephIconButton* b : {&page.GetAddButton(), &page.GetDeleteButton()}) {
      EXPECT_TRUE(b->HasPicture()) << b->GetDlgCtrlID();
      EXPECT_EQ(b->GetStyle(), 16);
    }
    CWnd* account = page.GetDlgItem(1121);
    CWnd* second = page.GetDlgItem(1122);
    const auto key = [&](CWnd* pTarget, UINT msg, WPARAM vk) {
      // The message is built by hand and given straight to PreTranslateMessage, so no real
      // keyboard or message queue is involved. A TRUE result means the page used the key itself
      // and the dialog does not get it, which keeps Enter and Escape from closing the sheet.
      MSG m{pTarget->m_hWnd, msg, vk, 0};
      return page.PreTranslateMessage(&m);
    };
    // Enter in the account edit: the number padded, on to the second edit; Enter there sends.
    account->SetFocus();
    page.SetDlgItemText(1121, "123");
    EXPECT_TRUE(key(account, WM_KEYDOWN, VK_RETURN));
    CString text;
    page.GetDlgItemText(1121, text);
    EXPECT_EQ(text, "0000123");
    EXPECT_EQ(CWnd::GetFocus(), second);
    EXPECT_TRUE(m_sent.empty());
    page.SetDlgItemText(1122, "pw");
    EXPECT_TRUE(key(second, WM_KEYDOWN, VK_RETURN));
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_STREQ(m_sent[0].szAccount, "0000123");
    EXPECT_EQ(CWnd::GetFocus(), account);
    EXPECT_FALSE(page.GetAddButton().IsWindowEnabled()) << "locked while pending";
    // Escape gives the request up and unlocks.
    EXPECT_TRUE(key(account, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(page.IsPending());
    EXPECT_EQ(m_released, (std::vector<LPARAM>{101}));
    EXPECT_TRUE(page.GetAddButton().IsWindowEnabled());
    // Escape already released handle 101. The answer arriving afterwards no longer matches a
    // pending request, so it must not add the account or release the handle again: the count stays
    // at three.
    page.SendMessage(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 101);  // a late answer of the abandoned request
    EXPECT_EQ(page.GetList().GetItemCount(), 3);

    // Deleting: the last of three selects the new last; the only one leaves the button off.
    CListCtrl& list = page.GetList();
    const auto selectAt = [&](int i) { list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED); };
    const auto selected = [&] {
      for (int i = 0; i < list.GetItemCount(); i++)
        if (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) return i;
      return -1;
    };
    selectAt(2);
    // Rows 0 to 2 exist and row 2 is deleted, so the selection moves to row 1, the new last one.
    // That lets the next deletion follow without another click, and the button is disabled only
    // when no row is left.
    page.DeleteSelected();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(page.GetDeleteButton().IsWindowEnabled());
    EXPECT_TRUE(key(account, WM_SYSKEYDOWN, 'D'));  // Alt+D deletes the selection
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), "0054321");
    EXPECT_EQ(selected(), 0);
    page.DeleteSelected();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_FALSE(page.GetDeleteButton().IsWindowEnabled());
  });
  EXPECT_TRUE(sheet.GetData().GetAccountList("R001").empty());
}

TEST_F(MatchReportSheetTest, WithoutTheRoutingLoginNothingIsShownOrReplaced) {
  // With the routing item empty, the login hook answers FALSE and the page cannot tell whose list
  // it holds. It shows none of it, and adding an account brings message 57607 instead of a
  // request.
  m_routing.Empty();
  CMatchReportSettingSheet sheet(nullptr);
  sheet.SetModeData(SavedByR001());
  Run(sheet, [&](CMatchReportAccountPage& page) {
    EXPECT_EQ(page.GetList().GetItemCount(), 0);
    page.SetDlgItemText(1121, "12345");
    page.AddAccount();
    EXPECT_TRUE(m_sent.empty());
  });
  EXPECT_EQ(m_messages, (std::vector<UINT>{57607}));
  // The list on the page was empty when OK was pressed, yet the stored one is kept. Writing the
  // page's rows back would have wiped the accounts of R001 merely because nobody was logged in.
  EXPECT_EQ(sheet.GetData().GetAccountList("R001"), (std::vector<CString>{"0054321"}));
  EXPECT_EQ(sheet.GetData().GetOwner(), "R001");
}

// The bar's dialog reads the order-routing login through the stock manager.
class BarRoutingStockMgr : public pagetest::CFakeStockMgr {
 public:
  CString broker = "P123";
  BOOL GetOrloLoginInfo(CString& item, CString& branch, int key, BOOL) override {
    // Only key 0, the order-routing login, is known here. For other keys the item is empty and the
    // result FALSE, though the branch is filled in either way.
    item = key == 0 ? broker : CString();
    branch = "9A";
    return key == 0;
  }
  BOOL IsMatchReportAccount(LPCSTR a) const override { return CString(a) == "0054321" || CString(a) == "0012345"; }
};

class MatchReportBarDlgTest : public MatchReportSheetTest {
 protected:
  void SetUp() override {
    MatchReportSheetTest::SetUp();
    m_savedMgr = GetModeDataHooks().fnStockMgr;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_mgr; };
    // Replaces the base fixture's rule, which accepts every account, with the manager's own. This
    // is what lets the tests tell 0054321 and 0012345 from 0099999, an account it does not know.
    GetMatchReportPaneHooks().fnIsMatchAccount = [this](LPCSTR a) { return m_mgr.IsMatchReportAccount(a); };
  }
  void TearDown() override {
    GetModeDataHooks().fnStockMgr = m_savedMgr;
    MatchReportSheetTest::TearDown();
  }
  static CMatchReportBarData Stored(LPCSTR lpszBroker) {
    CMatchReportBarData data;
    CStringArray accounts;
    // One account the manager knows, an empty entry and an unknown one, so the dialog has
    // something to leave out. Together with a single display type and five rows, this gives each
    // control a starting state that can be checked.
    for (LPCSTR a : {"0054321", "", "0099999"}) accounts.Add(a);
    data.SetAccounts(&accounts);
    data.SetBrokerID(lpszBroker);
    CUIntArray types;
    types.Add(1);
    data.SetDisTypes(&types);
    data.m_nRows = 5;
    return data;
  }
  void Run(CMatchReportBarDlg& dlg, const std::function<void()>& step) {
    dlgtest::Driver d({[&](HWND) {
                         if (dlgtest::Driver::Waiting(dlg.GetSafeHwnd() != NULL)) return;
                         step();
                       },
                       [&](HWND) { dlgtest::Ok(dlg.m_hWnd); }});
    dlg.DoModal();
    EXPECT_FALSE(d.TimedOut());
  }
  static std::vector<CString> Accounts(const CMatchReportBarData& data) {
    CStringArray out;
    data.GetAccounts(&out);
    return std::vector<CString>(out.GetData(), out.GetData() + out.GetSize());
  }

  BarRoutingStockMgr m_mgr;
  std::function<IStockMgr*()> m_savedMgr;
};

TEST_F(MatchReportBarDlgTest, ShowsTheBrokersMatchAccountsAddsAVerifiedOneAndOkHandsBackAll) {
  CMatchReportBarDlg dlg(nullptr);
  dlg.m_data = Stored("P123");
  Run(dlg, [&] {
    CListCtrl& list = dlg.GetList();
    ASSERT_EQ(list.GetItemCount(), 1) << "the empty and the unknown account are left out";
    EXPECT_EQ(list.GetItemText(0, 0), "0054321");
    EXPECT_TRUE(dlg.IsDlgButtonChecked(1181));
    EXPECT_FALSE(dlg.IsDlgButtonChecked(1182));
    auto* rows = static_cast<CComboBox*>(dlg.GetDlgItem(1242));
    EXPECT_EQ(rows->GetCount(), 8);
    // Five rows is entry 2, and entry 7 comes back as 10 after OK, so the eight entries run from 3
    // to 10 and the row count is the index plus 3.
    EXPECT_EQ(rows->GetCurSel(), 2);
    EXPECT_FALSE(dlg.GetDlgItem(1102)->IsWindowEnabled()) << "nothing selected";
    dlg.SetDlgItemText(1121, "12345");
    dlg.SetDlgItemText(1122, "pw");
    // Sends what a click on the button would send to its parent, so the dialog's command routing
    // is covered too and not just the function behind it.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.GetDlgItem(1101)->m_hWnd));
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_STREQ(m_sent[0].szAccount, "0012345");
    EXPECT_FALSE(dlg.GetDlgItem(1101)->IsWindowEnabled());
    SetResult(ORLO_VERIFY_OK);
    dlg.SendMessage(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, 101);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(dlg.GetDlgItem(1101)->IsWindowEnabled());
    dlg.CheckDlgButton(1182, 1);
    rows->SetCurSel(7);
  });
  // OK stores what the list shows: the empty entry and 0099999 are gone from the data, and the
  // verified account follows the one that was there.
  EXPECT_EQ(Accounts(dlg.m_data), (std::vector<CString>{"0054321", "0012345"}));
  CUIntArray types;
  dlg.m_data.GetDisTypes(&types);
  ASSERT_EQ(types.GetSize(), 2);
  EXPECT_EQ(types[0], 1u);
  EXPECT_EQ(types[1], 2u);
  EXPECT_EQ(dlg.m_data.m_nRows, 10);
  EXPECT_EQ(dlg.m_data.GetBrokerID(), "P123");
  EXPECT_EQ(m_released, (std::vector<LPARAM>{101}));
}

TEST_F(MatchReportBarDlgTest, AnotherBrokersListIsNotShownAndOkStoresAnEmptyOneUnderThisBroker) {
  CMatchReportBarDlg dlg(nullptr);
  dlg.m_data = Stored("Q999");
  Run(dlg, [&] { EXPECT_EQ(dlg.GetList().GetItemCount(), 0); });
  // Here a login is known, so OK does replace the stored list, in contrast to the sheet without a
  // routing login. The accounts kept under Q999 are dropped, and the empty list now belongs to
  // P123.
  EXPECT_EQ(dlg.m_data.GetBrokerID(), "P123");
  EXPECT_TRUE(Accounts(dlg.m_data).empty());
}

}  // namespace
