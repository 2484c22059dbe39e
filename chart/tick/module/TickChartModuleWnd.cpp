/*
 * Stacks three windows to show one intraday chart: the view owns the pane as a member, and the
 * pane names the chart class that fits the module kind. On creation the view hands down first the
 * kind and then its page query, which the pane turns into a symbol in its own settings;
 * OnInitialUpdate later builds the pane's content. Size, wheel, key, colour, font and print
 * requests pass from the view to the pane, while tool commands are decided in the view against the
 * main frame's tool manager. The main frame, tool manager and symbol menu are reached through
 * hooks that may be unset, so they are tested before use.
 */
#include "TickChartModuleWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <memory>

#include "PageDoc.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "RateChartModules.h"
#include "ToolMgr.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// A tool's id is its command less kToolFirst, so the inspector's command 6244 gives 6244 - 6231 =
// 13, which is kInspector. The message map repeats these numbers as literals; change both
// together.
constexpr UINT kToolFirst = 6231, kToolLast = 6245, kToolInspectorCmd = 6244;
constexpr int kInspector = 13;
constexpr UINT kMsgToolSelected = 1539, kMsgColorScheme = 1540, kMsgDataReset = 1541;

// Null when the hook is not set or yields no manager, so callers have to test the result.
CToolMgr* MainToolMgr(CWnd* pWnd) {
  const auto& fn = GetPaneHooks().fnMainToolMgr;
  return fn ? fn(pWnd) : nullptr;
}

}  // namespace

// Gives a whole-number scale, cut down by integer division. On 4000 x 6000 units with a view of
// 800 x 600 and margins of 400 and 300, the height fits 10 times and the width 5 times, so the
// width decides: (4000 - 300) / 800 = 4.
int ModulePrintScale(int horz, int vert, int cx, int cy, int marginV, int marginH) {
  if (cx <= 0 || cy <= 0) return 1;
  // The side that fits less decides: the page's height or its width.
  const int s = static_cast<double>(vert) / cy < static_cast<double>(horz) / cx ? (vert - marginV) / cy
                                                                                : (horz - marginH) / cx;
  // A page smaller than the view plus its margin gives 0 or less here; 1 keeps the drawing from
  // vanishing or being mirrored.
  return std::max(1, s);
}

// ---- the chart

IMPLEMENT_DYNCREATE(CTickChartModuleWnd, CTickChartWnd)

BEGIN_MESSAGE_MAP(CTickChartModuleWnd, CTickChartWnd)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CTickChartModuleWnd::HasCurrentView() {
  // The module view is the current view of its own frame whenever it shows.
  return m_hWnd && IsWindowVisible();
}

// An id of -1 asks about the tool that is active now. A hidden chart refuses every tool, whatever
// its flags say.
BOOL CTickChartModuleWnd::CanUseTool(int nID) {
  CToolMgr* pMgr = MainToolMgr(this);
  if (!pMgr || !HasCurrentView()) return FALSE;
  if (nID == -1) nID = pMgr->GetActiveToolID();
  return AcceptsTool(nID);
}

void CTickChartModuleWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  // Showing or hiding the chart leaves no tool active.
  if (CToolMgr* pMgr = MainToolMgr(this)) {
    pMgr->SetActiveTool(0);
    // Sent as well as resetting the manager, so that the pane hears that tool 0 is now selected.
    if (CWnd* pPane = GetOwnerPane(); pPane && pPane->GetSafeHwnd()) pPane->SendMessage(kMsgToolSelected, 0, 1);
  }
  CTickChartWnd::OnShowWindow(bShow, nStatus);
}

// ---- the one-child pane

IMPLEMENT_DYNCREATE(CTickChartPaneModuleWnd, CTickPaneWnd)

BEGIN_MESSAGE_MAP(CTickChartPaneModuleWnd, CTickPaneWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CONTEXTMENU()
  ON_COMMAND_RANGE(3501, 4000, OnFrameCommand)
  ON_COMMAND_RANGE(6729, 6730, OnFrameCommand)
END_MESSAGE_MAP()

CString CTickChartPaneModuleWnd::DefaultSymbol(int nKind) {
  switch (nKind) {
    case 1: return "SIRQ.TW";
    case 2: return "rit01.TW";
    case 3: return "ri01.TW";
    default: return "";
  }
}

// The length is tested before the key is set up, so an overlong text from a page address is
// refused without reaching CStockKey. 19 characters still pass, 20 do not.
BOOL CTickChartPaneModuleWnd::IsKnownSymbol(const CString& strID) {
  if (strID.IsEmpty() || strID.GetLength() > 19) return FALSE;
  CStockKey key;
  return key.Setup(strID);
}

// Starts from the defaults, so nothing from an earlier call survives. The module kind must be set
// before this runs, because it picks the fallback symbol: kind 2 with a blank or unknown query
// ends up with "rit01.TW".
void CTickChartPaneModuleWnd::ApplyModuleSettings(const CString& strQuery) {
  m_ModeData.ResetDefaults();
  m_ModeData.SetLayout(1);
  m_ModeData.SetSubchart(1);
  m_ModeData.UpdateShowTab(0);
  m_ModeData.UpdateShowInd(0);
  m_ModeData.SetShowBenchmark(0);
  m_ModeData.UpdateShowTitle(0);
  m_ModeData.SetVolume(2);
  m_ModeData.SetLineColor(1);
  // Kind 0 has no default symbol and ignores the query; its active symbol stays as ResetDefaults
  // left it.
  if (m_nModuleKind == 0) return;
  CString symbol = strQuery;
  symbol.Trim();
  if (!symbol.IsEmpty() && !IsKnownSymbol(symbol)) {
    // Only a symbol the quote cache knows reaches the settings.
    Log()(16).Write("CTickChartPaneModuleWnd - unknown symbol in the page address; showing %s",
                    LPCSTR(DefaultSymbol(m_nModuleKind)));
    symbol.Empty();
  }
  if (symbol.IsEmpty()) symbol = DefaultSymbol(m_nModuleKind);
  m_ModeData.SetActiveSymbol(symbol, 1, 0);
}

CString CTickChartPaneModuleWnd::GetModuleSymbol() {
  CString s;
  m_ModeData.GetActiveSymbol(s);
  return s;
}

// Hands out the pane's own settings object, which the pane keeps ownership of; other kinds of
// settings get null.
CModeData* CTickChartPaneModuleWnd::GetModeDataOfKind(int nKind) {
  return nKind == CTickModeData::kPaneKind ? &m_ModeData : nullptr;
}

// Child kind 1 is the one place this pane fills, and GetChart looks for its chart under the same
// number. The module kind has to be set before the children are made, or the plain chart class is
// chosen.
CRuntimeClass* CTickChartPaneModuleWnd::GetChildClassFor(int nKind) {
  if (nKind != 1) return nullptr;
  switch (m_nModuleKind) {
    case 1: return RUNTIME_CLASS(CTickChartChequeRateModuleWnd);
    case 2: return RUNTIME_CLASS(CTickChartChequeSymbolRateModuleWnd);
    case 3: return RUNTIME_CLASS(CTickChartChequeAccRateModuleWnd);
    default: return RUNTIME_CLASS(CTickChartModuleWnd);
  }
}

// Null while the child does not exist or when its window is not a tick chart. A non-null result
// may still lack a window, which is why callers test GetSafeHwnd as well.
CTickChartWnd* CTickChartPaneModuleWnd::GetChart() {
  ITickChild* p = GetChild(1);
  return p ? dynamic_cast<CTickChartWnd*>(p->GetChildWnd()) : nullptr;
}

// The benchmark is switched off again before the base class builds the pane, in case the settings
// changed after ApplyModuleSettings.
void CTickChartPaneModuleWnd::InitPane() {
  // The benchmarks' entry stays empty: the module chart draws none.
  m_ModeData.SetShowBenchmark(0);
  CTickPaneWnd::InitPane();
}

CWnd* CTickChartPaneModuleWnd::GetToolHostWnd() {
  CTickChartWnd* p = GetChart();
  return p && p->GetSafeHwnd() ? p : nullptr;
}

// The pane is drawn first and the chart over it, since the chart is a separate window that
// DrawPane's caller has to place itself.
void CTickChartPaneModuleWnd::DrawToDC(CDC* pDC, BOOL) {
  DrawPane(pDC);
  CTickChartWnd* p = GetChart();
  if (!pDC || !p || !p->GetSafeHwnd()) return;
  // The chart at its place in the pane, in the DC's logical units.
  CRect r;
  p->GetWindowRect(&r);
  ScreenToClient(&r);
  const CPoint org = pDC->GetWindowOrg();
  // Moving the window origin back by the chart's offset shifts its drawing forward. With an origin
  // of (0, 0) and a chart at (0, 30), the origin becomes (0, -30), so the chart's own point (0, 0)
  // lands at y = 30 of the pane.
  pDC->SetWindowOrg(org.x - r.left, org.y - r.top);
  p->DrawContentTo(pDC);
  pDC->SetWindowOrg(org);
}

// An empty symbol, an unknown one, or the present one in other letter case changes nothing and
// returns FALSE. The settings are switched before OnSymbolChanged and the repaint, so both run
// with the new symbol in place.
BOOL CTickChartPaneModuleWnd::ChangeSymbol(const CString& strSymbol) {
  CString now;
  m_ModeData.GetActiveSymbol(now);
  if (strSymbol.IsEmpty() || strSymbol.CompareNoCase(now) == 0 || !IsKnownSymbol(strSymbol)) return FALSE;
  m_ModeData.SetActiveSymbol(strSymbol, 1, 0);
  OnSymbolChanged();
  RepaintChart();
  return TRUE;
}

void CTickChartPaneModuleWnd::RepaintChart() {
  if (CTickChartWnd* p = GetChart(); p && p->GetSafeHwnd()) p->Invalidate(TRUE);
  if (m_hWnd) Invalidate(TRUE);
}

// Maps the pane's client pixels to the page by a whole factor and lets DrawToDC draw in pixel
// units. A client 800 wide at scale 4 on 4000 units is 3200 wide, so centring puts its left edge
// at (4000 - 3200) / 2 = 400.
void CTickChartPaneModuleWnd::PrintScaled(CDC* pDC, int nPrintKind) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
  const int s = ModulePrintScale(horz, vert, rc.Width(), rc.Height(), 400, 300);
  const int saved = pDC->SaveDC();
  if (nPrintKind == 1 || nPrintKind == 2) pDC->SetViewportOrg((horz - rc.Width() * s) / 2, 200);
  // The mode comes before the extents, which are ignored in fixed modes, and in MM_ISOTROPIC the
  // window extent must be set before the viewport extent. RestoreDC undoes mode, extents and
  // origin for the caller.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(rc.Width(), rc.Height());
  pDC->SetViewportExt(rc.Width() * s, rc.Height() * s);
  DrawToDC(pDC, TRUE);
  pDC->RestoreDC(saved);
}

// The module's settings keep the title off; a title shown all the same
// (another layout's settings) links its symbol and carries its menu.
BOOL CTickChartPaneModuleWnd::InTitleStrip(CPoint pt) {
  const CRect& rc = GetTitleRect();
  return !rc.IsRectEmpty() && rc.PtInRect(pt);
}

// Returns FALSE without side effects for a point off the strip, an empty symbol, or a missing
// frame or hook, so the double-click handler can pass the click on.
BOOL CTickChartPaneModuleWnd::OpenTitleLink(CPoint point) {
  CString symbol;
  if (!InTitleStrip(point) || !m_ModeData.GetActiveSymbol(symbol) || symbol.IsEmpty()) return FALSE;
  // Only a symbol the settings took (a checked one) reaches the main frame.
  const auto& fnFrame = GetPaneHooks().fnMainFrame;
  CWnd* pMain = fnFrame ? fnFrame(this) : nullptr;
  const auto& fnOpen = CPageViewWnd::GetSymbolHooks().fnOpenLinkPage;
  if (!pMain || !fnOpen) return FALSE;
  fnOpen(pMain, symbol, -1);
  return TRUE;
}

// The result is ignored on purpose of the flow: the base class gets the click whether or not a
// link opened.
void CTickChartPaneModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  OpenTitleLink(point);
  CTickPaneWnd::OnLButtonDown(nFlags, point);
}

// A double click that opened the link stops here. Others go straight to CPaneWnd, bypassing the
// handler of CTickPaneWnd.
void CTickChartPaneModuleWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (OpenTitleLink(point)) return;
  CPaneWnd::OnLButtonDblClk(nFlags, point);
}

// The point arrives in screen coordinates; a client copy serves the strip test, while the original
// is what the parent receives, since WM_CONTEXTMENU carries screen positions.
void CTickChartPaneModuleWnd::OnContextMenu(CWnd*, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  if (!InTitleStrip(client)) {
    if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_CONTEXTMENU, WPARAM(m_hWnd), MAKELPARAM(point.x, point.y));
    return;
  }
  CStockKey* pKey = GetStockKey();
  const auto& fnMenu = GetPaneHooks().fnSymbolMenu;
  if (!pKey || !fnMenu) return;
  // The hook hands over a menu that this method deletes on return, so it has to be tracked before
  // the method ends.
  std::unique_ptr<CMenu> pMenu(fnMenu(this, pKey));
  if (!pMenu) return;
  OpenSymbol(pKey, nullptr, "");
  SetMenuSymbol("");
  CString text;
  text.LoadString(40031);
  pMenu->AppendMenu(MF_STRING, kAddToList, text);
  // The menu opens at the strip's lower left corner, not at the mouse.
  CPoint pt(GetTitleRect().left, GetTitleRect().bottom);
  ClientToScreen(&pt);
  TrackPaneMenu(pMenu.get(), pt);
}

void CTickChartPaneModuleWnd::OnFrameCommand(UINT nID) {
  const auto& fn = GetPaneHooks().fnMainFrame;
  if (CWnd* pFrame = fn ? fn(this) : nullptr) pFrame->SendMessage(WM_COMMAND, nID, 0);
}

// ---- the view

IMPLEMENT_DYNCREATE(CTickChartBaseModuleWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CTickChartBaseModuleWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_MESSAGE(1540, OnColorScheme)
  ON_MESSAGE(1541, OnDataReset)
  ON_MESSAGE(1539, OnToolSelected)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6106, OnUpdateFontSize)
  ON_COMMAND_RANGE(6231, 6245, OnToolCmd)
  ON_UPDATE_COMMAND_UI_RANGE(6231, 6245, OnUpdateToolCmd)
END_MESSAGE_MAP()

CTickChartBaseModuleWnd::~CTickChartBaseModuleWnd() = default;

// A document's query replaces the preset one even when it is empty. The preset query counts only
// if the parent is no CzephView or has no document.
CString CTickChartBaseModuleWnd::GetOwnQuery() {
  // The view's own document, never another one that happens to be active.
  CString q = m_strPageQuery;
  if (auto* pView = dynamic_cast<CzephView*>(GetParent()))
    if (CzephDoc* pDoc = pView->GetDocument()) q = pDoc->GetUrlQuery();
  q.Trim();
  return q;
}

int CTickChartBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The pane takes its notifications itself (every pane window is listed);
  // the view is listed for what reaches views.
  if (const auto& fn = GetPaneHooks().fnNotifyList) {
    fn(m_hWnd, TRUE);
    m_bRegistered = TRUE;
  }
  // Kind first, settings second, window last: the settings need the kind for the default symbol,
  // and the pane's window then starts with its settings complete. The empty rectangle is filled by
  // a later RecalcLayout.
  m_wndPane.SetModuleKind(m_nModuleKind);
  m_wndPane.ApplyModuleSettings(GetOwnQuery());
  if (!m_wndPane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kPaneID))
    return -1;
  return 0;
}

void CTickChartBaseModuleWnd::OnDestroy() {
  // Off the stock manager's list before the window goes.
  if (m_bRegistered)
    if (const auto& fn = GetPaneHooks().fnNotifyList) fn(m_hWnd, FALSE);
  // Cleared along with the listing, so the window is not taken off the list twice.
  m_bRegistered = FALSE;
  if (m_wndPane.GetSafeHwnd()) m_wndPane.DestroyWindow();
  CChildViewWnd::OnDestroy();
}

void CTickChartBaseModuleWnd::RecalcLayout() {
  CRect rc;
  GetClientRect(&rc);
  if (m_wndPane.GetSafeHwnd()) m_wndPane.MoveWindow(rc);
}

void CTickChartBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  // A minimised or empty view leaves the pane at its last size instead of shrinking it to nothing.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  RecalcLayout();
  if (m_wndPane.GetSafeHwnd()) m_wndPane.Invalidate(FALSE);
}

// The wheel distance travels in the high word and the low word is 0, so the state of Ctrl, Shift
// and the buttons is not passed on. TRUE ends the handling here, even without a pane.
BOOL CTickChartBaseModuleWnd::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  if (m_wndPane.GetSafeHwnd())
    m_wndPane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, zDelta), MAKELPARAM(pt.x, pt.y));
  return TRUE;
}

// Repeat count and key flags are dropped; the pane sees lParam 0.
void CTickChartBaseModuleWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_wndPane.GetSafeHwnd()) m_wndPane.SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickChartBaseModuleWnd::OnKeyUp(UINT nChar, UINT, UINT) {
  if (m_wndPane.GetSafeHwnd()) m_wndPane.SendMessage(WM_KEYUP, nChar, 0);
}

LRESULT CTickChartBaseModuleWnd::OnColorScheme(WPARAM, LPARAM) {
  if (m_wndPane.GetSafeHwnd()) m_wndPane.SendMessage(kMsgColorScheme, 0, 0);
  return 1;
}

LRESULT CTickChartBaseModuleWnd::OnDataReset(WPARAM, LPARAM) {
  if (m_wndPane.GetSafeHwnd()) m_wndPane.SendMessage(kMsgDataReset, 0, 0);
  return 1;
}

// Answers the message as handled without forwarding it to the pane.
LRESULT CTickChartBaseModuleWnd::OnToolSelected(WPARAM, LPARAM) { return 1; }

void CTickChartBaseModuleWnd::OnFontSize(UINT nID) {
  if (m_wndPane.GetSafeHwnd()) m_wndPane.SendMessage(WM_COMMAND, nID, 0);
}

void CTickChartBaseModuleWnd::OnUpdateFontSize(CCmdUI* pCmdUI) {
  if (m_wndPane.GetSafeHwnd()) m_wndPane.GetOwnModeData().OnUpdateFontCmd(pCmdUI);
}

// Turns a command into a tool id and switches that tool on, or off if it is already active.
// Command 6236 gives tool 5; sent a second time it ends with tool 0. A tool the chart refuses
// leaves the manager's active tool unchanged.
void CTickChartBaseModuleWnd::OnToolCommand(UINT nID) {
  if (nID < kToolFirst || nID > kToolLast) return;
  CToolMgr* pMgr = MainToolMgr(this);
  if (!pMgr) return;
  const int id = static_cast<int>(nID - kToolFirst);
  // Id 0 means no tool and would match the idle state, so it is kept out of the toggle and handled
  // below.
  if (id != 0 && pMgr->GetActiveToolID() == id) {
    // The active tool's command again switches it off.
    if (const auto& fn = GetPaneFrameHooks().fnTradeBar) fn(this, TRUE);
    pMgr->SetActiveTool(0);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return;
  }
  // Null without a chart window or when the chart is not of this class; no tool is then switched
  // on.
  auto* pHost = dynamic_cast<CTickChartModuleWnd*>(m_wndPane.GetToolHostWnd());
  if (!pHost) return;
  if (id == 0)
    pMgr->SetActiveTool(0);
  else if (pHost->CanUseTool(id))
    pMgr->SetActiveTool(id);
  if (nID == kToolInspectorCmd && pHost->CanUseTool(kInspector)) {
    pMgr->SetActiveTool(kInspector);
    m_wndPane.SendMessage(kMsgToolSelected, kInspector, 1);
  }
  ::SetCursor(LoadToolCursor(this, id));
  if (pMgr->GetActiveToolID() != 0) {
    // The pane takes the keys the tools answer (arrows, Escape).
    m_wndPane.SetFocus();
    pHost->ActivateTools(TRUE);
  }
}

void CTickChartBaseModuleWnd::OnToolCmd(UINT nID) { OnToolCommand(nID); }

// Command 6231 is checked while no tool is active, and it stays enabled as long as there is a
// chart to host tools.
void CTickChartBaseModuleWnd::OnUpdateToolCmd(CCmdUI* pCmdUI) {
  CToolMgr* pMgr = MainToolMgr(this);
  const int id = static_cast<int>(pCmdUI->m_nID - kToolFirst);
  pCmdUI->SetCheck(pMgr && pMgr->GetActiveToolID() == id);
  auto* pHost = dynamic_cast<CTickChartModuleWnd*>(m_wndPane.GetToolHostWnd());
  pCmdUI->Enable(pHost && (id == 0 || pHost->CanUseTool(id)));
}

CTickModeData* CTickChartBaseModuleWnd::GetPaneModeData() {
  return m_wndPane.GetSafeHwnd() ? &m_wndPane.GetOwnModeData() : nullptr;
}

// The kind is copied down again because a derived view can write the protected m_nModuleKind
// without going through SetModuleKind. It must reach the pane before InitPane, and the layout
// follows once the content exists.
void CTickChartBaseModuleWnd::OnInitialUpdate() {
  if (!m_wndPane.GetSafeHwnd()) return;
  m_wndPane.SetModuleKind(m_nModuleKind);
  m_wndPane.InitPane();
  RecalcLayout();
}

void CTickChartBaseModuleWnd::OnPrintView(CDC* pDC, int nScope, int, CPrintInfo*) {
  if (m_wndPane.GetSafeHwnd()) m_wndPane.PrintScaled(pDC, nScope);
}

// The text is emptied first, so a caller gets no leftover symbol when there is no pane window.
BOOL CTickChartBaseModuleWnd::GetCurrentSymbol(CString& strSymbol) {
  strSymbol.Empty();
  if (!m_wndPane.GetSafeHwnd()) return FALSE;
  return m_wndPane.GetOwnModeData().GetActiveSymbol(strSymbol);
}
