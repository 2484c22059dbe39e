// The tile's tips: a header column's name (with the sort direction while the
// sorted column's header is held down), a symbol's quote in ten lines, and
// the market state a status badge stands for.
#include <commctrl.h>
#include <zephStock.h>

#include <cstring>

#include "AlertColorPair.h"
#include "DrawHelpers.h"
#include "QuoteCellHooks.h"
#include "QuoteFieldClass.h"
#include "QuoteGridWnd.h"
#include "TitleRef.h"
#include "StrUtil.h"
#include <ZephTitleMgr.h>

namespace {

constexpr int kRowTips = 100;  // tool ids of the shown rows start here

bool IsSymbolField(int nField) { return IsNameQuoteField(nField); }

// The market state's word; 0 for a state the tip leaves out.
UINT StateTextID(int nField5) {
  switch (nField5) {
    case 10: return 40160;
    case 11: return 40161;
    case 12: return 40162;
    case 50: return 40114;
    case 51: return 40115;
    case 52: case 53: return 40116;
    case 54: {
      auto& sim = GetQuoteCellHooks().fnShowSimQuote;
      return sim && sim() ? 40117 : 0;
    }
    case 55: return 40118;
    default: return 0;
  }
}

}  // namespace

CString CQuoteGridWnd::BuildSymbolTip(CStockKey* pKey, const CString& strID, BOOL bSymbolRow) {
  CString tip;
  if (!pKey) return tip;
  static const int kFields[] = {1, 2, 3, 47, 48, 78, 79, 8, 9, 5};
  for (int n = 0; n < 10; n++) {
    const int f = kFields[n];
    CString label, value;
    label.LoadString(40102 + n);
    if (f == 1) {
      value = strID;
    } else if (f == 2) {
      if (bSymbolRow) FormatNameWithSymbol(value, strID, CString(), FALSE);
    } else if (f == 5) {
      const UINT id = StateTextID(pKey->GetField(5));
      if (!id || !value.LoadString(id)) continue;  // no state worth telling: no line
    } else {
      pKey->GetFieldString(f, value);
      if (value.IsEmpty() && f != 78 && f != 79) value = "--";
    }
    CString line;
    line.Format(CStrUtil::LoadResourceString(48200), (LPCSTR)label, (LPCSTR)value);
    tip += line;
  }
  return tip;
}

INT_PTR CQuoteGridWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  auto* self = const_cast<CQuoteGridWnd*>(this);
  if (!m_pTitle || !m_pList) return -1;
  INT_PTR id = -1;
  CRect rect;
  if (!self->IsPointInHeader(point.x, point.y)) {
    int r = -1, c = -1;
    CRect cell;
    if (self->HitTest(point.x, point.y, &r, &c, &cell) && r >= 0 && c >= 0 && c < m_pTitle->GetColumnCount()) {
      const int f = GetFieldOfColumn(c);
      if ((f == 1 || f == 2 || f == 208) && m_nFirstRow + r < m_nRowCount) {
        id = kRowTips + r;
        rect = cell;
      }
      if (IsSymbolField(f))
        for (const auto& [symbol, byColumn] : m_badgeRects) {
          auto it = byColumn.find(c);
          if (it != byColumn.end() && it->second.PtInRect(point)) {
            id = kRowTips + m_nRowCount + c;
            rect = it->second;
            break;
          }
        }
    }
  } else {
    int c = -1;
    CRect header;
    if (self->HitTestColumn(point.x, point.y, &c, &header) && c >= 0 && c < m_pTitle->GetColumnCount()) {
      id = c;
      rect = header;
    }
  }
  if (id >= 0 && pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(id);
    pTI->rect = rect;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return id;
}

BOOL CQuoteGridWnd::GetToolTipText(UINT_PTR nID, CPoint point, CString& strTip) {
  strTip.Empty();
  if (!m_pTitle) return FALSE;
  const int id = static_cast<int>(nID);
  if (id < kRowTips) {
    // A header column: its name, with the direction while the sorted column is held down.
    if (id >= m_pTitle->GetColumnCount()) return FALSE;
    const int f = GetFieldOfColumn(id);
    CString name;
    if (f == 271) {
      name.LoadString(40119);
    } else if (CZephTitleMgr* names = m_pTitle->GetTitleMgr(); names && f > 0) {
      name = names->GetFieldName(f);
    }
    if (IsHeaderPressed() && GetPressedColumn() == id && f == m_nSortField) {
      CString dir;
      if (m_nSortState == 1) dir.LoadString(40038);
      if (m_nSortState == 2) dir.LoadString(40037);
      strTip.Format("%s %s", (LPCSTR)name, (LPCSTR)dir);
    } else {
      strTip = name;
    }
    return TRUE;
  }
  if (id < kRowTips + m_nRowCount) {
    // A symbol cell while its link is hovered.
    const int a = m_nFirstRow + id - kRowTips;
    if (m_rows.empty() || a < 0 || a >= static_cast<int>(m_rows.size())) return FALSE;
    const CQuoteRowRec& rec = m_rows[static_cast<size_t>(a)];
    if (rec.nIndex < 0 || rec.nIndex > 99999) return FALSE;
    const int f = m_nHoverColumn >= 0 && m_nHoverColumn < m_pTitle->GetColumnCount() ? GetFieldOfColumn(m_nHoverColumn) : -1;
    if (f <= 0 || !m_pOwnerIf) return FALSE;
    CString symbol = rec.strID;
    if (f == 208) GetSpotSymbol(m_pOwnerIf->GetGridKey(rec.strID), symbol);
    CStockKey* key = symbol.IsEmpty() ? nullptr : m_pOwnerIf->GetGridKey(symbol);
    if (!key || !key->IsQuoteValid()) return FALSE;
    // Over an alert icon the alert manager tells its own tip.
    if (GetAlertIconRect(symbol).PtInRect(point)) return FALSE;
    strTip = BuildSymbolTip(key, symbol, TRUE);
    return TRUE;
  }
  // A status badge: the state of the symbol under the cursor.
  const int col = id - kRowTips - m_nRowCount;
  for (const auto& [symbol, byColumn] : m_badgeRects) {
    auto it = byColumn.find(col);
    if (it == byColumn.end() || !it->second.PtInRect(point)) continue;
    CStockKey* key = m_pOwnerIf ? m_pOwnerIf->GetGridKey(symbol) : nullptr;
    if (!key || !key->IsQuoteValid()) return FALSE;
    GetQuoteStatusTip(key->GetField(5), key->GetField(12), strTip);
    return TRUE;
  }
  return TRUE;  // no badge under the cursor: an empty tip
}

BOOL CQuoteGridWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR || !m_pTitle) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  CString tip;
  if (!GetToolTipText(pNMHDR->idFrom, point, tip)) return FALSE;
  if (::IsWindow(pNMHDR->hwndFrom)) {
    ::SendMessageA(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 500);
    ::SetWindowLongA(pNMHDR->hwndFrom, GWL_STYLE, ::GetWindowLongA(pNMHDR->hwndFrom, GWL_STYLE) | TTS_NOPREFIX);
  }
  // The text outlives the notification: a tip of ten lines is longer than its own buffer.
  if (pNMHDR->code == UINT(TTN_NEEDTEXTW)) {
    const int n = ::MultiByteToWideChar(CP_ACP, 0, tip, -1, nullptr, 0);
    m_pTipTextW = std::make_unique<wchar_t[]>(static_cast<size_t>(n > 0 ? n : 1));
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, tip, -1, m_pTipTextW.get(), n);
    reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = m_pTipTextW.get();
  } else {
    m_pTipTextA = std::make_unique<char[]>(static_cast<size_t>(tip.GetLength()) + 1);
    std::memcpy(m_pTipTextA.get(), (LPCSTR)tip, static_cast<size_t>(tip.GetLength()) + 1);
    reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = m_pTipTextA.get();
  }
  if (pResult) *pResult = 0;
  if (::IsWindow(pNMHDR->hwndFrom))
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
  return TRUE;
}
