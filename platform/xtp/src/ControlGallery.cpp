// The custom control and galleries.
#include <algorithm>

#include "XTPCommandBar.h"
#include "XTPControlCustom.h"
#include "XTPControlGallery.h"
#include "XTPImageManager.h"
#include "XTPPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPControlCustom, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlGallery, CXTPControl)

// ---- custom control

CXTPControlCustom* AFX_CDECL CXTPControlCustom::CreateControlCustom(CWnd* pWnd) {
  // The new control only points at the window; its size is read from the window right away by
  // SetControl.
  auto* p = new CXTPControlCustom;
  p->SetControl(pWnd);
  return p;
}

void CXTPControlCustom::SetControl(CWnd* pWnd) {
  m_pWnd = pWnd;
  // The size is taken once, here. A window that is null or not yet created leaves it at 0 by 0,
  // and a later resize of the window is not seen until SetControl runs again.
  m_szWnd = CSize(0, 0);
  if (pWnd && pWnd->GetSafeHwnd()) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    m_szWnd = rc.Size();
  }
}

CSize CXTPControlCustom::GetSize(CDC*) { return m_szWnd; }

void CXTPControlCustom::OnCalcDynamicSize(DWORD dwMode) {
  CXTPControl::OnCalcDynamicSize(dwMode);
  // A control that the layout made invisible may get no new rectangle, so its window is hidden
  // here as well as in OnRectChanged.
  if (m_pWnd && m_pWnd->GetSafeHwnd() && !IsVisible()) m_pWnd->ShowWindow(SW_HIDE);
}

void CXTPControlCustom::OnRectChanged() {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
  CXTPCommandBar* pBar = GetParent();
  CRect rc = GetRect();
  // Without a bar window, an area or visibility there is no place for the window, so it is hidden
  // rather than left at its former position.
  if (!pBar || !pBar->m_hWnd || rc.IsRectEmpty() || !IsVisible()) {
    m_pWnd->ShowWindow(SW_HIDE);
    return;
  }
  // The window lives in the bar where the control lies.
  if (::GetParent(m_pWnd->m_hWnd) != pBar->m_hWnd) m_pWnd->SetParent(pBar);
  // The rectangle is in the bar's client coordinates, which is why the window must be the bar's
  // child before it is placed.
  m_pWnd->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The window is hidden but neither destroyed nor given another parent, so its owner can still use
// it.
void CXTPControlCustom::OnRemoved() {
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->ShowWindow(SW_HIDE);
}

// Base properties are copied first; the rest applies only when the source is another custom
// control.
void CXTPControlCustom::Copy(CXTPControl* pControl, BOOL bRecursive) {
  CXTPControl::Copy(pControl, bRecursive);
  if (auto* p = dynamic_cast<CXTPControlCustom*>(pControl); p && p != this) {
    // The copy shows no window: a window has one place.
    m_pWnd = nullptr;
    // The size is kept although the window is not, so the copy takes the same room in a layout.
    m_szWnd = p->m_szWnd;
  }
}

// ---- gallery items

CSize CXTPControlGalleryItem::GetSize(CXTPControlGallery* pGallery) {
  CSize sz = pGallery->GetItems()->GetItemSize();
  // A label is as wide as the gallery and 18 pixels high whatever the item size; the width is at
  // least 1 for a gallery without a set width.
  if (m_bLabel) sz = CSize(std::max(1, int(pGallery->GetControlSize().cx)), 18);
  return sz;
}

void CXTPControlGalleryItem::Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected,
                                  BOOL bPressed, BOOL bChecked) {
  CXTPPaintManager* pm = pGallery->GetPaintManager();
  // A label is a plain heading strip: it returns before the selected, pressed and checked looks
  // are considered.
  if (m_bLabel) {
    pDC->FillSolidRect(&rc, GetXtremeColor(XPCOLOR_LABEL));
    CRect text = rc;
    text.left += 4;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetXtremeColor(XPCOLOR_TOOLBAR_TEXT));
    pDC->DrawText(m_strCaption, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  pm->DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pm->GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, FALSE, xtpBarTypePopup,
                                              xtpBarPopup));
  // The font belongs to the paint manager, so the DC's former font has to be selected back before
  // returning.
  CFont* pOld = pDC->SelectObject(pm->GetRegularFont());
  pDC->DrawText(m_strCaption, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SelectObject(pOld);
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddItem(CXTPControlGalleryItem* pItem) {
  // A null item is refused and nothing is added, so the caller gets null back.
  if (!pItem) return nullptr;
  m_arrItems.emplace_back(pItem);
  return pItem;
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddItem(int nId, LPCSTR lpszCaption) {
  auto* p = new CXTPControlGalleryItem;
  p->SetID(nId);
  p->SetCaption(lpszCaption);
  return AddItem(p);
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddLabel(LPCSTR lpszCaption) {
  // A label is an ordinary item with id 0 and the label flag set, so it counts in GetItemCount and
  // takes an index like the others.
  CXTPControlGalleryItem* p = AddItem(0, lpszCaption);
  p->SetLabel(TRUE);
  return p;
}

// ---- gallery

CSize CXTPControlGallery::GetSize(CDC*) {
  CSize sz = m_szControl;
  // A control width of zero or less means one column, as wide as an item.
  if (sz.cx <= 0) sz.cx = m_items.GetItemSize().cx;
  if (sz.cy <= 0) {
    sz.cy = 0;
    // With no height set, the lowest item bottom decides. The gallery's own top is subtracted, so
    // the result does not depend on where the control lies.
    for (int i = 0; i < m_items.GetItemCount(); i++) sz.cy = std::max(sz.cy, GetItemRect(i).bottom - GetRect().top);
  }
  // The scroll bar's width is added outside the item area, so it does not change how the items
  // wrap.
  if (m_bScrollBar) sz.cx += GetScrollWidth();
  return sz;
}

CRect CXTPControlGallery::GetItemRect(int i) const {
  // Items flow in rows as wide as the control; a label takes a row of its own.
  CRect base = GetRect();
  int width = m_szControl.cx > 0 ? m_szControl.cx : m_items.GetItemSize().cx;
  int x = 0, y = 0, rowH = 0;
  // The flow is replayed from the first item for each request, as labels and wraps before item i
  // decide its place. With width 100 and items of 40 by 20, items 0 and 1 start at x 0 and 40;
  // item 2 would end at 120, so it starts the next row at x 0, y 20.
  for (int k = 0; k < m_items.GetItemCount(); k++) {
    CXTPControlGalleryItem* p = m_items.GetItem(k);
    CSize sz = p->GetSize(const_cast<CXTPControlGallery*>(this));
    if (p->IsLabel() || x + sz.cx > width) {
      // An item wider than the whole control stays at the start of its row; wrapping there would
      // only leave an empty row above it.
      if (x > 0) {
        y += rowH;
        x = 0;
        rowH = 0;
      }
    }
    CRect rc(base.left + x, base.top + y, base.left + x + sz.cx, base.top + y + sz.cy);
    if (k == i) return rc;
    rowH = std::max(rowH, int(sz.cy));
    x += sz.cx;
    // The row is closed right after a label, so the next item starts below it even if there were
    // room beside it.
    if (p->IsLabel()) {
      y += rowH;
      x = 0;
      rowH = 0;
    }
  }
  // An index outside the list gives an empty rectangle, which no point lies in.
  return CRect(0, 0, 0, 0);
}

void CXTPControlGallery::DrawItemDefault(CDC* pDC, CXTPControlGalleryItem* pItem, CRect rc, BOOL bSelected) {
  pDC->FillSolidRect(&rc, GetXtremeColor(bSelected ? XPCOLOR_HIGHLIGHT : COLOR_WINDOW));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetXtremeColor(COLOR_WINDOWTEXT));
  pDC->DrawText(pItem->GetCaption(), &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

void CXTPControlGallery::Draw(CDC* pDC) {
  for (int i = 0; i < m_items.GetItemCount(); i++) {
    CXTPControlGalleryItem* p = m_items.GetItem(i);
    CRect rc = GetItemRect(i);
    // With owner draw the item paints itself and follows the enabled state; the default drawing
    // shows only caption and selection.
    if (m_bOwnerDraw) p->Draw(pDC, this, rc, GetEnabled(), i == m_nSelected, FALSE, FALSE);
    else DrawItemDefault(pDC, p, rc, i == m_nSelected);
  }
}

void CXTPControlGallery::Copy(CXTPControl* pControl, BOOL bRecursive) {
  CXTPControl::Copy(pControl, bRecursive);
  auto* p = dynamic_cast<CXTPControlGallery*>(pControl);
  // The base part is already copied here; a source of another class, or the gallery itself, ends
  // the copy. Looping over its own items while adding to them would not end.
  if (!p || p == this) return;
  m_szControl = p->m_szControl;
  m_bScrollBar = p->m_bScrollBar;
  m_bOwnerDraw = p->m_bOwnerDraw;
  m_items.SetItemSize(p->m_items.GetItemSize());
  for (int i = 0; i < p->m_items.GetItemCount(); i++) {
    CXTPControlGalleryItem* from = p->m_items.GetItem(i);
    // New items are made through AddLabel and AddItem, so the two galleries do not share item
    // objects. A label keeps its caption but gets id 0.
    CXTPControlGalleryItem* to = from->IsLabel() ? m_items.AddLabel(from->GetCaption())
                                                 : m_items.AddItem(from->GetID(), from->GetCaption());
    to->SetToolTip(from->GetToolTip());
    to->SetImageIndex(from->GetImageIndex());
  }
}
