/*
 * Shows a rate filter page in a browser control of its own and passes the three parameter texts
 * between that page and another window. Creation makes the control and joins the stock manager's
 * notify list; the initial update then builds the address, restores saved parameters and loads the
 * page. Later the page's script calls have their texts checked, kept and sent on joined by "-".
 * The derived page reuses this path with other defaults, another receiver and a trade date.
 */
#include "ChequeRateHtml.h"

#include <unistd.h>
#include <zwin/Folders.h>

#include "ChildView.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "NavHistory.h"
#include "OffscreenDC.h"
#include "PageDoc.h"
#include "ResText.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

// Null when no colour scheme hook is set or the hook has no scheme, so callers test the result
// before use.
CColorScheme* SchemeOf(CWnd* pWnd) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(pWnd) : nullptr;
}

}  // namespace

// ---- the cheque-rate module's page

IMPLEMENT_DYNCREATE(CTickChartChequeRateHtmlWnd, CHtmlViewWnd)

BEGIN_MESSAGE_MAP(CTickChartChequeRateHtmlWnd, CHtmlViewWnd)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_PANE_COLOR_CHANGE, OnColorScheme)
  ON_COMMAND_RANGE(6105, 6107, OnRateFontSize)
  ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateRateFontSize)
END_MESSAGE_MAP()

CTickChartChequeRateHtmlWnd::CTickChartChequeRateHtmlWnd()
    : m_strParam1("10,1,30"), m_strParam2("1,2,3,4"), m_strParam3("1,2") {
  m_pHtmlCtrl = nullptr;
}

// Each -1 makes the window's creation fail. A colour scheme is required here, because the control
// is created with its style.
int CTickChartChequeRateHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The child-view base only: the page keeps a control of its own (never the tab's).
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSet.ResetFontSize();
  CColorScheme* pScheme = SchemeOf(this);
  if (!pScheme) return -1;
  if (!CreateOwnCtrl(pScheme->GetStyle(), FALSE)) return -1;
  // The page's quotes and data resets come through the stock manager's list.
  if (g_pStockMgr) {
    if (!g_pStockMgr->AddNotifyWnd(m_hWnd)) return -1;
    // Set after the list has taken the window, so OnDestroy takes off the list just what was put
    // on it.
    m_bNotified = TRUE;
  }
  return 0;
}

void CTickChartChequeRateHtmlWnd::OnDestroy() {
  DestroyOwnCtrl();
  if (m_bNotified && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bNotified = FALSE;
  CChildViewWnd::OnDestroy();
}

void CTickChartChequeRateHtmlWnd::OnSetFocus(CWnd*) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SetFocusToDocument();
}

void CTickChartChequeRateHtmlWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, 0), 0);
}

LRESULT CTickChartChequeRateHtmlWnd::OnColorScheme(WPARAM, LPARAM) {
  // The CSS text is rebuilt before the event goes out, so a page that reacts by asking for it gets
  // the new colours.
  BuildCssText(&m_fontSet);
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) {
    FireScriptEvent("OnSetCSS", CStringArray());
    if (CColorScheme* pScheme = SchemeOf(this)) m_pHtmlCtrl->SetScrollBarColor(pScheme->GetStyle());
    m_pHtmlCtrl->Invalidate();
  }
  return 0;
}

void CTickChartChequeRateHtmlWnd::OnRateFontSize(UINT nID) {
  // A step that changes nothing ends here, without a new layout or a script event.
  if (!StepFontSize(nID)) return;
  CRect rc;
  GetClientRect(&rc);
  ResizeHtmlCtrl(rc.Width(), rc.Height());
  BuildCssText(&m_fontSet);
  FireScriptEvent("OnSetCSS", CStringArray());
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
}

void CTickChartChequeRateHtmlWnd::OnUpdateRateFontSize(CCmdUI* pCmdUI) { m_fontSet.UpdateFontSizeCmdUI(pCmdUI); }

CString CTickChartChequeRateHtmlWnd::GetHtmlServer() const {
  return g_pStockMgr ? g_pStockMgr->GetHtmlServer() : CString();
}

void CTickChartChequeRateHtmlWnd::BuildStartUrl() {
  const CString server = GetHtmlServer();
  if (server.IsEmpty()) {
    // Logged out: the install folder's copy of the page.
    m_strUrl = CString("file://") + zwin::ProgramDir().c_str() + "/" + GetPageFile();
    return;
  }
  // With code 10 the path ends in "a=S&c=10"; the derived page's 12 gives "c=12". The bracketed
  // marker is then replaced by the server's name.
  CString url;
  url.Format("http://[PELO.HTMLSERVER]/peloweb/zephv1.aspx?a=S&c=%d", GetStartPageCode());
  url.Replace("[PELO.HTMLSERVER]", server);
  m_strUrl = StripUrlMarker(url);
}

void CTickChartChequeRateHtmlWnd::OnInitialUpdate() {
  CHtmlViewWnd::OnInitialUpdate();
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  BuildStartUrl();
  CString headers;
  // Needs the finished address, so it follows BuildStartUrl.
  GetUserKey(m_strUrl, headers);
  BuildCssText(&m_fontSet);
  if (CColorScheme* pScheme = SchemeOf(this)) {
    m_pHtmlCtrl->SetScrollBarColor(pScheme->GetStyle());
    m_pHtmlCtrl->Invalidate();
  }
  m_strPrevSymbol.Empty();
  m_strNextSymbol.Empty();
  m_pHtmlCtrl->SetbFilterKeyboard(g_pSysParam && g_pSysParam->GetKeyBoardType() == 1);
  m_pHtmlCtrl->m_strExtraHeaders = headers;
  // Done before the page is loaded, so a GetRateParams call from its script already finds the
  // restored texts.
  RestoreParams();
  if (m_strUrl.Left(7) == "file://" && ::access(static_cast<LPCSTR>(m_strUrl.Mid(7)), R_OK) != 0)
    g_ZephLog(8).Write("%s::OnInitialUpdate - the page is not in the install folder",
                       GetRuntimeClass()->m_lpszClassName);
  else
    m_pHtmlCtrl->Navigate(m_strUrl, 0, nullptr, headers.IsEmpty() ? nullptr : (LPCSTR)headers, nullptr, 0);
  FireScriptEvent("OnSetCSS", CStringArray());
}

// "10,1,30-1,2,3,4-1,2" gives the pieces "10,1,30", "1,2,3,4" and "1,2". "1,2--3" gives two
// pieces, since the empty one is dropped, and is refused.
BOOL CTickChartChequeRateHtmlWnd::SetParamText(const CString& strText) {
  CStringArray parts;
  for (int start = 0; start < strText.GetLength();) {
    int at = strText.Find('-', start);
    if (at < 0) at = strText.GetLength();
    if (at > start) parts.Add(strText.Mid(start, at - start));
    start = at + 1;
  }
  if (parts.GetSize() != 3) return FALSE;
  SetParams(parts[0], parts[1], parts[2]);
  return TRUE;
}

void CTickChartChequeRateHtmlWnd::RestoreParams() {
  // The document of the page the window sits in, and the record it stands on
  // (only its own: another page's state is no parameter text).
  CzephDoc* pDoc = GetHostDocument();
  CNavHistory* pHistory = pDoc ? pDoc->GetHistory() : nullptr;
  CNavRecord* pRecord = pHistory ? pHistory->GetCurrent() : nullptr;
  if (!pRecord) return;
  if (pRecord->GetUrl().GetUrl().CompareNoCase(pDoc->GetPageUrl().GetUrl()) == 0)
    SetParamText(pRecord->GetUrl().GetExtra());
  // Sent even when no saved text was taken over: the parent then gets the parameters the page
  // already holds.
  if (CWnd* pParent = GetParent()) SendParams(pParent->GetSafeHwnd(), m_strParam1 + "-" + m_strParam2 + "-" + m_strParam3);
}

void CTickChartChequeRateHtmlWnd::SetParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {
  m_strParam1 = lpszA ? lpszA : "";
  m_strParam2 = lpszB ? lpszB : "";
  m_strParam3 = lpszC ? lpszC : "";
}

CString CTickChartChequeRateHtmlWnd::GetParamText() const {
  if (m_strParam1.IsEmpty() || m_strParam2.IsEmpty() || m_strParam3.IsEmpty()) return CString();
  return m_strParam1 + "-" + m_strParam2 + "-" + m_strParam3;
}

// The texts are tested in order and the first failure decides the id. SpanIncluding returns the
// leading run of permitted characters: for "10,a,30" that is "10,", 3 characters against 7, so
// 60311. The other two texts may hold any characters.
UINT CTickChartChequeRateHtmlWnd::CheckRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {
  const CString range = lpszA ? lpszA : "";
  if (range.IsEmpty() || range.SpanIncluding("0123456789,").GetLength() != range.GetLength()) return 60311;
  if (!lpszB || !*lpszB) return 60309;
  if (!lpszC || !*lpszC) return 60310;
  return 0;
}

void CTickChartChequeRateHtmlWnd::ShowRateMessage(UINT nID) { ShowMessageStr(this, LoadText(nID), 0); }

// SendMessage returns after the receiver has handled the text, so the pointer into strText stays
// valid throughout. A posted message would outlive the string.
void CTickChartChequeRateHtmlWnd::SendParams(HWND hWnd, const CString& strText) {
  if (hWnd && ::IsWindow(hWnd))
    ::SendMessage(hWnd, WM_TS_SET_FILTER, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strText)));
}

// A refused set changes neither the parent nor the kept texts. The check also rules out null
// pointers before the texts are joined.
void CTickChartChequeRateHtmlWnd::SetRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (!pParent) return;
  if (const UINT nRefused = CheckRateParams(lpszA, lpszB, lpszC)) {
    ShowRateMessage(nRefused);
    return;
  }
  SendParams(pParent->GetSafeHwnd(), CString(lpszA) + "-" + lpszB + "-" + lpszC);
  SetParams(lpszA, lpszB, lpszC);
}

void CTickChartChequeRateHtmlWnd::GetRateParams(LPCSTR, LPCSTR, LPCSTR, CString& strOut) {
  const CString text = GetParamText();
  // With an empty parameter the caller's string stays as it was.
  if (!text.IsEmpty()) strOut = text;
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->PostMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
}

CDC* CTickChartChequeRateHtmlWnd::GetOffscreenDC(int cx, int cy, BOOL bRecreate) {
  // One static surface serves the derived page too, so a picture must be copied out before the
  // next request for the surface.
  static COffscreenDC s_surface;
  return s_surface.GetDC(cx, cy, bRecreate);
}

void CTickChartChequeRateHtmlWnd::DrawForPrint(CDC* pDC, int nScale) {
  if (!pDC || !m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  if (w <= 0 || h <= 0) return;
  CRect place;
  m_pHtmlCtrl->GetWindowRect(&place);
  // The control's place is in screen coordinates; both drawing ways need it relative to this
  // window as the viewport offset.
  ScreenToClient(&place);
  // The picture the screen shows, at scale 1, then copied through the DC's
  // mapping; a page that cannot be drawn leaves the DC as it was.
  if (CDC* mem = GetOffscreenDC(w, h, TRUE)) {
    // The former origin is put back before the copy, so the blit reads from the surface's own
    // corner.
    const CPoint old = mem->OffsetViewportOrg(place.left, place.top);
    const BOOL bDrawn = m_pHtmlCtrl->Printing(mem, 1);
    mem->SetViewportOrg(old);
    if (bDrawn) BlitBackBuffer(pDC, mem, 0, 0, w, h, FALSE);
    return;
  }
  const int scale = nScale < 1 ? 1 : nScale;
  const CPoint old = pDC->OffsetViewportOrg(place.left * scale, place.top * scale);
  m_pHtmlCtrl->Printing(pDC, scale);
  pDC->SetViewportOrg(old);
}

// ---- the time-and-sales module's page

IMPLEMENT_DYNCREATE(ZEVChequeRateDetailHtmlWnd, CTickChartChequeRateHtmlWnd)

ZEVChequeRateDetailHtmlWnd::ZEVChequeRateDetailHtmlWnd() { SetParams("10,1,180", "1,2,3,4,5", "1,2,1"); }

void ZEVChequeRateDetailHtmlWnd::OnTradeDateChange(LPCSTR lpszDate) {
  // Kept before the control is tested, so a page that loads later can still ask for it through
  // GetExternalValue.
  m_strTradeDate = lpszDate ? lpszDate : "";
  if (!m_pHtmlCtrl || !m_pHtmlCtrl->GetSafeHwnd()) return;
  CStringArray args;
  args.Add(m_strTradeDate);
  FireScriptEvent("chgTradeDateChange", args);
  m_pHtmlCtrl->Invalidate();
}

// The texts replace the kept ones before the check, the reverse of SetRateParams; a refusal stops
// just the sending. SendParams ignores a notify window that is null or gone.
void ZEVChequeRateDetailHtmlWnd::ApplyRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {
  SetParams(lpszA, lpszB, lpszC);
  if (const UINT nRefused = CheckRateParams(lpszA, lpszB, lpszC)) {
    ShowRateMessage(nRefused);
    return;
  }
  SendParams(m_hNotifyWnd, CString(lpszA) + "-" + lpszB + "-" + lpszC);
}

void ZEVChequeRateDetailHtmlWnd::GetRateParams2(LPCSTR lpszX, LPCSTR lpszY, LPCSTR lpszZ, CString& strOut) {
  GetRateParams(lpszX, lpszY, lpszZ, strOut);
}

void ZEVChequeRateDetailHtmlWnd::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  if (lpszName && CString(lpszName) == "TradeDate")
    strValue = m_strTradeDate;
  else
    CTickChartChequeRateHtmlWnd::GetExternalValue(lpszName, strValue);
}
