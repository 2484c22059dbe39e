// The quote board's header bar: its two clickable captions (the user list's
// group-list dialog, the column-set editor) with their hover marks, the name
// of a special list, the filling of the list selector, the mouse handlers,
// the pane title, and the two tile steps the keys use.
#include <algorithm>
#include <functional>

#include "ColorScheme.h"
#include "FontRef.h"
#include "KorrProxy.h"
#include "ListID.h"
#include "ModalGuard.h"
#include "PageView.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"
#include "SymbolLists.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"

namespace {

// Draws the header captions and the special list's name, and turns mouse and combo input into
// dialogs, list changes and scrolling. The caption rectangles tie drawing to input: the same
// m_rcCaptionA and m_rcCaptionB are painted, hit-tested for hover and clicks, and used to limit
// the list name, and an emptied one can no longer be hit. The list combo's entries point into
// m_vecComboItems, which therefore has to stay unchanged between fills. Accepted dialogs are
// announced through KorrCall, while a list choice goes to the page view as a message.
constexpr UINT kIdsCaptionA = 59288;
constexpr UINT kIdsCaptionB = 59289;
constexpr int kTypedOpen = 51;

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// Constructed on the first call and shared by later ones.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

// ---- captions

BOOL CQuotePaneWnd::IsCaptionShown(CQuoteModeData* pData) {
  if (!pData || IsDisplayMode2() || !pData->GetShowTitle()) return FALSE;
  CListID* pList = GetModeDataList(pData, 1);
  // A board without a list still shows its captions; only a list of type 5 hides them here.
  return !(pList && pList->GetType() == 5);
}

// Uses m_pColorScheme and m_pFontText unchecked, so callers test both first. Font, background mode
// and text colour are put back before returning, because the caller goes on drawing with the same
// DC.
void CQuotePaneWnd::DrawCaption(CDC* pDC, const RECT& rc, UINT nText, BOOL bHot) {
  const COLORREF back = m_pColorScheme->GetColor(20), ink = m_pColorScheme->GetColor(21);
  pDC->FillSolidRect(&rc, back);
  CFont* pOld = m_pFontText->GetFont() ? pDC->SelectObject(m_pFontText->GetFont()) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(ink);
  CRect rcText(rc);
  pDC->DrawText(LoadText(nText), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
  if (bHot) pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.right - rc.left, 1, ink);  // the hover mark
}

void CQuotePaneWnd::DrawCaptionA(CDC* pDC) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pDC || !IsCaptionShown(pData)) return;
  // The group-list dialog belongs to the user's own lists.
  CListID* pList = GetModeDataList(pData, 1);
  if (!m_pStockList || !pList || pList->GetType() != 1) {
    ::SetRectEmpty(&m_rcCaptionA);
    // With the rectangle emptied, PtInRect fails for every point, so the caption can neither light
    // up nor be clicked while it is not drawn.
    return;
  }
  if (!m_pColorScheme || !m_pFontText || ::IsRectEmpty(&m_rcCaptionA)) return;
  DrawCaption(pDC, m_rcCaptionA, kIdsCaptionA, m_bCaptionAHot);
  CPen pen(PS_SOLID, 1, m_pColorScheme->GetColor(21));
  CPen* pOld = pDC->SelectObject(&pen);
  // The separator stands just right of the caption. LineTo leaves out its end point, so a caption
  // with top 2 and bottom 20 gets a line from 3 to 18.
  pDC->MoveTo(m_rcCaptionA.right + 2, m_rcCaptionA.top + 1);
  pDC->LineTo(m_rcCaptionA.right + 2, m_rcCaptionA.bottom - 1);
  // The pen must leave the DC before its destructor deletes the GDI object at the end of the
  // function.
  pDC->SelectObject(pOld);
}

void CQuotePaneWnd::DrawCaptionB(CDC* pDC) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pDC || !pData || IsDisplayMode2()) return;
  if (!IsCaptionShown(pData)) {
    ::SetRectEmpty(&m_rcCaptionB);
    return;
  }
  if (!m_pColorScheme || !m_pFontText || ::IsRectEmpty(&m_rcCaptionB)) return;
  DrawCaption(pDC, m_rcCaptionB, kIdsCaptionB, m_bCaptionBHot);
}

void CQuotePaneWnd::DrawSpecialListName(CDC* pDC) {
  CQuoteModeData* pData = GetQuoteModeData();
  // The cast gives null both for an ordinary stock list and for no list at all, so one test below
  // covers both.
  auto* pSpecial = dynamic_cast<CSpecialList*>(m_pStockList);
  if (!pDC || !pData || !pData->GetShowTitle() || !pSpecial || !m_pFontHeader) return;
  if (CListID* pList = GetModeDataList(pData, 1); pList && pList->GetType() == 5) return;
  const CString name = pSpecial->GetSpecialTitle();
  CRect rcBox(0, 0, 0, 0);
  if (m_cboList.GetSafeHwnd()) {
    m_cboList.GetWindowRect(&rcBox);
    ScreenToClient(&rcBox);
  }
  // The font is selected before the width is measured, since GetTextExtent uses the DC's current
  // font.
  CFont* pOld = m_pFontHeader->GetFont() ? pDC->SelectObject(m_pFontHeader->GetFont()) : nullptr;
  // The name fills the gap between the combo and the first caption present: a combo ending at 120
  // and a caption starting at 200 leave 126 to 200, and a longer name ends in an ellipsis. With no
  // caption the box takes the text's own width. Without a combo the name starts at 6.
  CRect rc(rcBox.right + 6, 0, 0, GetHeaderBarHeight());
  if (!::IsRectEmpty(&m_rcCaptionA))
    rc.right = m_rcCaptionA.left;
  else if (!::IsRectEmpty(&m_rcCaptionB))
    rc.right = m_rcCaptionB.left;
  else
    rc.right = rc.left + pDC->GetTextExtent(name).cx;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(m_pColorScheme ? m_pColorScheme->GetColor(21) : RGB(0, 0, 0));
  pDC->DrawText(name, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
}

// ---- mouse

void CQuotePaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // A leave request is used up once WM_MOUSELEAVE has been delivered, so it is renewed on each
  // move; otherwise the hover marks would stay after a later exit.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  const BYTE hotA = ::PtInRect(&m_rcCaptionA, point) ? 1 : 0;
  const BYTE hotB = ::PtInRect(&m_rcCaptionB, point) ? 1 : 0;
  // Repaints only when the state flips, so moving about inside a caption does not redraw it.
  if (hotA != m_bCaptionAHot) {
    m_bCaptionAHot = hotA;
    InvalidateRect(&m_rcCaptionA, FALSE);
  }
  if (hotB != m_bCaptionBHot) {
    m_bCaptionBHot = hotB;
    InvalidateRect(&m_rcCaptionB, FALSE);
  }
  CPaneWnd::OnMouseMove(nFlags, point);
}

LRESULT CQuotePaneWnd::OnMouseLeave(WPARAM, LPARAM) {
  m_bCaptionAHot = m_bCaptionBHot = 0;
  InvalidateRect(&m_rcCaptionA, FALSE);
  InvalidateRect(&m_rcCaptionB, FALSE);
  return 1;
}

// Each dialog runs under a CModalGuard, and a guard that tests false ends the click before
// anything opens. Cancelling returns at once, while an accepted dialog continues to the base
// handler at the end.
void CQuotePaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || IsDisplayMode2()) {
    CPaneWnd::OnLButtonDown(nFlags, point);
    return;
  }
  IStockMgr* pStock = ScreenStockMgr();
  if (::PtInRect(&m_rcCaptionA, point)) {
    CModalGuard guard(this);
    if (!guard) return;
    CListID* pList = GetModeDataList(pData, 1);
    // A non-null pMgr implies a non-null pStock, which is why pStock is used below without another
    // check. The title branch relies on pTitles in the same way.
    CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
    if (!pList || !pMgr) return;
    if (!CZephSymbolListMgr::DoGroupListUI(pMgr, pStock->GetSymbolTableMgr(), pList->GetID(), 0, m_hWnd, 1))
      return;  // cancelled: the list stays, the service hears nothing
    KorrCall("", -1, 4, "");
  }
  if (::PtInRect(&m_rcCaptionB, point)) {
    CModalGuard guard(this);
    if (!guard) return;
    CZephTitleMgr* pTitles = pStock ? pStock->GetTitleMgr() : nullptr;
    if (!pTitles) return;
    CString id = pData->GetTitleListID();
    // An id the stock manager does not recognise is exchanged for the default set's before the
    // editor opens. Only the local copy is touched, not the mode data.
    if (!pStock->IsTitleID(id)) pStock->GetDefaultTitleID(id);
    if (!pTitles->DoTitleEditUI(id, this)) return;  // cancelled or unchanged
    // Every board showing the set (this one too) reloads it on the service's code 5.
    KorrCall("", -1, 5, "");
  }
  CPaneWnd::OnLButtonDown(nFlags, point);
}

BOOL CQuotePaneWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_hWnd) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  const int H = GetHeaderBarHeight() + (IsDisplayMode2() ? 1 : 0);
  // Only whole wheel notches page: a delta of 240 is accepted and 60 gives FALSE, as does a board
  // whose rows all fit.
  if (!HasMoreRowsThanFit(rc.Height() - H) || zDelta == 0 || zDelta % WHEEL_DELTA != 0) return FALSE;
  // Every wheel message pages exactly one page, whatever its size.
  SendMessage(WM_VSCROLL, zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, reinterpret_cast<LPARAM>(m_wndScrollBar.GetSafeHwnd()));
  return TRUE;
}

// ---- titles and selectors

void CQuotePaneWnd::GetTitle(CString* pTitle) {
  if (!pTitle) return;
  // Written to the output first, so each early return below still leaves a usable title.
  const CString kindText = LoadText(IDS_PANE_TITLE_FIRST + kKind);
  *pTitle = kindText;
  CQuoteModeData* pData = GetQuoteModeData();
  CListID* pList = pData ? GetModeDataList(pData, 1) : nullptr;
  if (!pList) return;
  const CString text = pList->ToString();
  if (text.GetLength() < 1) return;
  // The list text starts with its kind as one digit, then a separator, then the id from index 2. A
  // text of one or two characters therefore gives an empty id.
  const int kind = text[0] - '0';
  const CString id = text.GetLength() > 2 ? text.Mid(2) : CString();
  const CString name = GetListDisplayName(kind, id);
  if (!name.IsEmpty()) *pTitle = name + " " + kindText;
}

// Kinds 2 and 3 return whatever the group lookup yields, even an empty name. Kinds 1 and 6 fall
// back to the default list's name when the id is empty or unknown, and other kinds go straight to
// that default.
CString CQuotePaneWnd::GetListDisplayName(int nKind, LPCSTR lpszID) {
  IStockMgr* pStock = ScreenStockMgr();
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  CString name;
  if (!pMgr) return name;
  if (nKind == 2 || nKind == 3) {
    pMgr->GetGroupName(lpszID, name);
    return name;
  }
  if ((nKind == 1 || nKind == 6) && lpszID && *lpszID && pMgr->GetZephSymbolListName(lpszID, name, nKind)) return name;
  return GetDefaultListName();
}

CString CQuotePaneWnd::GetDefaultListName() {
  IStockMgr* pStock = ScreenStockMgr();
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  CString name;
  CListID def;
  // A failed lookup ends in an empty name, which GetTitle takes as a sign to show the kind text
  // alone.
  if (pMgr && pStock->GetDefaultListID(pMgr, &def, 0) && !pMgr->GetZephSymbolListName(def.GetID(), name, 1))
    name.Empty();
  return name;
}

void CQuotePaneWnd::FinishSelectorFill(int nSelect) {
  CString text;
  // An index out of range leaves the text empty instead of asking the combo for a missing entry.
  if (nSelect >= 0 && nSelect < m_cboList.GetCount()) m_cboList.GetLBText(nSelect, text);
  m_cboList.SetCurSelString(text);
  m_cboList.SetCurSel(nSelect);
  m_cboList.Invalidate(FALSE);
  m_cboList.UpdateWindow();
}

BOOL CQuotePaneWnd::FillGroupItems(int nCategory, LPCSTR lpszGroupName, LPCSTR lpszCurrentKey) {
  IStockMgr* pStock = ScreenStockMgr();
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  CZephGroupHandle group;
  if (!pMgr || !m_cboList.GetSafeHwnd() || !pMgr->GetGroupHandle(nCategory, lpszGroupName, group, 0)) return FALSE;
  const int n = pMgr->GetGroupCount(nCategory, group);
  // A missing or empty group returns before the fill starts, so the selector keeps its present
  // entries.
  if (n <= 0) return FALSE;
  return FillSelectorItems(n, lpszCurrentKey, [&](int i, CQuoteComboItem& rec) {
    GroupInfo info;
    if (!pMgr->GetGroupInfo(nCategory, group, i, &info)) return FALSE;
    rec.nKind = 0;
    rec.strKey = info.code;
    rec.strName = info.name;
    return TRUE;
  });
}

// The selector's n records, read one by one; the one whose key is the
// current key is selected. A record that cannot be read ends the fill.
BOOL CQuotePaneWnd::FillSelectorItems(int n, LPCSTR lpszCurrentKey,
                                      const std::function<BOOL(int, CQuoteComboItem&)>& read) {
  m_vecComboItems.clear();
  // Sized in full before the loop because the combo stores the address of each record. Growing the
  // vector item by item could move the records and leave those pointers dangling.
  m_vecComboItems.resize(static_cast<size_t>(n));
  m_cboList.ResetContent();
  int select = 0;
  const CString current = lpszCurrentKey ? lpszCurrentKey : "";
  for (int i = 0; i < n; i++) {
    CQuoteComboItem& rec = m_vecComboItems[static_cast<size_t>(i)];
    if (!read(i, rec)) return FALSE;
    const int item = m_cboList.AddString(rec.strName);
    // If no key matches, select stays 0 and the first entry is chosen. The comparison is
    // case-sensitive.
    if (current == rec.strKey) select = item;
    m_cboList.SetItemDataPtr(item, &rec);
  }
  FinishSelectorFill(select);
  return TRUE;
}

void CQuotePaneWnd::OnListComboSelEndOk() {
  const int item = m_cboList.GetSafeHwnd() ? m_cboList.GetCurSel() : CB_ERR;
  if (item < 0) return;
  CQuoteModeData* pData = GetQuoteModeData();
  CListID* pList = pData ? GetModeDataList(pData, 1) : nullptr;
  auto* rec = static_cast<CQuoteComboItem*>(m_cboList.GetItemDataPtr(item));
  // GetItemDataPtr reports failure as -1 rather than null, so both values are tested before the
  // record is read.
  if (!pList || !rec || rec == reinterpret_cast<CQuoteComboItem*>(-1) || rec->strKey.IsEmpty()) return;
  m_cboList.SetCurSelString(rec->strName);
  // The kind comes from the board's current list, not from the record, whose nKind only tells
  // group entries (0) from lists (1).
  const int kind = pList->GetType();
  CListID chosen;
  if (kind == 1 || kind == 6) {
    chosen = CListID(kind, rec->strKey);
  } else if (kind == 2 || kind == 3) {
    // "group,entry" of the group the selector shows; the entry is named by
    // its key (the list manager finds groups by key, not by display name).
    CString text;
    text.Format("%s,%s", static_cast<LPCSTR>(m_strSelectorGroup), static_cast<LPCSTR>(rec->strKey));
    chosen = CListID(kind, text);
  }
  CPageViewWnd* pView = GetPageView();
  if (!pView || !pView->GetSafeHwnd()) return;
  // Nothing after this call reads rec, which would dangle if the handler refilled the selector.
  // Sending keeps the local chosen alive while it is handled.
  pView->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&chosen), 0);
  pView->NotifyMainFrameBars(4, chosen.ToString());
}

BOOL CQuotePaneWnd::FillListItems(int nKind, LPCSTR lpszCurrentID) {
  IStockMgr* pStock = ScreenStockMgr();
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  if (!pMgr || !m_cboList.GetSafeHwnd()) return FALSE;
  const int n = pMgr->GetZephSymbolListCount(nKind);
  if (n <= 0) return FALSE;
  return FillSelectorItems(n, lpszCurrentID, [&](int i, CQuoteComboItem& rec) {
    ZephSymbolListInfo info{};
    if (!pMgr->GetZephSymbolListInfo(i, &info, nKind)) return FALSE;
    rec.nKind = 1;
    rec.strKey = info.szID;
    rec.strName = info.szName;
    return TRUE;
  });
}

void CQuotePaneWnd::OpenSymbolInFrame(LPCSTR lpszSymbol, CListID* pList) {
  // A rejected symbol is logged and dropped before any link is built; null is logged as an empty
  // string.
  if (!IsHandOverSymbol(lpszSymbol)) {
    Log()(8).Write("CQuotePaneWnd::OpenSymbolInFrame - not a symbol id, dropped: %s", lpszSymbol ? lpszSymbol : "");
    return;
  }
  if (auto& fn = GetQuoteScreenHooks().fnPostTypedCommand) fn(this, kTypedOpen, BuildSymbolLink(lpszSymbol, pList));
}

// ---- the tile steps of the keys

void CQuotePaneWnd::ScrollCursorIntoView(BOOL bDown) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!m_wndScrollBar.GetSafeHwnd() || !pData || m_nRowCount <= 0) return;
  const int R = RowsPerTile(0), T = static_cast<int>(m_vecGrids.size());
  int start = pData->GetScreenStart();
  // The last row on screen, counted over all tiles: start 0 with 10 rows in each of 2 tiles gives
  // 19.
  const int last = start + R * T - 1;
  if (bDown ? last >= m_nRowCount - 1 : start <= 0) return;
  if (m_nCursorTile != 0 && m_nCursorTile != T - 1) return;
  // The distance the cursor lies beyond the visible rows. Going down with last at 19 and the
  // cursor on row 20, d is 1 and the start moves from 0 to 1, just enough to show it. Going up
  // from the first tile with start 5 and the cursor on row 4, the start becomes 4. Zero or less
  // means no scrolling is needed.
  const int d = !bDown && m_nCursorTile == 0 ? start - m_nCursorRow : m_nCursorRow - last;
  if (d <= 0) return;
  start += bDown ? d : -d;
  // Stored before the tiles are updated; the scroll bar and the subscription then receive the same
  // start.
  pData->SetScreenStart(start);
  if (const int tile = GetCursorTile(GetGridAreaHeight()); tile != -1) m_nCursorTile = tile;
  UpdateAllTiles();
  m_wndScrollBar.SetScrollPos(start, TRUE);
  SubscribeWindow(start, FALSE);
}

void CQuotePaneWnd::MoveToNeighbourTile(BOOL bRight) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || m_nCursorTile < 0 || m_nCursorTile >= static_cast<int>(m_vecGrids.size())) return;
  CQuoteGridWnd* pOld = m_vecGrids[static_cast<size_t>(m_nCursorTile)];
  int tile = -1;
  // When filling by row, GetCursorTile names the target. It may give -1, which is stored below and
  // makes later calls return at the range check until the tile is set again.
  if (pData->GetFillByRow()) {
    pOld->SetActive(FALSE);
    pOld->Invalidate(FALSE);
    tile = GetCursorTile(GetGridAreaHeight());
  } else {
    // Tiles without symbol rows are stepped over: going right from tile 0 with tile 1 empty lands
    // on tile 2. If none is found, the old tile stays active, which is why it is deactivated only
    // after the search.
    for (int t = m_nCursorTile + (bRight ? 1 : -1); t >= 0 && t < static_cast<int>(m_vecGrids.size());
         t += bRight ? 1 : -1)
      if (m_vecGrids[static_cast<size_t>(t)]->HasSymbolRows()) {
        tile = t;
        break;
      }
    if (tile < 0) return;
    pOld->SetActive(FALSE);
    pOld->Invalidate(FALSE);
  }
  m_nCursorTile = tile;
  if (tile < 0) return;
  CQuoteGridWnd* pNew = m_vecGrids[static_cast<size_t>(tile)];
  pNew->SetActive(TRUE);
  const int R = RowsPerTile(0);
  // Moving right enters at the tile's top row, moving left at its bottom row.
  pNew->SetCursorRow(bRight ? 0 : R - 1, TRUE);
  // The board's cursor row is the one the tile shows.
  if (pNew->GetCursorRow() >= 0) m_nCursorRow = pNew->GetFirstRow() + pNew->GetCursorRow();
}
