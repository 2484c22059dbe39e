// The stock match report's view in a window: the verification panel until
// the account is verified, then the report window over the two tick panes;
// Tab and 1531 move the focused pane, '*' returns to the panel, '/' hides
// the panes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include <LoginChannel.h>
#include <StockMgr.h>

#include "PrintFit.h"
#include "RegionLibrary.h"
#include "ReportHooks.h"
#include "ReportMessages.h"
#include "ReportView.h"
#include "TempDir.h"
#include "zwin/GdiDC.h"
#include "zwin/HtmlView.h"
#include "zwin/Path.h"

namespace {

constexpr LPARAM kHandle = 0x88;

class ReportViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    LoginChHooks p;
    p.setFrameAccount = [this](const CString& a, const CString&) { m_account = a; };
    p.loginInfo = [](CString& routing, CString& branch) {
      routing = "SIMS";
      branch = "9A95";
      return TRUE;
    };
    p.verify = [](const OrloParamVerify*, LPARAM* ph) {
      *ph = kHandle;
      return TRUE;
    };
    p.answer = [this](int, LPARAM) -> const OrloVerifyAnswer* { return &m_answer; };
    p.release = [](LPARAM) {};
    p.showMessage = [](UINT) {};
    CLoginChPanel::SetHooks(p);
    ReportHooks h;
    h.hasFrame = [](CWnd*) { return TRUE; };
    h.reportFlag = [this](CWnd*) { return m_flag; };
    h.setReportFlag = [this](CWnd*, int n) { m_flag = n; };
    h.linkTexts = [this](CWnd*, CString& a, CString& b) {
      a = m_account;
      b.Empty();
    };
    h.setLinkTexts = [this](CWnd*, LPCSTR a, LPCSTR) { m_account = a; };
    h.showTickPane = [this](CWnd*) { return m_panes; };
    h.setShowTickPane = [this](CWnd*, int n) { m_panes = n; };
    h.registryBase = [this] { return CString("Software\\ZephTest\\") + m_key; };
    SetReportHooks(std::move(h));
    m_key.Format("ReportView%d", int(::GetCurrentProcessId()));
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 201, 100, NULL, NULL));
    m_view = static_cast<CReportView*>(RUNTIME_CLASS(CReportView)->CreateObject());
    ASSERT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 201, 100), &m_host, 1));
    m_hView = m_view->GetSafeHwnd();
    m_view->OnInitialUpdate();
  }
  void TearDown() override {
    if (::IsWindow(m_hView)) ::DestroyWindow(m_hView);
    m_host.DestroyWindow();
    g_pStockMgr = nullptr;
    SetReportHooks(ReportHooks());
    CLoginChPanel::SetHooks(LoginChHooks());
    RegDeleteTreeA(HKEY_CURRENT_USER, CString("Software\\ZephTest\\") + m_key);
    AfxSetResourceHandle(m_oldRes);
  }
  // The panel's account and password typed, sent and answered OK.
  void Verify() { Verify(m_view); }
  void Verify(CReportViewBase* view) {
    CLoginChPanel& panel = view->GetPanel();
    panel.GetDlgItem(IDC_LOGINCH_ACCOUNT)->SetWindowText("0012345");
    panel.GetDlgItem(IDC_LOGINCH_PASSWORD)->SetWindowText("pw");
    panel.GetDlgItem(IDC_LOGINCH_PASSWORD)->SetFocus();
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGINCH_SEND, BN_CLICKED),
                      (LPARAM)panel.GetDlgItem(IDC_LOGINCH_SEND)->GetSafeHwnd());
    m_answer = {};
    m_answer.nResult = ORLO_VERIFY_OK;
    view->SendMessage(WM_ORLO_NOTIFY, ORLO_NOTIFY_READY, kHandle);
  }
  CRect RectOf(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    m_view->ScreenToClient(&r);
    return r;
  }
  void Char(char c) {
    MSG m{};
    m.hwnd = m_hView;
    m.message = WM_CHAR;
    m.wParam = WPARAM(c);
    EXPECT_TRUE(m_view->PreTranslateMessage(&m)) << c;
  }

  HINSTANCE m_oldRes = NULL;
  CStockMgr m_stock;
  CWnd m_host;
  CReportView* m_view = nullptr;
  HWND m_hView = nullptr;
  int m_flag = 0, m_panes = 1;
  CString m_account, m_key;
  OrloVerifyAnswer m_answer{};
};

TEST_F(ReportViewTest, PanelUntilVerifiedThenTheReportOverTwoPanes) {
  EXPECT_TRUE(m_view->GetPanel().IsWindowVisible());
  EXPECT_FALSE(m_view->GetMatchWnd().IsWindowVisible());
  EXPECT_FALSE(m_view->AcceptsTypedInput()) << "what is typed stays in the panel";
  Verify();
  EXPECT_EQ(m_flag, 1);
  EXPECT_STREQ(m_account, "0012345");
  EXPECT_FALSE(m_view->GetPanel().IsWindowVisible());
  ASSERT_TRUE(m_view->GetMatchWnd().IsWindowVisible());
  // 201 x 100: the report in the upper half, the panes in the lower halves, each framed by a pixel.
  EXPECT_EQ(RectOf(m_view->GetMatchWnd()), CRect(0, 0, 201, 50));
  EXPECT_EQ(m_view->GetFrameRect(0), CRect(1, 51, 99, 99));
  EXPECT_EQ(m_view->GetFrameRect(1), CRect(101, 51, 200, 99));
  EXPECT_EQ(RectOf(m_view->GetLeftPane()), CRect(1, 51, 99, 99));
  EXPECT_TRUE(m_view->GetRightPane().IsWindowVisible());
  EXPECT_NE(m_view->GetMatchWnd().GetModel(), nullptr) << "the report was built";

  // The focused pane: Tab switches it, a pane's click (1531) chooses it.
  EXPECT_EQ(m_view->GetFocusPane(), 1);
  m_view->SendMessage(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(m_view->GetFocusPane(), 2);
  m_view->SendMessage(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(m_view->GetFocusPane(), 1);
  m_view->GetRightPane().SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(m_view->GetFocusPane(), 2);

  // '/' hides the panes: the report takes the whole view.
  Char('/');
  EXPECT_EQ(m_panes, 0);
  EXPECT_EQ(RectOf(m_view->GetMatchWnd()), CRect(0, 0, 201, 100));
  EXPECT_FALSE(m_view->GetLeftPane().IsWindowVisible());
  // '*' goes back to the panel and forgets the account.
  Char('*');
  EXPECT_EQ(m_flag, 0);
  EXPECT_TRUE(m_account.IsEmpty());
  EXPECT_TRUE(m_view->GetPanel().IsWindowVisible());
  EXPECT_FALSE(m_view->GetMatchWnd().IsWindowVisible());
}

// The view paints its whole area under the panes; made as the page makes it
// (WS_CHILD | WS_VISIBLE) it still clips them, else a repaint of the view (a
// focus change) wipes them on the desktop.
TEST_F(ReportViewTest, TheViewClipsItsPanesOutOfItsOwnPaint) {
  EXPECT_TRUE(m_view->GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(ReportViewTest, KeysTypedIntoThePanelStayThere) {
  CWnd* account = m_view->GetPanel().GetDlgItem(IDC_LOGINCH_ACCOUNT);
  ASSERT_NE(account, nullptr);
  account->SetFocus();
  for (const char c : std::string("12345*/+-")) {
    MSG m{};
    m.hwnd = account->GetSafeHwnd();
    m.message = WM_CHAR;
    m.wParam = WPARAM(static_cast<unsigned char>(c));
    EXPECT_FALSE(m_view->PreTranslateMessage(&m)) << c;
    ::TranslateMessage(&m);
    ::DispatchMessage(&m);
  }
  CString text;
  account->GetWindowText(text);
  EXPECT_STREQ(text, "12345*/+-");
  EXPECT_EQ(m_panes, 1) << "'/' in the panel is a character, not the panes' key";
}

TEST_F(ReportViewTest, TheTickPanesHoldOnlyTheChartAndTheQuoteTable) {
  CReportTickWnd& left = m_view->GetLeftPane();
  CString symbol;
  left.Data().GetActiveSymbol(symbol);
  EXPECT_STREQ(symbol, "TSE.TW");
  m_view->GetRightPane().Data().GetActiveSymbol(symbol);
  EXPECT_STREQ(symbol, "1101.TW");
  EXPECT_EQ(left.Data().GetLayout(), 3);
  EXPECT_EQ(left.GetChildClassFor(3), nullptr);
  EXPECT_EQ(left.GetChildClassFor(46), nullptr);
  EXPECT_EQ(left.GetModeDataOfKind(2), nullptr);
  EXPECT_EQ(left.GetModeDataOfKind(1), &left.Data());
  EXPECT_NE(&m_view->GetRightPane().Data(), &left.Data());
}

// Font commands: the stock view hands them to its report window alone, the
// futures view to both tick panes and then its window.
TEST_F(ReportViewTest, FontCommandsReachThePanesOnTheFuturesViewOnly) {
  auto* fx = static_cast<CReportMatchViewFX*>(RUNTIME_CLASS(CReportMatchViewFX)->CreateObject());
  ASSERT_TRUE(fx->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 201, 100), &m_host, 2));
  const HWND hFx = fx->GetSafeHwnd();
  auto posted = [](CReportViewBase* view) {
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    view->PostCommandToChildren(ID_REPORT_FONT_LARGER);
    std::vector<HWND> to;
    while (PeekMessageA(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (m.wParam == ID_REPORT_FONT_LARGER) to.push_back(m.hwnd);
    return to;
  };
  EXPECT_EQ(posted(m_view), std::vector<HWND>{m_view->GetReportWnd()->GetSafeHwnd()});
  EXPECT_EQ(posted(fx), (std::vector<HWND>{fx->GetLeftPane().GetSafeHwnd(), fx->GetRightPane().GetSafeHwnd(),
                                          fx->GetReportWnd()->GetSafeHwnd()}));
  EXPECT_FALSE(fx->GetTitle().IsEmpty());
  EXPECT_NE(fx->GetTitle(), m_view->GetTitle()) << "a title of its own";
  ::DestroyWindow(hFx);
}

// Printing a report page (modules 12 and 13 print from 檔案 → 列印): the
// page holds the report window's title and the open-interest grid's header
// where the view shows them, and both tick panes, scaled as the view fits the
// paper. (The transaction page's body is the web engine's picture, which the
// headless display does not give.)
TEST_F(ReportViewTest, APrintedReportPageHoldsTheReportWindowAndBothPanes) {
  // Pixels of a device rectangle that differ from a colour (by default its first one, the background).
  auto marks = [](HDC hdc, const CRect& rc, COLORREF back = CLR_INVALID) {
    if (back == CLR_INVALID) back = GetPixel(hdc, rc.left, rc.top);
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y += 2)
      for (int x = rc.left; x < rc.right; x += 2) n += GetPixel(hdc, x, y) != back;
    return n;
  };
  const CSize size(640, 400);
  m_host.MoveWindow(0, 0, size.cx, size.cy);
  zephtest::TempDir tmp;
  struct Case {
    CRuntimeClass* view;
    const char* name;
  } cases[] = {{RUNTIME_CLASS(CReportTransQuery), "transactions"}, {RUNTIME_CLASS(CReportFXOPTOI), "open interest"}};
  for (const Case& c : cases) {
    auto* view = static_cast<CReportViewBase*>(c.view->CreateObject());
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), size), &m_host, 3));
    const HWND hView = view->GetSafeHwnd();
    view->OnInitialUpdate();
    Verify(view);
    ASSERT_TRUE(view->GetReportWnd()->IsWindowVisible()) << c.name;

    const std::string pdf = tmp.file("report.pdf");
    HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
    ASSERT_NE(hdc, nullptr);
    CDC dc;
    dc.Attach(hdc);
    DOCINFOA di{sizeof di, "report", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(hdc, &di), 0);
    ASSERT_GT(StartPage(hdc), 0);
    view->OnPrintView(&dc, 1, 1, nullptr);
    const int H = dc.GetDeviceCaps(HORZRES), V = dc.GetDeviceCaps(VERTRES);
    const int s = PrintFitScale(H, V, size.cx, size.cy);
    const CPoint at = PrintFitOffset(H, size.cx, s, 1);
    auto onPage = [&](const CRect& r) { return CRect(at.x + s * r.left, at.y + s * r.top, at.x + s * r.right, at.y + s * r.bottom); };
    ASSERT_GT(s, 1) << "a view of " << size.cx << " x " << size.cy << " is scaled up on A4";

    CRect title = c.view == RUNTIME_CLASS(CReportTransQuery)
                      ? static_cast<CReportTransQuery*>(view)->GetTransWnd().GetTitleRect()
                      : static_cast<CReportFXOPTOI*>(view)->GetOIWnd().GetTitleRect();
    ASSERT_FALSE(title.IsRectEmpty()) << c.name;
    EXPECT_GT(marks(hdc, onPage(title)), 0) << c.name << ": the title";
    if (c.view == RUNTIME_CLASS(CReportFXOPTOI)) {
      CReportFXOPTOIWnd& wnd = static_cast<CReportFXOPTOI*>(view)->GetOIWnd();
      CRect header = wnd.GetGridRect();
      header.bottom = header.top + 16;
      EXPECT_GT(marks(hdc, onPage(header)), 0) << "the grid's column header";
    }
    // The panes have no chart or quote table in this program: their own fill (black without a scheme) shows them.
    EXPECT_GT(marks(hdc, onPage(view->GetFrameRect(0)), RGB(255, 255, 255)), 0) << c.name << ": the left pane";
    EXPECT_GT(marks(hdc, onPage(view->GetFrameRect(1)), RGB(255, 255, 255)), 0) << c.name << ": the right pane";
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_GT(EndDoc(hdc), 0);
    dc.Detach();
    DeleteDC(hdc);
    ::DestroyWindow(hView);
  }
}

// A statement page longer than its window prints whole over as many pages as
// it takes, each with the bands: the view unrolled, each page cut at a gap
// between the statement's lines, the panes whole below its end. The engine's
// pictures are the test's: the shown part holds the first lines only, so the
// last line (red) is on paper only when the whole page is printed.
TEST_F(ReportViewTest, ALongStatementPrintsWholeOverPagesWithTheBandsOnEach) {
  const CSize size(640, 400);
  m_host.MoveWindow(0, 0, size.cx, size.cy);
  auto* view = static_cast<CReportTransQuery*>(RUNTIME_CLASS(CReportTransQuery)->CreateObject());
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), size), &m_host, 3));
  const HWND hView = view->GetSafeHwnd();
  view->OnInitialUpdate();
  Verify(view);
  CReportQueryTransWnd& trans = view->GetTransWnd();
  const HWND page = trans.GetHtmlCtrl().GetViewWnd();
  ASSERT_NE(page, nullptr) << "the statement's page";
  const CRect shown = trans.GetPageRect();
  ASSERT_GT(shown.Height(), 40);
  // Lines 20 rows apart, their glyphs rows 4 to 15 (blue, the last red), the rest white.
  constexpr int kLine = 20, kWhole = 2000;
  const int w = shown.Width();
  auto picture = [w](int rows) {
    std::vector<uint32_t> px(size_t(w) * rows, 0xFFFFFF);
    for (int y = 0; y < rows; y++) {
      if (y % kLine < 4 || y % kLine >= 16) continue;
      const uint32_t ink = y / kLine == kWhole / kLine - 1 ? 0xFF0000 : 0x0000C8;
      for (int x = 10; x < w - 10; x += 2) px[size_t(y) * w + x] = ink;
    }
    return px;
  };
  ASSERT_TRUE(zwin::HtmlViewTellPicture(page, FALSE, picture(shown.Height()), w, shown.Height()));
  ASSERT_TRUE(zwin::HtmlViewTellPicture(page, TRUE, picture(kWhole), w, kWhole));

  zephtest::TempDir tmp;
  const std::string pdf = tmp.file("statement.pdf");
  HDC hdc = zwin::CreatePdfPrinterDC(zwin::ToWinPath(pdf).c_str(), 2100, 2970);
  ASSERT_NE(hdc, nullptr);
  CDC dc;
  dc.Attach(hdc);
  const int H = dc.GetDeviceCaps(HORZRES), V = dc.GetDeviceCaps(VERTRES);
  const int s = PrintFitScale(H, V, size.cx, size.cy);
  const CPoint at = PrintFitOffset(H, size.cx, s, 1);
  const int capacity = (V - 400) / s;
  CPrintInfo info;
  view->OnBeginPrinting(&dc, &info);
  const auto rows = view->GetPrintRows();
  const int top = shown.top + RectOf(trans).top, extra = kWhole - shown.Height(), end = top + kWhole;
  ASSERT_GE(rows.size(), 3u) << "a view of " << size.cy << " rows and " << extra << " more of the statement";
  EXPECT_EQ(info.GetMaxPage(), rows.size());
  EXPECT_EQ(rows.front().first, 0);
  EXPECT_EQ(rows.back().second, size.cy + extra);
  for (size_t i = 0; i < rows.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_LE(rows[i].second - rows[i].first, capacity);
    if (i) {
      EXPECT_EQ(rows[i].first, rows[i - 1].second);
    }
    const int cut = rows[i].second - top;
    if (rows[i].second < end) {
      EXPECT_TRUE(cut % kLine < 4 || cut % kLine >= 16) << "a line cut at " << cut;
    }
  }
  EXPECT_LE(rows.back().first, end) << "the panes below the statement on one page";

  DOCINFOA di{sizeof di, "statement", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(hdc, &di), 0);
  int red = 0, paneInk = 0;
  const CRect header(150, 30, H - 150, 200);
  for (UINT n = 1; n <= rows.size(); n++) {
    SCOPED_TRACE(n);
    ASSERT_GT(StartPage(hdc), 0);
    info.m_nCurPage = n;
    view->OnPrintView(&dc, 1, 1, &info);
    int band = 0;
    for (int y = header.top; y < header.bottom; y += 2)
      for (int x = header.left; x < header.right; x += 4) band += (GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(band, 0) << "the bands";
    for (int y = at.y; y < V - 200; y += 2)
      for (int x = at.x; x < at.x + size.cx * s; x += 2) {
        const COLORREF c = GetPixel(hdc, x, y);  // the picture's red, smoothed when stretched
        red += GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
      }
    // The left pane's place, shifted down by the statement's added rows, on this page.
    CRect pane = view->GetFrameRect(0);
    pane.OffsetRect(0, extra - rows[n - 1].first);
    const CPoint mid = pane.CenterPoint();
    if (pane.top >= 0 && pane.bottom <= capacity)
      paneInk += (GetPixel(hdc, at.x + s * mid.x, at.y + s * mid.y) & 0xFFFFFF) != 0xFFFFFF;
    ASSERT_GT(EndPage(hdc), 0);
  }
  ASSERT_GT(EndDoc(hdc), 0);
  view->OnEndPrinting();
  EXPECT_TRUE(view->GetPrintRows().empty());
  dc.Detach();
  DeleteDC(hdc);
  EXPECT_GT(red, 0) << "the statement's last line, out of sight on screen";
  EXPECT_EQ(paneInk, 1) << "the pane once, on the last page";
  ::DestroyWindow(hView);
}

}  // namespace
