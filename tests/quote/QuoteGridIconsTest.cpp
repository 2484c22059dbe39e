// The symbol-alert manager's icons in the name cells: registered when the
// square fits, drawn for symbols with active price alerts, withdrawn when
// the column narrows and registered again when it widens, hidden on
// scrolling, forgotten with the list; none without the manager or the bar.
#include <LumoApp.h>

#include "MgrAlert.h"
#include "NullLumoApp.h"
#include "QuoteBoardFixture.h"

namespace {

using quotetest::MakeList;

// IconPixels matches this colour exactly, so a blended or shaded icon pixel would not be counted.
constexpr COLORREF kIconFill = RGB(255, 176, 0);

// The host as far as the symbol-alert manager asks it: the alert engine.
class AlertHost final : public zephtest::NullLumoApp {
 public:
  // The conversion to CZephAlertMgr* happens here, so the void* handed out by GetInterface holds
  // the address of that base type, whatever the layout of the derived engine.
  explicit AlertHost(CZephAlertMgr* p) : engine(p) {}
  void* GetInterface(int nID) override { return nID == LUMO_IF_ALERTMGR ? engine : nullptr; }
  // Not owned; the fixture's m_alerts is behind it and has to outlive this host.
  CZephAlertMgr* engine;
};

// Sets up one tile of six rows with an alert engine, a symbol-alert manager and an icon bar. Tests
// draw single cells through IconPixels and then ask the tile which icons and badges it holds.
class GridIconsTest : public quotetest::BoardFixture {
 protected:
  GridIconsTest() { m_size = CSize(700, 300); }
  void SetUp() override {
    BoardFixture::SetUp();
    CZephAlertMgr::SetChangeNotifier([] {});
    ASSERT_TRUE(m_bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The hook captures the fixture, so TearDown clears it before the bar's window is destroyed.
    GetQuotePaneHooks().fnAlertIconBar = [this](CWnd*) -> CWnd* { return &m_bar; };
    ASSERT_TRUE(InitLumoSymbolAlertMgr(&m_host));
    Board(1, 1, MakeList(MarketIds(6)), "2,48");
    ShowRowsPerTile(6);
    m_board.SubscribeWindow(0, FALSE);
    m_board.ApplyGridSettings(0);
    m_tile = m_board.m_vecGrids[0];
    // Row 1's symbol gets the alerts, which leaves rows around it to compare with and a row above
    // to scroll away.
    m_id = m_board.m_vecRows[1].strID;
  }
  void TearDown() override {
    // The manager was given m_host, so it ends while that member still exists. One test has
    // already ended it by this point, so a second call must be harmless.
    FiniLumoSymbolAlertMgr();
    GetQuotePaneHooks().fnAlertIconBar = nullptr;
    m_bar.DestroyWindow();
    CZephAlertMgr::SetChangeNotifier(nullptr);
    BoardFixture::TearDown();
  }
  // Draws a name cell on its own: its icon pixels, and the name's rightmost text pixel.
  int IconPixels(int row, int* pTextRight = nullptr) {
    CRect rc;
    // With no cell rectangle the result is -1, which fails both the checks for zero and those for
    // a positive count.
    if (!m_tile->GetCellRect(row, 0, &rc)) return -1;
    CClientDC dc(m_tile);
    m_tile->DrawCell(row, 0, &rc, &dc);
    int n = 0, right = -1;
    const COLORREF bk = m_scheme.GetColor(20);
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) {
        const COLORREF c = dc.GetPixel(x, y);
        n += c == kIconFill ? 1 : 0;
        // The last square of the cell, as wide as the row is high, is left out so that icon pixels
        // of other colours don't count as text. In a cell 120 wide and 20 high only the first 100
        // columns count.
        if (c != bk && c != kIconFill && x < rc.right - rc.Height()) right = std::max(right, x);
      }
    if (pTextRight) *pTextRight = right;
    return n;
  }
  void SetNameWidth(int w) {
    CUIntArray widths;
    // One width per field of "2,48": the name's varies, the price column stays at 80.
    widths.Add(static_cast<UINT>(w));
    widths.Add(80);
    m_tile->SetColumnSet(m_tile->GetColumnSet(), widths, FALSE);
  }
  // Declared ahead of m_host, whose initializer takes its address, so the engine is built first
  // and destroyed last.
  CMgrAlert m_alerts;
  AlertHost m_host{&m_alerts};
  CWnd m_bar;
  CQuoteGridWnd* m_tile = nullptr;
  CString m_id;
};

TEST_F(GridIconsTest, ASymbolWithAnAlertShowsItsIconAtTheNamesEnd) {
  SetNameWidth(120);
  // This draw comes before the alert exists: registering an icon depends on the room for it,
  // painting it on the alert.
  EXPECT_EQ(IconPixels(1), 0) << "no alert yet";
  EXPECT_TRUE(m_tile->HasIconFor(m_id)) << "registered once the square fits";
  ASSERT_TRUE(m_alerts.AddPriceAlert(m_id, "100"));
  int textRight = -1;
  EXPECT_GT(IconPixels(1, &textRight), 20);
  const CRect icon = m_tile->GetAlertIconRect(m_id);
  CRect cell;
  ASSERT_TRUE(m_tile->GetCellRect(1, 0, &cell));
  EXPECT_EQ(icon.right, cell.right - 1);
  EXPECT_EQ(icon.Width(), icon.Height());
  EXPECT_LT(textRight, icon.left - 1) << "the name keeps clear of the icon";
  EXPECT_EQ(IconPixels(2), 0) << "another symbol without alerts";

  // The manager explains an icon under the mouse, not a point beside it.
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  EXPECT_TRUE(mgr->HasSymbolAlerts(m_id));
  EXPECT_TRUE(mgr->OnAlertIconMouse(0, m_tile->m_hWnd, icon.CenterPoint(), 0));
  // This point is level with the icon and differs only in x, so it is the horizontal position that
  // is refused.
  EXPECT_FALSE(mgr->OnAlertIconMouse(0, m_tile->m_hWnd, CPoint(cell.left + 2, icon.top + 1), 0));
}

TEST_F(GridIconsTest, ANarrowColumnWithdrawsTheIconAndAWiderOneBringsItBack) {
  ASSERT_TRUE(m_alerts.AddPriceAlert(m_id, "100"));
  SetNameWidth(120);
  ASSERT_GT(IconPixels(1), 0);
  SetNameWidth(12);  // narrower than the row is high
  EXPECT_EQ(IconPixels(1), 0);
  EXPECT_FALSE(m_tile->HasIconFor(m_id));
  SetNameWidth(120);
  EXPECT_GT(IconPixels(1), 0) << "registered again";
}

TEST_F(GridIconsTest, ScrollingHidesTheIconsAndAListChangeForgetsThem) {
  ASSERT_TRUE(m_alerts.AddPriceAlert(m_id, "100"));
  SetNameWidth(120);
  ASSERT_GT(IconPixels(1), 0);
  // The list moves up by one, so the symbol of row 1 is drawn as row 0 below.
  m_tile->SetFirstRow(1);
  EXPECT_TRUE(m_tile->GetAlertIconRect(m_id).IsRectEmpty()) << "hidden until drawn again";
  EXPECT_FALSE(GetILumoSymbolAlertMgr()->OnAlertIconMouse(0, m_tile->m_hWnd, CPoint(110, 30), 0));
  EXPECT_GT(IconPixels(0), 0) << "drawn again in its new row";
  m_tile->SetStockList(nullptr);
  EXPECT_FALSE(m_tile->HasIconFor(m_id));
}

TEST_F(GridIconsTest, NoIconWithoutTheManagerOrTheBar) {
  ASSERT_TRUE(m_alerts.AddPriceAlert(m_id, "100"));
  SetNameWidth(120);
  GetQuotePaneHooks().fnAlertIconBar = [](CWnd*) -> CWnd* { return nullptr; };
  EXPECT_EQ(IconPixels(1), 0);
  EXPECT_FALSE(m_tile->HasIconFor(m_id));
  // The bar is put back first, so the second half shows the effect of the missing manager alone.
  GetQuotePaneHooks().fnAlertIconBar = [this](CWnd*) -> CWnd* { return &m_bar; };
  FiniLumoSymbolAlertMgr();
  int textRight = -1;
  EXPECT_EQ(IconPixels(1, &textRight), 0);
  EXPECT_EQ(GetILumoSymbolAlertMgr(), nullptr);
}

}  // namespace

namespace {

// The status badge leads the name: in the state's colours with its
// rectangle kept for the tooltips, an empty one where it does not fit, and
// none once the record leaves the state.
TEST_F(GridIconsTest, TheStatusBadgeLeadsTheNameWhileTheRecordIsInItsState) {
  SetNameWidth(120);
  CStockKey* key = m_board.GetGridKey(m_id);
  ASSERT_NE(key, nullptr);
  // Writes two field and value pairs, 5 for the state and 12 for the side, then has the key take
  // up the new record. Without UpdateQuote the tile would be asked about a key not yet refreshed.
  auto apply = [&](int state, int side) {
    const int32_t pairs[] = {5, state, 12, side};
    zstock::ApplyFields(LPCSTR(m_id), pairs, 2);
    key->UpdateQuote();
  };
  // States are character codes: '2' is 50 and '4' is 52, so {52, 49} equals {'4', '1'}. State '2'
  // earns a badge with a blank side, whereas '4' with side 7 does not.
  struct Case {
    int state, side;
    bool badge;
  } cases[] = {{'2', ' ', true}, {'4', '1', true}, {'4', '2', true}, {52, 49, true}, {52, 7, false}, {'0', ' ', false}};
  for (const Case& c : cases) {
    apply(c.state, c.side);
    EXPECT_EQ(m_tile->HasSignalKind(key) != FALSE, c.badge) << c.state << "/" << c.side;
  }
  // The last case left the record in state '0', so the badge state has to be applied again before
  // drawing.
  apply('2', ' ');
  // Called for the drawing, not the count: the badge's rectangle and the pixels read below come
  // from this draw.
  IconPixels(1);
  const CRect badge = m_tile->GetBadgeRect(m_id, 0);
  ASSERT_FALSE(badge.IsRectEmpty());
  CRect cell;
  ASSERT_TRUE(m_tile->GetCellRect(1, 0, &cell));
  EXPECT_EQ(badge.Width(), badge.Height());
  EXPECT_GE(badge.left, cell.left);
  EXPECT_LT(badge.right, cell.CenterPoint().x) << "at the left, ahead of the name";
  CClientDC dc(m_tile);
  EXPECT_EQ(dc.GetPixel(badge.left, badge.top + badge.Height() / 2), m_scheme.GetColor(551)) << "the frame";
  // One pixel in from the top left is already fill, so the frame is a single pixel thick.
  EXPECT_EQ(dc.GetPixel(badge.left + 1, badge.top + 1), m_scheme.GetColor(556)) << "the fill";

  SetNameWidth(8);
  IconPixels(1);
  EXPECT_TRUE(m_tile->GetBadgeRect(m_id, 0).IsRectEmpty()) << "no room";
  apply('0', ' ');
  EXPECT_FALSE(m_tile->HasSignalKind(key));
  // The width that had room for the badge before is restored, so the empty rectangle now comes
  // from the state and not from a lack of space.
  SetNameWidth(120);
  IconPixels(1);
  EXPECT_TRUE(m_tile->GetBadgeRect(m_id, 0).IsRectEmpty());
}

}  // namespace

TEST_F(GridIconsTest, ScrollingIsRefusedWhileAColumnIsDragged) {
  ASSERT_TRUE(m_alerts.AddPriceAlert(m_id, "100"));
  SetNameWidth(120);
  ASSERT_GT(IconPixels(1), 0);
  const int first = m_tile->GetFirstRow();
  // Stands for a column drag in progress; while it is set, SetFirstRow returns FALSE and changes
  // neither the first row nor the icons.
  m_tile->SetResizing(TRUE);
  EXPECT_FALSE(m_tile->SetFirstRow(first + 1));
  EXPECT_EQ(m_tile->GetFirstRow(), first);
  EXPECT_FALSE(m_tile->GetAlertIconRect(m_id).IsRectEmpty()) << "the icons stay where they were";
  m_tile->SetResizing(FALSE);
  // The same row that was refused is accepted now, which shows the flag was the reason and not the
  // row's range.
  EXPECT_TRUE(m_tile->SetFirstRow(first + 1));
  EXPECT_EQ(m_tile->GetFirstRow(), first + 1);
}
