/*
 * Hosts a filtered trade list for one symbol: a view holds a pane, and the pane holds an HTML
 * filter page with the list below it. OnInitialUpdate starts the pane, which settles its settings
 * first, lets the base class build the list, then connects the filter page to that list and
 * restores the saved filter. From then on the view mostly relays sizes, wheel, keys, fonts,
 * colours and reloads to the pane, and the pane passes them to the list, the page or both. A timer
 * keeps the trade date on the filter page current. Printing draws the pane into a scaled device
 * context.
 */
#include "TickTSModulePane.h"

#include <afxdlgs.h>
#include <zephStock.h>

#include <algorithm>
#include <ctime>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "NavHistory.h"
#include "PageDoc.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "PrintFit.h"
#include "StockMgr.h"
#include "UserHtml.h"
#include "TickChild.h"
#include "TickTSModuleWnd.h"
#include "ZephLog.h"

#ifndef WM_PANE_COLOR_CHANGE
#define WM_PANE_COLOR_CHANGE (WM_USER + 516)  // 1540
#endif

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
CColorScheme* SchemeOf(CWnd* pWnd) {
  // The hook may be unset, so the result can be null; the callers in this file then paint black.
  auto& hooks = GetDrawHelperHooks();
  return hooks.fnColorScheme ? hooks.fnColorScheme(pWnd) : nullptr;
}
}  // namespace

// ---- the module pane

IMPLEMENT_DYNCREATE(CTickPaneTSModuleWnd, CTickPaneWnd)

BEGIN_MESSAGE_MAP(CTickPaneTSModuleWnd, CTickPaneWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_MESSAGE(WM_DATA_RESET, OnReloadData)
  ON_MESSAGE(WM_PANE_COLOR_CHANGE, OnColorSchemeChange)
  ON_COMMAND_RANGE(3501, 4000, OnForwardCommand)
  ON_COMMAND_RANGE(6729, 6730, OnForwardCommand)
  ON_COMMAND_RANGE(6105, 6107, OnFontSizeCommand)
END_MESSAGE_MAP()

CRuntimeClass* CTickPaneTSModuleWnd::GetChildClassFor(int nKind) {
  return nKind == 1 ? RUNTIME_CLASS(CTickTSModuleWnd) : nullptr;
}

// Null until the child of kind 1 exists, and also null if that child is some other window type. A
// non-null list may still lack a window, which is why callers test GetSafeHwnd as well.
CTickTSModuleWnd* CTickPaneTSModuleWnd::GetList() {
  ITickChild* p = GetChild(1);
  return p ? dynamic_cast<CTickTSModuleWnd*>(p->GetChildWnd()) : nullptr;
}

int CTickPaneTSModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_page.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kFilterPageID))
    return -1;
  // The date is polled every 3000 ms, because no handler here is told when the key's date field
  // changes.
  SetTimer(kDateTimer, kDateElapse, nullptr);
  return 0;
}

void CTickPaneTSModuleWnd::OnDestroy() {
  KillTimer(kDateTimer);
  if (m_page.m_hWnd) m_page.DestroyWindow();
  CTickPaneWnd::OnDestroy();
}

// The timer id is ignored and the base handler is not called, so a second timer on this window
// would need a test of the id here.
void CTickPaneTSModuleWnd::OnTimer(UINT_PTR) { UpdateTradeDate(); }

void CTickPaneTSModuleWnd::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

void CTickPaneTSModuleWnd::OnSize(UINT nType, int cx, int cy) {
  // CWnd's handler is called directly, passing over CTickPaneWnd's; RecalcLayout places both
  // children.
  CWnd::OnSize(nType, cx, cy);
  CClientDC dc(this);
  RecalcLayout(&dc, 1);
}

void CTickPaneTSModuleWnd::InitModeData() {
  // The program's default single-symbol settings, then the module's own layout: the list alone.
  if (CModeData* pDefault = GetDefaultPaneRecord().GetModeDataOfKind(CTickModeData::kPaneKind))
    m_data.CopyFrom(*pDefault);
  // These settings follow the copy above because CopyFrom would overwrite them. The active symbol
  // is set last, and only if there is one, so an empty page symbol leaves the copied one in force.
  m_data.SetLayout(1);
  m_data.SetSubchart(1);
  m_data.UpdateShowTab(0);
  m_data.UpdateShowInd(0);
  m_data.SetShowBenchmark(0);
  m_data.UpdateShowTitle(0);
  const CString symbol = GetPageSymbol();
  if (!symbol.IsEmpty()) m_data.SetActiveSymbol(symbol, 1, 0);
}

void CTickPaneTSModuleWnd::InitPane() {
  InitModeData();
  CTickPaneWnd::InitPane();  // binds the key and shows the list
  if (CTickTSModuleWnd* pList = GetList()) {
    // The list has to exist by now, so this follows the base InitPane. The page gets the list's
    // window handle before OnInitialUpdate starts it, so a filter it sends while loading already
    // has a receiver.
    m_page.SetNotifyWnd(pList->GetSafeHwnd());
    RestoreNavState();
  }
  // The login's HTML host's page (the install folder's logged out).
  if (m_page.m_hWnd) m_page.OnInitialUpdate();
  // Shows the date at once instead of after the first timer tick.
  UpdateTradeDate();
  Invalidate();
}

CString CTickPaneTSModuleWnd::GetPageSymbol() {
  CString symbol;
  auto* pView = dynamic_cast<CChildViewWnd*>(GetParent());
  if (CzephDoc* pDoc = pView ? pView->GetDocument() : nullptr) symbol = pDoc->GetPageUrl().GetQuery();
  symbol.Trim();
  // A menu's symbol macro left unexpanded (no symbol chosen) names none.
  if (symbol.Find('[') >= 0) symbol.Empty();
  // Reached when the address has no query, when it holds only blanks, and when its macro was
  // discarded above.
  if (symbol.IsEmpty()) GetCurrentSymbol(&symbol);
  return symbol;
}

void CTickPaneTSModuleWnd::RestoreNavState() {
  auto* pView = dynamic_cast<CChildViewWnd*>(GetParent());
  CzephDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  CNavHistory* pHistory = pDoc ? pDoc->GetHistory() : nullptr;
  CNavRecord* pRecord = pHistory ? pHistory->GetCurrent() : nullptr;
  CTickTSModuleWnd* pList = GetList();
  // Without a history record or a list there is nothing to restore, and the list keeps the filter
  // it has.
  if (!pRecord || !pList) return;
  const CString extra = pRecord->GetUrl().GetExtra();
  const int at = extra.Find('&');
  if (at < 0) return;
  // The part before '&' is a bit mask of kinds, the part after it the sub-kind. "10&2" selects
  // kinds 1 and 3 (2 + 8) with sub-kind 2. Text that is not a number reads as 0. Each of the two
  // setters rebuilds the list.
  pList->SetKinds(atoi(extra.Left(at)));
  pList->SetSubKind(atoi(extra.Mid(at + 1)));
}

void CTickPaneTSModuleWnd::GetNavText(CString& strText) {
  strText.Empty();
  if (CTickTSModuleWnd* pList = GetList(); pList && pList->GetSafeHwnd()) pList->GetNavText(strText);
}

CString CTickPaneTSModuleWnd::GetTradeDateText() {
  CStockKey* pKey = GetStockKey();
  const int date = pKey ? pKey->GetField(3) : kStockNoValue;
  if (date == kStockNoValue || date <= 0) return "--/--/--";
  CString text;
  // yyyymmdd in this market; a time value otherwise.
  if (date >= 19000101 && date <= 99991231) {
    // 20240315 splits into 2024, 202403 % 100 = 3 and 15, giving "2024/03/15".
    text.Format("%04d/%02d/%02d", date / 10000, date / 100 % 100, date % 100);
  } else {
    // Other positive values are read as seconds since 1970 in UTC, so 86400 gives "1970/01/02"
    // whatever the local time zone.
    const time_t t = static_cast<time_t>(date);
    struct tm tmv {};
    gmtime_r(&t, &tmv);
    char buf[16];
    strftime(buf, sizeof buf, "%Y/%m/%d", &tmv);
    text = buf;
  }
  return text;
}

void CTickPaneTSModuleWnd::UpdateTradeDate() { m_page.OnTradeDateChange(GetTradeDateText()); }

int CTickPaneTSModuleWnd::FilterPageHeight(int nRowCount, int nTitleRow) {
  // A row count of -1 counts as one row, and a row is at least 12 high: 3 rows of 20 need 72,
  // while -1 with a title row of 10 needs 24.
  return (nRowCount == -1 ? 1 : nRowCount) * std::max(12, nTitleRow) + 12;
}

// Stacks the filter page over the list from the top of the client area. With a character height of
// 14 the title row is 18; a layout factor of 2 makes the page 2 * 18 + 12 = 48 high, and in a
// client area 400 high the list gets the remaining 352. The layout argument is ignored.
void CTickPaneTSModuleWnd::RecalcLayout(CDC* pDC, int) {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CTickTSModuleWnd* pList = GetList();
  const int titleRow = pList && pList->GetSafeHwnd() ? std::max(0, pList->GetCharHeight(pDC, 0, FALSE, TRUE)) + 4 : 16;
  int top = rc.top;
  if (m_data.GetShowTitle()) top += 2 * titleRow + 6;
  const int pageH = FilterPageHeight(m_page.GetLayoutFactor(), titleRow);
  if (m_page.m_hWnd) m_page.MoveWindow(rc.left, top, rc.Width(), std::min(pageH, std::max(0, rc.bottom - top)));
  // Capped at the bottom edge so that the list's height drops to 0, never below, when the pane is
  // shorter than the filter page.
  top = std::min(rc.bottom, top + pageH);
  if (pList && pList->GetSafeHwnd()) pList->MoveWindow(rc.left, top, rc.Width(), rc.bottom - top);
}

void CTickPaneTSModuleWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (!IsInitialized() || rc.IsRectEmpty()) return;
  CColorScheme* pScheme = SchemeOf(this);
  pDC->FillSolidRect(rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  // Keeps the title switched off; if the flag were set, RecalcLayout would reserve two title rows
  // above the filter page.
  m_data.UpdateShowTitle(0);
}

void CTickPaneTSModuleWnd::DrawToDC(CDC* pDC, BOOL) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* pScheme = SchemeOf(this);
  pDC->FillSolidRect(rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  // The filter page has no picture to give (the engine draws none); the list draws itself.
  CTickTSModuleWnd* pList = GetList();
  if (!pList || !pList->GetSafeHwnd()) return;
  CRect child;
  pList->GetWindowRect(&child);
  ScreenToClient(&child);
  if (child.IsRectEmpty()) return;
  const int saved = pDC->SaveDC();
  // Moves the origin so that the list can draw from its own (0, 0). With the list at (0, 48) the
  // window origin becomes (0, -48), and what it draws at y 0 lands at 48. RestoreDC undoes the
  // shift for the caller.
  pDC->OffsetWindowOrg(-child.left, -child.top);
  pList->DrawTo(pDC, 1);
  pDC->RestoreDC(saved);
}

BOOL CTickPaneTSModuleWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (CTickTSModuleWnd* pList = GetList(); pList && pList->GetSafeHwnd())
    pList->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
  // Reported as handled even when there is no list to scroll.
  return TRUE;
}

void CTickPaneTSModuleWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  // Only the key code goes on; repeat count and flags arrive at the list as 0.
  if (CTickTSModuleWnd* pList = GetList(); pList && pList->GetSafeHwnd()) pList->SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickPaneTSModuleWnd::OnKeyUp(UINT nChar, UINT, UINT) {
  if (CTickTSModuleWnd* pList = GetList(); pList && pList->GetSafeHwnd()) pList->SendMessage(WM_KEYUP, nChar, 0);
}

LRESULT CTickPaneTSModuleWnd::OnReloadData(WPARAM, LPARAM) {
  OnSymbolChanged();
  return 1;
}

LRESULT CTickPaneTSModuleWnd::OnColorSchemeChange(WPARAM wParam, LPARAM lParam) {
  // Before InitPane has run there are no colours to refresh, and 0 tells the sender so.
  if (!IsInitialized()) return 0;
  if (m_page.m_hWnd) m_page.SendMessage(WM_PANE_COLOR_CHANGE, wParam, lParam);
  if (ITickChild* p = GetChild(1); p && p->GetChildWnd()->GetSafeHwnd()) p->OnColorChange();
  Invalidate();
  return 1;
}

void CTickPaneTSModuleWnd::OnForwardCommand(UINT nID) {
  auto& hooks = GetPaneHooks();
  // The range commands are not handled here but go to the main frame; without a hook or a frame
  // they are dropped.
  if (CWnd* pMain = hooks.fnMainFrame ? hooks.fnMainFrame(this) : nullptr) pMain->SendMessage(WM_COMMAND, nID, 0);
}

void CTickPaneTSModuleWnd::OnFontSizeCommand(UINT nID) {
  // 6105 enlarges, 6106 reduces, and the one id left in the mapped range, 6107, resets.
  const BOOL bChanged = nID == 6105 ? m_data.IncreaseFontSize() : nID == 6106 ? m_data.DecreaseFontSize() : m_data.ResetFontSize();
  if (bChanged) {
    // The list takes the new font before the layout runs, because RecalcLayout measures the title
    // row through the list.
    if (ITickChild* p = GetChild(1); p && p->GetChildWnd()->GetSafeHwnd()) p->OnFontChange();
    CClientDC dc(this);
    RecalcLayout(&dc, 1);
    Invalidate();
  }
  // The page gets the command even if the settings did not change, since it is not sized from them
  // here.
  if (m_page.m_hWnd) m_page.SendMessage(WM_COMMAND, nID, 0);
}

// ---- the module view

IMPLEMENT_DYNCREATE(CTickTSBaseModuleWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CTickTSBaseModuleWnd, CChildViewWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_MESSAGE(WM_DATA_RESET, OnReloadData)
  ON_MESSAGE(WM_PANE_COLOR_CHANGE, OnColorSchemeChange)
  ON_COMMAND_RANGE(6105, 6107, OnFontSizeCommand)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6106, OnUpdateFontCmd)
END_MESSAGE_MAP()

int CTickTSBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (auto& fn = GetPaneHooks().fnNotifyList) {
    fn(m_hWnd, TRUE);
    // Remembered so that OnDestroy takes the window off the notification list only if it was put
    // on.
    m_bRegistered = TRUE;
  }
  if (!m_pane.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kPaneID)) return -1;
  return 0;
}

void CTickTSBaseModuleWnd::OnDestroy() {
  if (m_bRegistered)
    if (auto& fn = GetPaneHooks().fnNotifyList) fn(m_hWnd, FALSE);
  m_bRegistered = FALSE;
  // The pane is a member of the view, so only its window is destroyed here; the object lives until
  // the view goes.
  if (m_pane.m_hWnd) m_pane.DestroyWindow();
  CChildViewWnd::OnDestroy();
}

void CTickTSBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (m_pane.m_hWnd) {
    m_pane.MoveWindow(0, 0, cx, cy);
    m_pane.Invalidate();
  }
}

void CTickTSBaseModuleWnd::OnInitialUpdate() {
  // InitPane reads the symbol and the saved filter from this view's document, so the document must
  // be attached before this call.
  if (m_pane.m_hWnd) m_pane.InitPane();
}

BOOL CTickTSBaseModuleWnd::GetNavText(CString& strText) {
  m_pane.GetNavText(strText);
  // FALSE tells the caller that there is no state to keep, as when the pane has no list.
  return !strText.IsEmpty();
}

LRESULT CTickTSBaseModuleWnd::OnReloadData(WPARAM, LPARAM) {
  if (m_pane.m_hWnd) m_pane.SendMessage(WM_DATA_RESET, 0, 0);
  return 1;
}

LRESULT CTickTSBaseModuleWnd::OnColorSchemeChange(WPARAM, LPARAM) {
  if (m_pane.m_hWnd) m_pane.SendMessage(WM_PANE_COLOR_CHANGE, 0, 0);
  return 1;
}

void CTickTSBaseModuleWnd::OnFontSizeCommand(UINT nID) {
  if (m_pane.m_hWnd) m_pane.SendMessage(WM_COMMAND, nID, 0);
}

void CTickTSBaseModuleWnd::OnUpdateFontCmd(CCmdUI* pCmdUI) {
  // Mapped for 6105 and 6106 only, so the reset command gets no state update from here.
  if (CModeData* pData = m_pane.GetModeDataOfKind(CTickModeData::kPaneKind)) pData->OnUpdateFontCmd(pCmdUI);
}

BOOL CTickTSBaseModuleWnd::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  // The key state is sent as 0; only the distance and the position reach the pane.
  if (m_pane.m_hWnd) m_pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, zDelta), MAKELPARAM(pt.x, pt.y));
  return TRUE;
}

void CTickTSBaseModuleWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_pane.m_hWnd) m_pane.SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickTSBaseModuleWnd::OnKeyUp(UINT nChar, UINT, UINT) {
  if (m_pane.m_hWnd) m_pane.SendMessage(WM_KEYUP, nChar, 0);
}

void CTickTSBaseModuleWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  PrintPane(pDC, nOrientation, pInfo);
}

// Scales the pane's client area by a whole factor s and draws it at the offset computed for the
// orientation. The page bands need a page count, so without print info or with a maximum page of 0
// only the pane is drawn.
void CTickTSBaseModuleWnd::PrintPane(CDC* pDC, int nOrientation, CPrintInfo* pInfo) {
  if (!pDC || !m_pane.m_hWnd) return;
  const UINT nPage = pInfo ? pInfo->m_nCurPage : 0;
  const UINT nPages = pInfo && pInfo->m_pPD ? pInfo->m_pPD->m_pd.nMaxPage : 0;
  CRect client;
  m_pane.GetClientRect(&client);
  // At least 1 by 1, so the scaling never works with an empty extent.
  const CSize size(std::max(1, client.Width()), std::max(1, client.Height()));
  const int W = pDC->GetDeviceCaps(HORZRES), H = pDC->GetDeviceCaps(VERTRES);
  const int s = PrintFitScale(W, H, size.cx, size.cy);
  const CPoint at = PrintFitOffset(W, size.cx, s, nOrientation);
  if (nPages) {
    CString title;
    if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr) pMain->GetWindowText(title);
    CColorScheme* pScheme = SchemeOf(this);
    // Drawn before the mapping below is set, so the bands are laid out in the unscaled device
    // context.
    DrawPrintPageBands(pDC, size, title, nPage, nPages, pScheme ? pScheme->GetColor(46) : RGB(0, 0, 0));
  }
  const int saved = pDC->SaveDC();
  // The mode comes first because the extents are ignored in MM_TEXT. With s = 4, a client width of
  // 800 spans 3200 device units, so each pixel becomes 4 units wide.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(size.cx, size.cy);
  pDC->SetViewportExt(s * size.cx, s * size.cy);
  pDC->OffsetViewportOrg(at.x, at.y);
  m_pane.DrawToDC(pDC, TRUE);
  pDC->RestoreDC(saved);
  Log()(64).Write("CTickTSBaseModuleWnd::PrintPane - scale %d at %d,%d", s, static_cast<int>(at.x), static_cast<int>(at.y));
}
