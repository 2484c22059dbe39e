#include "XTPTaskPanel.h"

#include "XTPColorManager.h"
#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"

// ---- items and groups

void CXTPTaskPanelItem::SetCaption(LPCSTR lpszCaption) {
  m_strCaption = lpszCaption;
  if (m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate(FALSE);
}

CXTPTaskPanelGroupItem::CXTPTaskPanelGroupItem(CXTPTaskPanelGroup* pGroup, UINT nID)
    : CXTPTaskPanelItem(pGroup->GetTaskPanel(), nID), m_pGroup(pGroup) {}

void CXTPTaskPanelGroupItem::SetItemSelected(BOOL bSelected) {
  m_bSelected = bSelected;
  if (m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate(FALSE);
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::AddLinkItem(UINT nID, int) {
  m_items.push_back(std::make_unique<CXTPTaskPanelGroupItem>(this, nID));
  m_pPanel->Reposition();
  return m_items.back().get();
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[nIndex].get() : nullptr;
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::FindItem(UINT nID) const {
  for (auto& p : m_items)
    if (p->GetID() == nID) return p.get();
  return nullptr;
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::GetSelectedItem() const {
  for (auto& p : m_items)
    if (p->IsItemSelected()) return p.get();
  return nullptr;
}

void CXTPTaskPanelGroup::RemoveAllItems() {
  for (auto& p : m_items) m_pPanel->ForgetItem(p.get());
  m_items.clear();
  m_pPanel->Reposition();
}

// ---- paint managers

void CXTPTaskPanelPaintManager::RefreshMetrics() {
  m_clrBack = GetXtremeColor(COLOR_WINDOW);
  m_clrCaption = GetXtremeColor(COLOR_BTNFACE);
  m_clrCaptionSpecial = GetXtremeColor(COLOR_HIGHLIGHT);
  m_clrCaptionText = GetXtremeColor(COLOR_BTNTEXT);
  m_clrGroupFace = GetXtremeColor(COLOR_WINDOW);
  m_clrText = GetXtremeColor(COLOR_WINDOWTEXT);
  m_clrSelected = GetXtremeColor(COLOR_HIGHLIGHT);
  m_clrHot = GetXtremeColor(COLOR_3DLIGHT);
  m_clrBorder = GetXtremeColor(COLOR_BTNSHADOW);
}

void CXTPTaskPanelShortcutBarOffice2007Theme::RefreshMetrics() {
  m_clrBack = RGB(255, 255, 255);
  m_clrCaption = RGB(208, 225, 247);
  m_clrCaptionSpecial = RGB(196, 218, 250);
  m_clrCaptionText = RGB(21, 66, 139);
  m_clrGroupFace = RGB(255, 255, 255);
  m_clrText = RGB(0, 0, 0);
  m_clrSelected = RGB(255, 217, 118);
  m_clrHot = RGB(255, 244, 204);
  m_clrBorder = RGB(101, 147, 207);
}

void CXTPTaskPanelPaintManager::FillTaskPanel(CDC* pDC, CXTPTaskPanel* pPanel) {
  CRect rc;
  pPanel->GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_clrBack);
}

void CXTPTaskPanelPaintManager::DrawGroupCaption(CDC* pDC, CXTPTaskPanelGroup* pGroup) {
  CRect rc = pGroup->GetCaptionRect();
  if (rc.IsRectEmpty()) return;
  pDC->FillSolidRect(&rc, pGroup->IsSpecialGroup() ? m_clrCaptionSpecial : m_clrCaption);
  pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrBorder);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrCaptionText);
  CRect rcText(rc.left + 6, rc.top, rc.right - 4, rc.bottom);
  pDC->DrawText(pGroup->GetCaption(), &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CXTPTaskPanelPaintManager::DrawGroupItem(CDC* pDC, CXTPTaskPanelGroupItem* pItem) {
  CRect rc = pItem->GetItemRect();
  CXTPTaskPanel* pPanel = pItem->GetTaskPanel();
  const BOOL bHot = pPanel->GetHotItem() == pItem && pPanel->GetHotTrackStyle() == xtpTaskPanelHighlightItem;
  if (pItem->IsItemSelected())
    pDC->FillSolidRect(&rc, m_clrSelected);
  else if (bHot)
    pDC->FillSolidRect(&rc, m_clrHot);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText);
  CRect rcText(rc.left + 8 + m_rcItemInnerMargins.left, rc.top + m_rcItemInnerMargins.top,
               rc.right - 4 - m_rcItemInnerMargins.right, rc.bottom - m_rcItemInnerMargins.bottom);
  pDC->DrawText(pItem->GetCaption(), &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- the panel

IMPLEMENT_DYNAMIC(CXTPTaskPanel, CWnd)

BEGIN_MESSAGE_MAP(CXTPTaskPanel, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CXTPTaskPanel::CXTPTaskPanel() : m_pPaintManager(std::make_unique<CXTPTaskPanelPaintManager>()) {}

CXTPTaskPanel::~CXTPTaskPanel() {
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPTaskPanel::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), NULL);
  if (!cls || !CWnd::Create(cls, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  Reposition();
  return TRUE;
}

void CXTPTaskPanel::SetTheme(int nTheme) {
  m_nTheme = nTheme;
  if (nTheme == xtpTaskPanelThemeShortcutBarOffice2007)
    m_pPaintManager = std::make_unique<CXTPTaskPanelShortcutBarOffice2007Theme>();
  else
    m_pPaintManager = std::make_unique<CXTPTaskPanelPaintManager>();
  Reposition();
}

void CXTPTaskPanel::SetMargins(int nLeft, int nTop, int nRight, int nBottom, int nMiddle) {
  m_rcMargins.SetRect(nLeft, nTop, nRight, nBottom);
  m_nGroupSpacing = nMiddle;
  Reposition();
}

CXTPTaskPanelGroup* CXTPTaskPanel::AddGroup(UINT nID, int) {
  m_groups.push_back(std::make_unique<CXTPTaskPanelGroup>(this, nID));
  Reposition();
  return m_groups.back().get();
}

CXTPTaskPanelGroup* CXTPTaskPanel::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetGroupCount() ? m_groups[nIndex].get() : nullptr;
}

CXTPTaskPanelGroup* CXTPTaskPanel::FindGroup(UINT nID) const {
  for (auto& p : m_groups)
    if (p->GetID() == nID) return p.get();
  return nullptr;
}

void CXTPTaskPanel::RemoveAllGroups() {
  m_pFocused = m_pHot = nullptr;
  m_groups.clear();
  Reposition();
}

void CXTPTaskPanel::ForgetItem(CXTPTaskPanelItem* pItem) {
  if (m_pFocused == pItem) m_pFocused = nullptr;
  if (m_pHot == pItem) m_pHot = nullptr;
}

void CXTPTaskPanel::SetFocusedItem(CXTPTaskPanelGroupItem* pItem) {
  m_pFocused = pItem;
  if (m_hWnd) Invalidate(FALSE);
}

CXTPTaskPanelGroupItem* CXTPTaskPanel::HitTestItem(CPoint point) const {
  for (auto& g : m_groups) {
    if (!g->IsExpanded()) continue;
    for (auto& p : g->m_items)
      if (p->GetItemRect().PtInRect(point)) return p.get();
  }
  return nullptr;
}

void CXTPTaskPanel::Reposition() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const CXTPTaskPanelPaintManager& pm = *m_pPaintManager;
  const int left = rc.left + m_rcMargins.left, right = rc.right - m_rcMargins.right;
  int y = rc.top + m_rcMargins.top;
  for (size_t i = 0; i < m_groups.size(); ++i) {
    CXTPTaskPanelGroup& g = *m_groups[i];
    if (i) y += m_nGroupSpacing;
    const int gl = left + pm.m_rcGroupOuterMargins.left, gr = right - pm.m_rcGroupOuterMargins.right;
    y += pm.m_rcGroupOuterMargins.top;
    g.m_rcCaption = g.IsCaptionVisible() ? CRect(gl, y, gr, y + pm.m_nCaptionHeight) : CRect(0, 0, 0, 0);
    if (g.IsCaptionVisible()) y += pm.m_nCaptionHeight;
    const int top = y;
    if (g.IsExpanded()) {
      y += pm.m_rcGroupInnerMargins.top;
      const int il = gl + pm.m_rcGroupInnerMargins.left, ir = gr - pm.m_rcGroupInnerMargins.right;
      const int h = pm.m_nItemTextHeight + pm.m_rcItemInnerMargins.top + pm.m_rcItemInnerMargins.bottom;
      for (auto& p : g.m_items) {
        y += pm.m_rcItemOuterMargins.top;
        p->m_rcItem.SetRect(il + pm.m_rcItemOuterMargins.left, y, ir - pm.m_rcItemOuterMargins.right, y + h);
        y += h + pm.m_rcItemOuterMargins.bottom;
      }
      y += pm.m_rcGroupInnerMargins.bottom;
    } else {
      for (auto& p : g.m_items) p->m_rcItem.SetRectEmpty();
    }
    g.m_rcItem.SetRect(gl, g.m_rcCaption.IsRectEmpty() ? top : g.m_rcCaption.top, gr, y);
    y += pm.m_rcGroupOuterMargins.bottom;
  }
  Invalidate(FALSE);
}

LRESULT CXTPTaskPanel::NotifyOwner(WPARAM wCode, LPARAM lParam) {
  CWnd* pOwner = GetOwner();
  return pOwner && pOwner->GetSafeHwnd() ? pOwner->SendMessage(XTPWM_TASKPANEL_NOTIFY, wCode, lParam) : 0;
}

void CXTPTaskPanel::OnClick(CXTPTaskPanelGroupItem* pItem) {
  if (!pItem) return;
  for (auto& p : pItem->GetParentGroup()->m_items) p->SetItemSelected(p.get() == pItem);
  SetFocusedItem(pItem);
  NotifyOwner(XTP_TPN_CLICK, (LPARAM)pItem);
}

void CXTPTaskPanel::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CXTPBufferDC memDC(&dc, rc);
  DrawPanel(&memDC);
}

LRESULT CXTPTaskPanel::OnPrintClient(WPARAM wParam, LPARAM) {
  if (wParam) DrawPanel(CDC::FromHandle((HDC)wParam));
  return 0;
}

void CXTPTaskPanel::DrawPanel(CDC* pDC) {
  CFont* pOld = pDC->SelectObject(XTPPaintManager()->GetRegularFont());
  m_pPaintManager->FillTaskPanel(pDC, this);
  for (auto& g : m_groups) {
    if (g->IsExpanded()) pDC->FillSolidRect(g->GetItemRect(), m_pPaintManager->m_clrGroupFace);
    m_pPaintManager->DrawGroupCaption(pDC, g.get());
    if (g->IsExpanded())
      for (auto& p : g->m_items) m_pPaintManager->DrawGroupItem(pDC, p.get());
  }
  pDC->SelectObject(pOld);
}

BOOL CXTPTaskPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPTaskPanel::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Reposition();
}

void CXTPTaskPanel::OnLButtonUp(UINT nFlags, CPoint point) {
  if (CXTPTaskPanelGroupItem* pItem = HitTestItem(point)) {
    OnClick(pItem);
    return;
  }
  CWnd::OnLButtonUp(nFlags, point);
}

void CXTPTaskPanel::OnRButtonUp(UINT nFlags, CPoint point) {
  if (CXTPTaskPanelGroupItem* pItem = HitTestItem(point)) NotifyOwner(XTP_TPN_RCLICK, (LPARAM)pItem);
  CWnd::OnRButtonUp(nFlags, point);
}

void CXTPTaskPanel::OnMouseMove(UINT nFlags, CPoint point) {
  CXTPTaskPanelGroupItem* pHot = HitTestItem(point);
  if (pHot != m_pHot) {
    m_pHot = pHot;
    Invalidate(FALSE);
  }
  CWnd::OnMouseMove(nFlags, point);
}
