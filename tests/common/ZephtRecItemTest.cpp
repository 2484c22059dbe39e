// The base record items on a report grid: the totals row staying last in
// both sort directions, the order-sorted items, check and radio items, the
// numeric edit item and the formatted number items.
#include <OrderUtil.h>

#include <functional>

#include "ZephtRecItemFixture.h"

using namespace recitem_test;

namespace {

// Adds orders to the grid fixture. The rows hold plain pointers to them, so this class owns the
// orders and must outlive the rows with them.
class ZephtRecItemTest : public RecItemGrid {
 protected:
  // The records' first items in row order after sorting column 0.
  std::vector<CXTPReportRecordItem*> Sorted(BOOL bIncreasing) {
    // The sort column has to be set before Populate, which builds the rows in that order; reading
    // the rows earlier would give the previous order.
    grid->GetColumns()->SetSortColumn(grid->GetColumns()->GetAt(0), bIncreasing);
    grid->Populate();
    std::vector<CXTPReportRecordItem*> v;
    for (int i = 0; i < grid->GetRows()->GetCount(); i++) v.push_back(Row(i)->GetRecord()->GetItem(0));
    return v;
  }
  // Held through unique_ptr, so a growing vector moves the pointers but not the orders, and
  // addresses already given to rows stay valid.
  std::vector<std::unique_ptr<COrder>> orders;
  // The returned pointer stays owned by the orders vector. A test may change the order later
  // through orders[n], where n counts the calls from 0, and the row sees the change.
  COrder* Order(int tt, char bs, int ot = 0, LPCSTR symbol = "") {
    orders.push_back(std::make_unique<COrder>());
    orders.back()->m_nTradeType = tt;
    orders.back()->m_cBS = bs;
    orders.back()->m_nOrderType = ot;
    orders.back()->m_strSymbolID = symbol;
    return orders.back().get();
  }
  void TearDown() override {
    // The grid goes first, because its records still point at the orders that are freed on the
    // next line.
    RecItemGrid::TearDown();
    orders.clear();
  }
};

// Sorts three ordinary rows and one totals row for several item classes. The totals item has a
// class of its own, so this exercises the comparison between unlike items, started from either
// side.
TEST_F(ZephtRecItemTest, TotalsRowStaysLastInBothDirectionsForEveryItemKind) {
  struct Kind {
    const char* name;
    int typeSort;
    std::function<CXTPReportRecordItem*(int)> make;
  };
  // The int is the row number. Text, number and date items get rising values from it, while the
  // type items carry the same caption in each row, so that only the orders can tell them apart.
  const std::vector<Kind> kinds = {
      {"text", 0, [](int i) { return new CZephtBaseRecItemText(CString((char)('a' + i))); }},
      {"number", 0, [](int i) { return new CZephtBaseRecItemNumber(i * 10.0); }},
      {"date", 0, [](int i) { return new CZephtBaseRecItemDateTime(COleDateTime(2024, 1, 1 + i, 0, 0, 0)); }},
      {"type sort 2", 2, [](int) { return new CReportRecordTypeSortItem("t"); }},
      {"quick type", 0, [](int) { return new CQuickRecordItemType("q"); }},
      {"radio", 0, [](int i) { return new CZephtRecItemRadio(i % 2, 0); }},
  };
  const int tts[] = {1, 0, 2};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Drops the rows of the previous kind; otherwise the count of four checked below would fail
    // from the second kind on.
    grid->ResetContent();
    AddColumn(0, 100)->SetTypeSort(kind.typeSort);
    // The totals row goes in the middle so neither order finds it last by chance.
    AddRow({kind.make(0)}, Order(tts[0], 'B'));
    CXTPReportRecordItem* totals = AddRow({new CReportRecordItemAmount})->GetItem(0);
    AddRow({kind.make(1)}, Order(tts[1], 'S'));
    AddRow({kind.make(2)}, Order(tts[2], 'B'));
    // An item that merely compared as the greatest would move to the top once descending order
    // reverses the result. Keeping it at the end needs a comparison that takes the direction into
    // account.
    for (BOOL up : {TRUE, FALSE}) {
      std::vector<CXTPReportRecordItem*> v = Sorted(up);
      ASSERT_EQ(v.size(), 4u);
      EXPECT_EQ(v.back(), totals) << (up ? "ascending" : "descending");
    }
  }
}

TEST_F(ZephtRecItemTest, TwoTotalsItemsCompareEqual) {
  // Neither item belongs to a record, so this comparison has to work without a row or an order
  // behind it.
  CReportRecordItemAmount a, b;
  AddColumn(0, 100);
  EXPECT_EQ(a.Compare(grid->GetColumns()->GetAt(0), &b), 0);
}

TEST_F(ZephtRecItemTest, QuickTypeSortsCashFirstThenTradeTypesBuysBeforeSells) {
  AddColumn(0, 100);
  struct R {
    int tt;
    char bs;
  } rows[] = {{11, 'S'}, {1, 'B'}, {2, 'S'}, {0, 'S'}, {9, 'B'}, {2, 'B'}, {0, 'B'}};
  // The captions are identical, which leaves the trade type and the side of the orders as the
  // sorting keys.
  for (const R& r : rows) AddRow({new CQuickRecordItemType("x")}, Order(r.tt, r.bs));
  std::vector<CXTPReportRecordItem*> v = Sorted(TRUE);
  std::vector<std::pair<int, char>> got;
  for (auto* item : v) {
    // The order is reached through the item's record, so the list shows which row each item came
    // from after the sort.
    COrder* o = ZephtRecItemOrder(item);
    got.push_back({o->m_nTradeType, o->m_cBS});
  }
  // Unknown trade types rank before cash (-1); 1 and 11 share a rank, so the
  // side decides between them and the insertion order keeps the rest.
  std::vector<std::pair<int, char>> want = {{9, 'B'}, {0, 'B'}, {0, 'S'}, {2, 'B'}, {2, 'S'}, {1, 'B'}, {11, 'S'}};
  EXPECT_EQ(got, want);
}

TEST_F(ZephtRecItemTest, TypeSortItemFollowsTheColumnMode) {
  auto* col = AddColumn(0, 100);
  // The captions run against the variable names: a holds "b" and b holds "a", so a comes after b
  // when captions decide.
  CReportRecordTypeSortItem *a = new CReportRecordTypeSortItem("b"), *b = new CReportRecordTypeSortItem("a");
  AddRow({a}, Order(11, 'B', 2));
  AddRow({b}, Order(1, 'S', 0));
  struct Case {
    int mode;
    int expected;  // a against b
  } cases[] = {
      {1, 1},   // order type 2 (rank 2) after 0 (rank 0)
      {2, 1},   // trade type 11 (rank 3) after 1 (rank 2)
      {0, 1},   // caption "b" after "a"
  };
  // Compare is called directly, with no need to populate the grid. Swapping the operands must flip
  // the sign, or sorting would depend on which item happens to be asked first.
  for (const Case& c : cases) {
    col->SetTypeSort(c.mode);
    EXPECT_EQ(a->Compare(col, b), c.expected) << "mode " << c.mode;
    EXPECT_EQ(b->Compare(col, a), -c.expected) << "mode " << c.mode;
  }
  // Mode 1 breaks an order-type tie by side (B before S); rows without an order are equal.
  orders[0]->m_nOrderType = 3;
  // Row a is still a buy and row b still a sell, so a has to come first here, although its caption
  // would put it last.
  orders[1]->m_nOrderType = 5;
  col->SetTypeSort(1);
  EXPECT_LT(a->Compare(col, b), 0);
  // Now order type and side both match. The result is 0 even though the captions differ, so mode 1
  // does not fall back to the caption.
  orders[1]->m_nOrderType = 3;
  orders[1]->m_cBS = 'B';
  EXPECT_EQ(a->Compare(col, b), 0);
  // This item was never added to a row and so has no order. In mode 1 that gives 0, despite the
  // captions "b" and "z".
  CReportRecordTypeSortItem loose("z");
  EXPECT_EQ(a->Compare(col, &loose), 0);
  // A plain toolkit column has no mode: captions decide.
  CXTPReportColumn plain(0, "p", 50);
  // The two orders tie at this point, so a positive result can come from the captions alone.
  EXPECT_GT(a->Compare(&plain, b), 0);
}

TEST_F(ZephtRecItemTest, ProductIdSortsBySymbolWhenBothRowsHaveOrders) {
  auto* col = AddColumn(0, 100);
  // The product ids are in the opposite order to the symbols set below ("ZZZ" goes with
  // "1101.TW"), so the sign of the result tells which key was used.
  auto* a = new CReportRecordItemProdID("x", "ZZZ");
  auto* b = new CReportRecordItemProdID("y", "AAA");
  AddRow({a}, Order(0, 'B', 0, "1101.TW"));
  AddRow({b}, Order(0, 'B', 0, "2330.TW"));
  EXPECT_LT(a->Compare(col, b), 0);  // symbols, not product ids
  orders[1].reset();
  // The record does not own its order and would keep the old address, so the pointer has to be
  // cleared before Compare looks at it again.
  static_cast<CStockTradeRec*>(b->GetRecord())->SetOrder(nullptr);
  // Row a still has its order. One order out of two is not enough for symbols, so "ZZZ" against
  // "AAA" decides.
  EXPECT_GT(a->Compare(col, b), 0);  // product ids now
  CZephtBaseRecItemText other("t");
  EXPECT_GT(a->Compare(col, &other), 0);  // against an empty product id
}

// ---- check items

TEST_F(ZephtRecItemTest, CheckBoxSitsLeftWithTextAndCentredWithout) {
  AddColumn(0, 120);
  auto* withText = new CZephtRecItemCheck(0, "buy");
  auto* bare = new CZephtRecItemCheck(1, "");
  AddRow({withText});
  AddRow({bare});
  grid->Populate();
  // Painting comes before the box rectangles are read, and the assertion below stops the test if
  // there is no box to measure.
  Paint();
  CRect cell1 = ItemRect(withText), box1 = withText->GetCheckboxRect();
  CRect cell2 = ItemRect(bare), box2 = bare->GetCheckboxRect();
  ASSERT_FALSE(box1.IsRectEmpty());
  EXPECT_EQ(box1.left, cell1.left + 2);
  // Integer division matters here: in a cell from 0 to 120 with a box 13 wide, the left edge is 60
  // - 6 - 1 = 53.
  EXPECT_EQ(box2.left, (cell2.left + cell2.right) / 2 - box2.Width() / 2 - 1);
}

TEST_F(ZephtRecItemTest, CheckClickTogglesAndTellsTheOwner) {
  AddColumn(0, 120);
  auto* withText = new CZephtRecItemCheck(0, "buy");
  auto* bare = new CZephtRecItemCheck(0, "");
  AddRow({withText});
  AddRow({bare});
  grid->Populate();
  Paint();

  // The notification depends on the caption: an item with text reports kChoice, one without
  // reports kChecked. Both then pass on the ordinary click.
  Click(withText, withText->GetCheckboxRect().CenterPoint());
  EXPECT_TRUE(withText->IsChecked());
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kChoice, kClick}));

  owner.notes.clear();
  Click(bare, bare->GetCheckboxRect().CenterPoint());
  EXPECT_TRUE(bare->IsChecked());
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kChecked, kClick}));

  // Beside the box: only the click; a read-only item does not toggle.
  owner.notes.clear();
  CRect cell = ItemRect(withText);
  // The box sits at the left of an item with text, so a point 3 pixels from the right edge is
  // inside the cell but outside the box.
  Click(withText, CPoint(cell.right - 3, cell.CenterPoint().y));
  EXPECT_TRUE(withText->IsChecked());
  bare->SetEditable(FALSE);
  Click(bare, bare->GetCheckboxRect().CenterPoint());
  EXPECT_TRUE(bare->IsChecked());
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kClick, kClick}));

  // Without automatic toggling the owner still hears of it.
  owner.notes.clear();
  // The item is already checked from the first click, so an unchanged TRUE shows that the click
  // did not toggle it back.
  grid->SetAutoCheckItems(FALSE);
  Click(withText, withText->GetCheckboxRect().CenterPoint());
  EXPECT_TRUE(withText->IsChecked());
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kChoice, kClick}));
}

TEST_F(ZephtRecItemTest, CheckNotifyLeavesTheStateToTheOwner) {
  AddColumn(0, 120);
  auto* item = new CZephtRecItemCheckNotify(0, "x");
  AddRow({item});
  grid->Populate();
  Paint();
  // Painting alone has already told the owner, before the item is drawn and with a zero point
  // because no mouse is involved.
  ASSERT_FALSE(owner.notes.empty());
  EXPECT_EQ(owner.notes[0].code, kBeforeDraw);
  EXPECT_EQ(owner.notes[0].pt, CPoint(0, 0));
  // The paint notifications are dropped so that the list below holds what the click caused.
  owner.notes.clear();
  CPoint pt = item->GetCheckboxRect().CenterPoint();
  Click(item, pt);
  EXPECT_FALSE(item->IsChecked());
  // Unlike the plain check item, this one sends a single kAction with the clicked point and no
  // kClick; changing the state is left to whoever handles it.
  ASSERT_EQ(owner.Codes(), (std::vector<int>{kAction}));
  EXPECT_EQ(owner.notes[0].pt, pt);
}

// ---- radio item

TEST_F(ZephtRecItemTest, RadioClickPicksThePartUnderThePoint) {
  auto* col = AddColumn(0, 200);
  // The constraints define the parts of the radio item. Two of them split the cell into halves,
  // and their values 0 and 1 are what GetSelected returns.
  col->GetEditOptions()->AddConstraint("B", 0);
  col->GetEditOptions()->AddConstraint("S", 1);
  auto* item = new CZephtRecItemRadio(0, 0);
  AddRow({item});
  grid->Populate();
  CRect cell = ItemRect(item);
  // Three quarters across lies in the second half: in a cell 200 wide that is 150, past the border
  // at 100.
  CPoint right(cell.left + cell.Width() * 3 / 4, cell.CenterPoint().y);
  Click(item, right);
  EXPECT_EQ(item->GetSelected(), 1);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kChoice}));
  Click(item, right);  // already selected: nothing
  item->SetReadOnly(TRUE);
  Click(item, CPoint(cell.left + 3, right.y));
  EXPECT_EQ(item->GetSelected(), 1);
  // Three clicks leave one notification, since neither the repeated choice nor the read-only item
  // reports anything.
  EXPECT_EQ(owner.notes.size(), 1u);
}

TEST_F(ZephtRecItemTest, RadioBackgroundFollowsColourModeAndSelection) {
  auto* col = AddColumn(0, 200);
  col->GetEditOptions()->AddConstraint("B", 0);
  col->GetEditOptions()->AddConstraint("S", 1);
  auto* item = new CZephtRecItemRadio(1, 0);
  AddRow({item});
  grid->Populate();
  CRect cell = ItemRect(item);
  CPoint probe(cell.left + cell.Width() / 2 - 2, cell.top + 1);  // the end of the first part's text area
  // In colour mode 0 the selection picks the colour, and 2, which matches neither constraint,
  // gives the same colour as mode 5. Read-only overrides both and uses the system button face.
  struct Case {
    int selected, mode;
    BOOL readOnly;
    COLORREF expected;
  } cases[] = {
      {0, 0, FALSE, GetColor(2)}, {1, 0, FALSE, GetColor(3)}, {2, 0, FALSE, GetColor(6)},
      {0, 1, FALSE, GetColor(79)}, {0, 5, FALSE, GetColor(6)}, {0, 0, TRUE, ::GetSysColor(COLOR_BTNFACE)},
  };
  // One item serves all cases, so the three settings are written each time, and the grid is
  // painted again because Pixel reads the bitmap rather than the item.
  for (const Case& c : cases) {
    item->SetSelected(c.selected);
    item->SetColorMode(c.mode);
    item->SetReadOnly(c.readOnly);
    Paint();
    EXPECT_EQ(Pixel(probe.x, probe.y), c.expected) << c.selected << "/" << c.mode << "/" << c.readOnly;
  }
}

// ---- numeric edit item

TEST(ZephtRecItemEditCaption, TrailingZerosAndPointGo) {
  // Zeros go only behind the decimal point, so 100 keeps both of its zeros, and 1234.125 shows no
  // thousands separator.
  struct Case {
    double value;
    const char* text;
  } cases[] = {{2.5, "2.5"}, {100.0, "100"}, {3.0, "3"}, {-0.25, "-0.25"}, {0, "0"}, {1234.125, "1234.125"}};
  for (const Case& c : cases) {
    CZephtRecItemEdit item(c.value);
    EXPECT_STREQ(item.GetCaption(nullptr), c.text) << c.value;
  }
}

TEST_F(ZephtRecItemTest, EditValidationStripsStrayMinusSignsAndReportsTheChange) {
  AddColumn(0, 120);
  auto* item = new CZephtRecItemEdit(5);
  item->SetDecimals(2);
  AddRow({item});
  grid->Populate();
  struct Case {
    BOOL minusAllowed;
    const char* typed;
    const char* kept;
    double value;
  } cases[] = {{TRUE, "-12-3", "-123", -123}, {FALSE, "-12-3", "123", 123}, {TRUE, "4-", "4", 4}};
  // The value runs from 5 to -123, 123 and 4, so every case is a real change and must be reported.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    item->SetMinusAllowed(c.minusAllowed);
    XTP_REPORTRECORDITEM_ARGS args(grid.get(), Row(0), grid->GetColumns()->GetAt(0));
    // Opens the in-place editor for the item. Validation reads the editor's text, so the checks
    // below first make sure that it is open and belongs to this item.
    grid->EditItem(&args);
    CXTPReportInplaceEdit* edit = grid->GetInplaceEdit();
    ASSERT_TRUE(edit && edit->GetSafeHwnd());
    ASSERT_EQ(edit->GetItem(), item);
    ASSERT_NE(grid->GetNumInplaceEdit(), nullptr);
    EXPECT_EQ(grid->GetNumInplaceEdit()->GetDecimals(), 2);
    edit->SetWindowTextQuiet(c.typed);
    owner.notes.clear();
    item->OnValidateEdit(&args);
    // The cleaned text is written back to the editor: "-12-3" becomes "-123", or "123" when no
    // minus is allowed.
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ(text, c.kept);
    EXPECT_DOUBLE_EQ(item->GetValue(), c.value);
    EXPECT_EQ(owner.Codes(), (std::vector<int>{kValueChanged}));
    // Closes the editor so that the next case opens it afresh with the new minus setting.
    grid->CancelEdit(FALSE);
  }
}

TEST_F(ZephtRecItemTest, EditValidationIsQuietWhenNothingChangedUnlessTheSpinUpdated) {
  AddColumn(0, 120);
  auto* item = new CZephtRecItemEdit(7.5);
  AddRow({item});
  grid->Populate();
  XTP_REPORTRECORDITEM_ARGS args(grid.get(), Row(0), grid->GetColumns()->GetAt(0));
  grid->EditItem(&args);
  CXTPReportInplaceEdit* edit = grid->GetInplaceEdit();
  ASSERT_TRUE(edit && edit->GetSafeHwnd() && edit->GetItem() == item);
  edit->SetWindowTextQuiet("7.5");
  owner.notes.clear();
  item->OnValidateEdit(&args);
  EXPECT_TRUE(owner.notes.empty());
  // The text still equals the value. The updating flag alone makes validation report a change, and
  // it is taken back afterwards because the editor belongs to the grid, not to the item.
  grid->GetNumInplaceEdit()->SetUpdating(TRUE);
  item->OnValidateEdit(&args);
  grid->GetNumInplaceEdit()->SetUpdating(FALSE);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kValueChanged}));
  grid->CancelEdit(FALSE);
}

TEST_F(ZephtRecItemTest, DisabledEditItemIsNotEditedAndDrawsGrey) {
  AddColumn(0, 120);
  auto* item = new CZephtRecItemEdit(1);
  item->SetEnabled(FALSE);
  EXPECT_FALSE(item->IsEditable());
  AddRow({item});
  grid->Populate();
  XTP_REPORTRECORDITEM_ARGS args(grid.get(), Row(0), grid->GetColumns()->GetAt(0));
  grid->EditItem(&args);
  CXTPReportInplaceEdit* edit = grid->GetInplaceEdit();
  // The grid may keep an editor object that is hidden or serves another item, so the test fails
  // only if a visible editor is attached to this one.
  EXPECT_FALSE(edit && edit->GetSafeHwnd() && edit->IsWindowVisible() && edit->GetItem() == item);
}

// ---- number items

TEST(ZephtRecItemNumber, CaptionsWithTextsDigitsAndBlankZero) {
  // The caption is put together as prefix, converted number and suffix, here "$", the number with
  // 2 decimals and " units".
  CReportRecordItemNumber plain(1234567.891, "%.3f", 2, " units", "$", 0);
  EXPECT_STREQ(plain.GetCaption(nullptr), "$" + COrderUtil::ConvertNumber("1234567.891", 2) + " units");
  CReportRecordItemNumber zero(0.0, 2, "%", "", 7);
  EXPECT_FALSE(zero.GetCaption(nullptr).IsEmpty());
  // Blanking covers the whole caption: the "%" suffix disappears together with the zero.
  zero.SetBlankIfZero(TRUE);
  EXPECT_TRUE(zero.GetCaption(nullptr).IsEmpty());
  EXPECT_EQ(zero.GetExtra(), 7);
  // From a text: the value is its number, the caption the text itself, converted.
  CReportRecordItemNumber fromText("12.50", -1, "", "", 0);
  EXPECT_DOUBLE_EQ(fromText.GetValue(), 12.5);
  EXPECT_STREQ(fromText.GetCaption(nullptr), COrderUtil::ConvertNumber("12.50", -1));
  // A value of its own: a fill's amount of millions reads as one, not "1.385e+06".
  EXPECT_STREQ(CReportRecordItemNumber(1385000.0, -1, "", "", 0).GetCaption(nullptr), "1,385,000");
  // The thousands separator is placed behind the sign, and the one requested decimal is kept.
  EXPECT_STREQ(CReportRecordItemNumber(-2500.5, 1, "", "", 0).GetCaption(nullptr), "-2,500.5");
}

// With trimming, "12.500" becomes "12.5" and "300.00" loses its point as well. The zeros of 300
// and 1500 stay, because they stand before the point or there is none.
TEST(ZephtRecItemNumber, QuickNumberTrimsZerosOnlyWhenAsked) {
  struct Case {
    CQuickRecordItemNumber item;
    const char* text;
  } cases[] = {
      {CQuickRecordItemNumber(12.5, "%.3f", TRUE), "12.5"},
      {CQuickRecordItemNumber(12.5, "%.3f", FALSE), "12.500"},
      {CQuickRecordItemNumber(300.0, "%.2f", TRUE), "300"},
      {CQuickRecordItemNumber("1500", TRUE), "1500"},  // no point: zeros stay
      {CQuickRecordItemNumber("8.00", TRUE), "8"},
  };
  for (Case& c : cases) EXPECT_STREQ(c.item.GetCaption(nullptr), c.text);
}

}  // namespace
