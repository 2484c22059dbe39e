#include "MatchReportList.h"

#include <algorithm>
#include <string>

#include "ColorScheme.h"
#include "FontRef.h"
#include "MsgSymbolLines.h"
#include "MatchReportModeData.h"
#include "Tamrow.h"
#include "ZephAppBase.h"

namespace {

constexpr UINT kIdsColumnFirst = 50261;   // 時間 ... 數量 (50261-50267)
const int kColumnWidths[CMatchReportList::kColumns] = {8, 8, 6, 4, 16, 10, 8};  // in digit widths
constexpr UINT kIdsMarkets[] = {50270, 50271, 50272};        // 證券, 期貨, 選擇權

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

// ---------------------------------------------------------------- the store

BOOL CMatchReportStore::ParseItem(LPCSTR lpszLine, LPCSTR lpszSource, int nIndex, CMatchReportItem& out) {
  CMsgSymbolLines set;
  set.strMsgID = lpszSource ? lpszSource : "";
  set.rows.assign(static_cast<size_t>(std::max(nIndex, 0)), CString());
  set.rows.push_back(lpszLine ? lpszLine : "");
  set.nFirstChanged = std::max(nIndex, 0);
  set.nChangedCount = 1;
  std::vector<CMatchReportItem> items;
  ReadMatchReportLines(set, TRUE, items);
  if (items.empty()) return FALSE;
  out = items.front();
  return TRUE;
}

BOOL CMatchReportStore::ParseLine(LPCSTR lpszLine, CMatchReportRec& out) {
  CMatchReportItem item;
  if (!ParseItem(lpszLine, "", 0, item)) return FALSE;
  out = CMatchReportRec::FromItem(item);
  return TRUE;
}

// ---------------------------------------------------------------- the list

IMPLEMENT_DYNAMIC(CMatchReportList, CWnd)

BEGIN_MESSAGE_MAP(CMatchReportList, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CMatchReportList::Create(CWnd* pParent, UINT nID) {
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return CWnd::Create(cls, NULL, WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), pParent, nID);
}

COLORREF CMatchReportList::Color(int nNumber, COLORREF fallback) {
  if (!m_pScheme) m_pScheme = GetColorScheme(this);
  return m_pScheme ? m_pScheme->GetColor(nNumber) : fallback;
}

void CMatchReportList::RefreshLook() {
  m_pScheme = nullptr;
  ClampTop();
  if (m_hWnd) Invalidate();
}

int CMatchReportList::GetRowHeight() const {
  const int size = m_pData ? m_pData->GetFontSize() : 0;
  return std::max(size > 0 ? size + 8 : 20, 12);
}

int CMatchReportList::GetVisibleRows() const {
  if (!m_hWnd) return 0;
  CRect rc;
  GetClientRect(&rc);
  return std::max((rc.Height() - GetRowHeight()) / GetRowHeight(), 0);
}

void CMatchReportList::ClampTop() {
  const int last = std::max(m_items.GetCount() - std::max(GetVisibleRows(), 1), 0);
  m_nTop = std::clamp(m_nTop, 0, last);
}

void CMatchReportList::ScrollRows(int nRows) {
  const int old = m_nTop;
  m_nTop += nRows;
  ClampTop();
  if (m_nTop != old && m_hWnd) Invalidate();
}

CString CMatchReportList::CellText(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= m_items.GetCount()) return CString();
  const CMatchReportRec r = CMatchReportRec::FromItem(m_items.ItemAt(nRow));
  switch (nColumn) {
    case 0: return r.m_strTime;
    case 1: return r.m_strAccount;
    case 2: return r.m_strMarket;
    case 3: return r.m_strSide;
    case 4: return r.m_strSymbolID == r.m_strSymbolName ? r.m_strSymbolID : r.m_strSymbolName;
    case 5: return r.m_strPrice;
    case 6: return r.m_strQuantity;
    default: return CString();
  }
}

void CMatchReportList::ColumnEdges(CDC* pDC, int (&x)[kColumns + 1]) {
  const int unit = std::max(static_cast<int>(pDC->GetTextExtent("0").cx), 6);
  x[0] = 2;
  for (int c = 0; c < kColumns; c++) {
    // At least as wide as the caption and the texts of the market and the
    // side (characters are wider than the digits the widths count).
    int w = kColumnWidths[c] * unit;
    const auto fit = [&](UINT id) { w = std::max(w, static_cast<int>(pDC->GetTextExtent(LoadText(id)).cx) + 8); };
    fit(kIdsColumnFirst + c);
    if (c == 2)
      for (UINT id : kIdsMarkets) fit(id);
    if (c == 3)
      for (const CString& side : CMatchReportItem::SideTexts())
        w = std::max(w, static_cast<int>(pDC->GetTextExtent(side).cx) + 8);
    x[c + 1] = x[c] + w;
  }
}

void CMatchReportList::DrawTo(CDC* pDC, BOOL) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(20, RGB(0, 0, 0)));
  CFont* pOld = nullptr;
  if (m_pData)
    if (CFontRef* pFont = m_pData->GetFont(0)) pOld = pDC->SelectObject(pFont->GetFont());
  pDC->SetBkMode(TRANSPARENT);
  const int h = GetRowHeight();
  int x[kColumns + 1];
  ColumnEdges(pDC, x);
  // Header.
  pDC->FillSolidRect(0, 0, rc.Width(), h, Color(22, RGB(32, 32, 32)));
  pDC->SetTextColor(Color(21, RGB(255, 255, 255)));
  for (int c = 0; c < kColumns; c++) {
    CRect cell(x[c], 0, x[c + 1] - 4, h);
    pDC->DrawText(LoadText(kIdsColumnFirst + c), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                                                            (c >= 5 ? DT_RIGHT : DT_LEFT));
  }
  for (int row = m_nTop, y = h; row < m_items.GetCount() && y < rc.bottom; row++, y += h) {
    const CMatchReportRec r = CMatchReportRec::FromItem(m_items.ItemAt(row));
    static const int kField[kColumns] = {1, 3, 4, 6, 5, 7, 8};
    for (int c = 0; c < kColumns; c++) {
      pDC->SetTextColor(Color(GetMatchReportFieldColorNumber(kField[c], r.m_nSide), RGB(255, 255, 255)));
      CRect cell(x[c], y, x[c + 1] - 4, y + h);
      pDC->DrawText(CellText(row, c), &cell,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (c >= 5 ? DT_RIGHT : DT_LEFT));
    }
  }
  if (pOld) pDC->SelectObject(pOld);
}

void CMatchReportList::OnPaint() {
  CPaintDC dc(this);
  DrawTo(&dc, FALSE);
}

void CMatchReportList::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  ClampTop();
}

void CMatchReportList::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  const int page = std::max(GetVisibleRows(), 1);
  switch (nSBCode) {
    case SB_LINEUP: ScrollRows(-1); break;
    case SB_LINEDOWN: ScrollRows(1); break;
    case SB_PAGEUP: ScrollRows(-page); break;
    case SB_PAGEDOWN: ScrollRows(page); break;
    case SB_TOP: ScrollRows(-m_items.GetCount()); break;
    case SB_BOTTOM: ScrollRows(m_items.GetCount()); break;
    default: break;
  }
}

void CMatchReportList::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_UP: OnVScroll(SB_LINEUP, 0, nullptr); break;
    case VK_DOWN: OnVScroll(SB_LINEDOWN, 0, nullptr); break;
    case VK_PRIOR: OnVScroll(SB_PAGEUP, 0, nullptr); break;
    case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0, nullptr); break;
    case VK_HOME: OnVScroll(SB_TOP, 0, nullptr); break;
    case VK_END: OnVScroll(SB_BOTTOM, 0, nullptr); break;
    default: break;
  }
}
