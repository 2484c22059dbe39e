// The toolkit's report control on the headless display: populating and
// sorting, selection and focus, keys, hit tests, editing in place, check
// boxes, removal, virtual mode and replaced parts.
#include <algorithm>

#include "ReportFixture.h"

using namespace reporttest;

namespace {

// Tests here work on the fixture's report: a test either calls Fill or makes its own columns and
// records, and Populate then turns the records into rows. Input goes in through the fixture's
// Click, Key and Paint helpers or as window messages, and what the control tells its owner is read
// back from owner.notices. A test that checks the exact list of codes after earlier input clears
// that list first.
class ReportControlTest : public ReportFixture {
 protected:
  // Four records whose order differs from both the name order and the quantity order. "a" and "d"
  // share quantity 2, so a sort by quantity leaves a tie that shows whether record order is kept.
  void Fill() {
    Make();
    AddColumns();
    AddRow("b", 3);
    AddRow("c", 1);
    AddRow("a", 2);
    AddRow("d", 2);
    report->Populate();
  }
};

TEST_F(ReportControlTest, PopulateKeepsRecordOrderUntilSortedAndSortsStably) {
  // Records are b 3, c 1, a 2, d 2. By quantity upwards that gives c, then the tied a and d, then
  // b.
  Fill();
  EXPECT_EQ(Names(), (std::vector<CString>{"b", "c", "a", "d"}));
  CXTPReportColumn* qty = report->GetColumns()->Find(1);
  report->GetColumns()->SetSortColumn(qty, TRUE);
  report->Populate();
  EXPECT_EQ(Names(), (std::vector<CString>{"c", "a", "d", "b"}));  // a and d keep record order
  qty->SetSortIncreasing(FALSE);
  report->Populate();
  // Turning the direction round must not turn ties round: a still comes before d, as it does in
  // the records. Reversing the finished upward order would give b, d, a, c.
  EXPECT_EQ(Names(), (std::vector<CString>{"b", "a", "d", "c"}));
  // Two columns: qty then name descending.
  report->GetColumns()->GetSortOrder()->Add(report->GetColumns()->Find(0), FALSE);
  report->Populate();
  // The second key decides only between a and d, the one pair equal in quantity, and being
  // descending it puts d first.
  EXPECT_EQ(Names(), (std::vector<CString>{"b", "d", "a", "c"}));
  EXPECT_TRUE(qty->HasSortTriangle());
  EXPECT_FALSE(report->GetColumns()->Find(2)->HasSortTriangle());
}

// A text kind that sorts shorter texts first: its own Compare, so no key of the
// text kind may stand for it.
class CShortFirstText : public CXTPReportRecordItemText {
 public:
  using CXTPReportRecordItemText::CXTPReportRecordItemText;
  // Shorter sorts first, so "cc" comes before "bbb" although it is later in the alphabet. The cast
  // gives null both for a missing item and for a plain text item; those cases, and equal lengths,
  // are left to the base comparison.
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override {
    auto* other = dynamic_cast<CShortFirstText*>(pItem);
    if (!other) return CXTPReportRecordItemText::Compare(pColumn, pItem);
    int a = m_strText.GetLength(), b = other->GetValue().GetLength();
    return a != b ? (a < b ? -1 : 1) : CXTPReportRecordItemText::Compare(pColumn, pItem);
  }
};

TEST_F(ReportControlTest, SortOnKeysOrdersAsTheItemsCompare) {
  Make();
  AddColumns();
  // Texts that share their first eight bytes or end inside them, bytes above
  // 0x7f (sorted as unsigned), duplicates; numbers with ties; records with no
  // text item; a date column.
  const char* texts[] = {"abcdefgh", "abcdefghi", "", "abcdefgg", "abc", "abcdefgh\xa4\x40", "\xa4\x40", "abcdefghi",
                         nullptr,    "abcdefgi",  "a", "abcdefghij", nullptr, "abcdefgh"};
  // Runs parallel to texts. The values at 8 and 12 go unused, since those texts are null and their
  // records get no items.
  const double qty[] = {2, 1, 2, 3, 1, 2, 3, 1, 2, 2, 3, 1, 1, 2};
  for (int i = 0; i < 14; i++) {
    auto* rec = new CXTPReportRecord;
    // A null text leaves the record with no items at all, so it has nothing to compare in the
    // number and date columns either. An empty string is different: it still makes an item.
    if (texts[i]) {
      rec->AddItem(new CXTPReportRecordItemText(texts[i]));
      rec->AddItem(new CXTPReportRecordItemNumber(qty[i]));
      // The dates run over 1 to 4 January in turn, so several records share a day and the quantity
      // has to break the tie.
      rec->AddItem(new CXTPReportRecordItemDateTime(COleDateTime(2024, 1, 1 + i % 4, 0, 0, 0)));
    }
    report->AddRecord(rec);
  }
  // What the rows must be: a stable sort by the items' own Compare.
  auto expected = [&] {
    // The sort order is read when the lambda is called, so the same lambda serves after each
    // change of sort columns.
    std::vector<CXTPReportRecord*> recs;
    for (int i = 0; i < report->GetRecords()->GetCount(); i++) recs.push_back(report->GetRecords()->GetAt(i));
    CXTPReportColumnOrder* order = report->GetColumns()->GetSortOrder();
    std::stable_sort(recs.begin(), recs.end(), [&](CXTPReportRecord* x, CXTPReportRecord* y) {
      for (int i = 0; i < order->GetCount(); i++) {
        CXTPReportColumn* c = order->GetAt(i);
        CXTPReportRecordItem *a = x->GetItem(c), *b = y->GetItem(c);
        // A missing item sorts before a present one and two missing items are equal. When only b
        // is missing, Compare is called with null, so an item's Compare has to accept that.
        int r = a ? a->Compare(c, b) : (b ? -1 : 0);
        // The sign is turned per column, which also moves missing items to the end in a descending
        // column. A tie stays 0 and falls through to the next column.
        if (!c->IsSortedIncreasing()) r = -r;
        if (r) return r < 0;
      }
      // Records equal in all sort columns must answer false both ways; that is what the standard
      // sort requires, and it lets stable_sort keep them in record order.
      return false;
    });
    return recs;
  };
  // Compares record pointers rather than captions, because two records with the same text could
  // change places without the captions showing it.
  auto shown = [&] {
    std::vector<CXTPReportRecord*> recs;
    for (int i = 0; i < report->GetRows()->GetCount(); i++) recs.push_back(report->GetRows()->GetAt(i)->GetRecord());
    return recs;
  };
  CXTPReportColumns* cols = report->GetColumns();
  cols->SetSortColumn(cols->Find(0), TRUE);
  report->Populate();
  EXPECT_EQ(shown(), expected()) << "text up";
  // The two records without items take rows 0 and 1, so the empty text, the smallest text there
  // is, must be in row 2.
  EXPECT_STREQ(report->GetRows()->GetAt(2)->GetRecord()->GetItem(0)->GetCaption(nullptr), "");
  // The last of the 14 rows. Byte 0xa4 is above the letters only when taken as unsigned; as a
  // signed char it would be negative and sort ahead of them.
  EXPECT_STREQ(report->GetRows()->GetAt(13)->GetRecord()->GetItem(0)->GetCaption(nullptr), "\xa4\x40");
  // The column set here is the main key, and the one added after it only breaks its ties.
  cols->SetSortColumn(cols->Find(1), FALSE);
  cols->GetSortOrder()->Add(cols->Find(0), TRUE);
  report->Populate();
  EXPECT_EQ(shown(), expected()) << "qty down, text up";
  cols->SetSortColumn(cols->Find(2), TRUE);
  cols->GetSortOrder()->Add(cols->Find(1), TRUE);
  report->Populate();
  EXPECT_EQ(shown(), expected()) << "date, qty";

  // A kind with its own Compare sorts by it, also beside plain texts.
  report->ResetContent();
  for (const char* t : {"bbb", "a", "cc", "dddd"}) {
    auto* rec = new CXTPReportRecord;
    rec->AddItem(new CShortFirstText(t));
    report->AddRecord(rec);
  }
  // ResetContent dropped the records but the columns remain, so cols is still usable. The sort is
  // set again because it was by date and quantity, which these one-item records lack.
  cols->SetSortColumn(cols->Find(0), TRUE);
  report->Populate();
  // Lengths 1, 2, 3 and 4. By plain text order "bbb" would come before "cc".
  EXPECT_EQ(Names(), (std::vector<CString>{"a", "cc", "bbb", "dddd"}));
  // A plain text beside a CShortFirstText is compared as text from either side. "b" is after "a"
  // and before "cc", "bbb" and "dddd", so it fits one consistent order: a, b, cc, bbb, dddd.
  auto* plain = new CXTPReportRecord;
  plain->AddItem(new CXTPReportRecordItemText("b"));
  report->AddRecord(plain);
  report->Populate();
  EXPECT_EQ(shown(), expected()) << "mixed kinds";
}

// The first click on a header sorts upwards and each further click on the same header turns the
// direction.
TEST_F(ReportControlTest, HeaderClicksSortAndNotify) {
  Fill();
  CXTPReportColumn* name = report->GetColumns()->Find(0);
  Click(HeaderPoint(0));
  EXPECT_EQ(Names(), (std::vector<CString>{"a", "b", "c", "d"}));
  EXPECT_TRUE(name->IsSortedIncreasing());
  Click(HeaderPoint(0));
  EXPECT_EQ(Names(), (std::vector<CString>{"d", "c", "b", "a"}));
  Click(HeaderPoint(0));
  EXPECT_TRUE(name->IsSortedIncreasing());
  // Each sort is told, then the click: no row, the column and the point in the header.
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{XTP_NM_REPORT_SORTORDERCHANGED, NM_CLICK,
                                              XTP_NM_REPORT_SORTORDERCHANGED, NM_CLICK,
                                              XTP_NM_REPORT_SORTORDERCHANGED, NM_CLICK}));
  EXPECT_EQ(owner.notices.back().column, name);
  EXPECT_EQ(owner.notices.back().row, nullptr);
  // The point in the notice can be given straight to the header's own HitTest, so an owner can
  // find the column from it without converting.
  EXPECT_EQ(report->GetReportHeader()->HitTest(owner.notices.back().pt), name);
  // Another column replaces the sort; an unsortable one does nothing.
  Click(HeaderPoint(1));
  EXPECT_EQ(report->GetColumns()->GetSortOrder()->GetCount(), 1);
  EXPECT_EQ(report->GetColumns()->GetSortOrder()->GetAt(0)->GetItemIndex(), 1);
  report->GetColumns()->Find(2)->SetSortable(FALSE);
  // Without this the exact comparison below would also see the codes of the earlier clicks.
  owner.notices.clear();
  Click(HeaderPoint(2));
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{NM_CLICK})) << "no sort, only the click";
  EXPECT_EQ(owner.notices.back().column, report->GetColumns()->Find(2));
}

// The focus follows the record and not the row number: c is in row 1 before the sort and in row 2
// of a, b, c, d after it.
TEST_F(ReportControlTest, FocusAndSelectionSurviveRepopulationByRecord) {
  Fill();
  CXTPReportRecord* c = report->GetRecords()->GetAt(1);
  report->SetFocusedRow(report->GetRows()->Find(c));
  report->GetColumns()->SetSortColumn(report->GetColumns()->Find(0), TRUE);
  report->Populate();
  // Stops here when the focus was lost, since the lines below go through the pointer.
  ASSERT_NE(report->GetFocusedRow(), nullptr);
  EXPECT_EQ(report->GetFocusedRow()->GetRecord(), c);
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 2);
  EXPECT_TRUE(report->GetFocusedRow()->IsSelected());
  EXPECT_EQ(report->GetSelectedRows()->GetCount(), 1);
}

TEST_F(ReportControlTest, ClicksWithShiftAndControlSelect) {
  Fill();
  Click(CellPoint(1, 0));
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 1);
  // Row 1 from the plain click is the anchor, so Shift on row 3 selects rows 1, 2 and 3.
  Click(CellPoint(3, 0), MK_SHIFT);
  EXPECT_EQ(report->GetSelectedRows()->GetCount(), 3);
  // Control on a selected row takes it out and leaves rows 1 and 3. The focus still moves to row
  // 2, so a focused row need not be selected.
  Click(CellPoint(2, 0), MK_CONTROL);
  EXPECT_EQ(report->GetSelectedRows()->GetCount(), 2);
  EXPECT_FALSE(report->GetRows()->GetAt(2)->IsSelected());
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 2);
  // Single selection ignores the keys.
  report->SetMultipleSelection(FALSE);
  // With several rows allowed, Shift would have selected a range; here only row 0 is left
  // selected.
  Click(CellPoint(0, 0), MK_SHIFT);
  EXPECT_EQ(report->GetSelectedRows()->GetCount(), 1);
  // A click reaches the owner as NM_CLICK with the item and column.
  owner.notices.clear();
  Click(CellPoint(1, 1));
  ASSERT_FALSE(owner.Codes().empty());
  // Only the last notice is looked at, so other notices may come before the click.
  const Notice& n = owner.notices.back();
  EXPECT_EQ(n.code, (UINT)NM_CLICK);
  EXPECT_EQ(n.column, report->GetColumns()->Find(1));
  EXPECT_EQ(n.item, report->GetRows()->GetAt(1)->GetRecord()->GetItem(1));
}

TEST_F(ReportControlTest, OwnerMayRefuseTheFocus) {
  Fill();
  // Done before the owner's answer is set, as that answer would refuse this change as well.
  report->SetFocusedRow(report->GetRows()->GetAt(0));
  owner.answer = [](NMHDR* hdr) -> LRESULT {
    // The refusal goes through bCancel in the notice and not through the return value, which stays
    // 0. The cast works because the notice structure starts with its NMHDR.
    if (hdr->code == XTP_NM_REPORT_FOCUS_CHANGING) ((XTP_NM_REPORTREQUESTEDIT*)hdr)->bCancel = TRUE;
    return 0;
  };
  // A refused change is reported as FALSE and leaves the focus on row 0.
  EXPECT_FALSE(report->SetFocusedRow(report->GetRows()->GetAt(2)));
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 0);
}

TEST_F(ReportControlTest, KeysMoveTheFocusAndScrollAndTheOwnerMayTakeThem) {
  Make();
  AddColumns();
  for (int i = 0; i < 200; i++) {
    CString s;
    s.Format("r%03d", i);
    AddRow(s, i);
  }
  report->Populate();
  // The number of whole rows that fit from row 0 down. Later positions are worked out from it, so
  // the test doesn't depend on font or row height.
  int page = report->GetReportAreaRows(0, TRUE);
  // One wheel step below goes back three rows; a page of more than three keeps that result above
  // row 0, where scrolling would stop.
  ASSERT_GT(page, 3);
  // With no row focused yet, the first Down goes to row 0 and not to row 1.
  Key(VK_DOWN);
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 0);
  Key(VK_DOWN);
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 1);
  Key(VK_NEXT);
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 1 + page);
  // With a page of 10 rows the focus goes from 1 to 11 and rows 2 to 11 are shown: the list
  // scrolls just far enough to make the focused row whole.
  EXPECT_EQ(report->GetTopRowIndex(), 2);  // the focused row became the last whole row
  Key(VK_END);
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 199);
  // The last row sits at the bottom of a full page: with 10 rows to a page the top is 190.
  EXPECT_EQ(report->GetTopRowIndex(), 200 - page);
  Key(VK_HOME);
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 0);
  EXPECT_EQ(report->GetTopRowIndex(), 0);
  // A nonzero answer to NM_KEYDOWN means the owner has used the key, and the control then leaves
  // the focus alone.
  owner.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == NM_KEYDOWN ? 1 : 0; };
  Key(VK_DOWN);
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 0);
  // The scroll bar and the wheel.
  owner.answer = nullptr;
  report->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(report->GetTopRowIndex(), page);
  // A positive delta is the wheel turned away from the user, which scrolls up, here by three rows.
  report->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(report->GetTopRowIndex(), page - 3);
  report->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(report->GetTopRowIndex(), 200 - page);
}

TEST_F(ReportControlTest, HitTestsAndItemRectanglesFollowTheColumns) {
  Fill();
  // Auto-sizing spreads 300 pixels of columns over the 400 of the control.
  EXPECT_EQ(report->GetColumns()->Find(0)->GetWidth(), 200);
  // Must come before the rectangles below are checked: they use the columns' own widths, which put
  // the second column at 150 to 250.
  report->GetReportHeader()->SetAutoColumnSizing(FALSE);
  CRect area = report->GetReportRectangle();
  int h = report->GetRows()->GetAt(0)->GetHeight(nullptr, area.Width());
  // With a height of 0 all the row positions below would fall on the same line and the hit tests
  // would prove nothing.
  ASSERT_GT(h, 0);
  EXPECT_EQ(report->HitTest(CPoint(10, area.top + h + 1)), report->GetRows()->GetAt(1));
  EXPECT_EQ(report->HitTest(CPoint(10, area.top - 1)), nullptr);    // the header
  // Four rows fill 4 * h pixels, so this is the first line under row 3.
  EXPECT_EQ(report->HitTest(CPoint(10, area.top + 4 * h)), nullptr);  // below the last row
  CXTPReportRow* row = report->GetRows()->GetAt(2);
  CXTPReportRecordItem* qty = row->GetRecord()->GetItem(1);
  EXPECT_EQ(row->GetItemRect(qty), CRect(150, area.top + 2 * h, 250, area.top + 3 * h));
  CXTPReportColumn* column = nullptr;
  // The item and its column come from the x position: 200 lies within 150 to 250. The column is
  // handed back through the last argument.
  EXPECT_EQ(row->HitTest(CPoint(200, area.top + 2 * h + 1), nullptr, &column), qty);
  EXPECT_EQ(column->GetItemIndex(), 1);
  EXPECT_EQ(report->GetReportHeader()->HitTest(HeaderPoint(1)), report->GetColumns()->Find(1));
  // Hidden columns take no room.
  report->GetColumns()->Find(0)->SetVisible(FALSE);
  // With the first column hidden the quantity moves to the left edge, while the hidden column's
  // item gets an empty rectangle.
  EXPECT_EQ(row->GetItemRect(qty).left, 0);
  EXPECT_TRUE(row->GetItemRect(row->GetRecord()->GetItem(0)).IsRectEmpty());
}

TEST_F(ReportControlTest, CheckBoxClickTogglesAndNotifiesThenClicks) {
  Fill();
  Paint();  // the box is placed where it is drawn
  CXTPReportRecordItem* flag = report->GetRows()->GetAt(1)->GetRecord()->GetItem(2);
  CRect box = flag->GetCheckboxRect();
  // An empty rectangle would put the click below at a point that isn't on the box.
  ASSERT_FALSE(box.IsRectEmpty());
  Click(box.CenterPoint());
  EXPECT_TRUE(flag->IsChecked());
  // The check notice comes before the click, so an owner handling NM_CLICK already sees the new
  // state.
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{XTP_NM_REPORT_CHECKED, NM_CLICK}));
  // Not editable: no toggle, no check notice.
  flag->SetEditable(FALSE);
  owner.notices.clear();
  Click(box.CenterPoint());
  // Still checked from the first click; a toggle would have cleared it.
  EXPECT_TRUE(flag->IsChecked());
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{NM_CLICK}));
}

TEST_F(ReportControlTest, EditInPlaceAppliesOnEnterAndCancelsOnEscape) {
  Fill();
  report->AllowEdit(TRUE);
  CXTPReportRow* row = report->GetRows()->GetAt(0);
  auto* name = (CXTPReportRecordItemText*)row->GetRecord()->GetItem(0);
  // Names the cell by control, row and column. It is used again for the later edits, which works
  // because nothing repopulates the rows in between.
  XTP_REPORTRECORDITEM_ARGS args(report, row, report->GetColumns()->Find(0));
  report->EditItem(&args);
  CXTPReportInplaceEdit* edit = report->GetInplaceEdit();
  ASSERT_TRUE(edit->GetSafeHwnd() && edit->IsWindowVisible());
  EXPECT_EQ(report->GetActiveItem(), name);
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, "b");
  edit->SetWindowText("bee");
  // Enter is handled by the edit window itself: it writes the text to the item, tells the owner
  // and ends the edit. The window is only hidden, so the same pointer serves for the next edit.
  edit->SendMessage(WM_CHAR, VK_RETURN, 0);
  EXPECT_EQ(name->GetValue(), "bee");
  EXPECT_FALSE(edit->IsWindowVisible());
  EXPECT_EQ(report->GetActiveItem(), nullptr);
  // One notice for the whole edit; opening it and setting the window text send none of these
  // codes.
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{XTP_NM_REPORT_VALUECHANGED}));

  report->EditItem(&args);
  edit->SetWindowText("lost");
  edit->SendMessage(WM_CHAR, VK_ESCAPE, 0);
  EXPECT_EQ(name->GetValue(), "bee");
  // Not allowed: nothing opens.
  report->AllowEdit(FALSE);
  report->EditItem(&args);
  EXPECT_EQ(report->GetActiveItem(), nullptr);
  // A click on an item edits it when the control allows editing.
  report->AllowEdit(TRUE);
  Click(CellPoint(2, 1));
  EXPECT_EQ(report->GetActiveItem(), report->GetRows()->GetAt(2)->GetRecord()->GetItem(1));
  report->GetInplaceEdit()->SetWindowText("7.5");
  // Passing null ends the running edit and keeps what was typed, unlike Escape. The text "7.5"
  // reaches the number item as the value 7.5.
  report->EditItem(nullptr);
  EXPECT_DOUBLE_EQ(((CXTPReportRecordItemNumber*)report->GetRows()->GetAt(2)->GetRecord()->GetItem(1))->GetValue(), 7.5);
}

TEST_F(ReportControlTest, ComboButtonAsksTheOwnerThenOffersTheChoices) {
  Fill();
  report->AllowEdit(TRUE);
  CXTPReportColumn* name = report->GetColumns()->Find(0);
  // The options belong to the column, so the choices and the button apply to the item in row 0
  // without setting anything on the item.
  CXTPReportRecordItemEditOptions* options = name->GetEditOptions();
  options->AddConstraint("alpha", 1);
  options->AddConstraint("beta", 2);
  options->m_bConstraintEdit = TRUE;
  options->AddComboButton(TRUE);
  CXTPReportRow* row = report->GetRows()->GetAt(0);
  XTP_REPORTRECORDITEM_ARGS args(report, row, name);
  report->EditItem(&args);
  // The button exists only while the cell is being edited; after the choice the count is back to
  // 0.
  ASSERT_EQ(report->GetInplaceButtons()->GetSize(), 1);
  CXTPReportInplaceButton* button = report->GetInplaceButtons()->GetAt(0);
  EXPECT_EQ(button->GetID(), (UINT)XTP_ID_REPORT_COMBOBUTTON);
  CRect rcButton, rcCell = row->GetItemRect(row->GetRecord()->GetItem(0));
  button->GetWindowRect(&rcButton);
  // GetWindowRect answers in screen coordinates, the cell rectangle is in the control's, so one
  // has to be converted before the right edges are compared.
  report->ScreenToClient(&rcButton);
  EXPECT_EQ(rcButton.right, rcCell.right);
  // The owner cancels the first press.
  owner.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == XTP_NM_REPORT_INPLACEBUTTONDOWN ? 1 : 0; };
  // A nonzero answer to the button notice stops the list from opening.
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
  CXTPReportInplaceList* list = report->GetInplaceList();
  // The handle is tested first because the list may have no window until it is first shown, and
  // visibility can only be asked of a real window.
  EXPECT_FALSE(list->GetSafeHwnd() && list->IsWindowVisible());
  owner.answer = nullptr;
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
  ASSERT_TRUE(list->GetSafeHwnd() && list->IsWindowVisible());
  EXPECT_EQ(list->GetCount(), 2);
  // Index 1 is "beta", as the list shows the choices in the order they were added. Enter then
  // writes that text to the item and ends the edit.
  list->SetCurSel(1);
  list->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(((CXTPReportRecordItemText*)row->GetRecord()->GetItem(0))->GetValue(), "beta");
  EXPECT_EQ(report->GetActiveItem(), nullptr);
  EXPECT_EQ(report->GetInplaceButtons()->GetSize(), 0);
}

TEST_F(ReportControlTest, RemovingRecordsDropsTheirRowsAtOnce) {
  Fill();
  CXTPReportRecord* c = report->GetRecords()->GetAt(1);
  report->SetFocusedRow(report->GetRows()->Find(c));
  // The row, the focus and the selection go with the record at once, with no Populate in between.
  EXPECT_TRUE(report->RemoveRecordEx(c));
  EXPECT_EQ(report->GetFocusedRow(), nullptr);
  EXPECT_EQ(report->GetSelectedRows()->GetCount(), 0);
  EXPECT_EQ(Names(), (std::vector<CString>{"b", "a", "d"}));
  // The rows after the removed one are renumbered: d moves from 3 to 2.
  EXPECT_EQ(report->GetRows()->GetAt(2)->GetIndex(), 2);
  EXPECT_FALSE(report->RemoveRecordEx(nullptr));
  // Inserted records show after Populate.
  auto* rec = new CXTPReportRecord;
  rec->AddItem(new CXTPReportRecordItemText("z"));
  // Going in through the record list alone makes no row, unlike removal, which acts on the rows
  // too. No sort column is set, so after Populate record 0 is the first row.
  report->GetRecords()->InsertAt(0, rec);
  report->Populate();
  EXPECT_EQ(Names().front(), "z");
  report->ResetContent();
  EXPECT_EQ(report->GetRows()->GetCount(), 0);
  EXPECT_EQ(report->GetRecords()->GetCount(), 0);
}

TEST_F(ReportControlTest, TreeRowsExpandAndCollapse) {
  Make();
  AddColumns();
  report->GetColumns()->Find(0)->SetTreeColumn(TRUE);
  CXTPReportRecord* parent = AddRow("p", 1);
  auto* child = new CXTPReportRecord;
  child->AddItem(new CXTPReportRecordItemText("kid"));
  // A child is held by its parent and not by the control's own list of records. Its row comes
  // right after the parent's, one level deeper.
  parent->GetChilds()->Add(child);
  AddRow("q", 2);
  report->Populate();
  EXPECT_EQ(Names(), (std::vector<CString>{"p", "kid", "q"}));
  EXPECT_EQ(report->GetRows()->GetAt(1)->GetTreeDepth(), 1);
  // Left and Right act on the focused row, so the parent has to be focused before the keys. The
  // rows change at once, without Populate.
  report->SetFocusedRow(report->GetRows()->GetAt(0));
  Key(VK_LEFT);
  EXPECT_EQ(Names(), (std::vector<CString>{"p", "q"}));
  EXPECT_EQ(report->GetFocusedRow()->GetRecord(), parent);
  Key(VK_RIGHT);
  EXPECT_EQ(report->GetRows()->GetCount(), 3);
  // Removing the parent takes the child's row too.
  report->RemoveRecordEx(parent);
  EXPECT_EQ(Names(), (std::vector<CString>{"q"}));
}

// A template record that answers each row's text from its index.
class CVirtualRecord : public CXTPReportRecord {
 public:
  // One item for each of the two columns, with no text of their own since the text is supplied
  // when a row is drawn.
  CVirtualRecord() {
    AddItem(new CXTPReportRecordItemText);
    AddItem(new CXTPReportRecordItemText);
  }
  // The single record stands for all rows, so the row index in the arguments is the only thing
  // that tells which row is meant.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    asked.push_back(pDrawArgs->pRow->GetIndex());
    pMetrics->strText.Format("row %d", pDrawArgs->pRow->GetIndex());
  }
  // Row indexes in the order asked. A row can appear more than once, as its cells ask separately.
  std::vector<int> asked;
};

TEST_F(ReportControlTest, VirtualModeDrawsTheTemplateForVisibleRowsOnly) {
  Make();
  report->AddColumn(new CXTPReportColumn(0, "A", 100));
  report->AddColumn(new CXTPReportColumn(1, "B", 100));
  auto* tmpl = new CVirtualRecord;
  report->SetVirtualMode(tmpl, 100000);
  report->Populate();
  EXPECT_TRUE(report->IsVirtualMode());
  EXPECT_EQ(report->GetRows()->GetCount(), 100000);
  report->SetTopRow(5000);
  Paint();
  // Also guards min_element below, whose result can't be read when the vector is empty.
  ASSERT_FALSE(tmpl->asked.empty());
  EXPECT_EQ(*std::min_element(tmpl->asked.begin(), tmpl->asked.end()), 5000);
  // The work has to follow the height of the control and not the 100000 rows; asking for all of
  // them would go far past this limit.
  EXPECT_LT(tmpl->asked.size(), 200u);
  CPoint pt(10, report->GetReportRectangle().top + 1);
  EXPECT_EQ(report->HitTest(pt)->GetIndex(), 5000);
  EXPECT_EQ(report->HitTest(pt)->GetRecord(), tmpl);
  report->SetFocusedRow(report->HitTest(pt));
  report->Populate();
  // The rows share one record, so here the focus can only be kept by row number, unlike with
  // ordinary records.
  EXPECT_EQ(report->GetFocusedRow()->GetIndex(), 5000);
  report->SetVirtualMode(NULL, 0);
  report->Populate();
  EXPECT_FALSE(report->IsVirtualMode());
  // The template was never added as a record, so once virtual mode is off there is nothing left to
  // show.
  EXPECT_EQ(report->GetRows()->GetCount(), 0);
}

// A record that colours every cell of its row, as the trade grids' rows do by side.
class CColouredRecord : public CXTPReportRecord {
 public:
  static constexpr COLORREF kBack = RGB(250, 210, 210), kText = RGB(200, 0, 0);
  CColouredRecord(const char* name) {
    AddItem(new CXTPReportRecordItemText(name));
    // A linked quantity, drawn in the row's text colour as the holdings' are.
    AddItem(new CXTPReportRecordItemText("WWW"))->GetHyperlinks()->Add(new CXTPReportHyperlink(0, 3));
  }
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override {
    pMetrics->clrBackground = kBack;
    pMetrics->clrForeground = kText;
    // The link colour belongs to the paint manager, which the rows share, and not to the metrics.
    // A selected row therefore has to override it separately, or its link would be drawn in kText.
    pDrawArgs->pControl->GetPaintManager()->m_clrHyper.SetCustomValue(kText);
  }
};

// Whether a colour is drawn anywhere in the rectangle.
bool Drawn(HDC hdc, const CRect& rc, COLORREF colour) {
  // Right and bottom are outside the rectangle, as usual for CRect. Only an exact match counts, so
  // a pixel blended from text and background isn't taken for the colour.
  for (int y = rc.top; y < rc.bottom; y++)
    for (int x = rc.left; x < rc.right; x++)
      if (::GetPixel(hdc, x, y) == colour) return true;
  return false;
}

// The chosen row shows the selection's colours over the record's own, with
// and without the focus; the others keep the record's colours.
TEST_F(ReportControlTest, AChosenRowShowsTheSelectionOverTheRecordsColours) {
  Make();
  report->AddColumn(new CXTPReportColumn(0, "A", 150));
  report->AddColumn(new CXTPReportColumn(1, "B", 150));
  report->AddRecord(new CColouredRecord("a"));
  report->AddRecord(new CColouredRecord("b"));
  report->Populate();
  // Focusing the row also selects it; row 0 stays unselected for comparison.
  report->SetFocusedRow(report->GetRows()->GetAt(1));
  ASSERT_TRUE(report->GetRows()->GetAt(1)->IsSelected());
  CXTPReportPaintManager* paint = report->GetPaintManager();
  // The focus wins over m_bHideSelection: the first case has both and still expects the highlight.
  // Only without the focus does hiding give the row back the record's colours.
  struct Case {
    const char* name;
    bool focus, hide;
    COLORREF back, text;  // the chosen row's
  } cases[] = {
      {"focused", true, true, paint->m_clrHighlight, paint->m_clrHighlightText},
      {"unfocused", false, false, paint->m_clrSelectedRow, paint->m_clrSelectedRowText},
      {"unfocused, hidden", false, true, CColouredRecord::kBack, CColouredRecord::kText},
  };
  // If the two were equal, the pixel checks couldn't tell a highlighted row from a plain one.
  ASSERT_NE((COLORREF)paint->m_clrHighlight, CColouredRecord::kBack);
  for (const Case& c : cases) {
    if (c.focus)
      report->SetFocus();
    else
      owner.SetFocus();
    ASSERT_EQ(report->HasFocus(), c.focus) << c.name;
    // Has to be set before Paint, as the pixels are read from what that call draws.
    paint->m_bHideSelection = c.hide;
    Paint();
    HDC hdc = ::GetDC(report->GetSafeHwnd());
    for (int row = 0; row < 2; row++) {
      CXTPReportRow* r = report->GetRows()->GetAt(row);
      const bool chosen = row == 1;
      for (int column = 0; column < 2; column++) {
        CRect rc = r->GetItemRect(r->GetRecord()->GetItem(column));
        // Away from the caption, the focus frame and the grid lines.
        EXPECT_EQ(::GetPixel(hdc, rc.right - 8, rc.top + 3), chosen ? c.back : CColouredRecord::kBack)
            << c.name << " row " << row << " column " << column;
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pControl = report;
        args.pRow = r;
        args.pColumn = report->GetColumns()->GetAt(column);
        args.pItem = r->GetRecord()->GetItem(column);
        XTP_REPORTRECORDITEM_METRICS metrics;
        // The row's own call gives the final colours, after both the record and the selection have
        // had their say, so clrForeground shows which of the two won.
        r->GetItemMetrics(&args, &metrics);
        EXPECT_EQ(metrics.clrForeground, chosen ? c.text : CColouredRecord::kText) << c.name << " row " << row;
      }
      // The link's text and underline: in the selection's text colour on a chosen row.
      const CRect link = r->GetItemRect(r->GetRecord()->GetItem(1));
      // In the hidden case the chosen row expects kBack, so it counts as not highlighted and its
      // link must keep the record's colour.
      const bool highlighted = chosen && c.back != CColouredRecord::kBack;
      EXPECT_EQ(Drawn(hdc, link, CColouredRecord::kText), !highlighted) << c.name << " row " << row;
      if (highlighted) {
        EXPECT_TRUE(Drawn(hdc, link, c.text)) << c.name;
      }
    }
    ::ReleaseDC(report->GetSafeHwnd(), hdc);
  }
}

// A list's new count (a new template and count, as a list's owner sets after
// a change) keeps where the user was: the top row, the focus and the
// selection by row number; rows past the new end go; emptied, nothing is kept.
TEST_F(ReportControlTest, ANewVirtualCountKeepsTheTopRowFocusAndSelection) {
  Make();
  report->AddColumn(new CXTPReportColumn(0, "A", 100));
  report->SetVirtualMode(new CVirtualRecord, 200);
  report->Populate();
  report->SetTopRow(40);
  report->SetFocusedRow(report->GetRows()->GetAt(45));
  ASSERT_EQ(report->GetTopRowIndex(), 40);
  // A focused value of -1 stands for no focused row, in which case no selected row is expected
  // either.
  struct Case {
    const char* name;
    int count, top, focused;
  } cases[] = {
      {"one more row", 201, 40, 45},
      {"the same count", 201, 40, 45},
      {"the focused row gone", 45, std::max(0, 45 - report->GetReportAreaRows(44, FALSE)), -1},
  };
  // The cases build on each other: the count goes from 200 to 201, stays at 201, then drops to 45.
  // Rows 0 to 44 are left then, so focused row 45 is gone, and the top moves up until the last row
  // ends the page. With 12 rows fitting, that is row 33.
  for (const Case& c : cases) {
    report->SetVirtualMode(new CVirtualRecord, c.count);
    report->Populate();
    EXPECT_EQ(report->GetRows()->GetCount(), c.count) << c.name;
    EXPECT_EQ(report->GetTopRowIndex(), c.top) << c.name;
    CXTPReportRow* f = report->GetFocusedRow();
    EXPECT_EQ(f ? f->GetIndex() : -1, c.focused) << c.name;
    ASSERT_EQ(report->GetSelectedRows()->GetCount(), c.focused >= 0 ? 1 : 0) << c.name;
    if (c.focused >= 0) {
      EXPECT_EQ(report->GetSelectedRows()->GetAt(0), f) << c.name;
    }
  }
  // Nothing is populated between the two calls, so it is the count of 0 itself that forgets the
  // position and the focus.
  report->SetVirtualMode(NULL, 0);
  report->SetVirtualMode(new CVirtualRecord, 200);
  report->Populate();
  EXPECT_EQ(report->GetTopRowIndex(), 0) << "an emptied list starts again at its top";
  EXPECT_EQ(report->GetFocusedRow(), nullptr);
}

// Parts a program replaces: header, in-place edit, rows; paint manager shared.
class CCountingHeader : public CXTPReportHeader {
 public:
  using CXTPReportHeader::CXTPReportHeader;
  // Counts and then draws as usual, so the control still works with the replaced part.
  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override {
    draws++;
    CXTPReportHeader::Draw(pDC, rcHeader, nLeftOffset);
  }
  int draws = 0;
};
class CDigitEdit : public CXTPReportInplaceEdit {
 public:
  int created = 0;
  void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override {
    created++;
    CXTPReportInplaceEdit::Create(pItemArgs);
  }
};
class CTallRow : public CXTPReportRow {
 public:
  // Six pixels over the standard height, enough to show in GetHeight that the control's rows come
  // from CreateRow.
  int GetHeight(CDC* pDC, int nWidth) override { return CXTPReportRow::GetHeight(pDC, nWidth) + 6; }
};
class CCustomReport : public CXTPReportControl {
 public:
  // The base control is complete by now, so its columns can be passed to the header. Both parts
  // are put in before the test builds a window or starts an edit, and the pointers are kept so
  // their counters can be read.
  CCustomReport() {
    header = new CCountingHeader(this, GetColumns());
    SetReportHeader(header);
    edit = new CDigitEdit;
    SetInplaceEdit(edit);
  }
  CXTPReportRow* CreateRow() override { return new CTallRow; }
  CCountingHeader* header;
  CDigitEdit* edit;
};

TEST_F(ReportControlTest, ReplacedPartsAreUsedAndSharedPaintManagersCounted) {
  auto* custom = new CCustomReport;
  Make(custom);
  AddColumns();
  AddRow("a", 1);
  report->Populate();
  Paint();
  EXPECT_GT(custom->header->draws, 0);
  EXPECT_EQ(report->GetRows()->GetAt(0)->GetHeight(nullptr, 0), report->GetPaintManager()->GetRowHeight(nullptr, nullptr) + 6);
  report->AllowEdit(TRUE);
  XTP_REPORTRECORDITEM_ARGS args(report, report->GetRows()->GetAt(0), report->GetColumns()->Find(0));
  report->EditItem(&args);
  EXPECT_EQ(custom->edit->created, 1);
  EXPECT_EQ(report->GetInplaceEdit(), custom->edit);
  report->CancelEdit(FALSE);

  auto* shared = new CXTPReportPaintManager;  // our reference
  shared->InternalAddRef();                   // the control's
  // The control takes over the reference added above and adds none of its own, so the count stays
  // at 2. Without that extra reference, deleting the control would use up the test's own.
  report->SetPaintManager(shared);
  EXPECT_EQ(shared->GetRefCount(), 2u);
  delete report;
  // The test deletes the control itself, so the fixture must not be left with a pointer to it.
  report = nullptr;
  EXPECT_EQ(shared->GetRefCount(), 1u);
  // The last release answers 0 and ends the object, so shared can't be used after this.
  EXPECT_EQ(shared->InternalRelease(), 0u);
}

TEST_F(ReportControlTest, ItemTooltipsFillTheToolInfo) {
  Fill();
  CXTPReportRecordItem* item = report->GetRows()->GetAt(1)->GetRecord()->GetItem(0);
  item->SetTooltip("tip");
  TOOLINFO ti{};
  // The item's address serves as the tool's id, so moving to another item counts as another tool.
  INT_PTR hit = report->OnToolHitTest(CellPoint(1, 0), &ti);
  EXPECT_EQ(hit, (INT_PTR)item);
  EXPECT_EQ(ti.hwnd, report->GetSafeHwnd());
  EXPECT_STREQ(ti.lpszText, "tip");
  // The text is a copy that belongs to the caller, to be released with free.
  free(ti.lpszText);
  // This item has no tooltip, which is answered with -1, meaning no tool.
  EXPECT_EQ(report->OnToolHitTest(CellPoint(2, 0), &ti), -1);
}

}  // namespace
