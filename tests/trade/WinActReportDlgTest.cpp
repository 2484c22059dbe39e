// The fill report pop-up: cards by report kind and side (icon, colours,
// which filters show them), the counts on the filter buttons, the close box
// of a scrolled grid, the notice menu's bits, delete-all, a click on a card
// to the owner and the cards' pixels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "Order.h"
#include "RegionLibrary.h"
#include "TradeColors.h"
#include "WinActReportDlg.h"

namespace {

// The owner hears 1483.
class Owner : public CWnd {
 public:
  const COrder* opened = nullptr;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_OPEN_ACT_REPORT && wp == 1) opened = reinterpret_cast<const COrder*>(lp);
    return CWnd::WindowProc(msg, wp, lp);
  }
};

// Answers the next message box of the thread (OK or Cancel) from a timer.
UINT g_answer = IDCANCEL;
HWND g_popup = nullptr;
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR id, DWORD) {
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr))
    if (h != g_popup && IsWindowVisible(h)) {
      KillTimer(nullptr, id);
      PostMessageA(h, WM_COMMAND, g_answer, 0);
      return;
    }
}

class WinActReportDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    // Colours 70-78 told apart.
    for (int i = 70; i <= 78; i++) SetTradeColor(i, RGB(i, 200 - i, 10 + i));
    ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    ASSERT_TRUE(m_dlg.Create(&m_owner));
    g_popup = m_dlg.GetSafeHwnd();
    m_dlg.SetOptions({[this](LPCSTR name) { return m_values[name]; },
                      [this](LPCSTR name, int value) { m_values[name] = value; }});
  }
  void TearDown() override {
    m_dlg.DestroyWindow();
    m_owner.DestroyWindow();
    ResetTradeColors();
    AfxSetResourceHandle(m_oldResource);
  }
  // A report: kind by its flags, side, trade type, symbol.
  void Add(int flags, char side, LPCSTR title = "委託成功", int tradeType = 0, LPCSTR symbol = "2330.TW") {
    auto* o = new COrder;
    o->m_nReportFlag = flags;
    o->m_cBS = side;
    o->m_nTradeType = tradeType;
    o->m_strSymbolID = symbol;
    const CString texts[4] = {title, "\n買進 2330 台積電", "\n1張 @1000", "10:00:00"};
    m_dlg.AddReport(o, texts);
  }
  CString Caption(int id) {
    CString s;
    m_dlg.GetDlgItemText(id, s);
    return s;
  }

  HINSTANCE m_oldResource = nullptr;
  Owner m_owner;
  CWinActReportDlg m_dlg;
  std::map<std::string, int> m_values;
};

TEST_F(WinActReportDlgTest, CardsTakeTheirKindIconAndColoursAndShowUnderTheirFilters) {
  const struct {
    int flags;
    char side;
    int kind, icon, back, text;
  } cases[] = {
      {0x04, 'S', 2, 4, 73, 72},   // a sell fill
      {0x04, 'B', 2, 3, 71, 70},   //
      {0x04, 'N', 2, 5, 78, 77},   // a fill of neither side
      {0x01, 'B', 1, 1, 71, 70},   // order reports: 0x01, 0x02, 0x800
      {0x02, 'S', 1, 2, 73, 72},   //
      {0x800, 'B', 1, 1, 71, 70},  //
      {0x80, 'B', 1, 6, 76, 75},   // a failure
      {0x10, 'S', 0, 5, 73, 72},   // anything else
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " side " << c.side);
    m_dlg.ClearAll();
    Add(c.flags, c.side);
    for (int filter = 0; filter <= 2; filter++) {
      m_dlg.SetFilter(filter);
      const bool shown = filter == 0 || filter == c.kind;
      ASSERT_EQ(m_dlg.GetVisibleCount(), shown ? 1 : 0) << "filter " << filter;
    }
    m_dlg.SetFilter(0);
    const CWinActReportDlg::Card* card = m_dlg.GetVisibleCard(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->nKind, c.kind);
    EXPECT_EQ(card->nIcon, c.icon);
    EXPECT_EQ(card->clrBack, GetColor(c.back));
    EXPECT_EQ(card->clrText, GetColor(c.text));
    EXPECT_EQ(card->clrTime, GetColor(74));
  }
  // The second line keeps its first character only for an option combination;
  // a report of no symbol loses one more of the third line.
  m_dlg.ClearAll();
  Add(0x01, 'B', "委託成功", 8);
  Add(0x10, 'B', "通知", 0, "");
  EXPECT_EQ(m_dlg.GetVisibleCard(1)->strLine2, "\n買進 2330 台積電");
  EXPECT_EQ(m_dlg.GetVisibleCard(0)->strLine2, "買進 2330 台積電");
  EXPECT_EQ(m_dlg.GetVisibleCard(0)->strLine3, "張 @1000");
  EXPECT_EQ(m_dlg.GetVisibleCard(1)->strLine3, "1張 @1000");
  EXPECT_NE(m_dlg.GetLine(1).Find("委託成功"), -1);
}

TEST_F(WinActReportDlgTest, TheFilterButtonsCountTheCardsOfTheirKind) {
  CString all, orders, fills;
  all.LoadString(64650);
  orders.LoadString(64651);
  fills.LoadString(64652);
  m_dlg.Refresh();
  EXPECT_EQ(Caption(CWinActReportDlg::IDC_FILLS), fills) << "no count while there is none";
  m_dlg.SetFilter(1);
  Add(0x01, 'B', "a");
  Add(0x04, 'B', "b");  // a fill under the order filter: counted, not shown
  m_dlg.Refresh();
  EXPECT_EQ(m_dlg.GetVisibleCount(), 1);
  EXPECT_EQ(m_dlg.GetGrid().GetRows()->GetCount(), 1);
  EXPECT_EQ(Caption(CWinActReportDlg::IDC_FILLS), fills + " 1");
  EXPECT_EQ(Caption(CWinActReportDlg::IDC_ORDERS), orders + " 1");
  EXPECT_EQ(Caption(CWinActReportDlg::IDC_ALL), all + " 2");
  EXPECT_EQ(m_dlg.IsDlgButtonChecked(CWinActReportDlg::IDC_ORDERS), BST_CHECKED);
  EXPECT_EQ(m_dlg.IsDlgButtonChecked(CWinActReportDlg::IDC_ALL), BST_UNCHECKED);
}

TEST_F(WinActReportDlgTest, TheCloseBoxOfTheTopRowOfAScrolledGridKeepsTheViewOneRowHigher) {
  for (int i = 0; i < 8; i++) Add(0x01, 'B', CString("card") + char('0' + i));
  m_dlg.Refresh();
  m_dlg.SetWindowPos(nullptr, 0, 0, 0, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CXTPReportControl& grid = m_dlg.GetGrid();
  grid.SetTopRow(3);
  ASSERT_EQ(grid.GetTopRowIndex(), 3);
  CBitmap bmp;
  CClientDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  bmp.CreateCompatibleBitmap(&screen, 300, 130);
  CBitmap* old = dc.SelectObject(&bmp);
  m_dlg.DrawCard(&dc, 3, CRect(0, 0, 300, 130));
  const CString gone = m_dlg.GetVisibleCard(3)->strTitle;
  EXPECT_EQ(m_dlg.GetVisibleCard(3)->rcClose, CRect(275, 9, 291, 25));
  zephtest::LogCapture log;
  m_dlg.ClickRow(3, CPoint(280, 15));
  EXPECT_EQ(m_dlg.GetVisibleCount(), 7);
  EXPECT_EQ(m_dlg.GetCount(), 7) << "marked deleted";
  EXPECT_EQ(grid.GetTopRowIndex(), 2);
  EXPECT_EQ(log.Count("[CWinActReportDlg::OnReportItemClick] deleteFlag=On"), 1);
  // A click elsewhere on a card hands its order to the owner.
  m_dlg.DrawCard(&dc, 4, CRect(0, 0, 300, 130));
  m_dlg.ClickRow(4, CPoint(100, 60));
  EXPECT_EQ(m_owner.opened, m_dlg.GetOrder(4));
  EXPECT_EQ(m_dlg.GetVisibleCount(), 7);
  dc.SelectObject(old);
  // The deleted card goes for good at the next filter change.
  m_dlg.SetFilter(1);
  EXPECT_EQ(log.Count("[CWinActReportDlg::ResetData] RealDelete"), 1);
  for (int i = 0; i < m_dlg.GetVisibleCount(); i++) EXPECT_NE(m_dlg.GetVisibleCard(i)->strTitle, gone);
}

TEST_F(WinActReportDlgTest, TheNoticeMenuSwitchesTheWarnBitsAndThePopUpBitWithThem) {
  const struct {
    int autoBefore, warnBefore;
    UINT item;
    int autoAfter, warnAfter;
  } cases[] = {
      {0x02, 0x01, CWinActReportDlg::kMenuOrders, 0x00, 0x00},  // the last checked item off: the pop-up bit too
      {0x02, 0x03, CWinActReportDlg::kMenuOrders, 0x02, 0x02},  // the other still on
      {0x00, 0x00, CWinActReportDlg::kMenuFills, 0x02, 0x02},   // checking turns it on
      {0x05, 0x01, CWinActReportDlg::kMenuFills, 0x07, 0x03},   // other bits stay
  };
  for (const auto& c : cases) {
    m_values["ActReportAuto"] = c.autoBefore;
    m_values["ActReportWarn"] = c.warnBefore;
    m_dlg.ToggleNotice(c.item);
    EXPECT_EQ(m_values["ActReportAuto"], c.autoAfter) << c.item << " " << c.warnBefore;
    EXPECT_EQ(m_values["ActReportWarn"], c.warnAfter) << c.item << " " << c.warnBefore;
  }
}

TEST_F(WinActReportDlgTest, DeleteAllAsksFirst) {
  Add(0x01, 'B');
  Add(0x04, 'S');
  for (UINT answer : {IDCANCEL, IDOK}) {
    g_answer = answer;
    SetTimer(nullptr, 0, 20, AnswerBox);
    m_dlg.SendMessage(WM_COMMAND, CWinActReportDlg::IDC_DELETE_ALL);
    EXPECT_EQ(m_dlg.GetCount(), answer == IDOK ? 0 : 2) << answer;
  }
}

TEST_F(WinActReportDlgTest, ABuyAndASellCardArePaintedInTheirColours) {
  Add(0x01, 'B', "買進委託");
  Add(0x04, 'S', "賣出成交");
  CClientDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 300, 260);
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 300, 260, RGB(1, 2, 3));
  m_dlg.DrawCard(&dc, 0, CRect(0, 0, 300, 130));
  m_dlg.DrawCard(&dc, 1, CRect(0, 130, 300, 260));
  EXPECT_EQ(dc.GetPixel(5, 120), GetColor(73)) << "the sell fill, newest, on top";
  EXPECT_EQ(dc.GetPixel(5, 250), GetColor(71));
  // The side icon sits under the title at the left; the close box at the right.
  int iconPixels = 0, closePixels = 0;
  for (int y = 0; y < 130; y++)
    for (int x = 0; x < 300; x++) {
      const COLORREF p = dc.GetPixel(x, y);
      if (p == GetColor(73) || p == GetColor(72)) continue;
      if (x >= 11 && x < 46 && y > 11) iconPixels++;
      if (x >= 275 && x < 291 && y >= 9 && y < 25) closePixels++;
    }
  EXPECT_GT(iconPixels, 100);
  EXPECT_GT(closePixels, 50);
  dc.SelectObject(old);
}

}  // namespace
