// The report windows' parts without a service: the colour set, column
// fitting, the layout text, display-type and page cycles, the summary
// figures, the symbol kinds the tick panes take, and the control and rows
// in a window.
#include <gtest/gtest.h>
#include <windows.h>

#include <OrderHelper.h>
#include <zephStock.h>

#include <cstring>

#include "AuthMatchReportCtrl.h"
#include "CreditPositions.h"
#include "AuthMatchReportRec.h"
#include "MatchGridModels.h"
#include "PeloReportPaintManager.h"
#include "ReportColorSet.h"
#include "ReportMessages.h"
#include "ReportShared.h"
#include "ReportSummaryTable.h"
#include "RegionResources.h"
#include "ReportText.h"
#include "ReportViewBase.h"

namespace {

// The second argument picks the colour set, 1 or 0. The loop takes indices from both ends and from
// holes inside the range: 270 is still a real entry below, while 271, 0, -3, 43 and 204 fall back
// to black in set 1 and white in set 0.
TEST(ReportColorSet, IndicesOutsideTheTableAndTheGapsTakeIndexOne) {
  for (int i : {0, -3, 43, 271, 204}) {
    EXPECT_EQ(reportcolor::Get(i, 1), RGB(0, 0, 0)) << i;
    EXPECT_EQ(reportcolor::Get(i, 0), RGB(255, 255, 255)) << i;
  }
  EXPECT_EQ(reportcolor::Get(2, 1), RGB(241, 242, 242));
  EXPECT_EQ(reportcolor::Get(2, 0), RGB(36, 36, 36));
  EXPECT_EQ(reportcolor::Get(3, 0), RGB(255, 0, 0)) << "limit-up background, both sets";
  EXPECT_EQ(reportcolor::Get(4, 1), RGB(0, 192, 0));
  // Index 19 holds the same pair, white in set 1 and 36,36,36 in set 0, that the sort rows report
  // as their back colour further down. A change here has to be matched there.
  EXPECT_EQ(reportcolor::Get(19, 1), RGB(255, 255, 255));
  EXPECT_EQ(reportcolor::Get(19, 0), RGB(36, 36, 36));
  EXPECT_EQ(reportcolor::Get(270, 0), RGB(51, 102, 255));
  EXPECT_EQ(reportcolor::Get(196, 0), RGB(255, 0, 0));
}

// The widths, auto-size flags and column indices are parallel vectors, one entry per column. Next
// come the room available and the fill flag, then pairs of a column index and the minimum width it
// may shrink to.
TEST(ReportFit, FreeSpaceGoesToAutoSizedColumnsAndOverflowToTheNamedOnes) {
  // 100 and 50 in 161: 11 to spare, 5 each and one more for the first.
  EXPECT_EQ(FitReportWidths({100, 50}, {true, true}, {0, 1}, 161, TRUE, {{-1, 10}}, FALSE),
            (std::vector<int>{106, 55}));
  // Without fill nothing grows; a fixed column keeps its width.
  EXPECT_EQ(FitReportWidths({100, 50}, {true, true}, {0, 1}, 161, FALSE, {{-1, 10}}, FALSE),
            (std::vector<int>{100, 50}));
  // The whole surplus of 161 - 150 = 11 goes to the one auto-sized column: 50 + 11 = 61. It is not
  // split by the number of columns.
  EXPECT_EQ(FitReportWidths({100, 50}, {false, true}, {0, 1}, 161, TRUE, {{-1, 10}}, FALSE),
            (std::vector<int>{100, 61}));
  // Index -1 with an overflow: every column stays at its measured width.
  EXPECT_EQ(FitReportWidths({100, 60}, {true, true}, {3, 5}, 80, TRUE, {{-1, 10}}, FALSE),
            (std::vector<int>{100, 60}));
  // (3, 40) then (5, 30), an overflow of 80: column 3 takes 60 of it (40 left), column 5 the other 20.
  EXPECT_EQ(FitReportWidths({100, 60}, {true, true}, {3, 5}, 80, TRUE, {{3, 40}, {5, 30}}, TRUE),
            (std::vector<int>{40, 40}));
  // FitColumns takes the overflow from its one column only, never below its minimum.
  EXPECT_EQ(FitReportWidths({100, 60}, {true, true}, {3, 5}, 80, TRUE, {{3, 40}}, FALSE),
            (std::vector<int>{40, 60}));
}

// A section is a comma-separated run: the name, key and visibility pairs, a sort tag with its
// value, the end name, then a semicolon. Several sections stand in one saved string, so each test
// text keeps that exact form.
TEST(ReportLayout, SectionsBuiltReplacedBesideAnotherSetAndSortParsed) {
  using reportlayout::Column;
  const CString a = reportlayout::BuildSection("CMatchQueryData", "/CMatchQueryData",
                                               {Column{"NO", TRUE}, Column{"ID", FALSE}}, "S", "-1_ID");
  EXPECT_STREQ(a, "CMatchQueryData,NO,1,ID,0,S,-1_ID,/CMatchQueryData;");
  const CString other = "CMatchSortDataTime,TIME,1,S,0_,/CMatchSortDataTime;";
  // The saved section differs from the new one in both visibility flags and in the sort value, so
  // leftovers of the old text would show in the comparison.
  const CString saved = other + "CMatchQueryData,NO,0,ID,0,S,0_,/CMatchQueryData;";
  const CString replaced = reportlayout::ReplaceSection(saved, a, "CMatchQueryData", "/CMatchQueryData");
  EXPECT_STREQ(replaced, other + a) << "the other set's section stays, this one is replaced";
  // With nothing saved yet the new section becomes the whole text.
  EXPECT_STREQ(reportlayout::ReplaceSection("", a, "CMatchQueryData", "/CMatchQueryData"), a);

  const std::vector<LPCSTR> keys{"NO", "ID", "PRICE"};
  // Both outputs start at 7, a value no case expects, so a parse that wrote nothing would fail the
  // first checks.
  int position = 7, direction = 7;
  // The sort value is a direction, an underscore and a key. Here "0_" names no key, which gives
  // position -1 and direction 0.
  reportlayout::ParseSort("X,NO,1,S,0_,/X;", "S", keys, position, direction);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(direction, 0);
  // "1_PRICE" reads as direction 1 and the key PRICE, which is index 2 in keys. The position
  // counts in the list passed in, not in the saved text.
  reportlayout::ParseSort("X,NO,1,S,1_PRICE,/X;", "S", keys, position, direction);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(direction, 1);
  // The position still holds 2 from the call before, so -1 here shows that a section without the
  // sort tag resets it.
  reportlayout::ParseSort("X,NO,1,/X;", "S", keys, position, direction);
  EXPECT_EQ(position, -1) << "no sort part";

  // Flags come back in the order of the keys asked for, matched by name. NO was saved as 1 and ID
  // as 0, and PRICE does not occur in the section at all.
  const std::vector<BOOL> visible = reportlayout::ParseVisibility(a, {"NO", "ID", "PRICE"});
  EXPECT_EQ(visible, (std::vector<BOOL>{TRUE, FALSE, TRUE})) << "a key not saved shows";
}

// The types in use are 0, 2, 3, 4 and 5. Type 1 is skipped, and a stored value outside the list
// normalizes to 0.
TEST(ReportMatchTypes, StoredValuesAndTheCycle) {
  struct Case {
    int stored, normal, next;
  };
  // The next values fit (stored + 1) % 6 with C++'s sign-keeping remainder, where 0 and 2 to 5
  // stand and any other result becomes 2. So 6 gives 1 and then 2, -5 gives -4 and then 2, and -7
  // gives 0. The step starts from the stored value, not the normalized one: -1 leads to 0,
  // although it normalizes to 0, whose next is 2.
  for (const Case& c : {Case{0, 0, 2}, Case{1, 0, 2}, Case{2, 2, 3}, Case{3, 3, 4}, Case{4, 4, 5}, Case{5, 5, 0},
                        Case{-1, 0, 0}, Case{6, 0, 2}, Case{-5, 0, 2}, Case{-7, 0, 0}}) {
    EXPECT_EQ(NormalizeMatchType(c.stored), c.normal) << c.stored;
    EXPECT_EQ(NextMatchType(c.stored), c.next) << c.stored;
  }
  // The caption ids run as 50050 plus the first argument, with 5 more when the second is not 0:
  // (4, 0) is 50054 and (4, 1) is 50059. Kinds 1 and 2 both take the higher block.
  EXPECT_EQ(SalesCaptionID(1, 0), 50051u);
  EXPECT_EQ(SalesCaptionID(4, 0), 50054u);
  EXPECT_EQ(SalesCaptionID(1, 2), 50056u);
  EXPECT_EQ(SalesCaptionID(4, 1), 50059u);
}

TEST(ReportView, PagesSymbolKindsAndModuleValues) {
  const std::vector<int> pages{8, 9, 10, 11, 12, 13};
  // The page after the last one wraps to the first in the list.
  EXPECT_EQ(CReportViewBase::NextReportPage(13, pages), 8);
  EXPECT_EQ(CReportViewBase::NextReportPage(9, pages), 10);
  EXPECT_EQ(CReportViewBase::NextReportPage(8, {8}), 8);
  // An empty list hands the current page back, so there is no first element to read.
  EXPECT_EQ(CReportViewBase::NextReportPage(8, {}), 8);
  EXPECT_EQ(CReportViewBase::NextReportPage(12, {8, 12, 14}), 8) << "above 13: the first";
  for (int type : {1, 2, 3, 5, 12}) EXPECT_TRUE(CReportViewBase::AcceptsSymbolKind(type, 0)) << type;
  // Type 4 is the one whose answer depends on the second argument: 1 and 2 are refused and 3 is
  // taken.
  EXPECT_FALSE(CReportViewBase::AcceptsSymbolKind(4, 1));
  EXPECT_FALSE(CReportViewBase::AcceptsSymbolKind(4, 2));
  EXPECT_TRUE(CReportViewBase::AcceptsSymbolKind(4, 3));
  EXPECT_FALSE(CReportViewBase::AcceptsSymbolKind(13, 0));
  EXPECT_FALSE(CReportViewBase::AcceptsSymbolKind(0, 0));
  CString font, layout;
  int code = -1;
  CReportViewBase::ModuleValues(8, font, layout, code);
  EXPECT_STREQ(font, "FontSizeStkMatch");
  EXPECT_STREQ(layout, "FieldIDStkMatch");
  EXPECT_EQ(code, 981);
  // The three outputs still hold page 8's values, so the empty texts and the 0 show that a page
  // without an entry clears them.
  CReportViewBase::ModuleValues(14, font, layout, code);
  EXPECT_TRUE(font.IsEmpty() && layout.IsEmpty());
  EXPECT_EQ(code, 0);
}

TEST(ReportView, AnAddressAccountSkipsTheVerificationOnlyWhenTheLoginMaySeeIt) {
  // The authorisation check is passed in as a callable. This one accepts a single account, so
  // every other account has to qualify through the verified text and its flag.
  const auto vip = [](const CString& a) { return a == "0054321" ? TRUE : FALSE; };
  // The same array goes through all the calls. Its size falls from 2 to 1 and then to 0, so a call
  // replaces what the call before left in it.
  CStringArray accounts;
  // An account of the routing login's sales or VIP authorisation.
  EXPECT_STREQ(CReportViewBase::UrlAccount("0054321,B456", "", FALSE, vip, accounts), "0054321");
  EXPECT_EQ(accounts.GetSize(), 2);
  // The account verified in this frame already.
  EXPECT_STREQ(CReportViewBase::UrlAccount(",0012345,", "0012345", TRUE, vip, accounts), "0012345");
  EXPECT_EQ(accounts.GetSize(), 1) << "empty pieces skipped";
  // Any other account: the panel, with nothing taken.
  EXPECT_TRUE(CReportViewBase::UrlAccount("A123,B456", "", FALSE, vip, accounts).IsEmpty());
  // The text held two accounts, yet none are kept: the array is filled only along with an accepted
  // account, so a caller can rely on the two agreeing.
  EXPECT_EQ(accounts.GetSize(), 0);
  EXPECT_TRUE(CReportViewBase::UrlAccount("0012345", "0012345", FALSE, vip, accounts).IsEmpty())
      << "verified texts without the flag do not count";
  // Even with the verified flag set, an empty text must not match the empty verified account.
  EXPECT_TRUE(CReportViewBase::UrlAccount("", "", TRUE, vip, accounts).IsEmpty());
}

TEST(ReportSummary, FiguresInTheirPlacesAndNetRuleNegatesTheLastTwo) {
  CAuthMatchSummary s;
  // Each figure carries its own index, so a text tells where it came from: "106" is d[6] and "105"
  // is d[5]. The display order is not the array order, since the first pair comes from d[6] and
  // d[7] while the last pair comes from d[4] and d[5].
  for (int i = 0; i < 12; ++i) s.d[i] = 100 + i;
  CString first[6], second[6];
  ASSERT_TRUE(FormatMatchSummary(&s, first, second, 0));
  EXPECT_STREQ(first[0], "106");
  EXPECT_STREQ(second[0], "107");
  EXPECT_STREQ(first[4], "110");
  EXPECT_STREQ(second[5], "105");
  // With the last argument 1 the fifth and sixth pairs change sign, so first[4] turns from d[10] =
  // 110 into "-110".
  ASSERT_TRUE(FormatMatchSummary(&s, first, second, 1));
  EXPECT_STREQ(first[4], "-110");
  EXPECT_STREQ(second[4], "-111");
  EXPECT_STREQ(first[5], "-104");
  EXPECT_STREQ(first[3], "102") << "the others stay";
  // The call writes to the summary it formats. Code that reads the same summary afterwards sees
  // the changed signs.
  EXPECT_EQ(s.d[10], -110) << "kept negated in the summary";
  EXPECT_FALSE(FormatMatchSummary(nullptr, first, second, 0));
  // Without a symbol key the price is shown with two decimals, and the sign is kept.
  EXPECT_STREQ(FormatReportPrice(12.3, nullptr), "12.30");
  EXPECT_STREQ(FormatReportPrice(-12.3, nullptr), "-12.30");
  EXPECT_STREQ(FormatReportPrice(0, nullptr), "0.00");
}

// Every report kind's column set by its section name, with its first and last key.
TEST(ReportColumnSets, EverySetByNameWithItsKeys) {
  struct Case {
    LPCSTR name;
    size_t count;
    LPCSTR first, last;
  } const cases[] = {
      {"CMatchSortDataTime", 13, "TIME", "SOURCE"},
      {"CMatchSortDataID", 13, "TIME", "SOURCE"},
      {"CMatchQueryData", 11, "NO", "SOURCE"},
      {"CMatchTradeMergerData", 13, "NO", "SOURCE"},
      {"CMatchArrangeByAuthNoData", 7, "NO", "RTPRICE"},
      {"CMatchStatisticsByBSData", 6, "STOCK", "RTPRICE"},
      {"CStoreQueryData", 19, "ID", "EQUEL"},
      {"CFinanceQueryPreData", 9, "ID", "PRICE"},
      {"CFinanceDetailPreData", 10, "ID", "RTPRICE"},
      {"CMatchFutOptQueryData", 14, "TIME", "SOURCE"},
      {"CFXOPTOICollectQueryData", 10, "ASSORTMENT", "BALANCE"},
      {"CFXOPTOIRealTimeQueryData", 7, "CONTRACT", "BALANCE"},
      {"CFXOPTOIYesterdayQueryData", 7, "CONTRACT", "BALANCE"},
      {"CFXOPTOIClassificationQueryData", 13, "ASSORTMENT", "BALANCE"},
      {"CFXOPTOffsetQueryData", 8, "CONTRACT", "OFFSETPL"},
  };
  // The count and the two end keys pin each set, so a key added to or removed from a set needs its
  // row here changed too.
  for (const Case& c : cases) {
    const CReportColumnSet* set = FindReportColumnSet(c.name);
    // A missing set must stop the test here, because the next checks read through the pointer.
    ASSERT_NE(set, nullptr) << c.name;
    // The end name is the name with a slash before it, the form that the layout section functions
    // take as their closing mark.
    EXPECT_EQ(CString(set->endName), CString("/") + c.name);
    ASSERT_EQ(set->keys.size(), c.count) << c.name;
    EXPECT_STREQ(set->keys.front(), c.first) << c.name;
    EXPECT_STREQ(set->keys.back(), c.last) << c.name;
  }
  // An unknown name and a null name both give null, so a caller has to test the result before
  // using it.
  EXPECT_EQ(FindReportColumnSet("CNoSuchData"), nullptr);
  EXPECT_EQ(FindReportColumnSet(nullptr), nullptr);

  // Codes outside the five known ones, the empty text and a null pointer all give type 0.
  const std::pair<LPCSTR, int> types[] = {{"F022", 1}, {"F030", 2}, {"F031", 3}, {"F040", 4},
                                          {"Q011", 5}, {"Q030", 0}, {"", 0},     {nullptr, 0}};
  for (const auto& [code, type] : types) EXPECT_EQ(TdfHeaderType(code), type) << (code ? code : "null");
}

// The overall maintenance ratio over margin buys and short sales (no pool: the symbols have no price).
TEST(ReportCredit, RatioOfValueOverBaseAndKeptWithoutABase) {
  COrderHelper helper;
  // The ratio is passed by reference and keeps its old value when none can be figured. The 7 makes
  // that visible.
  double ratio = 7;
  // The return value and the argument part here: the call returns 0 for an empty helper while the
  // caller's ratio stays 7.
  EXPECT_EQ(CalcCreditRatio(&helper, nullptr, ratio), 0) << "no positions";
  EXPECT_EQ(ratio, 7);
  reporttest::AddShortSale(helper);
  // Now there is a position but still nothing to divide by, so the kept value is returned instead
  // of 0.
  EXPECT_EQ(CalcCreditRatio(&helper, nullptr, ratio), 7) << "a short sale without a price has no base";
  reporttest::AddMarginPurchase(helper);
  // The short sale's amounts make up the 1000 and the margin purchase brings the base of 800,
  // giving 1.25. The result also replaces the 7 in the argument.
  EXPECT_DOUBLE_EQ(CalcCreditRatio(&helper, nullptr, ratio), 1000.0 / 800.0);
  EXPECT_DOUBLE_EQ(ratio, 1.25);
}

// ---- in a window

class ReportControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, 0));
    ASSERT_TRUE(m_ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &m_parent, 9703));
    // Tests below cast GetPaintManager() to this class without a check, so it has to be installed
    // before they run.
    m_ctrl.SetPaintManager(new CPeloReportPaintManager);
    // Both columns start 40 wide in a control 400 wide, and their item indices 0 and 1 match the
    // two items that AddRows puts in a record.
    for (int i = 0; i < 2; ++i) {
      auto* c = new CXTPReportColumn(i, i ? "B" : "A", 40, TRUE);
      m_ctrl.AddColumn(c);
    }
  }
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) {
      auto* r = new CXTPReportRecord;
      r->AddItem(new CXTPReportRecordItemText("x"));
      r->AddItem(new CXTPReportRecordItemText("y"));
      m_ctrl.AddRecord(r);
    }
    // The rows come into being here, from the records added before. Reading GetRows() before this
    // call finds none of them.
    m_ctrl.Populate();
  }
  // Counts the scroll messages waiting for the parent and removes them, so each call reports those
  // since the last one. PeekMessage returns posted messages only, so a notice delivered with
  // SendMessage would not be counted.
  int Scrolls() {
    int n = 0;
    MSG m;
    while (::PeekMessage(&m, m_parent.m_hWnd, WM_REPORT_SCROLLED, WM_REPORT_SCROLLED, PM_REMOVE)) ++n;
    return n;
  }
  // Members are destroyed in reverse order, so the control goes before the parent window it is a
  // child of. Keep the parent declared first.
  CWnd m_parent;
  CAuthMatchReportCtrl m_ctrl;
};

TEST_F(ReportControlTest, ArrowsScrollWithoutMovingTheFocusAndTellTheParent) {
  // Forty rows do not fit in the control's height of 200, so there is room to scroll.
  AddRows(40);
  m_ctrl.SetFocusedRow(m_ctrl.GetRows()->GetAt(0));
  ASSERT_EQ(m_ctrl.GetTopRowIndex(), 0);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(m_ctrl.GetTopRowIndex(), 1);
  EXPECT_EQ(m_ctrl.GetFocusedRow(), m_ctrl.GetRows()->GetAt(0)) << "the focus stays";
  EXPECT_EQ(Scrolls(), 1);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_END, 0);
  // The limit depends on the row height, so it is read from the control and later steps are
  // compared with it.
  const int last = m_ctrl.GetTopRowIndex();
  EXPECT_GT(last, 1);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(m_ctrl.GetTopRowIndex(), last) << "not past the limit";
  m_ctrl.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(m_ctrl.GetTopRowIndex(), last - 1);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(m_ctrl.GetTopRowIndex(), 0);
  // Four keys were sent since the queue was last emptied: END, DOWN, UP and HOME. The count
  // includes the DOWN that could not move the view, so a notice does not prove that the top row
  // changed.
  EXPECT_EQ(Scrolls(), 4);
}

TEST_F(ReportControlTest, ClearAllEmptiesRecordsColumnsAndTheScrollRange) {
  AddRows(40);
  m_ctrl.ClearAll();
  EXPECT_EQ(m_ctrl.GetRecords()->GetCount(), 0);
  EXPECT_EQ(m_ctrl.GetColumns()->GetCount(), 0);
  SCROLLINFO si{};
  // GetScrollInfo needs the size and the mask set beforehand, or it fills in nothing.
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ::GetScrollInfo(m_ctrl.m_hWnd, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 0);
  EXPECT_EQ(si.nPage, 0u);
  // Clearing again with no records or columns left must work as well.
  m_ctrl.ClearAll();
  EXPECT_EQ(m_ctrl.GetRecords()->GetCount(), 0);
}

TEST_F(ReportControlTest, RowColoursAlternateAndTheSelectorRecoloursWithoutARebuild) {
  auto* paint = static_cast<CPeloReportPaintManager*>(m_ctrl.GetPaintManager());
  const auto old = paint->SetRowColors(RGB(1, 2, 3), RGB(4, 5, 6));
  // SetRowColors returns the pair it replaces, which is 0 and 0 before the first call.
  EXPECT_EQ(old, (std::pair<COLORREF, COLORREF>(0, 0)));
  // Even rows take the first colour and odd rows the second, so row 3 gets 4,5,6.
  EXPECT_EQ(paint->RowColorOf(0), RGB(1, 2, 3));
  EXPECT_EQ(paint->RowColorOf(3), RGB(4, 5, 6));

  // A sell order in state 501 with three fills: three children, each with only its price and quantity.
  COrder o;
  o.m_strSymbolID = "9999.XX";
  o.m_strOrderNo = "A0001";
  o.m_cBS = 'S';
  o.m_nBrokerState = 501;
  o.m_dPrice = o.m_dMatchPrice = 50;
  o.m_nVol = 3000;
  o.m_nMatchVol = 2000;
  // The fills are copies of the order with their own quantities: 1000 + 500 + 500 is the order's
  // matched 2000.
  std::vector<COrder> fills(3, o);
  fills[0].m_nMatchVol = 1000;
  fills[1].m_nMatchVol = 500;
  fills[2].m_nMatchVol = 500;
  // The record and its children share this one selector, so a later SetValue reaches them all.
  auto selector = std::make_shared<CReportColorSelector>(1);
  auto* rec = new CMatchSortRec(o, nullptr, selector, fills);
  m_ctrl.AddRecord(rec);
  m_ctrl.Populate();
  ASSERT_EQ(rec->GetItemCount(), 13);
  ASSERT_EQ(rec->GetChilds()->GetCount(), 3);
  CXTPReportRecord* child = rec->GetChilds()->GetAt(1);
  ASSERT_EQ(child->GetItemCount(), 13);
  EXPECT_TRUE(child->GetItem(0)->GetCaption(nullptr).IsEmpty());
  EXPECT_STREQ(child->GetItem(8)->GetCaption(nullptr), "50.00");
  EXPECT_EQ(rec->GetItem(2)->GetCaption(nullptr), "9999.XX") << "no key: the id as the name";
  EXPECT_EQ(rec->GetItem(2)->GetHyperlinksCount(), 0) << "no key: no link";
  EXPECT_STREQ(rec->GetItem(11)->GetCaption(nullptr), "--");
  EXPECT_EQ(rec->RemainingLots(), 1) << "(3000 - 2000) in lots of 1000";
  EXPECT_EQ(rec->GetItemTextColor(rec->GetItem(3), m_ctrl.GetRows()->GetAt(0), 0), reportcolor::Get(32, 1));
  EXPECT_EQ(rec->GetRowBackColor(true), RGB(255, 255, 255));
  // The back colour is looked up through the selector at each call, so the record built before the
  // switch answers with the other set at once.
  selector->SetValue(0);
  EXPECT_EQ(rec->GetRowBackColor(true), RGB(36, 36, 36)) << "shared selector: no rebuild";
  EXPECT_EQ(static_cast<CAuthMatchReportRec*>(child)->GetRowBackColor(true), RGB(36, 36, 36));
}

// Futures and options rows: a single-leg order's further fills are children
// with only their price and quantity; a two-leg order shows its second leg
// first (fill 0 under the second key), then fills alternate between the
// legs' keys; price type 4 shows the market text and sorts as 0; an
// open/close flag outside 0, 1 and 3 leaves its cell empty.
TEST_F(ReportControlTest, FutOptRowsShowLegsFillsAndTheMarketPrice) {
  zephtest::RegionResourceScope region;
  // Texts below are compared with what reporttext::Load returns. Without the resources both sides
  // could be empty and still match.
  ASSERT_TRUE(region.Region());
  // Two keys without a symbol behind them: only which leg a row follows is looked at.
  CStockKey nearKey, farKey;
  CStockKey* near = &nearKey;
  CStockKey* far = &farKey;
  auto selector = std::make_shared<CReportColorSelector>(1);

  COrder single;
  single.m_nDealKind = 1;
  single.m_strSymbolID = "TXFA7.TF";
  single.m_strOrderNo = "F0001";
  single.m_cBS = 'B';
  single.m_nBrokerState = 501;
  single.m_nOffset = 2;
  single.m_nPriceType = 4;
  single.m_nVol = 3;
  single.m_nMatchVol = 3;
  single.m_dMatchPrice = 17000;
  // Quantities of 2 and 1 add up to the order's 3, and the second fill has a price of its own,
  // 17001, so a child showing the order's 17000 would be noticed.
  std::vector<COrder> fills(2, single);
  fills[0].m_nMatchVol = 2;
  fills[1].m_nMatchVol = 1;
  fills[1].m_dMatchPrice = 17001;
  auto* one = new CMatchFutOptQueryRec(single, near, nullptr, selector, fills);
  ASSERT_EQ(one->GetItemCount(), 14);
  EXPECT_TRUE(one->GetItem(4)->GetCaption(nullptr).IsEmpty()) << "flag 2: no open/close text";
  EXPECT_EQ(one->GetItem(6)->GetCaption(nullptr), reporttext::Load(37229));
  // The cell shows text but still carries a number, which sorting uses.
  EXPECT_EQ(static_cast<CXTPReportRecordItemNumber*>(one->GetItem(6))->GetValue(), 0);
  ASSERT_EQ(one->GetChilds()->GetCount(), 2);
  CXTPReportRecord* second = one->GetChilds()->GetAt(1);
  ASSERT_EQ(second->GetItemCount(), 14);
  for (int i : {0, 2, 6, 8, 11, 12, 13}) EXPECT_TRUE(second->GetItem(i)->GetCaption(nullptr).IsEmpty()) << i;
  EXPECT_EQ(static_cast<CXTPReportRecordItemNumber*>(second->GetItem(9))->GetValue(), 17001);
  EXPECT_EQ(static_cast<CXTPReportRecordItemNumber*>(second->GetItem(10))->GetValue(), 1);

  // The copy keeps what is not set again, such as the buy side 'B', state 501 and the match price.
  COrder spread = single;
  spread.m_nDealKind = 6;
  spread.m_strSymbolID2 = "TXFB7.TF";
  spread.m_nPriceType = 0;
  spread.m_nOffset = 0;
  spread.m_nVol = 2;
  spread.m_nMatchVol = 2;  // both legs of one lot
  // The combined side is a character code kept in a numeric field, and 0 means there is none. It
  // differs here from the order's own 'B', so the side cell shows which of the two was used.
  spread.m_dFigure[0] = 'S';
  // All three fills start with the combined side 'S'. Fill 0 is then set to 'B', so the first
  // child can be told from its parent by its side.
  std::vector<COrder> legs(3, spread);
  legs[0].m_dFigure[0] = 'B';
  legs[1].m_dFigure[0] = 'S';
  auto* two = new CMatchFutOptQueryRec(spread, near, far, selector, legs);
  EXPECT_EQ(two->GetItem(3)->GetCaption(nullptr), reporttext::Load(37202)) << "the combined side";
  EXPECT_EQ(two->GetItem(4)->GetCaption(nullptr), reporttext::Load(50355));
  EXPECT_FALSE(reporttext::Load(50355).IsEmpty());
  // The matched quantity counts both legs, so the order's 2 shows as 2 / 2 = 1 lot.
  EXPECT_EQ(static_cast<CXTPReportRecordItemNumber*>(two->GetItem(11))->GetValue(), 1) << "the fill sum halved";
  ASSERT_EQ(two->GetChilds()->GetCount(), 3);
  auto child = [&](int i) { return static_cast<CAuthMatchReportRec*>(two->GetChilds()->GetAt(i)); };
  // Children at even positions follow the second key and those at odd positions the first: far,
  // near, far.
  EXPECT_EQ(child(0)->GetStockKey(), far);
  EXPECT_EQ(child(0)->GetItem(2)->GetTooltip(), "TXFB7.TF");
  EXPECT_EQ(child(0)->GetItem(3)->GetCaption(nullptr), reporttext::Load(37201)) << "fill 0's side";
  EXPECT_EQ(child(1)->GetStockKey(), near);
  EXPECT_EQ(child(2)->GetStockKey(), far);
  COrder plain = spread;
  plain.m_dFigure[0] = 0;
  auto* noFigure = new CMatchFutOptQueryRec(plain, near, far, selector);
  EXPECT_EQ(noFigure->GetItem(3)->GetCaption(nullptr), reporttext::Load(37201)) << "no combined side: the order's";
  EXPECT_EQ(noFigure->GetChilds()->GetCount(), 0) << "no fills: no second-leg row";
  // This record was never handed to the control, so the test frees it. The other two go to the
  // control next and must not be deleted here.
  delete noFigure;
  m_ctrl.AddRecord(one);
  m_ctrl.AddRecord(two);
  m_ctrl.Populate();
  EXPECT_EQ(two->GetRowBackColor(false), reportcolor::Get(177, 1));
  EXPECT_EQ(two->GetItemTextColor(two->GetItem(3), m_ctrl.GetRows()->GetAt(0), 0), reportcolor::Get(184, 1))
      << "a sell done";
  // The symbol cell's link is drawn in the cell's own text colour.
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = &m_ctrl;
  args.pRow = m_ctrl.GetRows()->GetAt(0);
  args.pItem = two->GetItem(2);
  // A record with a symbol key has a link on this cell, unlike the one built with a null key
  // above. Without a link the colour check would mean nothing.
  ASSERT_GT(args.pItem->GetHyperlinksCount(), 0);
  XTP_REPORTRECORDITEM_METRICS metrics;
  two->GetItemMetrics(&args, &metrics);
  // The link colour sits on the paint manager, which serves every cell, so it has to agree with
  // the cell whose metrics were taken last.
  EXPECT_EQ(COLORREF(m_ctrl.GetPaintManager()->m_clrHyper), metrics.clrForeground);
  // Plain blue is ruled out, so the two colours cannot agree merely by both being a usual link
  // blue.
  EXPECT_NE(metrics.clrForeground, RGB(0, 0, 255));
}

// The walker visits each top-level record once: over the rows (children
// passed over with their parent) or, before the rows exist, over the records.
TEST_F(ReportControlTest, TheRecordWalkerVisitsTopLevelRecordsOnce) {
  // The expected order is the order of adding. Only the middle record gets children, so a walk
  // that entered them would return five entries instead of three.
  std::vector<CXTPReportRecord*> tops;
  for (int i = 0; i < 3; ++i) {
    auto* r = new CXTPReportRecord;
    r->AddItem(new CXTPReportRecordItemText("x"));
    if (i == 1)
      for (int c = 0; c < 2; ++c) {
        auto* child = new CXTPReportRecord;
        child->AddItem(new CXTPReportRecordItemText("c"));
        r->GetChilds()->Add(child);
      }
    m_ctrl.AddRecord(r);
    tops.push_back(r);
  }
  auto walk = [&] {
    std::vector<CXTPReportRecord*> seen;
    for (auto it = CReportRecordIterator::Begin(&m_ctrl); it.IsValid(); it.Next()) seen.push_back(it.GetRecord());
    return seen;
  };
  EXPECT_EQ(walk(), tops) << "no rows yet: the records";
  m_ctrl.Populate();
  // Children have rows only while their parent is expanded. Collapsed, there would be nothing for
  // the walker to pass over.
  m_ctrl.ExpandAll();
  ASSERT_EQ(m_ctrl.GetRows()->GetCount(), 5);
  EXPECT_EQ(walk(), tops) << "the rows: the children not again";
  EXPECT_FALSE(CReportRecordIterator::End(&m_ctrl).IsValid());
  EXPECT_EQ(CReportRecordIterator::End(&m_ctrl).GetRecord(), nullptr);
  auto it = CReportRecordIterator::Begin(&m_ctrl);
  // The rows now run first, second, its two children, third. Index 3 is the second child, so this
  // index counts child rows although the walk skips them.
  EXPECT_EQ(it.IndexOfCurrent(m_ctrl.GetRows()->GetAt(3)), 3);
  EXPECT_EQ(it.IndexOfCurrent(nullptr), -1);
  // A null control gives an iterator that is already at its end, so the usual loop runs zero
  // times.
  EXPECT_FALSE(CReportRecordIterator::Begin(nullptr).IsValid());
}

// The report rows colour themselves (row fill, cells by side and colour set):
// a clicked row stays chosen through its drawing and shows the selection's
// colours, with and without the focus; the other rows keep their own.
TEST_F(ReportControlTest, AClickedRowShowsAsChosenOverTheRowsOwnColours) {
  auto* paint = static_cast<CPeloReportPaintManager*>(m_ctrl.GetPaintManager());
  paint->SetRowColors(RGB(1, 2, 3), RGB(4, 5, 6));
  auto selector = std::make_shared<CReportColorSelector>(1);
  COrder o;
  o.m_strSymbolID = "9999.XX";
  o.m_cBS = 'B';
  o.m_nBrokerState = 501;
  o.m_dPrice = o.m_dMatchPrice = 50;
  o.m_nVol = o.m_nMatchVol = 1000;
  std::vector<CMatchSortRec*> recs;
  // AddRecord returns the record it was given, and the pointers kept here are used later to ask
  // each record for its own colours.
  for (int i = 0; i < 3; ++i) recs.push_back(static_cast<CMatchSortRec*>(m_ctrl.AddRecord(new CMatchSortRec(o, nullptr, selector))));
  m_ctrl.GetReportHeader()->SetAutoColumnSizing(FALSE);  // room at the right of the columns
  m_ctrl.Populate();
  // The window has to be visible, because the checks below read pixels from the screen.
  m_parent.ShowWindow(SW_SHOWNA);
  // The row's rectangle is known only after Populate, and the click is aimed at its centre.
  const CRect chosenRect = m_ctrl.GetRowRect(m_ctrl.GetRows()->GetAt(1));
  m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(chosenRect.CenterPoint().x, chosenRect.CenterPoint().y));
  m_ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(chosenRect.CenterPoint().x, chosenRect.CenterPoint().y));
  ASSERT_TRUE(m_ctrl.GetRows()->GetAt(1)->IsSelected());
  // If the highlight equalled the row's own colour, the pixel checks could not tell a chosen row
  // from a plain one. Row 1 is odd, hence false.
  ASSERT_NE((COLORREF)paint->m_clrHighlight, recs[1]->GetRowBackColor(false));
  struct Case {
    const char* name;
    bool focus;
    COLORREF back, text;  // the chosen row's
  } cases[] = {
      {"focused", true, paint->m_clrHighlight, paint->m_clrHighlightText},
      {"unfocused", false, paint->m_clrSelectedRow, paint->m_clrSelectedRowText},
  };
  for (const Case& c : cases) {
    if (c.focus)
      m_ctrl.SetFocus();
    else
      m_parent.SetFocus();
    ASSERT_EQ(m_ctrl.HasFocus(), c.focus) << c.name;
    // RDW_UPDATENOW paints before the call returns, so the pixels read next belong to this focus
    // state.
    m_ctrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(m_ctrl.GetRows()->GetAt(1)->IsSelected()) << c.name << ": drawing keeps the choice";
    // Between this call and ReleaseDC only EXPECT checks are used. An ASSERT would return from the
    // test and leave the device context unreleased.
    HDC hdc = ::GetDC(m_ctrl.GetSafeHwnd());
    for (int row = 0; row < 3; ++row) {
      CXTPReportRow* r = m_ctrl.GetRows()->GetAt(row);
      const bool chosen = row == 1;
      const CRect rcRow = m_ctrl.GetRowRect(r);
      // The row fill shows at the right of the columns.
      const int right = m_ctrl.GetColumns()->GetAt(1)->GetRect().right + 4;
      // Right of the columns the fill comes from the paint manager's pair: rows 0 and 2 show 1,2,3
      // and row 1 shows the selection colour.
      EXPECT_EQ(::GetPixel(hdc, right, rcRow.top + 2), chosen ? c.back : paint->RowColorOf(row))
          << c.name << " row " << row << " fill";
      for (int column = 0; column < 2; ++column) {
        CXTPReportRecordItem* item = r->GetRecord()->GetItem(column);
        const CRect rc = r->GetItemRect(item);
        // Inside the columns the unchosen rows use the record's own back colour, not the paint
        // manager's pair. The sample is taken two pixels in from the cell's corner.
        EXPECT_EQ(::GetPixel(hdc, rc.left + 2, rc.top + 2), chosen ? c.back : recs[row]->GetRowBackColor(row % 2 == 0))
            << c.name << " row " << row << " column " << column;
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pControl = &m_ctrl;
        args.pRow = r;
        args.pColumn = m_ctrl.GetColumns()->GetAt(column);
        args.pItem = item;
        XTP_REPORTRECORDITEM_METRICS metrics;
        // The metrics are asked of the row, not of the record, since being selected is a state of
        // the row.
        r->GetItemMetrics(&args, &metrics);
        EXPECT_EQ(metrics.clrForeground, chosen ? c.text : recs[row]->GetItemTextColor(item, r, 0))
            << c.name << " row " << row << " column " << column;
      }
    }
    ::ReleaseDC(m_ctrl.GetSafeHwnd(), hdc);
  }
}

TEST(ReportTextItem, ColourListGrowsToTheIndexAndTheLinkNeedsADot) {
  CAuthMatchReportRecordItemText item("x", 1.5);
  item.SetColorIndex(3);
  item.SetColor(RGB(9, 9, 9));
  // Setting index 3 on a list that is too short grows it to four entries. Those skipped over are
  // filled with 0.
  ASSERT_EQ(item.GetColors().size(), 4u);
  EXPECT_EQ(item.GetColors()[2], 0u);
  EXPECT_EQ(item.GetColor(), RGB(9, 9, 9));
  // The link is taken from the tooltip, not from the caption "x". The dot marks a full symbol id,
  // so "2330" alone gives an empty link.
  item.SetTooltip("2330.TW");
  EXPECT_STREQ(item.GetSymbolLink(), "2330.TW");
  item.SetTooltip("2330");
  EXPECT_TRUE(item.GetSymbolLink().IsEmpty());
  EXPECT_EQ(item.GetValue(), 1.5);
}

TEST(ReportSummaryTableTest, EveryTextInsideItsRectangleAndFewRowsPadded) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 600, 100), nullptr, 0));
  CClientDC dc(&wnd);
  CReportSummaryTable t;
  CStringArray v, s;
  // Value i is 1000 * i, and its second text is the same with one more 0, so item 5 has "5000" and
  // "50000" and a mix-up of the two lists would show.
  for (int i = 0; i < 6; ++i) {
    CString a;
    a.Format("%d", 1000 * i);
    v.Add(a);
    s.Add(a + "0");
  }
  ASSERT_TRUE(t.SetSize(3, 6, 2));
  ASSERT_TRUE(t.SetData(&v, &s, nullptr));
  const CRect area(10, 10, 590, 60);
  // The rectangles read below are laid out here, from the size and data given before, so the calls
  // have to stay in this order.
  ASSERT_TRUE(t.Measure(&dc, area, nullptr, nullptr, 0));
  for (int i = 0; i < 6; ++i) {
    for (const CRect& r : {t.GetLabelRect(i), t.GetValueRect(i), t.GetSecondRect(i)}) {
      EXPECT_TRUE(r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom) << i;
    }
  }
  EXPECT_STREQ(t.GetSecond(5), "50000");
  // One row of a one-group table: padded to three, the extra rows empty.
  CStringArray one;
  one.Add("9A95 - 0012345");
  ASSERT_TRUE(t.SetSize(1, 1, 1));
  ASSERT_TRUE(t.SetData(&one, nullptr, nullptr));
  // The count includes the padding rows. Index 1 can therefore be read although one value was
  // given, and it returns an empty text.
  EXPECT_EQ(t.GetRowCount(), 3);
  EXPECT_TRUE(t.GetValue(1).IsEmpty());
}

}  // namespace
