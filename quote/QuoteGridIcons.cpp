// The marks beside a symbol's texts: the status badge at the left of its
// symbol cells, and the symbol-alert manager's icons in the name cells,
// registered the first time a name cell has room for the square, moved
// with it, hidden on scrolling and clicks, forgotten with the list.
#include <afxcmn.h>

#include <LumoApp.h>
#include <StockList.h>
#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "FontRef.h"
#include "QuoteGridWnd.h"
#include "QuotePaneWnd.h"
#include "QuoteStatusBadge.h"

namespace {

// Wraps one symbol in the list form the alert manager takes. An empty rectangle is passed when an
// icon is withdrawn or hidden.
SymbolAlertIconItems OneItem(const CString& id, const CRect& rc) {
  SymbolAlertIconItems items(1);
  items[0].strSymbolID = id;
  items[0].rcIcon = rc;
  return items;
}

// Gives null for an unset hook as well as for a bar whose window does not exist, so the caller has
// one test to make.
CWnd* AlertIconBar(CWnd* pFrom) {
  auto& fn = GetQuotePaneHooks().fnAlertIconBar;
  CWnd* bar = fn ? fn(pFrom) : nullptr;
  return bar && bar->GetSafeHwnd() ? bar : nullptr;
}

}  // namespace

CQuoteGridWnd::CQuoteGridWnd() = default;

CQuoteGridWnd::~CQuoteGridWnd() = default;

// The pointer goes into m_alertIcons and holds only until that vector grows or loses an entry.
CQuoteGridWnd::AlertIconRec* CQuoteGridWnd::FindAlertIcon(LPCSTR lpszSymbolID) {
  for (AlertIconRec& r : m_alertIcons)
    if (r.strSymbolID == lpszSymbolID) return &r;
  return nullptr;
}

// An empty rectangle means either an unknown symbol or an icon that is hidden at present.
CRect CQuoteGridWnd::GetAlertIconRect(LPCSTR lpszSymbolID) const {
  for (const AlertIconRec& r : m_alertIcons)
    if (r.strSymbolID == lpszSymbolID) return r.rcIcon;
  return CRect();
}

BOOL CQuoteGridWnd::DrawAlertIcons(int nItem, const CRect& rcArea, CDC* pDC) {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr || !m_pList || nItem < 0 || nItem >= m_pList->GetCount() || !GetSafeHwnd()) return FALSE;
  CString id;
  if (!m_pList->GetSymbolID(nItem, id) || id.IsEmpty()) return FALSE;
  // The icon is a square at the right end of the area, as wide as the area is high: an area from x
  // 100 to 180 and 20 high gives 160 to 180. An area only 15 wide would put the left edge before
  // its own start, which counts as no room.
  const CRect square(rcArea.right - rcArea.Height(), rcArea.top, rcArea.right, rcArea.bottom);
  if (square.left < rcArea.left || rcArea.right < rcArea.left || rcArea.bottom < rcArea.top) {
    // Withdrawn, it is registered again once the square fits (the manager forgot it).
    if (HasIconFor(id)) {
      mgr->RemoveAlertIcons(m_hWnd, OneItem(id, CRect()), 1, 0);
      // The symbol set and the rectangle list are changed together here and on registering; an
      // entry left in just one of them would block a new registration or lose the icon's position.
      m_iconSymbols.erase(id);
      m_alertIcons.erase(std::remove_if(m_alertIcons.begin(), m_alertIcons.end(),
                                        [&](const AlertIconRec& r) { return r.strSymbolID == id; }),
                         m_alertIcons.end());
    }
    return FALSE;
  }
  CWnd* bar = AlertIconBar(this);
  if (!bar) return FALSE;
  const SymbolAlertIconItems items = OneItem(id, square);
  if (!HasIconFor(id)) {
    if (!m_pIconToolTip) {
      m_pIconToolTip = std::make_unique<CToolTipCtrl>();
      // A tooltip that could not be created is dropped, so the icon is registered without one and
      // the next registration tries again.
      if (!m_pIconToolTip->Create(this)) m_pIconToolTip.reset();
    }
    mgr->RegisterAlertIcons(m_hWnd, items, 0, bar, m_pIconToolTip.get());
    m_alertIcons.push_back({id, square});
    m_iconSymbols.insert(id);
  }
  // A hidden icon's entry holds an empty rectangle, so it moves back.
  AlertIconRec* rec = FindAlertIcon(id);
  // The lookup follows the push_back above, which may move the records. An icon registered just
  // now already has this square, so the manager is told to move only icons whose place differs.
  if (rec && !square.IsRectEmpty() && rec->rcIcon != square) {
    rec->rcIcon = square;
    mgr->MoveAlertIcons(m_hWnd, items, 1, 0);
  }
  return mgr->DrawAlertIcons(m_hWnd, pDC, items, 0);
}

// Forgets the icons at the manager and here alike. The manager knows them by window handle, so
// this has to run while m_hWnd is still valid.
void CQuoteGridWnd::ResetAlertIcons() {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr) return;
  mgr->ResetAlertIconOwner(m_hWnd, "");
  m_alertIcons.clear();
  m_iconSymbols.clear();
}

// The icons stay registered and only their rectangles are emptied; the next DrawAlertIcons sees a
// different square and moves each one back.
void CQuoteGridWnd::HideAlertIcons() {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr || m_alertIcons.empty()) return;
  SymbolAlertIconItems items;
  for (AlertIconRec& r : m_alertIcons) {
    items.push_back(OneItem(r.strSymbolID, CRect())[0]);
    r.rcIcon.SetRectEmpty();
  }
  mgr->MoveAlertIcons(m_hWnd, items, 0, 0);
}

void CQuoteGridWnd::SetStockList(CStockList* pList) {
  // Icons are kept by symbol, so those of the old list are dropped before the new one is used.
  // Setting the same list again keeps them.
  if (pList != m_pList) ResetAlertIcons();
  m_pList = pList;
}

// Refused while a column is being dragged: the tracker line would be left
// over rows that scrolled away.
BOOL CQuoteGridWnd::SetFirstRow(int nRow) {
  if (IsResizing()) return FALSE;
  const int first = nRow < 0 ? 0 : nRow;
  // Compared after clamping, so a request for row -3 while row 0 is first hides nothing, though
  // the rows are still repainted.
  if (first != m_nFirstRow) HideAlertIcons();
  m_nFirstRow = first;
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    rc.top += GetHeaderHeight();
    InvalidateRect(&rc, TRUE);
  }
  return TRUE;
}

// The tooltip control sees the mouse only through messages relayed to it, so moves are passed on
// before normal handling.
BOOL CQuoteGridWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_MOUSEMOVE && m_pIconToolTip && m_pIconToolTip->GetSafeHwnd())
    m_pIconToolTip->RelayEvent(pMsg);
  return CGridWndBase::PreTranslateMessage(pMsg);
}

void CQuoteGridWnd::OnDestroy() {
  // The icons and the tooltip go before the base class handles the message, while the window they
  // belong to still exists.
  ResetAlertIcons();
  if (m_pIconToolTip && m_pIconToolTip->GetSafeHwnd()) m_pIconToolTip->DestroyWindow();
  m_pIconToolTip.reset();
  CGridWndBase::OnDestroy();
}

void CQuoteGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  int nRow = -1, nCol = -1;
  CRect rc;
  // The cell is found before the base class handles the click, so it is the one that lay under the
  // mouse at that moment. A click on the header or beside the rows hides the icons.
  const BOOL bCell = !IsPointInHeader(point.x, point.y) && HitTest(point.x, point.y, &nRow, &nCol, &rc) && nRow >= 0;
  if (!bCell) HideAlertIcons();
  CGridWndBase::OnLButtonDown(nFlags, point);
  // A click on a name cell may be on its icon: the manager explains it.
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && bCell && GetFieldOfColumn(nCol) == 2)
    mgr->OnAlertIconMouse(1, m_hWnd, point, 0);
}

// ---- the status badge

BOOL CQuoteGridWnd::HasSignalKind(CStockKey* pKey) {
  if (!pKey) return FALSE;
  const int state = pKey->GetField(5), side = pKey->GetField(12);
  // States 10 to 12 are plain numbers while '2', '3' and '7' are character codes, so a state of 2
  // does not match '2', which is 50.
  const BOOL has = state == 10 || state == 11 || state == 12 || state == '2' || state == '3' || state == '7' ||
                   side == '1' || side == '2';
  // A symbol without a signal loses its stored badge rectangles in all columns, so GetBadgeRect no
  // longer reports a badge drawn earlier.
  if (!has) m_badgeRects.erase(CString(pKey->GetIDText()));
  return has;
}

// Looks up with find, so asking about a symbol or column adds no entry to the maps.
CRect CQuoteGridWnd::GetBadgeRect(LPCSTR lpszSymbolID, int nCol) const {
  auto s = m_badgeRects.find(lpszSymbolID);
  if (s == m_badgeRects.end()) return CRect();
  auto c = s->second.find(nCol);
  return c == s->second.end() ? CRect() : c->second;
}

// Draws the badge and moves rcText past it, so the caller's text starts to its right. With rcText
// from 10 to 90 and 20 high, the badge spans 11 to 29 and the text then starts at 32. Where the
// badge does not fit, rcText stays as it is and the stored rectangle is emptied.
void CQuoteGridWnd::DrawAlertBadge(CDC* pDC, CRect& rcText, CStockKey* pKey, int nCol) {
  if (!pDC || !pKey) return;
  const CString id = pKey->GetIDText();
  CRect square(rcText.left, rcText.top, rcText.left + rcText.Height(), rcText.bottom);
  square.DeflateRect(1, 1);
  if (rcText.right < square.right) {
    m_badgeRects[id][nCol].SetRectEmpty();
    return;
  }
  rcText.left += rcText.Height() + 2;
  CString caption;
  COLORREF text = 0, fill = 0;
  if (!GetActColorPair(pKey->GetField(5), pKey->GetField(12), caption, text, fill, m_pColorScheme)) {
    // Market states 10-12 have no caption of their own: a plain frame in the text colour.
    text = C(21);
    fill = C(20);
  }
  pDC->FillSolidRect(&square, fill);
  pDC->FillSolidRect(square.left, square.top, square.Width(), 1, text);
  // The bottom and right lines lie just outside the filled square, so the bottom one is a pixel
  // longer to close the corner.
  pDC->FillSolidRect(square.left, square.bottom, square.Width() + 1, 1, text);
  pDC->FillSolidRect(square.left, square.top, 1, square.Height(), text);
  pDC->FillSolidRect(square.right, square.top, 1, square.Height(), text);
  m_badgeRects[id][nCol] = square;
  CFontRef* f = m_pOwnerIf ? m_pOwnerIf->GetGridFont(155) : nullptr;
  // Without an owner or a font the caption uses the font already selected, and there is nothing to
  // put back at the end.
  CFont* old = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(text);
  const COLORREF oldBk = pDC->SetBkColor(fill);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(caption, &square, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}
