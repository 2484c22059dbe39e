/*
 * Draws its own check box pictures, keeps each item's check state as the tree's state image index,
 * and carries a toggle to the item's children and parent. Clicks and the space bar both end in
 * ToggleItem, which tells the parent window last. InitImageList needs the created window and has
 * to run before the boxes can show. The states live in the tree items alone, with no second copy
 * to keep in step.
 */
#include "CheckTreeCtrl.h"

namespace {

const int kBox = 13;

// One box picture: empty, ticked, or filled for a partial check.
void DrawBox(CDC& dc, int x, int nState) {
  CRect box(x + 1, 1, x + kBox - 1, kBox - 1);
  // Magenta is the mask colour given to m_states.Add, so whatever keeps it is transparent; state 0
  // stays wholly so.
  dc.FillSolidRect(x, 0, kBox, kBox, RGB(255, 0, 255));  // clear
  if (nState == 0) return;
  dc.FillSolidRect(box, RGB(255, 255, 255));
  CBrush frame(RGB(90, 90, 90));
  dc.FrameRect(box, &frame);
  if (nState == CCheckTreeCtrl::kChecked) {
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(box.left + 2, box.top + 5);
    dc.LineTo(box.left + 4, box.top + 8);
    dc.LineTo(box.right - 3, box.top + 2);
    dc.SelectObject(old);
  } else if (nState == CCheckTreeCtrl::kPartial) {
    dc.FillSolidRect(box.left + 3, box.top + 3, box.Width() - 6, box.Height() - 6, RGB(60, 90, 160));
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CCheckTreeCtrl, CTreeCtrl)
  ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
  ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDING, OnItemExpanding)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CCheckTreeCtrl::InitImageList() {
  if (m_states.GetSafeHandle()) return TRUE;
  CClientDC screen(this);
  CDC mem;
  CBitmap strip;
  if (!mem.CreateCompatibleDC(&screen) || !strip.CreateCompatibleBitmap(&screen, kBox * 4, kBox)) return FALSE;
  CBitmap* old = mem.SelectObject(&strip);
  // Cell i shows state i, so cells 1 to 3 match kUnchecked, kChecked and kPartial; index 0 means
  // no state image.
  for (int i = 0; i < 4; ++i) DrawBox(mem, i * kBox, i);
  // The strip must leave the DC before Add, since an image list cannot take a bitmap that is still
  // selected.
  mem.SelectObject(old);
  if (!m_states.Create(kBox, kBox, ILC_COLOR32 | ILC_MASK, 4, 0) || m_states.Add(&strip, RGB(255, 0, 255)) < 0)
    return FALSE;
  SetImageList(&m_states, TVSIL_STATE);
  return TRUE;
}

int CCheckTreeCtrl::GetItemCheckState(HTREEITEM hItem) const {
  // The state image index sits in bits 12 to 15: 0x2000 >> 12 is 2, kChecked. A null item gives 0,
  // none of the three states.
  return hItem ? int(GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) : 0;
}

void CCheckTreeCtrl::SetItemCheckState(HTREEITEM hItem, int nState) {
  if (hItem) SetItemState(hItem, INDEXTOSTATEIMAGEMASK(UINT(nState)), TVIS_STATEIMAGEMASK);
}

void CCheckTreeCtrl::SetBranchState(HTREEITEM hItem, int nState) {
  SetItemCheckState(hItem, nState);
  for (HTREEITEM c = GetChildItem(hItem); c; c = GetNextSiblingItem(c)) SetBranchState(c, nState);
}

void CCheckTreeCtrl::SetAllItemStates(int nState) {
  for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h)) SetBranchState(h, nState);
}

void CCheckTreeCtrl::SetChildrenState(HTREEITEM hItem, int bChecked) {
  for (HTREEITEM c = hItem ? GetChildItem(hItem) : nullptr; c; c = GetNextSiblingItem(c))
    SetItemCheckState(c, bChecked ? kChecked : kUnchecked);
}

void CCheckTreeCtrl::UpdateParentState(HTREEITEM hItem) {
  HTREEITEM parent = hItem ? GetParentItem(hItem) : nullptr;
  if (!parent) return;
  int children = 0, checked = 0;
  for (HTREEITEM c = GetChildItem(parent); c; c = GetNextSiblingItem(c)) {
    children++;
    checked += GetItemCheckState(c) == kChecked;
  }
  // With three children, one checked gives kPartial and three give kChecked. A partly checked
  // child does not count as checked.
  SetItemCheckState(parent, checked == 0 ? kUnchecked : checked == children ? kChecked : kPartial);
}

BOOL CCheckTreeCtrl::AnyRootChecked() const {
  for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h))
    if (GetItemCheckState(h) == kChecked || GetItemCheckState(h) == kPartial) return TRUE;
  return FALSE;
}

void CCheckTreeCtrl::ToggleItem(HTREEITEM hItem) {
  if (!hItem) return;
  // A partly checked item is cleared, as a checked one.
  const int now = GetItemCheckState(hItem) == kUnchecked ? kChecked : kUnchecked;
  SetItemCheckState(hItem, now);
  SetChildrenState(hItem, now == kChecked);
  UpdateParentState(hItem);
  // SendMessage returns only after the parent has handled it, so this comes last: the handler sees
  // item, children and parent already settled.
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_CHECKTREE_CHANGED, WPARAM(GetDlgCtrlID()), AnyRootChecked());
}

BOOL CCheckTreeCtrl::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* tv = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
  // Expanded items stay so: the trees are short and always shown whole.
  *pResult = tv && (GetItemState(tv->itemNew.hItem, TVIS_EXPANDED) & TVIS_EXPANDED) ? TRUE : FALSE;
  // TRUE ends the notification here; FALSE lets the parent window receive it too.
  return *pResult != 0;
}

BOOL CCheckTreeCtrl::ToggleAt(CPoint pt) {
  TVHITTESTINFO hit{};
  hit.pt = pt;
  HTREEITEM item = HitTest(&hit);
  // TVHT_ONITEM covers icon, label and state image, so a click on the expand button or the indent
  // toggles nothing.
  if (!item || !(hit.flags & TVHT_ONITEM)) return FALSE;
  ToggleItem(item);
  return TRUE;
}

BOOL CCheckTreeCtrl::OnClick(NMHDR*, LRESULT* pResult) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // The box is ours: the tree does not step its state.
  *pResult = ToggleAt(pt) ? 1 : 0;
  return *pResult != 0;
}

void CCheckTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE) {
    if (HTREEITEM item = GetSelectedItem()) ToggleItem(item);
    // The space bar never reaches the base class, even with no item selected.
    return;
  }
  CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}
