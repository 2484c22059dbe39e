#include "XTPShortcutBar.h"

#include "XTPColorManager.h"
#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"

// ---- items

CXTPShortcutBarItem::CXTPShortcutBarItem(CXTPShortcutBar* pBar, UINT nID, CWnd* pWnd)
    : m_pBar(pBar), m_nID(nID), m_hWnd(pWnd ? pWnd->GetSafeHwnd() : NULL) {}

void CXTPShortcutBarItem::SetCaption(LPCSTR lpszCaption) {
  m_strCaption = lpszCaption;
  if (m_pBar->GetSafeHwnd()) m_pBar->Invalidate(FALSE);
}

void CXTPShortcutBarItem::SetClientWindow(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->GetSafeHwnd() : NULL;
  m_pBar->Reposition();
}

void CXTPShortcutBarItem::SetVisible(BOOL bVisible) {
  m_bVisible = bVisible;
  m_pBar->Reposition();
}

BOOL CXTPShortcutBarItem::IsSelected() const { return m_pBar->GetSelectedItem() == this; }

// ---- paint managers

void CXTPShortcutBarPaintManager::RefreshMetrics() {
  m_clrBack = GetXtremeColor(COLOR_BTNFACE);
  m_clrItem = GetXtremeColor(COLOR_BTNFACE);
  m_clrItemSelected = GetXtremeColor(COLOR_WINDOW);
  m_clrItemHot = GetXtremeColor(COLOR_3DHIGHLIGHT);
  m_clrBorder = GetXtremeColor(COLOR_BTNSHADOW);
  m_clrText = GetXtremeColor(COLOR_BTNTEXT);
  m_clrExpandArea = GetXtremeColor(COLOR_BTNFACE);
}

void CXTPShortcutBarOffice2007Theme::RefreshMetrics() {
  m_clrBack = RGB(227, 239, 255);
  m_clrItem = RGB(208, 225, 247);
  m_clrItemSelected = RGB(255, 217, 118);
  m_clrItemHot = RGB(255, 244, 204);
  m_clrBorder = RGB(101, 147, 207);
  m_clrText = RGB(21, 66, 139);
  m_clrExpandArea = RGB(196, 218, 250);
  m_nItemHeight = 26;
}

void CXTPShortcutBarPaintManager::FillShortcutBar(CDC* pDC, CXTPShortcutBar* pBar) {
  CRect rc;
  pBar->GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_clrBack);
}

void CXTPShortcutBarPaintManager::FillExpandArea(CDC* pDC, CXTPShortcutBar* pBar) {
  CRect rc = pBar->GetExpandAreaRect();
  if (rc.IsRectEmpty()) return;
  pDC->FillSolidRect(&rc, m_clrExpandArea);
  pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, m_clrBorder);
  if (pBar->IsExpandButtonVisible()) {
    // A small down-pointing mark at the right end.
    const int x = rc.right - 12, y = rc.top + rc.Height() / 2 - 1;
    for (int i = 0; i < 3; ++i) pDC->FillSolidRect(x + i, y + i, 5 - 2 * i, 1, m_clrText);
  }
}

void CXTPShortcutBarPaintManager::DrawShortcutItem(CDC* pDC, CXTPShortcutBarItem* pItem) {
  CRect rc = pItem->GetItemRect();
  if (rc.IsRectEmpty()) return;
  CXTPShortcutBar* pBar = pItem->GetShortcutBar();
  const COLORREF clr = pItem->IsSelected() ? m_clrItemSelected : pBar->GetHotItem() == pItem ? m_clrItemHot : m_clrItem;
  pDC->FillSolidRect(&rc, clr);
  pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, m_clrBorder);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText);
  CString strCaption = pItem->GetCaption();
  if (pItem->IsExpanded()) {
    CRect rcText(rc.left + 8, rc.top + 1, rc.right - 4, rc.bottom);
    pDC->DrawText(strCaption, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    // A box shows the caption's first character.
    CString strFirst = strCaption.Left(strCaption.GetLength() && (BYTE)strCaption[0] >= 0x80 ? 2 : 1);
    pDC->DrawText(strFirst, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- the bar

IMPLEMENT_DYNAMIC(CXTPShortcutBar, CWnd)

BEGIN_MESSAGE_MAP(CXTPShortcutBar, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CXTPShortcutBar::CXTPShortcutBar() : m_pPaintManager(std::make_unique<CXTPShortcutBarPaintManager>()) {}

CXTPShortcutBar::~CXTPShortcutBar() {
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPShortcutBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), NULL);
  if (!cls || !CWnd::Create(cls, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  Reposition();
  return TRUE;
}

void CXTPShortcutBar::SetTheme(int nTheme) {
  m_nTheme = nTheme;
  if (nTheme == xtpShortcutThemeOffice2007)
    m_pPaintManager = std::make_unique<CXTPShortcutBarOffice2007Theme>();
  else
    m_pPaintManager = std::make_unique<CXTPShortcutBarPaintManager>();
  Reposition();
}

void CXTPShortcutBar::ShowExpandButton(BOOL bShow) {
  m_bExpandButton = bShow;
  Reposition();
}

void CXTPShortcutBar::SetExpandedLinesCount(int nCount) {
  m_nExpandedLines = nCount;
  Reposition();
}

CXTPShortcutBarItem* CXTPShortcutBar::AddItem(UINT nID, CWnd* pWnd) {
  m_items.push_back(std::make_unique<CXTPShortcutBarItem>(this, nID, pWnd));
  Reposition();
  return m_items.back().get();
}

CXTPShortcutBarItem* CXTPShortcutBar::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[nIndex].get() : nullptr;
}

CXTPShortcutBarItem* CXTPShortcutBar::FindItem(UINT nID) const {
  for (auto& p : m_items)
    if (p->GetID() == nID) return p.get();
  return nullptr;
}

void CXTPShortcutBar::RemoveAllItems() {
  m_pSelected = m_pHot = nullptr;
  m_items.clear();
  Reposition();
}

void CXTPShortcutBar::SelectItem(CXTPShortcutBarItem* pItem) {
  m_pSelected = pItem;
  Reposition();
}

CXTPShortcutBarItem* CXTPShortcutBar::HitTest(CPoint point) const {
  for (auto& p : m_items)
    if (p->IsVisible() && p->GetItemRect().PtInRect(point)) return p.get();
  return nullptr;
}

void CXTPShortcutBar::Reposition() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int h = m_pPaintManager->GetItemHeight();
  int nVisible = 0;
  for (auto& p : m_items) nVisible += p->IsVisible() ? 1 : 0;
  const int nRows = m_nExpandedLines < 0 || m_nExpandedLines > nVisible ? nVisible : m_nExpandedLines;
  const BOOL bExpandArea = nRows < nVisible || m_bExpandButton;
  m_rcExpand = bExpandArea ? CRect(rc.left, rc.bottom - h, rc.right, rc.bottom) : CRect(0, 0, 0, 0);
  const int nRowsTop = (bExpandArea ? rc.bottom - h : rc.bottom) - nRows * h;
  int nRow = 0, nBox = 0;
  for (auto& p : m_items) {
    if (!p->IsVisible()) {
      p->m_bExpanded = FALSE;
      p->m_rcItem.SetRectEmpty();
    } else if (nRow < nRows) {
      p->m_bExpanded = TRUE;
      p->m_rcItem.SetRect(rc.left, nRowsTop + nRow * h, rc.right, nRowsTop + (nRow + 1) * h);
      ++nRow;
    } else {
      p->m_bExpanded = FALSE;
      const int x = rc.left + nBox++ * m_pPaintManager->m_nBoxWidth;
      p->m_rcItem.SetRect(x, m_rcExpand.top, x + m_pPaintManager->m_nBoxWidth, m_rcExpand.bottom);
    }
  }
  m_rcClient.SetRect(rc.left, rc.top, rc.right, nRowsTop > rc.top ? nRowsTop : rc.top);
  for (auto& p : m_items) {
    if (!p->m_hWnd || !::IsWindow(p->m_hWnd)) continue;
    if (p.get() == m_pSelected) {
      ::MoveWindow(p->m_hWnd, m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), TRUE);
      ::ShowWindow(p->m_hWnd, SW_SHOW);
    } else {
      ::ShowWindow(p->m_hWnd, SW_HIDE);
    }
  }
  Invalidate(FALSE);
}

LRESULT CXTPShortcutBar::NotifyOwner(WPARAM wCode, LPARAM lParam) {
  CWnd* pOwner = GetOwner();
  return pOwner && pOwner->GetSafeHwnd() ? pOwner->SendMessage(XTPWM_SHORTCUTBAR_NOTIFY, wCode, lParam) : 0;
}

void CXTPShortcutBar::OnItemClick(CXTPShortcutBarItem* pItem) {
  if (pItem == m_pSelected) return;
  if (NotifyOwner(XTP_SBN_SELECTION_CHANGING, (LPARAM)pItem)) return;
  SelectItem(pItem);
  NotifyOwner(XTP_SBN_SELECTION_CHANGED, (LPARAM)pItem);
}

void CXTPShortcutBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CXTPBufferDC memDC(&dc, rc);
  CFont* pOld = memDC.SelectObject(XTPPaintManager()->GetRegularFont());
  m_pPaintManager->FillShortcutBar(&memDC, this);
  if (IsExpandAreaShown()) m_pPaintManager->FillExpandArea(&memDC, this);
  for (auto& p : m_items)
    if (p->IsVisible()) m_pPaintManager->DrawShortcutItem(&memDC, p.get());
  memDC.SelectObject(pOld);
}

BOOL CXTPShortcutBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPShortcutBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Reposition();
}

void CXTPShortcutBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CXTPShortcutBarItem* pItem = HitTest(point)) {
    OnItemClick(pItem);
    return;
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CXTPShortcutBar::OnRButtonUp(UINT nFlags, CPoint point) {
  NotifyOwner(XTP_SBN_RCLICK, MAKELPARAM((short)point.x, (short)point.y));
  CWnd::OnRButtonUp(nFlags, point);
}

void CXTPShortcutBar::OnMouseMove(UINT nFlags, CPoint point) {
  CXTPShortcutBarItem* pHot = HitTest(point);
  if (pHot != m_pHot) {
    m_pHot = pHot;
    Invalidate(FALSE);
  }
  CWnd::OnMouseMove(nFlags, point);
}
