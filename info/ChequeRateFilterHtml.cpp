/*
 * Keeps a filter of three texts for a chart module, shows the page that edits it, and sends the
 * joined text to the parent window. SetStoredFilter should come before OnInitialUpdate, which
 * loads the page and sends the filter at once. Later changes come through ApplyFilter, which
 * overrides the base version, so the page's "Apply" ends here and goes to the parent instead of
 * the target window. Printing draws the page through a shared offscreen surface.
 */
#include "ChequeRateFilterHtml.h"

#include "DrawHelpers.h"
#include "OffscreenDC.h"
#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
constexpr UINT kRateFilterMsg = 0x700;
}  // namespace

BEGIN_MESSAGE_MAP(CTickChartChequeRateHtmlWnd, ZEVChequeRateDetailHtmlWnd)
  ON_MESSAGE(1540, OnColorScheme)
  ON_MESSAGE(1541, OnDataReset)
  ON_COMMAND_RANGE(6105, 6107, OnFontSize)
END_MESSAGE_MAP()

BOOL CTickChartChequeRateHtmlWnd::SetStoredFilter(const CString& strFilter) {
  CStringArray all, parts;
  SplitParts(strFilter, '-', all);
  // Empty parts are dropped before counting, so "10,1,180--1,2-1" still gives three. With any
  // other count the members stay as they were.
  for (int i = 0; i < all.GetSize(); i++)
    if (!all[i].IsEmpty()) parts.Add(all[i]);
  if (parts.GetSize() != 3) return FALSE;
  m_strRange = parts[0];
  m_strTypes = parts[1];
  m_strClasses = parts[2];
  return TRUE;
}

CString CTickChartChequeRateHtmlWnd::GetFilterText() const {
  CString text;
  text.Format("%s-%s-%s", (LPCSTR)m_strRange, (LPCSTR)m_strTypes, (LPCSTR)m_strClasses);
  return text;
}

void CTickChartChequeRateHtmlWnd::GetPageParam(CString* pOut) const {
  // GetFilterText joins even empty texts, giving "--"; here one empty text leaves the caller's
  // string untouched.
  if (!pOut || m_strRange.IsEmpty() || m_strTypes.IsEmpty() || m_strClasses.IsEmpty()) return;
  *pOut = GetFilterText();
}

void CTickChartChequeRateHtmlWnd::GetRateParams(LPCSTR, LPCSTR, LPCSTR, CString& strOut) {
  GetPageParam(&strOut);
  if (m_hWnd) PostMessage(kMsgContentChanged, 0, 0);
}

void CTickChartChequeRateHtmlWnd::SendFilter() {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (!pParent) {
    Log()(8).Write("CTickChartChequeRateHtmlWnd - no module to filter");
    return;
  }
  CString text = GetFilterText();
  // lParam points to a CString object here, while the base class passes the characters themselves
  // under the same number. The object is local, so it is valid during the call only.
  pParent->SendMessage(kRateFilterMsg, 0, reinterpret_cast<LPARAM>(&text));
}

void CTickChartChequeRateHtmlWnd::OnInitialUpdate() {
  // Without a browser engine the texts still reach the chart.
  Init();
  SendFilter();
}

UINT CTickChartChequeRateHtmlWnd::ApplyFilter(LPCSTR lpszRange, LPCSTR lpszTypes, LPCSTR lpszClasses) {
  const UINT nRefused = CheckFilterInputs(lpszRange, lpszTypes, lpszClasses);
  if (nRefused) {
    ShowFilterMessage(nRefused);
    return nRefused;
  }
  // Stored before sending, because SendFilter builds its text from these members.
  m_strRange = lpszRange;
  m_strTypes = lpszTypes;
  m_strClasses = lpszClasses;
  SendFilter();
  return 0;
}

void CTickChartChequeRateHtmlWnd::GetExternalValue(LPCSTR lpszName, CString& strValue) {
  const CString name = lpszName ? lpszName : "";
  if (name == "Filter")
    strValue = GetFilterText();
  else if (name == "FontStep")
    strValue.Format("%d", m_nFontStep);
  else
    ZEVChequeRateDetailHtmlWnd::GetExternalValue(lpszName, strValue);
}

LRESULT CTickChartChequeRateHtmlWnd::OnColorScheme(WPARAM, LPARAM) {
  Invalidate(FALSE);
  return 1;
}

LRESULT CTickChartChequeRateHtmlWnd::OnDataReset(WPARAM, LPARAM) {
  // The filter outlives a data reset; the chart rebuilds with the one it has.
  return 1;
}

void CTickChartChequeRateHtmlWnd::OnFontSize(UINT nID) {
  // Commands 6105 to 6107 become steps 0 to 2; the page can also ask for the step as "FontStep".
  m_nFontStep = static_cast<int>(nID) - 6105;
  CStringArray args;
  CString step;
  step.Format("%d", m_nFontStep);
  args.Add(step);
  FireEvent("chgFontSize", &args);
}

CDC* CTickChartChequeRateHtmlWnd::GetOffscreenDC(int cx, int cy, BOOL bRecreate) {
  // One surface serves all instances of the class, so a DC from here should be used up before the
  // next call.
  static COffscreenDC s_surface;
  return s_surface.GetDC(cx, cy, bRecreate);
}

void CTickChartChequeRateHtmlWnd::DrawForPrint(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  if (w <= 0 || h <= 0) return;
  // The picture the screen shows, at scale 1, then copied through the DC's mapping.
  // (A page that cannot be drawn leaves the DC as it was.)
  CDC* mem = GetOffscreenDC(w, h, TRUE);
  if (mem && Printing(mem, 1)) {
    BlitBackBuffer(pDC, mem, 0, 0, w, h, FALSE);
    return;
  }
  // Direct drawing is only for when no offscreen DC could be had; if the page failed to draw into
  // one, nothing more is tried.
  if (mem) return;
  Printing(pDC, nScale < 1 ? 1 : nScale);
}
