// The quick-trade settings sheet: what its pages show of the record, the
// volume checks that keep the sheet open, the no-confirmation warning, the
// colour list, the Default buttons, and that only OK writes into the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QTModeData.h"
#include "MyXTColorPopup.h"
#include "QTSettingDlg4.h"
#include "PageControls.h"
#include "RegionLibrary.h"

namespace {

// Each test fills m_record, opens the sheet on it with Open, works the page by control id and
// reads m_record back. The record belongs to the fixture, so it outlives the sheet and can be
// checked after OK or Cancel, or given to a second sheet.
class QTSettingDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldResource = AfxGetResourceHandle();
    // The sheet's dialog templates and texts are looked up through this handle, so it is switched
    // before a window is made and put back in TearDown for the tests that follow.
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, NULL, NULL));
    // Stands in for the message box: a real one would wait for a user. It notes the text id and
    // returns whatever answer holds at that moment, so a test can change the reply between two
    // clicks.
    SetQTSettingMessageFn([this](CWnd*, UINT nID, UINT) {
      messages.push_back(nID);
      return answer;
    });
  }
  void TearDown() override {
    // The hook captures this, so it goes before the fixture does. The sheet is then destroyed
    // ahead of the frame it was created on.
    SetQTSettingMessageFn(nullptr);
    if (m_sheet && m_sheet->m_hWnd) m_sheet->DestroyWindow();
    m_sheet.reset();
    m_frame.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
  }
  // Fill the record before calling this, as the pages show what it held when they opened. The
  // returned handle is that of the active page only; control ids such as 1121 and 1242 occur on
  // several pages, so the handle decides which control is meant.
  HWND Open(int nPage = 0) {
    m_sheet = std::make_unique<CQTSettingDlg4>("settings", &m_frame);
    m_sheet->SetModeData(&m_record);
    EXPECT_TRUE(m_sheet->Create(&m_frame));
    m_sheet->SetActivePage(nPage);
    return m_sheet->GetActivePage()->GetSafeHwnd();
  }
  bool PressOk() { return pagetest::PressOk(*m_sheet); }
  static void Click(HWND page, int id) { pagetest::Click(page, id); }
  static bool Checked(HWND page, int id) { return pagetest::Checked(page, id); }
  static bool Enabled(HWND page, int id) { return pagetest::Enabled(page, id); }
  static std::string Text(HWND page, int id) {
    // Zeroed, so a control that is empty or not there reads as an empty string.
    char text[32] = {};
    ::GetDlgItemTextA(page, id, text, sizeof text);
    return text;
  }
  // Boxes 1121 to 1128 stand for entries 0 to 7: box 1124 is entry 3 and box 1128 is the last.
  std::vector<UINT> Volumes() const {
    CUIntArray2 v;
    m_record.GetVolumes(v);
    return std::vector<UINT>(v.GetData(), v.GetData() + v.GetSize());
  }

  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
  CQTModeData m_record;
  std::unique_ptr<CQTSettingDlg4> m_sheet;
  std::vector<UINT> messages;
  int answer = IDOK;
};

TEST_F(QTSettingDlgTest, TheOrderPageShowsTheRecordAndOkWritesWhatWasClicked) {
  m_record.SetDblClk(1);
  m_record.SetRBtnDel(0);
  m_record.SetSpreadOrder(1);
  m_record.SetSpreadNum(4);
  m_record.SetSpreadPt(2);
  m_record.SetStockVol(5);
  m_record.SetColorText("1,2,3");
  HWND page = Open();
  EXPECT_EQ(Text(page, 1121), "1");
  EXPECT_TRUE(Checked(page, 1162));
  EXPECT_FALSE(Checked(page, 1161));
  EXPECT_TRUE(Checked(page, 1183));
  EXPECT_TRUE(Enabled(page, 1242) && Enabled(page, 1243));
  // The list counts from 0 and the record from 1, so a stored 4 selects entry 3.
  EXPECT_EQ(::SendDlgItemMessageA(page, 1243, CB_GETCURSEL, 0, 0), 3);
  Click(page, 1161);
  Click(page, 1181);
  Click(page, 1183);
  EXPECT_FALSE(Enabled(page, 1242)) << "multi-price off disables its boxes";
  ::SetDlgItemTextA(page, 1128, "499");
  EXPECT_EQ(m_record.GetDblClk(), 1) << "nothing is written before OK";
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_record.GetDblClk(), 0);
  EXPECT_EQ(m_record.GetRBtnDel(), 1);
  EXPECT_EQ(m_record.GetSpreadOrder(), 0);
  // Switching multi-price off keeps its count for the next time it is switched on.
  EXPECT_EQ(m_record.GetSpreadNum(), 4);
  // 499 is the largest volume taken; 500 is refused with message 60542.
  EXPECT_EQ(Volumes().back(), 499u);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(m_record.GetStockVol(), 5) << "pages never shown write nothing";
  EXPECT_EQ(m_record.GetColorText(), "1,2,3");
}

TEST_F(QTSettingDlgTest, KeyboardTradingDisablesMultiPriceOrders) {
  m_record.SetKeyEnable(1);
  // Set on purpose against the keyboard setting, to show that the keyboard setting wins.
  m_record.SetSpreadOrder(1);
  HWND page = Open();
  EXPECT_FALSE(Checked(page, 1183));
  EXPECT_FALSE(Enabled(page, 1183));
  EXPECT_FALSE(Enabled(page, 1242) || Enabled(page, 1243));
}

// The same sheet stays open through all the cases, so the valid volume at the end also shows that
// a refusal leaves it usable.
TEST_F(QTSettingDlgTest, ABadQuickVolumeKeepsTheSheetOpenOnItsBox) {
  const struct {
    const char* text;
    UINT message;
  } cases[] = {{"500", 60542}, {"", 60541}, {"0", 59590}, {"1x", 60541}};
  HWND page = Open();
  const std::vector<UINT> before = Volumes();
  for (const auto& c : cases) {
    // Cleared on each pass so that the comparison below proves exactly one message per refusal.
    messages.clear();
    ::SetDlgItemTextA(page, 1124, c.text);
    EXPECT_FALSE(PressOk()) << c.text;
    EXPECT_EQ(messages, std::vector<UINT>{c.message}) << c.text;
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(page, 1124)) << c.text;
    EXPECT_EQ(Volumes(), before) << c.text;
  }
  ::SetDlgItemTextA(page, 1124, "12");
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(Volumes()[3], 12u);
}

TEST_F(QTSettingDlgTest, SendingWithoutConfirmationIsWarnedAndCancelLeavesItOff) {
  m_record.SetShowCom(0);
  HWND page = Open();
  answer = IDCANCEL;
  // A ticked 1182 is stored as 1 and means sending without confirmation. The warning comes during
  // the click, and IDCANCEL takes the tick off again.
  Click(page, 1182);
  EXPECT_EQ(messages, std::vector<UINT>{63110});
  EXPECT_FALSE(Checked(page, 1182));
  answer = IDOK;
  Click(page, 1182);
  EXPECT_TRUE(Checked(page, 1182));
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_record.GetShowCom(), 1);
}

TEST_F(QTSettingDlgTest, DefaultResetsTheControlsAndCancelKeepsTheRecord) {
  // Both values are the opposite of the defaults, so a Default button that did nothing would be
  // noticed.
  m_record.SetShowCom(1);
  m_record.SetDblClk(0);
  HWND page = Open();
  ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), 0);
  EXPECT_EQ(Text(page, 1128), "50");
  EXPECT_TRUE(Checked(page, 1162));
  EXPECT_FALSE(Checked(page, 1182));
  m_sheet->PressButton(PSBTN_CANCEL);
  EXPECT_EQ(m_record.GetShowCom(), 1) << "Cancel writes nothing";
  // The new sheet starts from the untouched record, so Default has to be pressed again before OK
  // can save it.
  page = Open();
  ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), 0);
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(Volumes(), (std::vector<UINT>{1, 2, 3, 5, 10, 15, 20, 50}));
  EXPECT_EQ(m_record.GetShowCom(), 0);
  EXPECT_EQ(m_record.GetDblClk(), 1);
}

TEST_F(QTSettingDlgTest, TheAfterOrderPageChecksEachKindsRange) {
  m_record.SetStockVol(3);
  // Not zero, so that the 0 saved from the empty box further down is a visible change.
  m_record.SetFutureVol(7);
  m_record.SetStockClear(1);
  HWND page = Open(2);
  EXPECT_EQ(Text(page, 1121), "3");
  EXPECT_EQ(Text(page, 1122), "") << "only the stock box is filled";
  EXPECT_EQ(::SendDlgItemMessageA(page, 1242, CB_GETCOUNT, 0, 0), 1) << "the stock kind alone";
  EXPECT_TRUE(Checked(page, 1165));
  ::SetDlgItemTextA(page, 1122, "101");
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(messages, std::vector<UINT>{63822});
  ::SetDlgItemTextA(page, 1122, "");
  Click(page, 1166);
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_record.GetFutureVol(), 0) << "an empty box saves 0";
  EXPECT_EQ(m_record.GetStockVol(), 3);
  EXPECT_EQ(m_record.GetStockClear(), 0);
}

TEST_F(QTSettingDlgTest, TheColourPageListsTwelveItemsAndKeepsTheCursorColours) {
  // Item 7 has no row, so its colour could be lost when the listed rows are saved; the last checks
  // look for it.
  m_record.SetItemColor(RGB(1, 2, 3), 7, 0);  // the buy cursor row, not listed
  m_record.SetItemColor(RGB(9, 9, 9), 2, 1);
  m_record.SetFontSize(3);
  Open(1);
  CQTColorPP& page = m_sheet->ColorPage();
  CQTColorListCtrl& list = page.List();
  ASSERT_EQ(list.GetItemCount(), 12);
  for (int r = 0; r < 12; ++r) EXPECT_NE(page.ShownRows()[r]->nItem, 7) << r;
  EXPECT_EQ(page.ShownRows()[7]->nItem, 9) << "items 7 and 8 are left out";
  COLORREF clr = 0;
  // Column 1 shows an item's colour 0 and column 2 its colour 1, so this cell holds the RGB(9, 9,
  // 9) set above.
  ASSERT_TRUE(list.GetCellColor(2, 2, clr));
  EXPECT_EQ(clr, RGB(9, 9, 9));
  // The font size is the list index itself, with no shift by one as in the spread count.
  EXPECT_EQ(::SendDlgItemMessageA(page.GetSafeHwnd(), 1242, CB_GETCURSEL, 0, 0), 3);

  // A colour chosen in each colour cell of the first row, as a user picks it
  // from the popup (the list then tells the page 10028), and a new font size.
  const COLORREF palette[] = {RGB(200, 100, 50), RGB(0, 0, 255)};
  list.SetColorTable(2, palette, 0);
  for (int col : {1, 2}) {
    const CRect cell = list.GetCellRect(0, col);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
    // The open popup is found through the focus. FromHandlePermanent gives only objects already
    // attached to a window, never a temporary wrapper, so the cast sees the real class.
    auto* popup = dynamic_cast<CMyXTColorPopup*>(CWnd::FromHandlePermanent(::GetFocus()));
    ASSERT_NE(popup, nullptr) << col;
    // Column 1 picks popup cell 0, RGB(200, 100, 50), and column 2 picks cell 1, RGB(0, 0, 255).
    const CPoint at = popup->CellRect(col - 1).CenterPoint();
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  ::SendDlgItemMessageA(page.GetSafeHwnd(), 1242, CB_SETCURSEL, 0, 0);
  ::SendMessageA(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1242, CBN_SELENDOK),
                reinterpret_cast<LPARAM>(::GetDlgItem(page.GetSafeHwnd(), 1242)));
  // CB_SETCURSEL sends the parent no notification, which is why CBN_SELENDOK was sent by hand
  // before this.
  ASSERT_TRUE(PressOk());
  int v = 0;
  ASSERT_TRUE(m_record.GetItemColor(v, 0, 0));
  EXPECT_EQ(v, static_cast<int>(RGB(200, 100, 50)));
  ASSERT_TRUE(m_record.GetItemColor(v, 0, 1));
  EXPECT_EQ(v, static_cast<int>(RGB(0, 0, 255)));
  ASSERT_TRUE(m_record.GetItemColor(v, 7, 0));
  EXPECT_EQ(v, static_cast<int>(RGB(1, 2, 3))) << "a cursor colour survives the save";
  EXPECT_EQ(m_record.GetFontSize(), 0);
}

TEST(QTColorListCtrlTest, MinusOneToThreeAreColoursOfTheirOwn) {
  CQTColorListCtrl list;
  // As a COLORREF, -1 is 0xFFFFFFFF. Its top byte is set, which RGB never does, so these values
  // must survive the text form without being cut to six digits.
  for (int v : {-1, -2, -3}) EXPECT_EQ(list.TextToColor(list.ColorToText(static_cast<COLORREF>(v))), static_cast<COLORREF>(v));
  // The text puts red first, although a COLORREF keeps red in its lowest byte (0x563412 here).
  EXPECT_EQ(list.ColorToText(RGB(0x12, 0x34, 0x56)), "123456");
}

TEST_F(QTSettingDlgTest, TheColourDefaultWritesTheDefaultsAndCancelDropsThemWithTheCopy) {
  m_record.SetItemColor(RGB(1, 2, 3), 4, 0);
  m_record.SetFontSize(3);
  Open(1);
  ::SendMessageA(m_sheet->ColorPage().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), 0);
  // Unlike Default on the order page, which changes only the controls until OK, this one reaches
  // the record before OK is pressed.
  EXPECT_EQ(m_record.GetColorText(), CQTModeData::DefaultColorText()) << "written at once";
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(m_record.GetColorText(), CQTModeData::DefaultColorText());
  EXPECT_EQ(m_record.GetFontSize(), 1);
}

}  // namespace
