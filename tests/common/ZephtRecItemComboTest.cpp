// Combo and spin items editing in place on a report grid: captions, the
// drawn drop button's press and release, the synthesized click posted to the
// grid, the spin control beside the in-place edit, validation, the quantity
// range, the picker button and the choice strips.
#include <NumSpinCtrl.h>
#include <TradeFormatUtil.h>
#include <ZephtPicker.h>

#include "ZephtRecItemCombo.h"
#include "ZephtRecItemFixture.h"

using namespace recitem_test;

namespace {

// Fixture for items edited in place. It adds the column's drop button, opens the in-place edit and
// converts child window positions, so that drawn parts and real controls can be compared in the
// grid's client coordinates.
class ZephtRecItemComboTest : public RecItemGrid {
 protected:
  // One editable column with a drop-down button, one row holding pItem.
  CZephtReportCol* Setup(CXTPReportRecordItem* pItem, int nWidth = 160, COrder* pOrder = nullptr) {
    CZephtReportCol* col = AddColumn(0, nWidth);
    // The drop button is an option of the column, not of the item. It must be there before Paint,
    // which sets the rectangle GetDropButtonRect returns.
    col->GetEditOptions()->AddComboButton();
    AddRow({pItem}, pOrder);
    grid->Populate();
    grid->SetFocusedRow(Row(0));
    Paint();
    return col;
  }
  XTP_REPORTRECORDITEM_ARGS Args() { return XTP_REPORTRECORDITEM_ARGS(grid.get(), Row(0), grid->GetColumns()->GetAt(0)); }
  CXTPReportInplaceEdit* BeginEdit() {
    XTP_REPORTRECORDITEM_ARGS args = Args();
    grid->EditItem(&args);
    CXTPReportInplaceEdit* edit = grid->GetInplaceEdit();
    // The grid can hand out its edit object before that has a window, so the handle is checked
    // too. A null result means that editing did not start.
    return edit && edit->GetSafeHwnd() ? edit : nullptr;
  }
  CRect ChildRect(CWnd* pWnd) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    // Window rectangles are in screen coordinates, while item and drop button rectangles are in
    // the grid's client area; without this step the two could not be compared.
    grid->ScreenToClient(&rc);
    return rc;
  }
  void AddChoices(CZephtReportCol* col, std::vector<std::pair<const char*, int>> choices) {
    // A choice is a caption with a number; the number is what a combo stores as its value and a
    // strip as its selected kind.
    for (auto& c : choices) col->GetEditOptions()->AddConstraint(c.first, c.second);
  }
  // Rows refer to this order by address: tests change its fields after AddRow, and the items see
  // the new values at the next edit.
  COrder order;
};

TEST_F(ZephtRecItemComboTest, CaptionsComeFromTheColumnOrTheRegionTexts) {
  auto* col = AddColumn(0, 100);
  AddChoices(col, {{"limit", 0}, {"market", 5}});
  CZephtRecItemCombo combo(5);
  EXPECT_STREQ(combo.GetCaption(col), "market");
  combo.SetValue(7);
  EXPECT_STREQ(combo.GetCaption(col), "");  // no such choice: the toolkit caption
  // No row is given, so taking over a typed text relies on the column's choices alone. A text that
  // matches none leaves the value as it was, here at 0 from "limit".
  XTP_REPORTRECORDITEM_ARGS args(grid.get(), nullptr, col);
  combo.OnEditChanged(&args, "limit");
  EXPECT_EQ(combo.GetValue(), 0);
  combo.OnEditChanged(&args, "nothing");
  EXPECT_EQ(combo.GetValue(), 0);

  struct Case {
    CZephtRecItemCombo* item;
    CString expected;
  } cases[] = {
      {new CZephtRecItemComboOT(0), LoadText(37153)},      {new CZephtRecItemComboOT(6), LoadText(37159)},
      {new CZephtRecItemComboOT(7), ""},               {new CZephtRecItemComboTT(0), LoadText(37148)},
      {new CZephtRecItemComboTT(1), LoadText(38082)},      {new CZephtRecItemComboTT(11), LoadText(38080)},
      {new CZephtRecItemComboTT(5), ""},               {new CZephtRecItemComboTIF('R'), LoadText(37279)},
      {new CZephtRecItemComboTIF('I'), LoadText(37283)},   {new CZephtRecItemComboTIF('X'), ""},
      {new CZephtRecItemComboOffset(1), CTradeFormatUtil::GetOffserString(1)},
  };
  for (Case& c : cases) {
    // The table creates the items with new and no record owns them, so they are freed here one by
    // one.
    std::unique_ptr<CZephtRecItemCombo> item(c.item);
    EXPECT_STREQ(item->GetCaption(col), c.expected);
    EXPECT_STREQ(item->GetCaption(nullptr), "");  // no column, no caption
    // These derived combos start with release on an outside press switched on; the plain combo
    // starts with it off, as DropButtonPressAndRelease shows.
    EXPECT_TRUE(item->GetReleaseOnOutsidePress());
  }
  // Guards the table above: if the text resources failed to load, empty captions would equal empty
  // expectations and the comparisons would prove nothing.
  EXPECT_FALSE(LoadText(37153).IsEmpty());
}

TEST_F(ZephtRecItemComboTest, ComboComparesByTheRowsOrderRanks) {
  auto* col = AddColumn(0, 100);
  COrder a, b;
  auto* ot1 = new CZephtRecItemComboOT(0);
  auto* ot2 = new CZephtRecItemComboOT(0);
  AddRow({ot1}, &a);
  AddRow({ot2}, &b);
  // Both items hold the value 0, so the result can come only from the orders of their rows. Type 6
  // has rank 2 and type 5 rank 1, which puts the first item after the second.
  a.m_nOrderType = 6;  // rank 2
  b.m_nOrderType = 5;  // rank 1
  EXPECT_GT(ot1->Compare(col, ot2), 0);
  a.m_nOrderType = 3;  // unranked comes first
  EXPECT_LT(ot1->Compare(col, ot2), 0);
  CZephtRecItemComboTT loose(0);
  EXPECT_EQ(ot1->Compare(col, &loose), 0);  // no order on one side
  // An item of another class, such as a totals amount, sorts after the combo whatever it holds.
  CReportRecordItemAmount totals;
  EXPECT_LT(ot1->Compare(col, &totals), 0);
}

TEST_F(ZephtRecItemComboTest, DropButtonPressAndRelease) {
  auto* combo = new CZephtRecItemCombo(0);
  Setup(combo);
  CRect drop = combo->GetDropButtonRect();
  CRect cell = ItemRect(combo);
  // Right of the cell, one pixel over its edge; the grid keeps the grid line out of rcItem.
  EXPECT_EQ(drop.left, cell.right - 16);
  EXPECT_EQ(drop.right, cell.right + 1);
  EXPECT_EQ(drop.top, cell.top);
  EXPECT_LE(drop.bottom, cell.bottom - 2);
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, drop.CenterPoint(), grid.get());
  EXPECT_TRUE(combo->IsPressed());
  // By default a press elsewhere in the cell leaves the mark alone; with the flag set below, the
  // same press clears it.
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, cell.TopLeft(), grid.get());  // outside, not releasing
  EXPECT_TRUE(combo->IsPressed());
  combo->SetReleaseOnOutsidePress(TRUE);
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, cell.TopLeft(), grid.get());
  EXPECT_FALSE(combo->IsPressed());
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, drop.CenterPoint(), grid.get());
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONUP, drop.CenterPoint(), grid.get());
  EXPECT_FALSE(combo->IsPressed());
  // A hidden button or a disabled item takes no press.
  combo->SetButtonVisible(FALSE);
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, drop.CenterPoint(), grid.get());
  EXPECT_FALSE(combo->IsPressed());
}

TEST_F(ZephtRecItemComboTest, NonEditableComboReleasesItsButtonOnTheClick) {
  auto* combo = new CZephtRecItemCombo(0);
  auto* col = Setup(combo);
  // On a column that cannot be edited no in-place edit follows the press, so nothing else would
  // take over the drawn button and the click itself has to release it.
  col->SetEditable(FALSE);
  CPoint pt = combo->GetDropButtonRect().CenterPoint();
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));  // the press signal
  EXPECT_TRUE(combo->IsPressed());
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));  // the click, before the release signal
  // Checked before PumpMessages on purpose: the release signal is still waiting in the queue, so
  // it cannot be what cleared the mark.
  EXPECT_FALSE(combo->IsPressed());
  PumpMessages();
  Paint();
  // Raised: the button's top-left edge is the face colour, not the dark shadow.
  CRect drop = combo->GetDropButtonRect();
  EXPECT_EQ(Pixel(drop.left, drop.top + 3), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ZephtRecItemComboTest, PressedButtonBecomesAClickPostedToTheGrid) {
  auto* combo = new CZephtRecItemCombo(0);
  Setup(combo);
  // Empties the queue first, so that a button message found later can only come from the start of
  // the edit.
  PumpMessages();
  CRect drop = combo->GetDropButtonRect();
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, drop.CenterPoint(), grid.get());
  ASSERT_TRUE(combo->IsPressed());
  // Starting the edit while the drawn button is pressed clears the mark and posts a press and a
  // release at the button's centre, meant for the in-place button that now covers it.
  BeginEdit();
  EXPECT_FALSE(combo->IsPressed());
  // The in-place button lies over the drawn one.
  ASSERT_EQ(grid->GetInplaceButtons()->GetSize(), 1);
  CXTPReportInplaceButton* button = grid->GetInplaceButtons()->GetAt(0);
  ASSERT_TRUE(button->GetSafeHwnd());
  EXPECT_TRUE(ChildRect(button).PtInRect(drop.CenterPoint()));
  MSG down, up;
  // The messages are taken out and never dispatched, so the grid does not act on them and no list
  // opens in this test.
  ASSERT_TRUE(::PeekMessageA(&down, grid->GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  ASSERT_TRUE(::PeekMessageA(&up, grid->GetSafeHwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
  // Mouse coordinates are signed 16-bit values; without the cast to short a negative one would
  // turn into a large positive number.
  EXPECT_EQ(CPoint((short)LOWORD(down.lParam), (short)HIWORD(down.lParam)), drop.CenterPoint());
  EXPECT_EQ(down.wParam, (WPARAM)MK_LBUTTON);
  // Not pressed: nothing is posted.
  grid->CancelEdit(FALSE);
  // Clears what ending the edit left in the queue. The second edit starts with the button
  // unpressed and must post no press.
  PumpMessages();
  BeginEdit();
  EXPECT_FALSE(::PeekMessageA(&down, grid->GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
}

TEST_F(ZephtRecItemComboTest, SpinControlSitsBetweenTheEditAndTheDropButton) {
  auto* spin = new CZephtRecItemComboSpin(12.5, 1);
  Setup(spin);
  CXTPReportInplaceEdit* edit = BeginEdit();
  ASSERT_NE(edit, nullptr);
  CTableNumSpinCtrl* ctrl = grid->GetSpinCtrl();
  ASSERT_TRUE(ctrl && ctrl->GetSafeHwnd());
  EXPECT_TRUE(ctrl->IsWindowVisible());
  EXPECT_EQ(ctrl->GetBuddy()->GetSafeHwnd(), edit->GetSafeHwnd());
  // From right to left: drop button, spin control 22 wide, a gap of 2, then the edit. With a drop
  // button starting at 143, the spin control covers 121 to 143 and the edit ends at 119.
  CRect drop = spin->GetDropButtonRect(), rcSpin = ChildRect(ctrl), rcEdit = ChildRect(edit);
  EXPECT_EQ(rcSpin.right, drop.left);
  EXPECT_EQ(rcSpin.Width(), 22);
  EXPECT_EQ(rcSpin.Height(), drop.Height());
  EXPECT_EQ(rcEdit.right, rcSpin.left - 2);
  EXPECT_EQ(ctrl->GetUserData(), 1);
  // The row's record is itself the table provider. The dynamic_cast finds that base inside the
  // record, whose address may differ from the record's own.
  EXPECT_EQ(ctrl->GetTableProvider(), dynamic_cast<CSpinTableProvider*>((CStockTradeRec*)spin->GetRecord()));
  // The position is a whole number kept in the low word, so the value 12.5 shows as 12.
  EXPECT_EQ(ctrl->GetPos() & 0xFFFF, 12);
  grid->CancelEdit(FALSE);
  // The control belongs to the grid and is hidden, not destroyed, which is why the pointer can
  // still be used here. Its buddy is cleared as well, so it keeps no tie to the ended edit.
  EXPECT_FALSE(ctrl->IsWindowVisible());
  EXPECT_EQ(ctrl->GetBuddy(), nullptr);
  EXPECT_EQ(ctrl->GetTableProvider(), nullptr);  // no link to a row that may go
}

TEST_F(ZephtRecItemComboTest, SpinShowsWhenEnabledAndButtonOrSpinWithoutButton) {
  auto* spin = new CZephtRecItemComboSpin(3, 2);
  Setup(spin);
  struct Case {
    BOOL enabled, button, withoutButton, shown;
  } cases[] = {{TRUE, TRUE, FALSE, TRUE},
               {TRUE, FALSE, TRUE, TRUE},
               {TRUE, FALSE, FALSE, FALSE},
               {FALSE, TRUE, TRUE, FALSE}};
  // The spin control shows when the item is enabled and either the button or the
  // spin-without-button option is on. Row three is enabled but has neither; row four has both but
  // is disabled.
  for (const Case& c : cases) {
    spin->SetEnabled(c.enabled);
    spin->SetButtonVisible(c.button);
    spin->SetSpinWithoutButton(c.withoutButton);
    // The edit itself opens in all four cases, the disabled one included; only the spin control
    // beside it depends on the flags.
    ASSERT_NE(BeginEdit(), nullptr);
    EXPECT_EQ(!!grid->GetSpinCtrl()->IsWindowVisible(), !!c.shown) << c.enabled << c.button << c.withoutButton;
    // Visibility is decided when an edit starts, so this one has to end before the next
    // combination is tried.
    grid->CancelEdit(FALSE);
  }
}

TEST_F(ZephtRecItemComboTest, SpinValidationTurnsTheMarketValueIntoItsText) {
  auto* spin = new CZephtRecItemComboSpin(10, 1);
  Setup(spin);
  CXTPReportInplaceEdit* edit = BeginEdit();
  ASSERT_NE(edit, nullptr);
  // For a price (kind 1) 999999999 stands for the market order: validation replaces the digits in
  // the edit with the market text and tells the owner once.
  edit->SetWindowTextQuiet("999999999");
  XTP_REPORTRECORDITEM_ARGS args = Args();
  owner.notes.clear();
  spin->OnValidateEdit(&args);
  CString text;
  edit->GetWindowText(text);
  EXPECT_STREQ(text, LoadText(37229));
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kValueChanged}));
  // A quantity (kind 2) keeps the number; stray minus signs go.
  grid->CancelEdit(FALSE);
  auto* qty = new CZephtRecItemComboSpin(10, 2);
  AddRow({qty});
  grid->Populate();
  XTP_REPORTRECORDITEM_ARGS qargs(grid.get(), grid->GetRows()->Find(qty->GetRecord()), grid->GetColumns()->GetAt(0));
  grid->EditItem(&qargs);
  // Both rows share the grid's single edit object. This makes sure it now serves the quantity item
  // before its text is set.
  ASSERT_EQ(grid->GetInplaceEdit()->GetItem(), qty);
  grid->GetInplaceEdit()->SetWindowTextQuiet("-999-999-999");
  // Dropping the three minus signs from -999-999-999 leaves 999999999, which for a quantity is an
  // ordinary number and is stored as such.
  qty->OnValidateEdit(&qargs);
  grid->GetInplaceEdit()->GetWindowText(text);
  EXPECT_STREQ(text, "999999999");
  EXPECT_DOUBLE_EQ(qty->GetDoubleValue(), 999999999);
}

TEST_F(ZephtRecItemComboTest, QuantitySpinRangeFollowsTheOrderKind) {
  struct Case {
    int dealKind, maxVol, lot;
    double lower, upper, delta;
  } cases[] = {
      {0, 5000, 1, 1, 3000, 1},    // the held quantity
      {0, 2000, 1, 1, 2000, 1},    // the order's maximum is smaller
      {4, 5000, 1, 1, 3000, 1},    // overseas: the symbol's lot size steps (1 without its quote)
      {1, 700, 1, 1, 700, 1},      // other kinds: the order's maximum
  };
  auto* qty = new CZephtRecItemComboSpinQty(3000, 2);
  Setup(qty, 160, &order);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dealKind);
    // The range is worked out when the edit begins, so the order is changed first. For kind 0 the
    // upper end is the smaller of held quantity and order maximum: 3000 against 5000 gives 3000,
    // against 2000 gives 2000.
    order.m_nDealKind = c.dealKind;
    order.m_nMaxVol = c.maxVol;
    ASSERT_NE(BeginEdit(), nullptr);
    CTableNumSpinCtrl* ctrl = grid->GetSpinCtrl();
    EXPECT_DOUBLE_EQ(ctrl->GetRangeMin(), c.lower);
    EXPECT_DOUBLE_EQ(ctrl->GetRangeMax(), c.upper);
    EXPECT_DOUBLE_EQ(ctrl->GetDelta(), c.delta);
    // A quantity moves by a fixed delta, so unlike the price spin it gets no table provider.
    EXPECT_EQ(ctrl->GetTableProvider(), nullptr);
    grid->CancelEdit(FALSE);
  }
  // Typing more than the range allows restores the held quantity.
  order.m_nDealKind = 0;
  // With kind 0 and a maximum of 5000 the limit is again the held 3000. Typing 5000 exceeds it and
  // yields 3000, while 2500 lies inside and is kept.
  order.m_nMaxVol = 5000;
  CXTPReportInplaceEdit* edit = BeginEdit();
  ASSERT_NE(edit, nullptr);
  XTP_REPORTRECORDITEM_ARGS args = Args();
  qty->OnEditChanged(&args, "5000");
  EXPECT_DOUBLE_EQ(qty->GetDoubleValue(), 3000);
  qty->OnEditChanged(&args, "2500");
  EXPECT_DOUBLE_EQ(qty->GetDoubleValue(), 2500);
}

TEST_F(ZephtRecItemComboTest, PickerButtonOpensTheColumnPickerUnlessTheOwnerCancels) {
  auto* spin = new CZephtRecItemComboSpin(50, 1);
  // Built by hand instead of with Setup, because here the column gets its picker before the row is
  // added and the edit begins.
  auto* col = AddColumn(0, 160);
  col->GetEditOptions()->AddComboButton();
  auto* picker = new CZephtPricePicker2;
  ASSERT_TRUE(col->SetPicker(picker));
  AddRow({spin}, &order);
  grid->Populate();
  grid->SetFocusedRow(Row(0));
  Paint();
  ASSERT_NE(BeginEdit(), nullptr);
  ASSERT_EQ(grid->GetInplaceButtons()->GetSize(), 1);
  CXTPReportInplaceButton* button = grid->GetInplaceButtons()->GetAt(0);
  // The owner is asked before the picker opens; a nonzero answer means it has dealt with the press
  // itself, and the picker stays shut.
  owner.buttonDownAnswer = 1;
  spin->OnInplaceButtonDown(button);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kButtonDown}));
  EXPECT_FALSE(picker->IsPickerOpen());
  owner.buttonDownAnswer = 0;
  spin->OnInplaceButtonDown(button);
  EXPECT_TRUE(picker->IsPickerOpen());
  // The picker reads its data from the record of the edited row. Ending the edit closes it, so it
  // does not stay open over a row no longer being edited.
  EXPECT_EQ(picker->GetProvider(), dynamic_cast<CPickerDataProvider*>((CStockTradeRec*)spin->GetRecord()));
  grid->CancelEdit(FALSE);
  EXPECT_FALSE(picker->IsPickerOpen());
}

TEST_F(ZephtRecItemComboTest, WidthsForAutoFit) {
  auto* col = AddColumn(0, 160);
  AddChoices(col, {{"AB", 1}, {"CDEF", 2}});
  CClientDC dc(grid.get());
  // Text widths depend on the font selected into the device context, so the grid's own text font
  // goes in before measuring and the old one goes back before the context is released.
  CFont* old = dc.SelectObject(grid->GetPaintManager()->GetTextFont());
  int wide = dc.GetTextExtent("國").cx;
  CZephtRecItemCombo combo(0);
  CZephtRecItemComboSpin spin(0, 1);
  CZephtRecItemComboSpinButton strip(0, 0, 1, 1);
  // The third argument is a minimum width and the fourth a number of wide characters: the result
  // is the larger of the minimum and the text plus 17 for the drop button. A minimum of 1000
  // therefore wins.
  EXPECT_EQ(combo.CalcWidth(&dc, col, 10, 5), 5 * wide + 17);
  EXPECT_EQ(combo.CalcWidth(&dc, col, 1000, 5), 1000);
  EXPECT_EQ(combo.CalcWidth(nullptr, col, 10, 5), 0);
  EXPECT_EQ(spin.CalcWidth(&dc, col, 10, 5), 5 * wide + 17 + 22);
  // A strip adds its choices to the spin item's width, the text width plus 6 pixels for both
  // captions, on top of 17 for the drop button and 22 for the spin control.
  EXPECT_EQ(strip.CalcWidth(&dc, col, 10, 5),
            5 * wide + 17 + 22 + dc.GetTextExtent("AB").cx + 6 + dc.GetTextExtent("CDEF").cx + 6);
  dc.SelectObject(old);
}

// ---- choice strips

TEST_F(ZephtRecItemComboTest, CheckStripTogglesTheChosenKindAndTheCaptionFollows) {
  auto* strip = new CZephtRecItemComboSpinRadio(42, 0, 0, 1);
  auto* col = Setup(strip, 300);
  AddChoices(col, {{"UP", 1}, {"DN", 2}, {"MKT", 4}});
  // Setup painted before the column had choices; this second paint lays the strip out with them,
  // and the clicks depend on that layout.
  Paint();
  CRect cell = ItemRect(strip);
  CPoint onLast(cell.right - 8, cell.CenterPoint().y);  // the rightmost choice's text
  owner.answer = 1;  // the owner takes it: no editing follows
  Click(strip, onLast);
  // The kinds 1, 2 and 4 are drawn left to right, so the rightmost text is kind 4. The first click
  // turns 0 into 4, and the second, on the same choice, turns it back to 0.
  EXPECT_EQ(strip->GetSelKind(), 4);
  EXPECT_STREQ(strip->GetCaption(col), "");  // a toggling strip on the market kind shows nothing
  Click(strip, onLast);
  EXPECT_EQ(strip->GetSelKind(), 0);
  EXPECT_STREQ(strip->GetCaption(col), "42");
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kChoice, kChoice}));
  // The owner's nonzero answer ended the click there, so the grid's edit is bound to no item.
  EXPECT_EQ(grid->GetInplaceEdit()->GetItem(), nullptr);
}

TEST_F(ZephtRecItemComboTest, RadioStripSelectsAnotherChoiceOnly) {
  auto* strip = new CZephtRecItemComboSpinRadio(42, 4, 1, 1);
  auto* col = Setup(strip, 300);
  AddChoices(col, {{"UP", 1}, {"MKT", 4}});
  Paint();
  CRect cell = ItemRect(strip);
  EXPECT_STREQ(strip->GetCaption(col), LoadText(37229));  // exclusive: the market text
  owner.answer = 1;
  Click(strip, CPoint(cell.right - 8, cell.CenterPoint().y));  // the selected one: on to the spin click
  // In an exclusive strip a click on the selected choice cannot switch it off. It is treated as a
  // click on the spin part instead, hence kClick and not kChoice.
  EXPECT_EQ(strip->GetSelKind(), 4);
  EXPECT_EQ(owner.Codes(), std::vector<int>{kClick});
  owner.notes.clear();
  strip->SetEnabled(FALSE);
  Click(strip, CPoint(cell.right - 60, cell.CenterPoint().y));
  EXPECT_EQ(strip->GetSelKind(), 4);
  EXPECT_TRUE(owner.notes.empty());
  strip->SetEnabled(TRUE);
  // Walk left past "MKT" and its box to "UP".
  CClientDC dc(grid.get());
  CFont* old = dc.SelectObject(grid->GetPaintManager()->GetTextFont());
  // Measured with the font the strip is drawn in, since the position of "UP" depends on the width
  // of "MKT".
  int mkt = dc.GetTextExtent("MKT").cx;
  dc.SelectObject(old);
  // Counted from the right edge: 4 for the margin, the "MKT" text, 18 for its box, then 3 into
  // "UP". If "MKT" were 28 wide, the point would be 53 pixels from the edge.
  Click(strip, CPoint(cell.right - 4 - mkt - 18 - 3, cell.CenterPoint().y));
  EXPECT_EQ(strip->GetSelKind(), 1);
  EXPECT_STREQ(strip->GetCaption(col), LoadText(37226));
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kChoice}));
}

TEST_F(ZephtRecItemComboTest, ButtonStripIgnoresInactiveChoices) {
  auto* strip = new CZephtRecItemComboSpinButton(42, 1, 0, 1);
  auto* col = Setup(strip, 300);
  AddChoices(col, {{"UP", 1}, {"DN", 2}});
  Paint();
  CRect cell = ItemRect(strip);
  CPoint onDown(cell.right - 5, cell.CenterPoint().y);
  owner.answer = 1;
  // Inactive buttons swallow the click: the selection stays and the owner hears nothing, not even
  // a plain click.
  strip->SetButtonsActive(FALSE);
  Click(strip, onDown);
  EXPECT_EQ(strip->GetSelKind(), 1);
  EXPECT_TRUE(owner.notes.empty());
  strip->SetButtonsActive(TRUE);
  Click(strip, onDown);
  EXPECT_EQ(strip->GetSelKind(), 2);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{kChoice}));

  // The second strip also asks its map of enabled choices.
  auto* strip2 = new CZephtRecItemComboSpinButton2(42, 1, 0, 1);
  AddRow({strip2});
  grid->Populate();
  Paint();
  // A kind without an entry counts as enabled, so just the choices to be blocked need to be
  // entered in the map.
  EXPECT_TRUE(strip2->IsChoiceEnabled(2));  // not in the map
  strip2->SetChoiceEnabled(FALSE, 2);
  EXPECT_FALSE(strip2->IsChoiceEnabled(2));
  CRect cell2 = ItemRect(strip2);
  owner.notes.clear();
  Click(strip2, CPoint(cell2.right - 5, cell2.CenterPoint().y));
  EXPECT_EQ(strip2->GetSelKind(), 1);
  EXPECT_TRUE(owner.notes.empty());
}

TEST_F(ZephtRecItemComboTest, StripCaptionsByKind) {
  // The column has no choices, so the captions checked here come from the selected kind, the
  // sticky flag and the item's value.
  auto* col = AddColumn(0, 100);
  struct Case {
    int selKind, sticky;
    BOOL second;
    CString expected;
  } cases[] = {
      {1, 0, FALSE, LoadText(37226)}, {2, 0, FALSE, LoadText(37227)}, {4, 1, FALSE, LoadText(37229)}, {4, 0, FALSE, ""},
      {3, 0, FALSE, "7.5"},       {3, 0, TRUE, LoadText(37228)},  {0, 0, TRUE, "7.5"},
  };
  // Kind 4 shows the market text only when sticky. Kind 3 means nothing to the first class, which
  // shows the number 7.5, while the second class has a text for it; kind 0 falls back to the
  // number.
  for (const Case& c : cases) {
    std::unique_ptr<CZephtRecItemComboSpinButton> item(
        c.second ? new CZephtRecItemComboSpinButton2(7.5, c.selKind, c.sticky, 1)
                 : new CZephtRecItemComboSpinButton(7.5, c.selKind, c.sticky, 1));
    EXPECT_STREQ(item->GetCaption(col), c.expected) << c.selKind << "/" << c.sticky << "/" << c.second;
    // Disabling the item blanks the caption, whatever the kind or the value.
    item->SetEnabled(FALSE);
    EXPECT_STREQ(item->GetCaption(col), "");
  }
}

TEST_F(ZephtRecItemComboTest, SelectedStripButtonIsYellowWhileActive) {
  auto* strip = new CZephtRecItemComboSpinButton(42, 2, 1, 1);
  auto* col = Setup(strip, 300);
  AddChoices(col, {{"UP", 1}, {"DN", 2}});
  Paint();
  CRect cell = ItemRect(strip);
  // Kind 2 is the last choice, so its button ends at the cell's right edge. Three pixels in from
  // the corner is past the border and beside the text, on the plain fill.
  CPoint inside(cell.right - 3, cell.top + 3);
  EXPECT_EQ(Pixel(inside.x, inside.y), RGB(255, 203, 3));
  strip->SetButtonsActive(FALSE);
  Paint();
  EXPECT_EQ(Pixel(inside.x, inside.y), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ZephtRecItemComboTest, PressOnTheDrawnButtonOpensTheListOnce) {
  auto* combo = new CZephtRecItemCombo(0);
  auto* col = Setup(combo);
  AddChoices(col, {{"a", 0}, {"b", 1}});
  PumpMessages();
  CPoint pt = combo->GetDropButtonRect().CenterPoint();
  MouseClick(pt);  // the user's press on the drawn button
  int posted = 0;
  // The loop is bounded so that a window which keeps producing messages cannot hang the test; it
  // normally ends as soon as the queue is empty.
  for (int i = 0; i < 50; i++) {
    MSG msg;
    if (!::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) break;
    // Counted as the messages pass through and are then dispatched, so the synthesized press is
    // both seen here and carried out by the grid.
    if (msg.hwnd == grid->GetSafeHwnd() && msg.message == WM_LBUTTONDOWN) posted++;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  EXPECT_EQ(posted, 1);
  EXPECT_FALSE(combo->IsPressed());
  // The grid handed the press to the in-place button lying there: the list is down.
  CXTPReportInplaceList* list = grid->GetInplaceList();
  // The list window is reached only if the posted press landed on the in-place button, so this
  // checks the whole path from the drawn button to the open list.
  ASSERT_TRUE(list && list->GetSafeHwnd());
  EXPECT_TRUE(list->IsWindowVisible());
  EXPECT_EQ(list->GetItem(), combo);
  // After the release signal the drawn button takes presses again.
  combo->OnMouseMove(ZEPHT_ITEM_BUTTONDOWN, pt, grid.get());
  EXPECT_TRUE(combo->IsPressed());
}

}  // namespace
