// The report grid on the headless display: columns from a definition table,
// the three-click sort cycle, auto-fitting, ReplaceRecord freeing the order of
// the replaced row, the numeric in-place edit, picker feedback 1332, the button
// signals to items, header height and the pixels of the header cells.
#include <gtest/gtest.h>

#include <DealMgr.h>
#include <NumSpinCtrl.h>
#include <StockTradeRec.h>
#include <TradeColors.h>
#include <TreeReportHeader.h>
#include <ViewTitleReport.h>
#include <ZephtPicker.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCtrl.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "RegionLibrary.h"

namespace {

using zephtest::RegionLibrary;

using zephtest::LoadText;

using zephtest::PumpMessages;

// Parent window of the grids under test. It keeps what it is sent in arrival order and passes
// everything on to CWnd, so the recording doesn't alter the default handling. Tests compare the
// recorded pointers with the grid's columns.
class COwner : public CWnd {
 public:
  std::vector<int> codes;
  std::vector<CXTPReportColumn*> headerClicks;
  std::vector<CXTPReportColumn*> notifyColumns;
  std::vector<CPoint> notifyPoints;

 protected:
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* pResult) override {
    auto* hdr = (NMHDR*)l;
    codes.push_back((int)hdr->code);
    // The cast is tied to this code: the NMHDR heads a longer XTP_NM_REPORTRECORDITEM here, and
    // reading pColumn or pt for another code could run past the structure sent. pColumn is null
    // for a right-click beside the columns.
    if ((int)hdr->code == (int)XTP_NM_REPORT_HEADER_RCLICK) {
      auto* nm = (XTP_NM_REPORTRECORDITEM*)l;
      notifyColumns.push_back(nm->pColumn);
      notifyPoints.push_back(nm->pt);
    }
    return CWnd::OnNotify(w, l, pResult);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // wParam carries the clicked column. The pointer is kept for comparison and not followed, so a
    // column deleted later does no harm here.
    if (message == WM_ZEPHT_REPORT_HEADERCLICK) headerClicks.push_back((CXTPReportColumn*)wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// An order that counts its destruction.
struct CountedOrder : COrder {
  // The counter must outlive the order, because the destructor writes through the pointer. A test
  // therefore declares its int before any CountedOrder on the stack.
  explicit CountedOrder(int* p) : deleted(p) {}
  ~CountedOrder() override { ++*deleted; }
  int* deleted;
};

// An item that records the signals the grid sends through OnMouseMove.
class SignalItem : public CXTPReportRecordItemText {
 public:
  // The log is borrowed and shared by several items, so its size gives the number of signals to
  // the whole row. It must outlive the items as long as mouse messages can reach them.
  explicit SignalItem(LPCSTR text, std::vector<UINT>* pLog) : CXTPReportRecordItemText(text), m_pLog(pLog) {}
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) override {
    // The whole flag word is stored, not just the tested bit, so an extra flag sent along with the
    // signal fails the later comparison with ZEPHT_ITEM_BUTTONDOWN or ZEPHT_ITEM_BUTTONUP.
    if (nFlags & (ZEPHT_ITEM_BUTTONDOWN | ZEPHT_ITEM_BUTTONUP)) m_pLog->push_back(nFlags);
  }

 private:
  std::vector<UINT>* m_pLog;
};

// Five columns showing items 0 to 4. Tests depend on these numbers: columns 0 and 4 keep their 36
// and 38 pixels when fitting, columns 1 to 3 share spare room, and column 4 can't be sorted. The
// widths add up to 390, which leaves an empty header strip in the 600 wide grid.
const ZephtReportColDef kTable[] = {
    {RUNTIME_CLASS(CZephtRepColCheck), 0, 37143, 36, 0, 0, DT_VCENTER | DT_LEFT, 1, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 1, 37144, 96, -1, 1, DT_VCENTER | DT_CENTER, 0, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 2, 37229, 120, -1, 1, DT_VCENTER | DT_RIGHT, 1, 1, 1},
    {RUNTIME_CLASS(CZephtReportCol), 3, 59340, 100, -1, 1, DT_VCENTER | DT_RIGHT, 0, 1, 1},
    {RUNTIME_CLASS(CZephtRepColPriceMK), 4, 59341, 38, -1, 0, DT_VCENTER | DT_CENTER, 1, 1, 0},
};

// Fixture with a visible popup owner and one grid of 600 by 300. The grid starts without columns,
// so a test first builds them from a table and then adds rows.
class ZephtReportCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    // The old handle is saved before it is replaced, and the region library is in place before any
    // window is made, so resource lookups during creation already go to it.
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, NULL, NULL));
    grid = std::make_unique<CZephtReportCtrl>();
    ASSERT_TRUE(grid->CreateCtrl(&owner, 100, CRect(0, 0, 600, 300)));
  }
  void TearDown() override {
    // The grid goes first: destroying the owner would take the grid's child window with it while
    // the C++ object was still alive. The resource handle is put back last, once no window is left
    // that might load from it.
    grid.reset();
    owner.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
  }
  // Columns 1-3 hold text, column 0 a check box.
  void AddRows(int n, LPCSTR fmt = "r%03d") {
    // Rows are added in a scrambled but repeatable order. For n = 10 the numbers run 3, 0, 7, 4,
    // 1, 8, 5, 2, 9, 6, so the unsorted first row is "r003". The numbers are all different as long
    // as n is no multiple of 7; with n = 7 each row would get 3.
    for (int i = 0; i < n; i++) {
      auto* rec = new CStockTradeRec;
      auto* check = new CXTPReportRecordItem;
      check->HasCheckbox(TRUE);
      rec->AddItem(check);
      CString s;
      s.Format(fmt, (i * 7 + 3) % n);
      // Items 1 to 4 carry the same text, so sorting by any of those columns gives the same row
      // order.
      for (int c = 1; c < 5; c++) rec->AddItem(new CXTPReportRecordItemText(s));
      grid->AddRecord(rec);
    }
    // Records don't show up as rows until Populate builds the row list; GetRows and the row
    // rectangles depend on it.
    grid->Populate();
  }
  // Both messages are sent straight to the grid and handled before SendMessage returns. The pump
  // afterwards deals with whatever the handlers posted, so callers can check results at once.
  void Click(CPoint pt, UINT msgDown = WM_LBUTTONDOWN, UINT msgUp = WM_LBUTTONUP) {
    grid->SendMessage(msgDown, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid->SendMessage(msgUp, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();
  }
  // The column's rectangle is read anew on each call, so a point taken before a resize or fit
  // shouldn't be reused. x is the middle of the column, y the middle of the whole header.
  CPoint HeaderPoint(int nColumn) {
    CRect rc = grid->GetColumns()->GetAt(nColumn)->GetRect();
    return CPoint((rc.left + rc.right) / 2, grid->GetHeaderRect().CenterPoint().y);
  }
  // Reads through the rows, which follow the sort, and not through the records, which keep the
  // order of insertion. At least one row must exist.
  CString FirstRowText(int nItem) {
    return grid->GetRows()->GetAt(0)->GetRecord()->GetItem(nItem)->GetCaption(nullptr);
  }
  std::vector<int> Widths() {
    std::vector<int> w;
    for (int i = 0; i < grid->GetColumns()->GetCount(); i++) w.push_back(grid->GetColumns()->GetAt(i)->GetWidth());
    return w;
  }
  // SetWindowPos takes the outer size, so the present difference between window and client is
  // added. With a window 604 wide around a client of 600, asking for 500 sets 504. The position
  // stays as it is.
  void ResizeClient(int cx, int cy) {
    CRect win, client;
    grid->GetWindowRect(&win);
    grid->GetClientRect(&client);
    grid->SetWindowPos(NULL, 0, 0, cx + win.Width() - client.Width(), cy + win.Height() - client.Height(),
                       SWP_NOMOVE | SWP_NOZORDER);
  }

  // Declared before the windows, so the variable is set before they are constructed and is
  // restored after they are destroyed.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE m_oldRes = NULL;
  COwner owner;
  std::unique_ptr<CZephtReportCtrl> grid;
};

TEST_F(ZephtReportCtrlTest, BuildColumnsFromTable) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  // The collection is fetched once and read again after later builds, so the test relies on a
  // rebuild emptying and refilling the same object.
  CXTPReportColumns* cols = grid->GetColumns();
  ASSERT_EQ(cols->GetCount(), 5);
  EXPECT_TRUE(cols->GetAt(0)->IsKindOf(RUNTIME_CLASS(CZephtRepColCheck)));
  EXPECT_EQ(cols->GetAt(2)->GetCaption(), LoadText(37229));
  EXPECT_EQ(cols->GetAt(2)->GetItemIndex(), 2);
  EXPECT_EQ(cols->GetAt(2)->GetWidth(), 120);
  EXPECT_EQ(cols->GetAt(2)->GetAlignment(), DT_VCENTER | DT_RIGHT);
  EXPECT_FALSE(cols->GetAt(0)->IsAutoSize());  // a check-box column never auto-sizes
  EXPECT_FALSE(cols->GetAt(4)->IsSortable());
  AddRows(3);

  // count 0 clears records and columns and succeeds.
  EXPECT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 0));
  EXPECT_EQ(cols->GetCount(), 0);
  EXPECT_EQ(grid->GetRecords()->GetCount(), 0);

  // A null class stops the table: the columns before it stay.
  ZephtReportColDef broken[5];
  // The constant table is copied so that one entry can be spoiled. With entry 2 broken, entries 0
  // and 1 have already become columns, which gives the count of 2 below.
  std::copy(kTable, kTable + 5, broken);
  broken[2].pColClass = nullptr;
  EXPECT_FALSE(BuildZephtReportColumns(grid.get(), broken, 5));
  EXPECT_EQ(cols->GetCount(), 2);
  // A class that makes no report column.
  broken[2].pColClass = RUNTIME_CLASS(CZephtRepPaintMgr);
  // The count is again 2, not 4: a build clears the columns of the one before, even when it fails
  // later on.
  EXPECT_FALSE(BuildZephtReportColumns(grid.get(), broken, 5));
  EXPECT_EQ(cols->GetCount(), 2);

  // A control object without a window is refused, as are a null grid and a null table.
  CXTPReportControl windowless;
  EXPECT_FALSE(BuildZephtReportColumns(&windowless, kTable, 5));
  EXPECT_FALSE(BuildZephtReportColumns(nullptr, kTable, 5));
  EXPECT_FALSE(BuildZephtReportColumns(grid.get(), nullptr, 5));
}

TEST_F(ZephtReportCtrlTest, ThreeClickSortCycle) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  AddRows(10);
  auto* header = dynamic_cast<CCustomReportHeader*>(grid->GetReportHeader());
  ASSERT_NE(header, nullptr);
  CXTPReportColumn* col = grid->GetColumns()->GetAt(1);
  CString unsorted = FirstRowText(1);
  // Precondition for the whole cycle: if the unsorted first row were already "r000", neither the
  // ascending click nor the return to the unsorted order would prove anything.
  ASSERT_NE(unsorted, "r000");

  Click(HeaderPoint(1));
  // 1 stands for ascending, -1 for descending and 0 for unsorted; the three clicks on one header
  // run through them in that order.
  EXPECT_EQ(header->GetSortDirection(), 1);
  EXPECT_EQ(FirstRowText(1), "r000");
  Click(HeaderPoint(1));
  EXPECT_EQ(header->GetSortDirection(), -1);
  EXPECT_EQ(FirstRowText(1), "r009");
  Click(HeaderPoint(1));
  EXPECT_EQ(header->GetSortDirection(), 0);
  // Unsorted means that the toolkit's own sort list is empty too, not just that the header reports
  // 0. Otherwise the next Populate could sort again.
  EXPECT_EQ(grid->GetColumns()->GetSortOrder()->GetCount(), 0);
  EXPECT_EQ(FirstRowText(1), unsorted);

  // Each click told the parent which column and that the sort changed.
  ASSERT_EQ(owner.headerClicks.size(), 3u);
  EXPECT_EQ(owner.headerClicks[0], col);
  // One from the grid before the click is handled, one from the toolkit for the sort.
  EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), (int)XTP_NM_REPORT_SORTORDERCHANGED), 6);

  // The other mode: the second click unsorts.
  header->SetSortCycleMode(FALSE);
  // A different column starts at ascending again. In this mode the cycle is 1, 0, without the
  // descending step.
  Click(HeaderPoint(2));
  EXPECT_EQ(header->GetSortDirection(), 1);
  Click(HeaderPoint(2));
  EXPECT_EQ(header->GetSortDirection(), 0);
}

TEST_F(ZephtReportCtrlTest, AutoFitDistributesSpareRoomAndKeepsMinimum) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  AddRows(3, "value %d");
  // Without distributing, the auto-size columns take what they need plus 6.
  grid->AutoFitColumns(FALSE, {1, 10});
  // These widths are the baseline for the rest of the test. In the pair given to AutoFitColumns
  // the first number names the column that gives way and the second is its minimum width.
  std::vector<int> fitted = Widths();
  EXPECT_EQ(fitted[0], 36);  // fixed columns keep their width
  EXPECT_EQ(fitted[4], 38);
  int sum = 0;
  for (int w : fitted) sum += w;
  CRect rc;
  grid->GetClientRect(&rc);
  // The fitted columns must leave room in the client, otherwise the call above would not show that
  // spare room is left alone when distributing is off.
  ASSERT_LT(sum, rc.Width());

  // Exactly 10 spare pixels for three auto-size columns: 10 / 3 is 3 each, and the 1 left over
  // goes to the first of them, hence 4, 3, 3.
  ResizeClient(sum + 10, rc.Height());
  grid->AutoFitColumns(TRUE, {1, 10});
  std::vector<int> spread = Widths();
  EXPECT_EQ(spread[1] - fitted[1], 4);
  EXPECT_EQ(spread[2] - fitted[2], 3);
  EXPECT_EQ(spread[3] - fitted[3], 3);
  EXPECT_EQ(spread[0], 36);

  // Overflow: the named column gives way, never below its minimum.
  ResizeClient(sum - 40, rc.Height());
  grid->AutoFitColumns(TRUE, {2, fitted[2] - 5});
  // 40 pixels are missing, but column 2 may give up just 5 and stops there, so the columns stay
  // wider than the client. Column 1 is back at its fitted width without the 4 extra pixels: a fit
  // starts from the contents, not from the previous widths.
  EXPECT_EQ(Widths()[2], fitted[2] - 5);
  EXPECT_EQ(Widths()[1], fitted[1]);

  // The list walk: the first listed column goes to its minimum, the next takes the rest.
  grid->AutoFitColumnsEx(TRUE, {{3, fitted[3] - 15}, {1, 10}});
  // The client is still sum - 40 wide. Column 3 gives its 15 pixels down to its minimum, column 1
  // the remaining 25, and the total then matches the client exactly.
  std::vector<int> walked = Widths();
  EXPECT_EQ(walked[3], fitted[3] - 15);
  int total = 0;
  for (int w : walked) total += w;
  CRect now;
  grid->GetClientRect(&now);
  EXPECT_EQ(total, now.Width());
}

TEST_F(ZephtReportCtrlTest, ReplaceRecordFreesTheReplacedOrder) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  AddRows(3);
  int deleted = 0, childDeleted = 0;
  auto* old = static_cast<CStockTradeRec*>(grid->GetRecords()->GetAt(1));
  // The order must come from the heap, since replacing the row deletes it.
  old->SetOrder(new CountedOrder(&deleted));
  // Lives on the stack, so a grid that freed the orders of child rows would delete something that
  // was not allocated. It adds to childDeleted when the test ends, which is after the check for 0.
  CountedOrder shared(&childDeleted);  // a child's order belongs to someone else
  auto* child = new CStockTradeRec;
  child->SetOrder(&shared);
  old->AddChildRecord(child);

  auto* fresh = new CStockTradeRec;
  fresh->AddItem(new CXTPReportRecordItemText("new"));
  // FALSE replaces the record at the index, TRUE inserts. On success the grid owns the new record,
  // so the test doesn't delete it.
  ASSERT_TRUE(grid->ReplaceRecord(fresh, FALSE, 1));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(childDeleted, 0);
  EXPECT_EQ(grid->GetRecords()->GetAt(1), fresh);
  EXPECT_EQ(grid->GetRecords()->GetCount(), 3);

  // Refusals change nothing.
  auto plain = std::make_unique<CXTPReportRecord>();
  EXPECT_FALSE(grid->ReplaceRecord(plain.get(), FALSE, -1));
  EXPECT_FALSE(grid->ReplaceRecord(plain.get(), FALSE, 7));
  // Replacing a record by itself has to be refused: freeing the old one would leave the grid
  // holding a deleted record.
  EXPECT_FALSE(grid->ReplaceRecord(fresh, FALSE, 1));  // by itself
  EXPECT_FALSE(grid->ReplaceRecord(nullptr, TRUE, -1));
  // Ownership passes to the grid here through release. The plain record becomes index 0 and the
  // count rises from 3 to 4, which the index 4 of the appended record further down relies on.
  grid->GetRecords()->InsertAt(0, plain.release());
  auto spare = std::make_unique<CStockTradeRec>();
  EXPECT_FALSE(grid->ReplaceRecord(spare.get(), FALSE, 0));  // not a trade row
  EXPECT_EQ(grid->GetRecords()->GetCount(), 4);

  // Insert mode: -1 appends, an index inserts.
  auto* appended = new CStockTradeRec;
  EXPECT_TRUE(grid->ReplaceRecord(appended, TRUE, -1));
  EXPECT_EQ(grid->GetRecords()->GetAt(4), appended);
  auto* inserted = new CStockTradeRec;
  EXPECT_TRUE(grid->ReplaceRecord(inserted, TRUE, 0));
  EXPECT_EQ(grid->GetRecords()->GetAt(0), inserted);
}

// Fixture for the edit tests: the full column table, two rows, and editing allowed.
class ZephtReportEditTest : public ZephtReportCtrlTest {
 protected:
  // A fatal failure in the base SetUp leaves just that function. The build below then gets a null
  // or windowless grid, returns FALSE, and its assertion stops the set-up before AddRows uses the
  // grid.
  void SetUp() override {
    ZephtReportCtrlTest::SetUp();
    ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
    AddRows(2);
    grid->AllowEdit(TRUE);
  }
  // Opens the numeric in-place edit on item 2 of the first row with the given text. An edit still
  // open from an earlier case is cancelled first, and the number of decimals is set before the
  // edit starts; -1 means no limit. The returned control belongs to the grid and is reused by the
  // next call.
  CZephtNumInplaceEdit* Edit(LPCSTR text, int decimals) {
    grid->CancelEdit(FALSE);
    CXTPReportRow* row = grid->GetRows()->GetAt(0);
    item = row->GetRecord()->GetItem(2);
    static_cast<CXTPReportRecordItemText*>(item)->SetValue(text);
    XTP_REPORTRECORDITEM_ARGS args(grid.get(), row, grid->GetColumns()->GetAt(2));
    args.pItem = item;
    CZephtNumInplaceEdit* edit = grid->GetNumInplaceEdit();
    edit->SetDecimals(decimals);
    grid->EditItem(&args);
    return edit;
  }
  // The caret is moved behind the last character, so the typed one is appended and replaces
  // nothing. WM_CHAR is sent, not posted, so the text read back already shows whether it was
  // accepted.
  CString Type(CZephtNumInplaceEdit* edit, UINT ch) {
    int len = edit->GetWindowTextLength();
    edit->SetSel(len, len);
    edit->SendMessage(WM_CHAR, ch, 1);
    CString s;
    edit->GetWindowText(s);
    return s;
  }
  // The item under edit, set by Edit and owned by its record.
  CXTPReportRecordItem* item = nullptr;
};

TEST_F(ZephtReportEditTest, NumericEditRefusesExtraDecimals) {
  struct Case {
    LPCSTR text;
    int decimals;
    UINT ch;
    LPCSTR result;
  };
  // In the first case two digits already follow the point and the limit is 2, so '5' is dropped.
  // The second has one digit, so the same key is accepted.
  const Case cases[] = {
      {"12.34", 2, '5', "12.34"},  // fraction full
      {"12.3", 2, '5', "12.35"},
      {"12", 0, '.', "12"},        // no point without decimals
      {"12", -1, 'x', "12"},       // letters never
      {"12.3456", -1, '7', "12.34567"},
      {"12", 2, '-', "12-"},       // the sign is the item's business
      {"12.34", 2, VK_BACK, "12.3"},  // editing keys always work
  };
  for (const Case& c : cases) {
    // Names the failing case in the output. The character appears as its number, so the first case
    // reads "12.34 + 53".
    SCOPED_TRACE(std::string(c.text) + " + " + std::to_string(c.ch));
    CZephtNumInplaceEdit* edit = Edit(c.text, c.decimals);
    // Makes sure the edit really opened on this item; without it an unchanged text could pass for
    // a refused key.
    ASSERT_EQ(grid->GetActiveItem(), item);
    EXPECT_EQ(Type(edit, c.ch), c.result);
    // Committed as typed.
    EXPECT_EQ(item->GetCaption(nullptr), c.result);
  }
  // Typing over a selected full fraction replaces it.
  CZephtNumInplaceEdit* edit = Edit("12.34", 2);
  // With everything selected the key replaces the text, so the check must look at what would
  // remain, not at the two decimals still in the control.
  edit->SetSel(0, -1);
  edit->SendMessage(WM_CHAR, '7', 1);
  CString s;
  edit->GetWindowText(s);
  EXPECT_EQ(s, "7");
  EXPECT_EQ(edit->SendMessage(WM_GETDLGCODE), (LRESULT)DLGC_WANTALLKEYS);
}

// An item that counts presses of its in-place buttons.
class ButtonItem : public CXTPReportRecordItemText {
 public:
  ButtonItem() : CXTPReportRecordItemText("5") {}
  int presses = 0;
  // Counts and does nothing more; the base handler isn't called, so a press has no further effect
  // on the edit.
  void OnInplaceButtonDown(CXTPReportInplaceButton* pButton) override { presses++; }
};

TEST_F(ZephtReportEditTest, PressPostedOverAnInplaceButtonReachesIt) {
  auto* rec = new CXTPReportRecord;
  // Four fillers put the ButtonItem at index 4, the item that the last column shows. The local
  // item below hides the fixture's member of the same name.
  for (int c = 0; c < 4; c++) rec->AddItem(new CXTPReportRecordItemText("x"));
  auto* item = new ButtonItem;
  rec->AddItem(item);
  grid->GetRecords()->InsertAt(0, rec);
  grid->Populate();
  // The row is looked up by its record, since row order is decided by Populate and not by the
  // insert position.
  CXTPReportRow* row = grid->GetRows()->Find(rec);
  ASSERT_NE(row, nullptr);
  XTP_REPORTRECORDITEM_ARGS args(grid.get(), row, grid->GetColumns()->GetAt(4));
  args.pItem = item;
  grid->EditItem(&args);
  // The item adds no button itself, so this one comes from its column or the grid.
  ASSERT_EQ(grid->GetInplaceButtons()->GetSize(), 1);
  CXTPReportInplaceButton* button = grid->GetInplaceButtons()->GetAt(0);
  CRect rc;
  button->GetWindowRect(&rc);
  // The button is a window of its own. Its rectangle goes through screen coordinates into the
  // grid's client coordinates, because the messages below are addressed to the grid.
  grid->ScreenToClient(&rc);
  CPoint pt = rc.CenterPoint();
  // Posted and not sent, so that the press passes through the message loop in PumpMessages. It
  // names the grid as its target although the button's window covers the point.
  grid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  grid->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  PumpMessages();
  EXPECT_EQ(item->presses, 1);
  EXPECT_EQ(grid->GetActiveItem(), item);  // the edit goes on
}

TEST_F(ZephtReportEditTest, ListSelectsTheChoiceUnderTheMouse) {
  CXTPReportRow* row = grid->GetRows()->GetAt(0);
  XTP_REPORTRECORDITEM_ARGS args(grid.get(), row, grid->GetColumns()->GetAt(2));
  args.pItem = row->GetRecord()->GetItem(2);
  // The list is created directly and not through EditItem, so the cell rectangle has to be filled
  // in by hand.
  args.rcItem = row->GetItemRect(args.pItem);
  CXTPReportRecordItemConstraints choices;
  for (LPCSTR c : {"one", "two", "three"}) choices.Add(c, 0);
  CXTPReportInplaceList* list = grid->GetInplaceList();
  list->Create(&args, &choices);
  ASSERT_NE(list->GetSafeHwnd(), nullptr);
  // First the last choice, then the one above it, so the selection has to follow the mouse in both
  // directions.
  for (int i : {2, 1}) {
    CRect rc;
    list->GetItemRect(i, &rc);
    list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
    EXPECT_EQ(list->GetCurSel(), i);
  }
  // Closed while args and choices, both locals of this test, still exist.
  list->Cancel();
}

TEST_F(ZephtReportEditTest, PickerFeedbackPutsTheValueIntoTheEdit) {
  CZephtNumInplaceEdit* edit = Edit("1", -1);
  CTableNumSpinCtrl* spin = grid->GetSpinCtrl();
  ASSERT_TRUE(spin->Create(WS_CHILD | UDS_ALIGNRIGHT, CRect(0, 0, 10, 10), grid.get(), 900));
  // The spin control works on the in-place edit, so the edit has to be open before it can become
  // the buddy.
  spin->SetBuddy(edit);
  spin->SetRangeAndDelta(0, 1000, 1);
  spin->SetDecimalPlaces(0);

  CZephtVolPicker picker;
  CRect rc(0, 0, 80, 20);
  grid->ClientToScreen(&rc);
  ASSERT_TRUE(picker.OnPick(grid.get(), rc, "1"));
  int pick = -1;
  // Looks for the choice by its result or its shown text, so the test doesn't depend on its
  // position in the picker.
  for (int i = 0; i < picker.GetChoiceCount(); i++)
    if (picker.GetChoice(i)->strResult == "20" || picker.GetChoice(i)->strText == "20") pick = i;
  ASSERT_GE(pick, 0);
  ASSERT_TRUE(picker.PickChoice(pick));  // sends 1332 (1, picker) to the grid
  PumpMessages();
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, "20");
  int start = -1, end = -1;
  edit->GetSel(start, end);
  // 0 to 2 is the whole of "20": the new value arrives selected, so the next key typed replaces
  // it.
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  // The value has reached the record's item as well as the edit window.
  EXPECT_EQ(item->GetCaption(nullptr), "20");
  EXPECT_FALSE(edit->IsUpdating());

  // A closed picker only selects the text again.
  edit->SetSel(1, 1);
  EXPECT_EQ(grid->SendMessage(WM_ZEPHT_REPORT_PICKER, 0, (LPARAM)&picker), 1);
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
}

TEST_F(ZephtReportCtrlTest, ButtonSignalsReachTheFocusedRowsItems) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  std::vector<UINT> log;
  auto* rec = new CXTPReportRecord;
  // All five items write to one log. A signal to a single item adds one entry, a signal to the
  // whole row five.
  for (int c = 0; c < 5; c++) rec->AddItem(new SignalItem("x", &log));
  grid->AddRecord(rec);
  grid->Populate();
  CRect row = grid->GetRowRect(grid->GetRows()->GetAt(0));
  CRect cell = grid->GetRows()->GetAt(0)->GetItemRect(rec->GetItem(2));
  CPoint in = cell.CenterPoint();
  // The first press focuses the row; the press on the focused row's item is signalled.
  Click(in);
  // Drops what the focusing click logged, so the counts below start at 0.
  log.clear();
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (UINT)ZEPHT_ITEM_BUTTONDOWN);
  // Released outside the item: every item of the row still hears it.
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.right - 2, row.bottom + 40));
  PumpMessages();
  ASSERT_EQ(log.size(), 6u);
  for (size_t i = 1; i < log.size(); i++) EXPECT_EQ(log[i], (UINT)ZEPHT_ITEM_BUTTONUP);
}

TEST_F(ZephtReportCtrlTest, HeaderRightClick) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 2));  // the header ends at x = 132
  // x = 400 lies right of the columns but inside the 600 wide grid, so the point is on the header
  // and on no column.
  CPoint empty(400, grid->GetHeaderRect().CenterPoint().y);
  grid->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(empty.x, empty.y));
  grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(empty.x, empty.y));
  ASSERT_EQ(owner.notifyColumns.size(), 1u);
  EXPECT_EQ(owner.notifyColumns[0], nullptr);
  CPoint screen = empty;
  grid->ClientToScreen(&screen);
  // The notification gives the point in screen coordinates, although the mouse message carried
  // client coordinates.
  EXPECT_EQ(owner.notifyPoints[0], screen);
  CPoint on = HeaderPoint(1);
  // No button-down is sent this time: the release alone triggers the notification.
  grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(on.x, on.y));
  ASSERT_EQ(owner.notifyColumns.size(), 2u);
  EXPECT_EQ(owner.notifyColumns[1], grid->GetColumns()->GetAt(1));
}

TEST_F(ZephtReportCtrlTest, RowTooltipsPerItemAndPerButton) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  auto* rec = new CXTPReportRecord;
  rec->AddItem(new CXTPReportRecordItemText("a"));
  auto* tipped = new CXTPReportRecordItemText("b");
  tipped->SetTooltip("own tip");
  rec->AddItem(tipped);
  auto* buttons = new CZephtRecButtonArray;
  buttons->AddButton(37143, 0);
  buttons->AddButton(37144, 1);
  auto* strip = new CQuickRecItemButton(buttons, 60);
  rec->AddItem(strip);
  rec->AddItem(new CXTPReportRecordItemText("c"));
  rec->AddItem(new CXTPReportRecordItemText("d"));
  grid->AddRecord(rec);
  grid->Populate();
  CXTPReportRow* row = grid->GetRows()->GetAt(0);

  struct Case {
    CXTPReportRecordItem* item;
    double at;  // across the cell
    CString text;
  };
  // The two buttons share the cell, so a quarter and three quarters of the width fall on the first
  // and the second. Their tips are the texts of the string ids they were added with.
  const Case cases[] = {
      {tipped, 0.5, "own tip"},
      {strip, 0.25, LoadText(37143)},
      {strip, 0.75, LoadText(37144)},
      {rec->GetItem(3), 0.5, ""},  // no text: no tool
  };
  for (const Case& c : cases) {
    CRect cell = row->GetItemRect(c.item);
    CPoint pt(cell.left + (int)(cell.Width() * c.at), cell.CenterPoint().y);
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    // Returns the item's address as the tool id, or -1 if there is nothing to show.
    INT_PTR hit = grid->OnToolHitTest(pt, &ti);
    if (c.text.IsEmpty()) {
      EXPECT_EQ(hit, -1);
      continue;
    }
    EXPECT_EQ(hit, (INT_PTR)c.item);
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_EQ(CString(ti.lpszText), c.text);
    EXPECT_TRUE(CRect(ti.rect).PtInRect(pt));
    // Both buttons report the same id, their item, so the narrower rectangle is what tells one
    // tool area from the other.
    if (c.item == strip) {
      EXPECT_LT(CRect(ti.rect).Width(), cell.Width());  // the button's part only
    }
    // The hit test hands over text allocated with malloc, as MFC expects of OnToolHitTest. MFC's
    // tooltip code would free it; here the caller has to.
    free(ti.lpszText);
  }
}

TEST_F(ZephtReportCtrlTest, CheckItems) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  EXPECT_FALSE(grid->CheckColumnItems(TRUE, 0));  // no records
  EXPECT_EQ(grid->FindCheckedRecord(0), nullptr);
  AddRows(4);
  CXTPReportRecords* recs = grid->GetRecords();
  // Record 0 is hidden and record 3 can't be edited, so of the four just records 1 and 2 get
  // checked.
  recs->GetAt(0)->SetVisible(FALSE);
  recs->GetAt(3)->GetItem(0)->SetEditable(FALSE);
  EXPECT_TRUE(grid->CheckColumnItems(TRUE, 0));
  EXPECT_FALSE(recs->GetAt(0)->GetItem(0)->IsChecked());  // hidden
  EXPECT_TRUE(recs->GetAt(1)->GetItem(0)->IsChecked());
  EXPECT_FALSE(recs->GetAt(3)->GetItem(0)->IsChecked());  // not editable
  // Record 2 is checked too; the search returns the first match in record order.
  EXPECT_EQ(grid->FindCheckedRecord(0), recs->GetAt(1));
  EXPECT_TRUE(grid->ToggleItemChecked(recs->GetAt(1), 0));
  EXPECT_FALSE(recs->GetAt(1)->GetItem(0)->IsChecked());
  // TRUE says that the item exists, not that its state changed.
  EXPECT_TRUE(grid->ToggleItemChecked(recs->GetAt(3), 0));  // exists, stays unchanged
  EXPECT_FALSE(recs->GetAt(3)->GetItem(0)->IsChecked());
  // Records from AddRows have items 0 to 4, so 9 finds none.
  EXPECT_FALSE(grid->ToggleItemChecked(recs->GetAt(1), 9));
  EXPECT_FALSE(grid->ToggleItemChecked(nullptr, 0));
}

TEST_F(ZephtReportCtrlTest, SharedObjectsAndHeights) {
  CZephtReportCtrl second;
  // Created with 16 pixel pictures, whereas the fixture's grid uses the default size. Both share
  // one paint manager, but the image managers differ by picture size.
  ASSERT_TRUE(second.CreateCtrl(&owner, 101, CRect(0, 0, 100, 100), 16, 16, 76));
  EXPECT_EQ(second.GetPaintManager(), grid->GetPaintManager());
  ASSERT_NE(second.GetImageManager(), grid->GetImageManager());
  CXTPImageManagerIcon* small = second.GetImageManager()->GetImage(0);
  CXTPImageManagerIcon* large = grid->GetImageManager()->GetImage(0);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(small->GetWidth(), 16);
  EXPECT_EQ(large->GetWidth(), 32);
  EXPECT_GE(grid->GetImageManager()->GetCount(), 8);

  // The getter hands out a reference that the caller must release, which happens at the end of
  // this block. Both grids hold references of their own, so the count is compared with a starting
  // value and not with a fixed number.
  CZephtRepPaintMgr* paint = GetSharedZephtRepPaintMgr();
  DWORD refs = paint->GetRefCount();
  CMDTARGET_ADDREF(paint);
  EXPECT_EQ(paint->GetRefCount(), refs + 1);
  paint->InternalRelease();
  LOGFONT lf{};
  paint->m_fontCaption.GetLogFont(&lf);
  // abs is needed because LOGFONT gives a character height as a negative number and a cell height
  // as a positive one.
  EXPECT_EQ(abs(lf.lfHeight), 16);
  paint->InternalRelease();

  // Header height from the caption font: at least 22, else the text height + 8.
  struct Case {
    int height, expected;
  };
  for (Case c : {Case{12, 22}, Case{16, 24}, Case{20, 28}}) {
    CFont font;
    font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    // 12 + 8 is 20, which is raised to the minimum of 22; 16 + 8 is 24 and 20 + 8 is 28.
    EXPECT_EQ(CCustomReportHeader::CalcHeaderHeightFor(&font), c.expected) << c.height;
  }
  // The grid's header takes the height its header computed from the shared caption font.
  CZephtRepPaintMgr* shared = GetSharedZephtRepPaintMgr();
  int single = CCustomReportHeader::CalcHeaderHeightFor(&shared->m_fontCaption);
  shared->InternalRelease();
  EXPECT_EQ(grid->GetHeaderRect().Height(), single);

  // Rows are six pixels taller than the toolkit's.
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  AddRows(1);
  EXPECT_EQ(grid->GetRows()->GetAt(0)->GetHeight(nullptr, 600), grid->GetPaintManager()->GetRowHeight(nullptr, nullptr) + 6);
}

// The order rows' action pictures (cancel 4, change price 5, change quantity
// 10 from the small strip, detail 12 from the large one) each draw a picture
// of its own, not the strip's generic glyphs or nothing.
TEST_F(ZephtReportCtrlTest, TheOrderActionsHavePicturesOfTheirOwn) {
  // Both getters add a reference, given back at the end of the test.
  CXTPImageManager* small = GetSharedReportImageManager(TRUE);
  CXTPImageManager* large = GetSharedReportImageManager(FALSE);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  HDC screen = ::GetDC(NULL);
  HDC mem = ::CreateCompatibleDC(screen);
  // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with it would have no colours.
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, 32, 16);
  ::ReleaseDC(NULL, screen);
  // The original bitmap is kept so it can be selected back; a bitmap still selected into a DC
  // can't be deleted.
  HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
  // Draws one picture on white and returns its 32 * 16 = 512 pixels, or an empty vector if the
  // strip has no such picture. Whatever reaches below 16 pixels is cut off by the bitmap.
  auto pixels = [&](CXTPImageManager* images, UINT id) {
    std::vector<COLORREF> out;
    CXTPImageManagerIcon* icon = images->GetImage(id);
    if (!icon) return out;
    CDC* dc = CDC::FromHandle(mem);
    // The white fill wipes the previous picture and is the background against which drawn pixels
    // are counted.
    dc->FillSolidRect(0, 0, 32, 16, RGB(255, 255, 255));
    icon->Draw(dc, CPoint(0, 0));
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 32; x++) out.push_back(::GetPixel(mem, x, y));
    return out;
  };
  std::vector<std::vector<COLORREF>> seen;
  struct Case {
    CXTPImageManager* images;
    UINT id;
  };
  for (Case c : {Case{small, 4}, Case{small, 5}, Case{small, 10}, Case{large, 12}}) {
    std::vector<COLORREF> p = pixels(c.images, c.id);
    ASSERT_FALSE(p.empty()) << c.id;
    int drawn = 0;
    for (COLORREF v : p) drawn += v != RGB(255, 255, 255);
    // One full line across the bitmap is 32 pixels, so more than 60 needs nearly two lines' worth
    // of ink.
    EXPECT_GT(drawn, 60) << c.id;  // a picture, not a line
    // Compared with all earlier pictures, so two ids that draw the same glyph fail.
    for (const auto& other : seen) EXPECT_NE(p, other) << c.id;
    seen.push_back(p);
  }
  ::SelectObject(mem, oldBmp);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  small->InternalRelease();
  large->InternalRelease();
}

// The tree of a header: a captionless root (key 100) over column 0, group
// 37144 over columns 1 and 2, group 37229 over column 3, and column 4; one
// entry hangs under a key no node has.
const ZephtReportTreeColDef kTreeRoot = {{nullptr, 100, 0}, nullptr};
// An entry holds its key, its caption id (0 for none) and a pointer to its parent's definition.
const ZephtReportTreeColDef kTreeG1 = {{nullptr, 101, 37144}, &kTreeRoot};
const ZephtReportTreeColDef kTreeG2 = {{nullptr, 102, 37229}, &kTreeRoot};
const ZephtReportTreeColDef kTreeLost = {{nullptr, 999, 0}, nullptr};
// The array holds copies of the root and the groups, while the parent pointers lead to the
// separate constants above. Parents can therefore be matched by key, not by address. The order of
// the entries is the order of the leaves from left to right.
const ZephtReportTreeColDef kTree[] = {
    kTreeRoot,
    {{nullptr, 10, 37143}, &kTreeRoot},
    kTreeG1,
    {{nullptr, 11, 59340}, &kTreeG1},
    {{nullptr, 12, 59341}, &kTreeG1},
    kTreeG2,
    {{nullptr, 13, 59340}, &kTreeG2},
    {{nullptr, 14, 59341}, &kTreeRoot},
    {{nullptr, 15, 59341}, &kTreeLost},
};

TEST_F(ZephtReportCtrlTest, TreeHeaderIsBuiltFromItsTableAndIsAsHighAsTheTreeIsDeep) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  // The one-row height is taken before the tree header replaces the plain one.
  int single = grid->GetHeaderRect().Height();
  EXPECT_FALSE(SetupTreeReportHeader(nullptr, kTree, 9, kTable, 5));
  EXPECT_FALSE(SetupTreeReportHeader(grid.get(), nullptr, 9, kTable, 5));
  EXPECT_FALSE(SetupTreeReportHeader(grid.get(), kTree, 9, nullptr, 5));
  CZephtReportCtrl unmade;
  EXPECT_FALSE(SetupTreeReportHeader(&unmade, kTree, 9, kTable, 5));

  ASSERT_TRUE(SetupTreeReportHeader(grid.get(), kTree, 9, kTable, 5));
  auto* tree = dynamic_cast<CTreeReportHeader*>(grid->GetReportHeader());
  ASSERT_NE(tree, nullptr);
  // The captionless root doesn't count: a group and a column under it make 2.
  EXPECT_EQ(tree->GetDepth(), 2);
  EXPECT_EQ(tree->FindNode(15), nullptr) << "an entry under an unknown key is dropped";
  // The leaves took the columns' item indices, left to right.
  const CTreeReportHeaderNode* root = tree->GetTree()->pFirstChild;
  ASSERT_NE(root, nullptr);
  std::vector<int> leaves;
  // Walks the two levels below the root. A leaf has no children, so the inner loop adds nothing
  // for it; a group adds its columns.
  for (const CTreeReportHeaderNode* n = root->pFirstChild; n; n = n->pNextSibling) {
    if (n->IsLeaf()) leaves.push_back(n->nItemIndex);
    for (const CTreeReportHeaderNode* c = n->pFirstChild; c; c = c->pNextSibling) leaves.push_back(c->nItemIndex);
  }
  EXPECT_EQ(leaves, (std::vector<int>{0, 1, 2, 3, 4}));
  // The header height follows the new tree only after a layout.
  grid->AdjustLayout();
  EXPECT_EQ(grid->GetHeaderRect().Height(), 2 * single);

  // Captions from the top down: the root's is empty, so the dashed text starts with "-".
  EXPECT_EQ(tree->GetColumnCaption(2, TRUE), "-" + LoadText(37144) + "-" + LoadText(59341));
  // The same captions joined without dashes, so the root's empty one leaves no trace.
  EXPECT_EQ(tree->GetColumnCaption(2, FALSE), LoadText(37144) + LoadText(59341));
  EXPECT_EQ(tree->GetColumnCaption(4, TRUE), "-" + LoadText(59341));
  // No leaf has item index 7, which gives an empty caption.
  EXPECT_EQ(tree->GetColumnCaption(7, TRUE), "");

  // A header with fewer column definitions than leaves: the rest keep their keys.
  ASSERT_TRUE(SetupTreeReportHeader(grid.get(), kTree, 9, kTable, 2));
  // The set-up installed a new header, so the pointer is fetched again.
  tree = dynamic_cast<CTreeReportHeader*>(grid->GetReportHeader());
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(tree->FindNode(12), nullptr);
  // The second leaf took key 1 from the second column but kept the caption of its tree entry:
  // 59340, not the 37144 of the column table.
  EXPECT_EQ(tree->FindNode(1)->nCaptionID, 59340);
}

TEST_F(ZephtReportCtrlTest, TreeHeaderPlacesGroupsOverTheirColumnsAndScrollsThemTogether) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  ASSERT_TRUE(SetupTreeReportHeader(grid.get(), kTree, 9, kTable, 5));
  auto* tree = dynamic_cast<CTreeReportHeader*>(grid->GetReportHeader());
  ASSERT_NE(tree, nullptr);
  grid->AdjustLayout();
  std::vector<int> w = Widths();
  // A rectangle chosen by the test: 40 high over a depth of 2 gives rows of 20, whatever the
  // caption font.
  CRect header(0, 0, 600, 40);
  // After the set-up the columns' nodes are found by item index 0 to 4, while the root and the
  // groups keep 100, 101 and 102.
  auto rectOf = [&](int key) { return tree->GetNodeRect(tree->FindNode(key), header); };
  EXPECT_EQ(rectOf(100), header) << "the root is the whole header";
  EXPECT_EQ(rectOf(0), CRect(0, 0, w[0], 40)) << "a column outside the groups: both rows";
  EXPECT_EQ(rectOf(101), CRect(w[0], 0, w[0] + w[1] + w[2], 20)) << "a group over its two columns";
  EXPECT_EQ(rectOf(1), CRect(w[0], 20, w[0] + w[1], 40));
  EXPECT_EQ(rectOf(2), CRect(w[0] + w[1], 20, w[0] + w[1] + w[2], 40));
  EXPECT_EQ(rectOf(4).left, w[0] + w[1] + w[2] + w[3]);

  // A group whose columns are all hidden is 0 wide; what follows moves up to it.
  grid->GetColumns()->GetAt(3)->SetVisible(FALSE);
  // Group 102 covers column 3 alone, so hiding that column leaves it no width.
  EXPECT_EQ(rectOf(102).Width(), 0);
  EXPECT_EQ(rectOf(4).left, w[0] + w[1] + w[2]);
  grid->GetColumns()->GetAt(3)->SetVisible(TRUE);

  // Drawn with a scroll offset: groups and columns move together, and the columns keep where they were drawn.
  CClientDC screen(grid.get());
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 600, 40));
  CBitmap* old = dc.SelectObject(&bmp);
  tree->Draw(&dc, header, 30);
  // Selected back before the test ends: bmp is destroyed before dc and must no longer be in use
  // then.
  dc.SelectObject(old);
  CRect drawn = tree->GetDrawnRect();
  // The offset of 30 moves the rectangle left, from 0..600 to -30..570; the height is unaffected.
  EXPECT_EQ(drawn, CRect(-30, 0, 570, 40));
  EXPECT_EQ(tree->GetNodeRect(tree->FindNode(101), drawn), CRect(w[0] - 30, 0, w[0] + w[1] + w[2] - 30, 20));
  // Drawing has stored the rectangle in the column itself. Column 1 sits under a group, so it gets
  // the lower row, 20 to 40.
  EXPECT_EQ(grid->GetColumns()->GetAt(1)->GetRect(), CRect(w[0] - 30, 20, w[0] + w[1] - 30, 40));
}

// The virtual-mode row of a query view: texts by row, and which rows were asked.
class ViewTextRec : public CStockTradeRec {
 public:
  // A sorted set, so its first and last elements are the lowest and highest row asked for.
  std::set<int> asked;
  // -1 matches no row, so all texts are short until a test names a row.
  int wideRow = -1;
  CString GetExtraText2(CWnd* pOwner, int nRow, int nItemIndex) override {
    asked.insert(nRow);
    return nItemIndex == 2 && nRow == wideRow ? "a text far wider than any caption here" : "7";
  }
};

TEST_F(ZephtReportCtrlTest, VirtualGridFitsFromTheRowsAroundTheScreen) {
  struct View : CViewTitleReport {
    // Closes the window when the test ends. vgrid is declared after the view, so it is destroyed
    // first, while its parent window still exists.
    ~View() override {
      if (m_hWnd) DestroyWindow();
    }
  } view;
  ASSERT_TRUE(view.CreateView(&owner, CRect(0, 0, 600, 300), 5));
  CZephtReportCtrl vgrid;
  ASSERT_TRUE(vgrid.CreateCtrl(&view, 6, CRect(0, 0, 600, 300)));
  ASSERT_TRUE(BuildZephtReportColumns(&vgrid, kTable, 5));
  auto* rec = new ViewTextRec;
  // The items are empty, so any width beyond the captions has to come from GetExtraText2, which
  // this one record answers for all 10,000 rows.
  for (int c = 0; c < 5; c++) rec->AddItem(new CXTPReportRecordItemText(""));
  vgrid.SetVirtualMode(rec, 10000);
  vgrid.Populate();
  vgrid.SetTopRow(5000);
  int screen = vgrid.GetReportAreaRows(5000, TRUE);
  ASSERT_GT(screen, 2);
  // One screen above the top row, the visible screen and one below are measured. With 10 rows to a
  // screen that is 4990 to 5019.
  rec->wideRow = 5000 + 2 * screen - 1;  // the last row measured
  vgrid.AutoFitColumns(FALSE, {1, 10});
  ASSERT_FALSE(rec->asked.empty());
  EXPECT_EQ(*rec->asked.begin(), 5000 - screen);
  EXPECT_EQ(*rec->asked.rbegin(), 5000 + 2 * screen - 1);
  int wide = vgrid.GetColumns()->GetAt(2)->GetWidth();

  rec->wideRow = 5000 + 2 * screen;  // just outside: not measured
  rec->asked.clear();
  vgrid.AutoFitColumns(FALSE, {1, 10});
  // The wide text now sits one row past the range, so the column comes out narrower than before.
  EXPECT_LT(vgrid.GetColumns()->GetAt(2)->GetWidth(), wide);

  // A grid whose owner is no query view or report pane fits nothing.
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  auto* other = new ViewTextRec;
  // This grid's parent is a COwner, a plain window. No row is asked for its text and the widths
  // stay, even with distributing on.
  grid->SetVirtualMode(other, 100);
  grid->Populate();
  std::vector<int> before = Widths();
  grid->AutoFitColumns(TRUE, {1, 10});
  EXPECT_EQ(Widths(), before);
  EXPECT_TRUE(other->asked.empty());
}

// A 10,000-row grid: the header cells' gradient, divider, centred caption and sort triangle.
TEST_F(ZephtReportCtrlTest, HeaderCellPixels) {
  ASSERT_TRUE(BuildZephtReportColumns(grid.get(), kTable, 5));
  AddRows(10000);
  Click(HeaderPoint(2));  // sorted: a triangle in column 2 only
  auto* paint = static_cast<CZephtRepPaintMgr*>(grid->GetPaintManager());
  ASSERT_EQ(paint->GetHeaderGradientTop(), GetColor(21));
  // If the two colours were equal, the gradient checks below could not tell top from bottom.
  ASSERT_NE(GetColor(21), GetColor(31));

  CRect client;
  grid->GetClientRect(&client);
  HDC screen = ::GetDC(NULL);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
  ::ReleaseDC(NULL, screen);
  HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
  // Draws the whole grid into the bitmap. Pixel positions there equal client coordinates, so the
  // header and column rectangles can be used directly.
  grid->OnDraw(CDC::FromHandle(mem));

  CRect header = grid->GetHeaderRect();
  auto column = [&](int i) { return grid->GetColumns()->GetAt(i)->GetRect(); };
  // Gradient: the top line in the top colour, the lines below moving to the bottom colour.
  CRect c1 = column(1);
  EXPECT_EQ(::GetPixel(mem, c1.left + 2, header.top), GetColor(21));
  // Two pixels up from the end, since the header's last line is drawn in a colour of its own.
  COLORREF lower = ::GetPixel(mem, c1.left + 2, header.bottom - 2);
  EXPECT_NE(lower, GetColor(21));
  CRect lastCol = column(4);
  // 5 pixels right of the last column: the empty part of the header has the same gradient and
  // bottom line as the cells.
  EXPECT_EQ(::GetPixel(mem, lastCol.right + 5, header.bottom - 1), GetColor(34));  // the strip's bottom line
  EXPECT_EQ(::GetPixel(mem, lastCol.right + 5, header.top), GetColor(21));
  EXPECT_EQ(::GetPixel(mem, c1.right - 1, header.top + 5), GetColor(35));   // the divider

  // Text pixels: neither gradient colour nor divider, found by their columns.
  auto inkColumns = [&](const CRect& rc, int& first, int& last) {
    first = last = -1;
    for (int x = rc.left; x < rc.right - 1; x++) {
      for (int y = rc.top + 1; y < rc.bottom - 3; y++) {
        // The gradient changes from line to line, so each pixel is compared with one near the left
        // edge of its own line, which the centred caption must not reach.
        COLORREF ref = ::GetPixel(mem, rc.left + 1, y);  // the gradient on this line
        if (::GetPixel(mem, x, y) != ref) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
  };
  int first = 0, last = 0;
  inkColumns(c1, first, last);
  ASSERT_GE(first, 0);
  int middle = (c1.left + c1.right) / 2;
  EXPECT_NEAR((first + last) / 2.0, middle, 3.0);  // unsorted: the caption alone, centred

  // The sorted column: caption, then the triangle 10 pixels after it in the dark colour.
  CRect c2 = column(2);
  inkColumns(c2, first, last);
  ASSERT_GE(first, 0);
  int dark = 0;
  for (int x = first; x <= last; x++)
    for (int y = c2.top; y < c2.bottom; y++) dark += ::GetPixel(mem, x, y) == (COLORREF)paint->m_clrControlDark;
  EXPECT_GE(dark, 10);
  int captionWidth = 0;
  {
    // Measured with the shared caption font that the header draws with; another font in the DC
    // would give a wrong width.
    HGDIOBJ oldFont = ::SelectObject(mem, paint->m_fontCaption.GetSafeHandle());
    SIZE sz{};
    CString cap = grid->GetColumns()->GetAt(2)->GetCaption();
    ::GetTextExtentPoint32A(mem, cap, cap.GetLength(), &sz);
    ::SelectObject(mem, oldFont);
    captionWidth = sz.cx;
  }
  // Caption, gap and triangle together are centred (within the rounding of the triangle's box).
  EXPECT_GT(last - first, captionWidth + 10);
  EXPECT_NEAR((first + last) / 2.0, (c2.left + c2.right) / 2.0, 8.0);

  ::SelectObject(mem, oldBmp);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
}

}  // namespace
