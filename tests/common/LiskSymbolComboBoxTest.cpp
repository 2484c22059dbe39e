// The searching symbol box on the headless display over the scenario's
// market: its keys as the recent box's, one search once the typing stops,
// late answers dropped, the results under the recent matches (50 and ">"),
// the list's keys and clicks around "-" and ">", the rows' pixels, and the
// search query itself. The program's thread pool runs one worker here, so the
// searches answer in the order queued; a test waits for the worker by a task
// of its own queued behind them, never by time.
#include <gtest/gtest.h>
#include <zwin/PaintHooks.h>

#include <strings.h>
#include <sys/stat.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LiskSymbolComboBox.h"
#include "RegionResources.h"
#include "SymbolBoxFixture.h"
#include "SymbolMatchRanking.h"
#include "SymbolSearchQuery.h"
#include "ThreadPool.h"

namespace {

using namespace symboltest;

// A latch a pool task waits on or signals.
struct Latch {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  void Open() {
    std::lock_guard<std::mutex> g(m);
    open = true;
    cv.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> g(m);
    cv.wait(g, [this] { return open; });
  }
};

void WaitTask(ULONG_PTR, ULONG_PTR p) { reinterpret_cast<Latch*>(p)->Wait(); }
void OpenTask(ULONG_PTR, ULONG_PTR p) { reinterpret_cast<Latch*>(p)->Open(); }

class LiskBoxTest : public SymbolBoxTest {
 protected:
  void SetUp() override {
    SymbolBoxTest::SetUp();
    CThreadPool* pool = GetThreadPool();
    if (pool->GetThreadCount() <= 0) {
      ASSERT_TRUE(pool->SetThreadCount(1, 1, 32));
    }
    ASSERT_EQ(pool->GetThreadCount(), 1);
    savedMore = GetSymbolBoxHooks().fnSetMoreResults;
    GetSymbolBoxHooks().fnSetMoreResults = [this](CWnd*) { moreResults++; };
    GetSymbolBoxHooks().fnUserDefExch = [this](CUIntArray& exch) {
      exch.RemoveAll();
      for (UINT n : userExch) exch.Add(n);
    };
  }
  void TearDown() override {
    DrainPool();  // no search still reads the tables the fixture frees
    SymbolBoxTest::TearDown();
  }
  // Every search queued so far has run and its answer has been handled.
  void DrainPool() {
    Latch done;
    ThreadTask t{0, OpenTask, reinterpret_cast<ULONG_PTR>(&done), 0};
    ASSERT_TRUE(GetThreadPool()->QueueTask(&t));
    done.Wait();
    Pump();
  }
  // The worker waits until the latch opens: searches queue up behind it.
  void HoldPool(Latch& latch) {
    ThreadTask t{0, WaitTask, reinterpret_cast<ULONG_PTR>(&latch), 0};
    ASSERT_TRUE(GetThreadPool()->QueueTask(&t));
  }
  // A searching box on the bar with the focus in its edit.
  CLiskSymbolComboBox* AddFocusedBox() {
    auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
    if (CLiskSymbolComboEditCtrl* edit = EditOf(combo)) edit->SetFocus();
    Pump();
    return combo;
  }
  CLiskSymbolComboEditCtrl* EditOf(CXTPControlComboBox* combo) {
    return dynamic_cast<CLiskSymbolComboEditCtrl*>(combo->GetEditCtrl());
  }
  CLiskSymbolComboBoxList* LiskListOf(CXTPControlComboBox* combo) {
    return dynamic_cast<CLiskSymbolComboBoxList*>(combo->GetComboList());
  }
  // Scenario ids whose code starts with the prefix, in universe order.
  CStringArray* IdsStartingWith(const char* prefix, int n, CStringArray& out) {
    for (const sim::Symbol& s : m_universe->Symbols()) {
      if (int(out.GetSize()) >= n) break;
      if (s.code.rfind(prefix, 0) == 0) out.Add(s.id.c_str());
    }
    return &out;
  }
  // "2" typed into the focused box and 51 results for it shown.
  void TypeTwoAndShow(CLiskSymbolComboBox* combo, CStringArray& ids) {
    IdsStartingWith("2", 51, ids);
    combo->GetEditCtrl()->SetFocus();
    Pump();
    combo->SetEditText("2");
    combo->ShowResults("2", ids);
  }
  std::vector<std::string> Texts(const CStringArray& a) {
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(std::string(a[i]));
    return v;
  }

  std::function<void(CWnd*)> savedMore;
  int moreResults = 0;
  std::vector<UINT> userExch;
};

TEST_F(LiskBoxTest, KeyHooksAreTheRecentBoxes) {
  Recent({"2330.TW", "2317.TW"});
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  auto* edit = new CSymbolEditBox;
  bar->GetControls()->Add(edit, 5012);
  edit->SetWidth(100);
  bars.RecalcFrameLayout();
  // Up and Down open the list through a search: its answer is handled before the next key.
  CheckKeyHooks(combo, edit, [this] { DrainPool(); });
}

TEST_F(LiskBoxTest, TypingWithinTheDelayStartsOneSearch) {
  Recent({"2330.TW", "2317.TW", "1101.TW"});
  auto* combo = AddFocusedBox();
  CLiskSymbolComboEditCtrl* edit = EditOf(combo);
  ASSERT_NE(edit, nullptr);
  // Three changes with no message handled between them: the timer cannot
  // fire in between however long they take.
  struct Step {
    const char* text;
    std::vector<std::string> recent;  // shown at once, ranked
  } steps[] = {{"23", {"2317.TW", "2330.TW"}}, {"233", {"2330.TW"}}, {"2330", {"2330.TW"}}};
  for (const Step& s : steps) {
    edit->SetSel(0, -1);
    edit->ReplaceSel(s.text);
    EXPECT_EQ(Rows(combo), s.recent) << s.text;
  }
  EXPECT_TRUE(combo->GetDroppedState()) << "RemRecentSymbol drops the list while typing";
  EXPECT_TRUE(edit->m_strText.IsEmpty());
  EXPECT_EQ(edit->m_lstTasks.GetCount(), 0);

  // The first search that starts is the one for the whole text.
  for (int i = 0; i < 3000 && edit->m_strText.IsEmpty(); i++) {
    Pump();
    ::Sleep(10);
  }
  EXPECT_STREQ(edit->m_strText, "2330");
  DrainPool();
  EXPECT_EQ(edit->m_lstTasks.GetCount(), 0) << "the answer took its record";
  std::vector<std::string> rows = Rows(combo);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "2330.TW");
  EXPECT_EQ(rows[1], "-");
  EXPECT_EQ(rows[2], "2330.TW") << "the search found it too";

  // A click in the edit selects the whole text, ready to be typed over.
  edit->SetSel(2, 2);
  edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  int start = -1, end = -1;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
}

// The keypad's "+" typed on a page lands in the box; nothing matches it, so
// no empty list drops. A list drops once it has rows (the search's answer
// among them) and closes again when the text matches nothing.
TEST_F(LiskBoxTest, AnEmptyListNeverDropsUnderTheBox) {
  Recent({"2330.TW"});
  auto* combo = AddFocusedBox();
  CLiskSymbolComboEditCtrl* edit = EditOf(combo);
  ASSERT_NE(edit, nullptr);
  struct Step {
    const char* text;
    bool rows, dropped;
  } steps[] = {{"+", false, false}, {"2", true, true}, {"2+", false, false}, {"9", false, false}};
  for (const Step& st : steps) {
    edit->SetSel(0, -1);
    edit->ReplaceSel(st.text);
    EXPECT_EQ(combo->GetCount() > 0, st.rows) << st.text;
    EXPECT_EQ(combo->GetDroppedState() != FALSE, st.dropped) << st.text;
  }
  // "9" is in no recent symbol, but the search finds symbols for it.
  ASSERT_TRUE(edit->StartSearch(combo, "9"));
  DrainPool();
  EXPECT_GT(combo->GetCount(), 0);
  EXPECT_TRUE(combo->GetDroppedState()) << "the answer's rows drop the list";
  // A click on the box's button with nothing to show drops nothing either.
  combo->GetComboList()->SetTrackingMode(FALSE);
  combo->SetEditText("+");
  combo->OnClick(FALSE, CPoint(0, 0));
  DrainPool();
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_FALSE(combo->GetDroppedState());
}

TEST_F(LiskBoxTest, AnswersForAnOlderTextAreDroppedWithTheirRecords) {
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  CLiskSymbolComboEditCtrl* edit = EditOf(combo);
  ASSERT_NE(edit, nullptr);
  Latch hold;
  HoldPool(hold);
  ASSERT_TRUE(edit->StartSearch(combo, "233"));
  ASSERT_TRUE(edit->StartSearch(combo, "2330"));
  EXPECT_FALSE(edit->StartSearch(nullptr, "2"));
  ASSERT_EQ(edit->m_lstTasks.GetCount(), 2);

  auto answer = [&](const char* text, std::vector<const char*> ids) {
    auto* r = new CSymbolSearchResult(text);
    for (const char* id : ids) r->m_arrIDs.Add(id);
    return edit->SendMessage(WM_SYMBOL_SEARCH_DONE, reinterpret_cast<WPARAM>(r), 0);
  };
  EXPECT_EQ(edit->SendMessage(WM_SYMBOL_SEARCH_DONE, 0, 0), 0) << "no result";
  EXPECT_EQ(answer("2330", {"2330.TW"}), 1);
  EXPECT_EQ(Rows(combo), std::vector<std::string>{"2330.TW"});
  EXPECT_EQ(edit->m_lstTasks.GetCount(), 1);
  // The late one for "233" is not shown, and its record goes.
  EXPECT_EQ(answer("233", {"2331.TW", "2330.TW"}), 1);
  EXPECT_EQ(Rows(combo), std::vector<std::string>{"2330.TW"});
  EXPECT_EQ(edit->m_lstTasks.GetCount(), 0);
  // An empty answer for the latest text leaves the list as it is.
  EXPECT_EQ(answer("2330", {}), 1);
  EXPECT_EQ(Rows(combo), std::vector<std::string>{"2330.TW"});

  // The worker's own answers then come in the order queued: "233" first, dropped.
  hold.Open();
  DrainPool();
  std::vector<std::string> rows = Rows(combo);
  ASSERT_FALSE(rows.empty());
  for (const std::string& r : rows) EXPECT_NE(r.find("2330"), std::string::npos) << r;
}

TEST_F(LiskBoxTest, ResultsFollowTheRecentMatchesAtMostFifty) {
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  CStringArray ids51, ids50;
  IdsStartingWith("2", 51, ids51);
  ASSERT_EQ(ids51.GetSize(), 51);
  IdsStartingWith("2", 50, ids50);
  CStringArray withMiss;  // one that fails the filter, then 50 that pass
  withMiss.Add("1101.TW");
  withMiss.Append(ids50);
  CStringArray none;
  struct Case {
    const char* name;
    std::vector<const char*> recent;
    const CStringArray* ids;
    std::vector<std::string> head;  // the first rows
    size_t rows;
    bool more;
  } cases[] = {
      {"51 results, no history", {}, &ids51, {std::string(ids51[0])}, 51, true},
      {"51 results under a history match", {"2330.TW", "1101.TW"}, &ids51, {"2330.TW", "-"}, 53, true},
      {"50 results", {}, &ids50, {std::string(ids50[0])}, 50, false},
      {"a result that fails the filter is not counted", {}, &withMiss, {std::string(ids50[0])}, 50, false},
      {"no results: only the history, no separator", {"2330.TW"}, &none, {"2330.TW"}, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GetRecentSymbols().Clear();
    Recent(k.recent);
    combo->ShowResults("2", *k.ids);
    std::vector<std::string> rows = Rows(combo);
    EXPECT_EQ(rows.size(), k.rows);
    ASSERT_GE(rows.size(), k.head.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + k.head.size()), k.head);
    EXPECT_EQ(!rows.empty() && rows.back() == ">", k.more);
    EXPECT_STREQ(LiskListOf(combo)->m_strFilter, "2");
  }

  // The search itself asks for 51 and the box shows 50 of them and ">".
  GetRecentSymbols().Clear();
  CLiskSymbolComboEditCtrl* edit = EditOf(combo);
  ASSERT_TRUE(edit->StartSearch(combo, "2"));
  DrainPool();
  std::vector<std::string> rows = Rows(combo);
  ASSERT_EQ(rows.size(), 51u);
  EXPECT_EQ(rows.back(), ">");
}

TEST_F(LiskBoxTest, TheSearchUsesTheUsersExchangesFirst) {
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  CUIntArray scenario;
  m_stock.list.GetDefExchOrder(scenario);
  ASSERT_GE(scenario.GetSize(), 2);
  userExch = {scenario[1], scenario[0]};
  ASSERT_TRUE(EditOf(combo)->StartSearch(combo, "2"));
  CUIntArray order;
  m_stock.list.GetDefExchOrder(order);
  ASSERT_GE(order.GetSize(), 2);
  EXPECT_EQ(order[0], scenario[1]);
  EXPECT_EQ(order[1], scenario[0]);
}

TEST_F(LiskBoxTest, ListKeysAndClicksStepOverTheSeparatorAndMoreOpensTheSearch) {
  Recent({"2330.TW"});
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  CLiskSymbolComboBoxList* list = LiskListOf(combo);
  CStringArray ids;
  TypeTwoAndShow(combo, ids);
  ASSERT_EQ(combo->GetCount(), 53);
  ASSERT_EQ(combo->GetListText(1), "-");
  combo->PopupList();
  ASSERT_TRUE(combo->GetDroppedState());

  struct Step {
    UINT key;
    int sel;
  } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 2}, {VK_UP, 0}, {VK_NEXT, 24}, {VK_DOWN, 25}, {VK_PRIOR, 0}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(list->GetCurSel(), s.sel) << "key " << s.key;
    EXPECT_STREQ(combo->GetEditText(), combo->GetListText(s.sel));
  }

  // Enter on ">": the frame's search dialog for the typed text.
  list->SetCurSel(52);
  combo->SetEditText("2");
  frame.commands.clear();
  Key(VK_RETURN);
  EXPECT_EQ(moreResults, 1);
  EXPECT_EQ(frame.commands, std::vector<UINT>{5011});
  EXPECT_STREQ(combo->GetEditText(), "2");

  // Enter on "-" runs the box with the text as it stands.
  combo->ShowResults("2", ids);
  combo->PopupList();
  list->SetCurSel(1);
  combo->SetEditText("23");
  frame.commands.clear();
  Key(VK_RETURN);
  EXPECT_EQ(frame.commands, std::vector<UINT>{5011});
  EXPECT_STREQ(combo->GetEditText(), "23");

  // Clicks: a result goes into the edit and runs; "-" does nothing; ">" asks for more.
  struct Click {
    int row;
    bool runs;
    CString text;
    int more;
  } clicks[] = {{2, true, ids[0], 1}, {1, false, "", 1}, {52, true, "2", 2}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.row);
    combo->SetEditText("2");
    combo->ShowResults("2", ids);
    combo->GetEditCtrl()->SetFocus();
    combo->PopupList();
    ASSERT_TRUE(list->GetStyle() & WS_VISIBLE);
    list->SendMessage(LB_SETTOPINDEX, c.row);
    CRect item;
    list->SendMessage(LB_GETITEMRECT, c.row, reinterpret_cast<LPARAM>(&item));
    frame.commands.clear();
    const CString before = combo->GetEditText();
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.left + 5, item.top + 2));
    Pump();
    EXPECT_EQ(frame.commands.size(), c.runs ? 1u : 0u);
    EXPECT_STREQ(combo->GetEditText(), c.runs ? c.text : before);
    EXPECT_EQ(moreResults, c.more);
    if (combo->GetDroppedState()) list->SetTrackingMode(FALSE);
  }

  // The list's own answers: editable boxes leave other keys to the edit, a
  // list-only box gives them to the list window.
  combo->ShowResults("2", ids);
  combo->PopupList();
  struct Hook {
    BOOL editable;
    UINT key;
    int code;
  } hooks[] = {{TRUE, VK_TAB, 0}, {TRUE, 'A', 0}, {TRUE, VK_HOME, 0}, {TRUE, VK_F4, 0},
               {FALSE, VK_F4, 0}, {FALSE, VK_DOWN, 1}, {FALSE, 'A', 1}, {FALSE, VK_TAB, 0}};
  for (const Hook& h : hooks) {
    combo->SetDropDownListStyle(h.editable);
    EXPECT_EQ(list->OnHookKeyDown(h.key), h.code) << "editable " << h.editable << " key " << h.key;
  }
  combo->SetDropDownListStyle(TRUE);
}

TEST_F(LiskBoxTest, RowsDrawBoldMatchesTheSeparatorAndMore) {
  zephtest::RegionResourceScope region;  // the "more" text
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  combo->SetWidth(240);
  bars.RecalcFrameLayout();
  CLiskSymbolComboBoxList* list = LiskListOf(combo);
  const CString name = NameOf("2330", "TW");
  ASSERT_GE(name.GetLength(), 2);
  combo->GetEditCtrl()->SetFocus();
  combo->PopupList();
  for (const char* row : {"2330.TW", "-", "2317.TW", "2330.TW", ">"}) combo->AddString(row);

  const int ih = list->GetItemHeight();
  CRect client;
  list->GetClientRect(&client);
  CClientDC measure(list);
  CFont* old = measure.SelectObject(list->GetFont());
  const int nameX = 3 + measure.GetTextExtent(CString("XXXXXXXXXXX.XX")).cx;
  measure.SelectObject(old);
  auto paint = [&](const CString& filter) {
    list->m_strFilter = filter;
    list->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump();
  };
  // Ink of a part of a row: dark pixels, or blue ones.
  auto ink = [&](int row, int x0, int x1, bool blue) {
    HDC dc = ::GetDC(list->m_hWnd);
    int n = 0;
    for (int y = row * ih; y < (row + 1) * ih; y++)
      for (int x = x0; x < x1; x++) {
        COLORREF c = ::GetPixel(dc, x, y);
        n += blue ? (GetBValue(c) > 160 && GetRValue(c) < 120 && GetGValue(c) < 120)
                  : (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100);
      }
    ::ReleaseDC(list->m_hWnd, dc);
    return n;
  };
  paint("99");
  const int plainCode = ink(2, 0, nameX, false), plainName = ink(0, nameX, client.right, true);
  paint("23");
  EXPECT_GT(ink(2, 0, nameX, false), plainCode) << "the matching code part in bold";
  EXPECT_EQ(ink(0, nameX, client.right, true), plainName) << "the symbol matched: the name stays plain";
  paint(name.Left(2));
  EXPECT_GT(ink(0, nameX, client.right, true), plainName) << "the matching name part in bold";

  // The separator: a line from 3 pixels in to the right edge at half height.
  HDC dc = ::GetDC(list->m_hWnd);
  const int y = ih + ih / 2;
  int line = 0;
  for (int x = 3; x < client.right; x++) line += ::GetPixel(dc, x, y) != ::GetPixel(dc, x, ih + 1);
  EXPECT_GE(line, client.right - 4);
  EXPECT_NE(::GetPixel(dc, 3, y), ::GetPixel(dc, 1, y));
  ::ReleaseDC(list->m_hWnd, dc);
  // ">" is the blue "more" text at the right.
  EXPECT_GT(ink(4, client.right / 2, client.right, true), 10);
  EXPECT_EQ(ink(4, 0, client.right / 4, true), 0);

  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  paint("23");
  EXPECT_TRUE(zwin::WriteWindowPng(list->m_hWnd, (dir + "/lisk-symbol-list.png").c_str()));
}

TEST_F(LiskBoxTest, ANameWithAnAmpersandShowsIt) {
  DrainPool();
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> small = sim::Universe::LoadScenarioText(
      R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1">
    <Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols>
    <Symbol id="1000.TW" code="1000" name="A&amp;B" exch="TW" type="Stock" tick="PTS" ref="10"/>
  </Symbols>
</Scenario>)",
      "amp.xml", problems);
  ASSERT_TRUE(small);
  ZephSymbolSetUniverse(small);
  ASSERT_STREQ(NameOf("1000", "TW"), "A&B");

  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  CLiskSymbolComboBoxList* list = LiskListOf(combo);
  combo->GetEditCtrl()->SetFocus();
  combo->PopupList();
  combo->AddString("1000.TW");
  list->m_strFilter = "";
  list->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  Pump();

  // The row's name part against the name drawn with no prefix processing.
  const int ih = list->GetItemHeight();
  CRect client;
  list->GetClientRect(&client);
  HDC dc = ::GetDC(list->m_hWnd);
  HDC mem = ::CreateCompatibleDC(dc);
  HBITMAP bmp = ::CreateCompatibleBitmap(dc, client.Width(), ih);
  HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
  const COLORREF back = ::GetPixel(dc, client.right - 2, 1);
  RECT all{0, 0, client.Width(), ih};
  HBRUSH br = ::CreateSolidBrush(back);
  ::FillRect(mem, &all, br);
  ::DeleteObject(br);
  HGDIOBJ oldFont = ::SelectObject(mem, list->GetFont()->GetSafeHandle());
  SIZE sz;
  ::GetTextExtentPoint32A(mem, "XXXXXXXXXXX.XX", 14, &sz);
  const int nameX = 3 + sz.cx;
  RECT rcName{nameX, 0, client.Width(), ih};
  ::SetBkMode(mem, TRANSPARENT);
  ::SetTextColor(mem, RGB(0, 0, 255));
  ::DrawTextA(mem, "A&B", -1, &rcName, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  int differ = 0, drawn = 0;
  for (int y = 0; y < ih; y++)
    for (int x = nameX; x < client.right; x++) {
      const bool a = ::GetPixel(dc, x, y) != back, b = ::GetPixel(mem, x, y) != back;
      differ += a != b;
      drawn += b;
    }
  ::SelectObject(mem, oldFont);
  ::SelectObject(mem, oldBmp);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(list->m_hWnd, dc);
  EXPECT_GT(drawn, 10);
  EXPECT_EQ(differ, 0) << "\"&\" drawn as itself, nothing underlined";
}

TEST_F(LiskBoxTest, ClonesAndRestoredBarsRecreateTheSearchingClasses) {
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  EXPECT_NE(EditOf(combo), nullptr);
  std::unique_ptr<CXTPControl> copy(combo->Clone());
  auto* c2 = dynamic_cast<CLiskSymbolComboBox*>(copy.get());
  ASSERT_NE(c2, nullptr);
  EXPECT_NE(LiskListOf(c2), nullptr);
  EXPECT_EQ(c2->GetID(), 5011);
  for (const char* name : {"CLiskSymbolComboBox", "CLiskSymbolComboBoxList", "CLiskSymbolComboEditCtrl"}) {
    CRuntimeClass* rc = CRuntimeClass::FromName(name);
    ASSERT_NE(rc, nullptr) << name;
    EXPECT_TRUE(rc->m_wSchema & VERSIONABLE_SCHEMA) << name;
    std::unique_ptr<CObject> made(rc->CreateObject());
    EXPECT_TRUE(made && made->IsKindOf(rc)) << name;
  }
}

// ---- the search query

class SearchQueryTest : public LiskBoxTest {
 protected:
  // Runs the query on this thread and takes its posted answer.
  std::vector<std::string> RunFor(const CString& text, int limit, CString* pText = nullptr, bool withOrder = true) {
    CSymbolSearchQuery q(frame.m_hWnd, text, withOrder ? &m_stock.list : nullptr, &m_stock.tables, limit);
    EXPECT_TRUE(q.Run());
    MSG msg;
    if (!::PeekMessageA(&msg, frame.m_hWnd, WM_SYMBOL_SEARCH_DONE, WM_SYMBOL_SEARCH_DONE, PM_REMOVE)) {
      ADD_FAILURE() << "no answer for " << text.GetString();
      return {};
    }
    std::unique_ptr<CSymbolSearchResult> r(reinterpret_cast<CSymbolSearchResult*>(msg.wParam));
    EXPECT_EQ(msg.lParam, 0);
    if (pText) *pText = r->m_strText;
    return Texts(r->m_arrIDs);
  }
  std::vector<std::string> CodesOf(const char* code) {
    std::vector<std::string> v;
    for (const sim::Symbol& s : m_universe->Symbols())
      if (strcasecmp(s.code.c_str(), code) == 0) v.push_back(s.id);
    return v;
  }
};

TEST_F(SearchQueryTest, TextsGiveTheirIds) {
  CString text;
  EXPECT_EQ(RunFor("2330.TW", 0, &text), std::vector<std::string>{"2330.TW"}) << "a known id";
  EXPECT_STREQ(text, "2330.TW");
  EXPECT_EQ(RunFor(".2330", 0), CodesOf("2330")) << "the exchange's code";
  EXPECT_TRUE(RunFor(".NOSUCH", 0).empty()) << "nothing by code, nothing by search";
  EXPECT_TRUE(RunFor("2330.XX", 0).empty()) << "an unknown market is searched as text";

  // Without an exchange order: one search, ranked by where the text falls.
  std::vector<std::string> all = RunFor("23", 0, nullptr, false);
  ASSERT_GT(all.size(), 3u);
  CStringArray src, ranked;
  for (const std::string& s : all) src.Add(s.c_str());
  RankSymbolMatches(&src, &ranked, "23");
  EXPECT_EQ(Texts(ranked), all);
  // In the exchange order: exchange after exchange as the proxy gives them,
  // the first exchange's ids alone when they reach the limit.
  std::vector<std::string> inOrder = RunFor("23", 0);
  EXPECT_EQ(inOrder.size(), all.size());
  EXPECT_NE(inOrder, all);
  std::vector<std::string> three = RunFor("2", 3);
  ASSERT_EQ(three.size(), 3u);
  CUIntArray order;
  m_stock.list.GetDefExchOrder(order);
  CString first = m_stock.tables.FindExchID(int(order[0]));
  for (const std::string& id : three) EXPECT_NE(id.find("." + std::string(first)), std::string::npos) << id;

  // A limit past the first exchange's ids: the next exchange fills up to the
  // limit and no further, in the exchange order.
  std::vector<std::string> byExchange;
  for (const std::string& id : inOrder)
    if (id.find("." + std::string(first)) != std::string::npos) byExchange.push_back(id);
  ASSERT_LT(byExchange.size() + 1, inOrder.size()) << "another exchange has matches";
  for (size_t limit : {byExchange.size() + 1, inOrder.size() - 1}) {
    const std::vector<std::string> limited = RunFor("23", int(limit));
    EXPECT_EQ(limited, std::vector<std::string>(inOrder.begin(), inOrder.begin() + limit)) << limit;
  }
  EXPECT_EQ(RunFor("23", int(inOrder.size()) + 5), inOrder) << "a limit not reached";

  // Without a stock manager there are no names to rank by: no ids.
  CTradeUtil::SetStockMgr(nullptr);
  EXPECT_TRUE(RunFor("2330", 0).empty());
}

TEST_F(SearchQueryTest, AnswersWithoutAWindowOrAfterTheGateClosesAreFreed) {
  // Without a window: nothing posted (the sanitizer's leak check sees the rest).
  CSymbolSearchQuery lone(NULL, "2330", &m_stock.list, &m_stock.tables, 0);
  EXPECT_TRUE(lone.Run());
  MSG msg;
  EXPECT_FALSE(::PeekMessageA(&msg, NULL, WM_SYMBOL_SEARCH_DONE, WM_SYMBOL_SEARCH_DONE, PM_REMOVE));

  // A closed gate frees the answers queued to its window and takes no more.
  CSymbolSearchQuery q(frame.m_hWnd, "2330", &m_stock.list, &m_stock.tables, 0);
  q.m_pGate = std::make_shared<CSymbolSearchAnswerGate>(frame.m_hWnd);
  EXPECT_TRUE(q.Run());
  q.m_pGate->Close();
  EXPECT_FALSE(::PeekMessageA(&msg, frame.m_hWnd, WM_SYMBOL_SEARCH_DONE, WM_SYMBOL_SEARCH_DONE, PM_NOREMOVE));
  EXPECT_TRUE(q.Run());
  EXPECT_FALSE(::PeekMessageA(&msg, frame.m_hWnd, WM_SYMBOL_SEARCH_DONE, WM_SYMBOL_SEARCH_DONE, PM_NOREMOVE));

  // A box destroyed while its search runs: the answer is freed, not lost.
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  Latch hold;
  HoldPool(hold);
  ASSERT_TRUE(EditOf(combo)->StartSearch(combo, "2330"));
  bar->GetControls()->Remove(combo);
  hold.Open();
  DrainPool();
}

}  // namespace

TEST_F(LiskBoxTest, TheOpenListScrollsByKeysTheWheelAndItsScrollBar) {
  auto* combo = AddCombo<CLiskSymbolComboBox>(bar);
  combo->SetMaxVisibleItems(10);
  CLiskSymbolComboBoxList* list = LiskListOf(combo);
  CStringArray ids;
  TypeTwoAndShow(combo, ids);
  combo->PopupList();
  ASSERT_TRUE(combo->GetDroppedState());
  auto top = [&] { return int(list->SendMessage(LB_GETTOPINDEX)); };
  ASSERT_EQ(top(), 0);

  // Keys: the selection stays in view, down the list and back.
  for (UINT key : {VK_NEXT, VK_NEXT, VK_NEXT}) Key(key);
  const int sel = list->GetCurSel();
  ASSERT_GT(sel, 20);
  CRect client, item;
  list->GetClientRect(&client);
  list->SendMessage(LB_GETITEMRECT, sel, reinterpret_cast<LPARAM>(&item));
  EXPECT_GT(top(), 0);
  EXPECT_LE(top(), sel);
  EXPECT_LE(item.bottom, client.bottom);
  // The search timer leaves the rows be: the edit holds a row, not typed text.
  EditOf(combo)->SendMessage(WM_TIMER, kSymbolSearchTimerID);
  DrainPool();
  EXPECT_EQ(combo->GetCount(), 51);
  Key(VK_PRIOR);
  Key(VK_PRIOR);
  Key(VK_PRIOR);
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_EQ(top(), 0);

  // The wheel over the list (the edit keeps the focus) moves its top.
  zdisplay::MouseEvent e;
  e.kind = zdisplay::MouseKind::Wheel;
  e.x = 10;
  e.y = 10;
  e.wheelDelta = -120;
  ASSERT_TRUE(backend->InjectMouse(NativeOf(list->m_hWnd), e));
  Pump();
  EXPECT_GT(top(), 0);
  EXPECT_TRUE(combo->GetDroppedState());
  e.wheelDelta = 120;
  ASSERT_TRUE(backend->InjectMouse(NativeOf(list->m_hWnd), e));
  Pump();
  EXPECT_EQ(top(), 0);

  // A press on the scroll bar's track below the thumb: a page down.
  CRect wr;
  list->GetWindowRect(&wr);
  const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_TRUE(list->GetStyle() & WS_VSCROLL);
  for (zdisplay::MouseKind kind : {zdisplay::MouseKind::Down, zdisplay::MouseKind::Up}) {
    e = zdisplay::MouseEvent{};
    e.kind = kind;
    e.button = zdisplay::MouseButton::Left;
    e.x = wr.Width() - bar / 2 - 3;
    e.y = wr.Height() - bar - 8;
    e.screenX = wr.left + e.x;
    e.screenY = wr.top + e.y;
    ASSERT_TRUE(backend->InjectMouse(NativeOf(list->m_hWnd), e));
  }
  Pump();
  EXPECT_GT(top(), 0);
  EXPECT_TRUE(combo->GetDroppedState());
}
