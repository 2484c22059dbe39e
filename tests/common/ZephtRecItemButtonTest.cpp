// Button strips, the single button, link items and the quick-trade text on a
// report grid: presses, releases and clicks through the grid, what the owner
// hears, how pressed buttons and markers are drawn, and tooltips.
#include "ZephtRecItemButton.h"
#include "ZephtRecItemFixture.h"

using namespace recitem_test;

namespace {

// Counts the destruction of a descriptor array.
class CCountedButtons : public CZephtRecButtonArray {
 public:
  explicit CCountedButtons(int* p) : m_p(p) {}
  // Items delete their array through a CZephtRecButtonArray pointer, and the virtual destructor
  // brings that delete here. The counter belongs to the test and must outlive the array.
  ~CCountedButtons() override { ++*m_p; }

 private:
  int* m_p;
};

// Fixture for items that hold button descriptors. The grid and the recording owner come from
// RecItemGrid; tests drive an item either with real window messages to the grid or by calling its
// mouse handler directly through Signal.
class ZephtRecItemButtonTest : public RecItemGrid {
 protected:
  // One column nWidth wide, one row holding pItem, focused and painted.
  void Setup(CXTPReportRecordItem* pItem, int nWidth = 200) {
    AddColumn(0, nWidth);
    AddRow({pItem});
    // Rows exist only after Populate, so Row(0) must come after it. Painting then lays the buttons
    // out; their rc members are read by the tests and mean nothing before it.
    grid->Populate();
    grid->SetFocusedRow(Row(0));
    Paint();
    // Painting can itself notify the owner (kBeforeDraw), so those notes are dropped and a test
    // starts with an empty list.
    owner.notes.clear();
  }
  // An action note carries the command id in pt.x, so the ids come back in the order they were
  // reported; notes with other codes are skipped.
  std::vector<int> ReportedIds() {
    std::vector<int> v;
    for (const Note& n : owner.notes)
      if (n.code == kAction) v.push_back(n.pt.x);
    return v;
  }
  // The item's OnMouseMove also serves as its press and release channel: the flags say which one
  // is meant. Calling it directly marks or clears buttons without a click following.
  void Signal(CXTPReportRecordItem* item, UINT flags, CPoint pt) { item->OnMouseMove(flags, pt, grid.get()); }
};

TEST_F(ZephtRecItemButtonTest, ImageStripReportsTheButtonPressedNotTheOneReleasedOver) {
  auto* buttons = new CZephtRecButtonArray;
  ZephtRecButton* a = buttons->AddButton(11, -1);
  ZephtRecButton* b = buttons->AddButton(12, -1);
  auto* strip = new CZephtBaseRecItemPtr(buttons);
  Setup(strip);
  EXPECT_EQ(a->rc.Width(), 38);
  EXPECT_EQ(b->rc.left, a->rc.right);
  CPoint onA = a->rc.CenterPoint(), onB = b->rc.CenterPoint();
  // A real press through the grid: the grid turns the window message into the item's press signal
  // before SendMessage returns, so the mark can be checked at once.
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onA.x, onA.y));
  EXPECT_TRUE(a->bPressed);
  EXPECT_FALSE(b->bPressed);
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onB.x, onB.y));
  PumpMessages();  // the release signal
  // The press was on button 11 and the release over button 12, and 11 is reported: the click goes
  // by the mark and not by the point it is given.
  EXPECT_EQ(ReportedIds(), std::vector<int>{11});
  EXPECT_EQ(owner.notes[0].pt.y, 0);
  // The release cleared every mark: a click now reports nothing.
  owner.notes.clear();
  Click(strip, onB);
  EXPECT_TRUE(owner.notes.empty());
  // Each press marks the button under it alone (the text strip keeps earlier marks).
  Signal(strip, ZEPHT_ITEM_BUTTONDOWN, onA);
  Signal(strip, ZEPHT_ITEM_BUTTONDOWN, onB);
  Click(strip, onB);
  EXPECT_EQ(ReportedIds(), std::vector<int>{12});
  owner.notes.clear();
  // A press beside the buttons marks none.
  CRect cell = ItemRect(strip);
  // Two buttons of 38 pixels take 76 of a column 200 wide, so a point 5 pixels from the right edge
  // is in the cell but on no button.
  Signal(strip, ZEPHT_ITEM_BUTTONDOWN, CPoint(cell.right - 5, cell.CenterPoint().y));
  Click(strip, CPoint(cell.right - 5, cell.CenterPoint().y));
  EXPECT_TRUE(owner.notes.empty());
}

// In virtual mode one item draws every row, its buttons where the last row
// was drawn, and that row's enabled state: a press on another row is found by
// its column, and the owner decides on the clicked row.
TEST_F(ZephtRecItemButtonTest, InVirtualModeAPressOnAnyRowIsFoundByItsColumn) {
  auto* buttons = new CZephtRecButtonArray;
  ZephtRecButton* a = buttons->AddButton(31, -1);
  ZephtRecButton* b = buttons->AddButton(32, -1);
  auto* strip = new CZephtBaseRecItemPtr(buttons);
  Setup(strip);
  a->bEnabled = FALSE;  // as the last row drawn had it
  // The same x as the middle of the first button, but three button heights below its bottom edge:
  // outside rc, yet in the button's column.
  const CPoint otherRow(a->rc.CenterPoint().x, a->rc.bottom + 3 * a->rc.Height());
  // First the grid with rows of its own, where the full rectangle counts and the point misses. The
  // same point is then tried in virtual mode, where x alone decides and the disabled state does
  // not block the press.
  Signal(strip, ZEPHT_ITEM_BUTTONDOWN, otherRow);
  EXPECT_FALSE(a->bPressed) << "a grid of its own rows: the point must be on the button";
  grid->SetVirtualMode(new CXTPReportRecord, 10);  // the grid owns it
  Signal(strip, ZEPHT_ITEM_BUTTONDOWN, otherRow);
  EXPECT_TRUE(a->bPressed);
  EXPECT_FALSE(b->bPressed);
  Signal(strip, ZEPHT_ITEM_BUTTONUP, CPoint());
  grid->SetVirtualMode(nullptr, 0);
}

// The click walks the pressed buttons in array order and reports them until the owner answers
// nonzero. With both pressed, answer 0 gives 21 and 22, while answer 1 ends the walk after 21.
TEST_F(ZephtRecItemButtonTest, TextStripKeepsEarlierPressesAndStopsAtTheOwnersAnswer) {
  auto* buttons = new CZephtRecButtonArray;
  ZephtRecButton* a = buttons->AddTextButton(21, "chg");
  ZephtRecButton* b = buttons->AddTextButton(22, "del");
  auto* strip = new CZephtRecItemTextButtons(buttons);
  Setup(strip, 200);
  EXPECT_EQ(a->rc.Width(), 76);
  for (LRESULT answer : {0, 1}) {
    owner.notes.clear();
    owner.answer = answer;
    Signal(strip, ZEPHT_ITEM_BUTTONDOWN, a->rc.CenterPoint());
    Signal(strip, ZEPHT_ITEM_BUTTONDOWN, b->rc.CenterPoint());
    EXPECT_TRUE(a->bPressed && b->bPressed);
    Click(strip, b->rc.CenterPoint());
    // The extra parentheses are needed: the preprocessor does not group by braces, so the comma in
    // {21, 22} would otherwise split the macro's arguments.
    EXPECT_EQ(ReportedIds(), answer ? std::vector<int>{21} : (std::vector<int>{21, 22})) << answer;
    EXPECT_FALSE(a->bPressed);
    Signal(strip, ZEPHT_ITEM_BUTTONUP, CPoint());
    // The second button's mark is checked only after the release signal, because with answer 1 the
    // click's walk ends before reaching it.
    EXPECT_FALSE(b->bPressed);
  }
}

TEST_F(ZephtRecItemButtonTest, StateStripCentresASingleButtonAndSkipsDisabledOnes) {
  auto* one = new CZephtRecButtonArray;
  ZephtRecButton* only = one->AddButton(31, 0);
  auto* single = new CZephtRecItemStateButtons(one);
  Setup(single, 200);
  CRect cell = ItemRect(single);
  // The spare width is halved with integer division, so an odd pixel ends up on the right. In a
  // cell 200 wide the button would start at 81, in one 199 wide at 80.
  EXPECT_EQ(only->rc.left, cell.left + (cell.Width() - 38) / 2);

  auto* three = new CZephtRecButtonArray;
  ZephtRecButton* off = three->AddButton(41, 0);
  ZephtRecButton* on1 = three->AddButton(42, 0);
  ZephtRecButton* on2 = three->AddButton(43, 1);
  // Must be set before Paint, since the layout is made while drawing: a disabled button gets an
  // empty rectangle and the next one moves into its place.
  off->bEnabled = FALSE;
  auto* strip = new CZephtRecItemStateButtons(three);
  AddRow({strip});
  grid->Populate();
  // The row is looked up by its record, which gives the right row whatever its position in the
  // grid.
  grid->SetFocusedRow(grid->GetRows()->Find(strip->GetRecord()));
  Paint();
  CRect cell2 = ItemRect(strip);
  EXPECT_EQ(on1->rc.left, cell2.left);  // the disabled one takes no room
  EXPECT_EQ(on2->rc.left, cell2.left + 38);
  EXPECT_TRUE(off->rc.IsRectEmpty());
  owner.notes.clear();
  Signal(strip, ZEPHT_ITEM_BUTTONDOWN, on1->rc.CenterPoint());
  off->bPressed = TRUE;  // a stale mark on a disabled button is not reported
  Click(strip, on1->rc.CenterPoint());
  EXPECT_EQ(ReportedIds(), std::vector<int>{42});
}

TEST_F(ZephtRecItemButtonTest, PointStripReportsThePointAndDrawsSunkenOnlyUnderThePress) {
  auto* buttons = new CZephtRecButtonArray;
  ZephtRecButton* a = buttons->AddButton(51, -1);
  ZephtRecButton* b = buttons->AddButton(52, -1);
  auto* strip = new CZephtRecItemPointButtons(buttons);
  Setup(strip);
  Paint();
  EXPECT_EQ(owner.Codes(), std::vector<int>{kBeforeDraw});  // asked before drawing
  COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW), face = ::GetSysColor(COLOR_BTNFACE);
  // The left edge tells the state: face colour when raised, dark shadow when sunken. Sampling 3
  // pixels below the top keeps clear of the corner, where the top edge would be read instead.
  EXPECT_EQ(Pixel(a->rc.left, a->rc.top + 3), face);
  Signal(strip, ZEPHT_ITEM_BUTTONDOWN, a->rc.CenterPoint());
  Paint();
  EXPECT_EQ(Pixel(a->rc.left, a->rc.top + 3), dark);
  EXPECT_EQ(Pixel(b->rc.left, b->rc.top + 3), face);
  owner.notes.clear();
  // A point off the centre and on the other button than the one pressed, so the note can match
  // only if the click's own point is passed on.
  CPoint pt(b->rc.left + 4, b->rc.top + 5);
  Click(strip, pt);
  ASSERT_EQ(owner.Codes(), std::vector<int>{kAction});
  EXPECT_EQ(owner.notes[0].pt, pt);  // the point, not a command id
  // (-1, -1) stands for no press. The click resets it without a release signal, which is why the
  // next paint draws the first button raised again.
  EXPECT_EQ(strip->GetPressPoint(), CPoint(-1, -1));
  Paint();
  EXPECT_EQ(Pixel(a->rc.left, a->rc.top + 3), face);
}

TEST_F(ZephtRecItemButtonTest, SingleButtonReportsOnlyAPressInsideIt) {
  auto* button = new CZephtRecItemTextButton("Go", 61);
  Setup(button, 80);
  CRect cell = ItemRect(button);
  Signal(button, ZEPHT_ITEM_BUTTONDOWN, CPoint(cell.right - 1, cell.CenterPoint().y));  // the spare pixel
  EXPECT_FALSE(button->IsPressed());
  // The press on the spare pixel left no mark, so a click in the middle of the button stays
  // silent: press and click must both happen for a report.
  Click(button, cell.CenterPoint());
  EXPECT_TRUE(owner.notes.empty());
  Signal(button, ZEPHT_ITEM_BUTTONDOWN, cell.CenterPoint());
  EXPECT_TRUE(button->IsPressed());
  Click(button, cell.CenterPoint());
  EXPECT_EQ(ReportedIds(), std::vector<int>{61});
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(ZephtRecItemButtonTest, TooltipOfTheDescriptorUnderThePoint) {
  auto* buttons = new CZephtRecButtonArray;
  buttons->AddButton(37229, 0);
  buttons->AddButton(37226, 1);
  buttons->AddButton(1, 2);  // no such text
  CQuickRecItemButton item(buttons);
  // Three descriptors share 120 pixels. For x = 89 the part is (89 - 10) / 40 = 1, spanning 50 to
  // 90; x = 95 gives part 2, whose rectangle is still filled in although its text is empty.
  CRect cell(10, 20, 130, 40);  // 40 pixels a part
  struct Case {
    int x;
    CString text;
    CRect tool;
  } cases[] = {
      {10, LoadText(37229), CRect(10, 20, 50, 40)},
      {89, LoadText(37226), CRect(50, 20, 90, 40)},
      {95, "", CRect(90, 20, 130, 40)},
  };
  for (const Case& c : cases) {
    CRect tool;
    EXPECT_STREQ(item.GetButtonTooltip(CPoint(c.x, 30), cell, tool), c.text) << c.x;
    EXPECT_EQ(tool, c.tool) << c.x;
  }
  CRect tool;
  EXPECT_STREQ(item.GetButtonTooltip(CPoint(200, 30), cell, tool), "");
  // An item without an array has no parts to divide the cell by and must return an empty text.
  CQuickRecItemButton empty;
  EXPECT_STREQ(empty.GetButtonTooltip(CPoint(20, 30), cell, tool), "");
  EXPECT_TRUE(CQuickRecItemButton().IsKindOf(RUNTIME_CLASS(CQuickRecItemButton)));
}

// Needs no grid: the items are created and deleted on their own. The item takes ownership of the
// array it is given, so a caller must not delete it or share it between two items.
TEST(ZephtRecItemButtons, ItemsDeleteTheirDescriptorArrays) {
  int deleted = 0;
  delete new CZephtBaseRecItemPtr(new CCountedButtons(&deleted));
  delete new CQuickRecItemButton(new CCountedButtons(&deleted));
  delete new CZephtRecItemTextButtons(new CCountedButtons(&deleted));
  delete new CZephtRecItemStateButtons(new CCountedButtons(&deleted));
  delete new CZephtRecItemPointButtons(new CCountedButtons(&deleted));
  delete new CZephtRecItemPointButtons2(new CCountedButtons(&deleted), 0, 16, 0, 38);
  EXPECT_EQ(deleted, 6);
}

// ---- quick-trade text

TEST_F(ZephtRecItemButtonTest, ChangeMarkerColoursTheCaptionRectangle) {
  auto* item = new CQTReportItemText(RGB(1, 2, 3), RGB(200, 0, 0), TRUE, RGB(0, 0, 200), FALSE, "1234.5", TRUE);
  Setup(item, 200);
  CRect cell = ItemRect(item);
  CPoint top(cell.CenterPoint().x, cell.top);  // above the caption's glyphs
  struct Case {
    int marker;
    COLORREF expected;
  } cases[] = {{-1, GetColor(26)}, {1, GetColor(25)}, {7, GetColor(25)}};
  // Only the sign of the marker matters: 7 gives the same colour as 1, and -1 the other one. The
  // pixel is in the cell's top row, so the caption's text cannot hide the background.
  for (const Case& c : cases) {
    item->SetChangeMarker(c.marker);
    Paint();
    EXPECT_EQ(Pixel(top.x, top.y), c.expected) << c.marker;
  }
  item->SetChangeMarker(0);
  Paint();
  EXPECT_NE(Pixel(top.x, top.y), GetColor(25));
  EXPECT_NE(Pixel(top.x, top.y), GetColor(26));
}

TEST_F(ZephtRecItemButtonTest, QuickTradeTextHoverFollowsThePointerFlags) {
  CQTReportItemText allowed(0, 0, TRUE, 0, FALSE, "x", FALSE);
  CQTReportItemText refused(0, 0, FALSE, 0, FALSE, "x", FALSE);
  // The two items differ only in the third constructor argument, which decides whether hovering is
  // accepted. The handler is called with a null grid, so for these flags it must do without one.
  for (CQTReportItemText* item : {&allowed, &refused}) {
    item->OnMouseMove(ZEPHT_QTITEM_POINTER_ENTER, CPoint(), nullptr);
    EXPECT_EQ(!!item->IsHovered(), item == &allowed);
    item->OnMouseMove(MK_LBUTTON, CPoint(), nullptr);  // other flags change nothing
    EXPECT_EQ(!!item->IsHovered(), item == &allowed);
    item->OnMouseMove(ZEPHT_QTITEM_POINTER_LEAVE, CPoint(), nullptr);
    EXPECT_FALSE(item->IsHovered());
  }
}

// ---- link text

TEST_F(ZephtRecItemButtonTest, LinkAsksItsOwnerBeforeActing) {
  auto* link = new CRecordItemVirtualText("news", owner.GetSafeHwnd());
  link->SetUnderline(TRUE);
  Setup(link);
  Paint();
  EXPECT_EQ(owner.Codes(), std::vector<int>{kBeforeDraw});
  owner.notes.clear();
  CRect cell = ItemRect(link);
  CPoint pt = cell.CenterPoint();
  HCURSOR arrow = ::LoadCursor(NULL, IDC_ARROW), hand = ::LoadCursor(NULL, IDC_HAND);

  // With answer 0 the link behaves as plain text: the cursor stays an arrow and the click sends no
  // kHyperlink.
  owner.linkAnswer = 0;
  ::SetCursor(arrow);
  link->OnMouseMove(0, pt, grid.get());
  EXPECT_EQ(::GetCursor(), arrow);
  Click(link, pt);
  EXPECT_TRUE(owner.notes.empty());
  // One question came from the move and one from the click, so the answer is not remembered in
  // between. It carries the item's index in wParam and the packed grid point in lParam.
  ASSERT_EQ(owner.linkAsks.size(), 2u);
  EXPECT_EQ(owner.linkAsks[0].first, (WPARAM)link->GetIndex());
  EXPECT_EQ(owner.linkAsks[0].second, (LPARAM)MAKELPARAM(pt.x, pt.y));

  owner.linkAnswer = 1;
  link->OnMouseMove(0, pt, grid.get());
  EXPECT_EQ(::GetCursor(), hand);
  Click(link, pt);
  ASSERT_EQ(owner.Codes(), std::vector<int>{kHyperlink});
  EXPECT_EQ(owner.notes[0].pt, pt);
}

}  // namespace
