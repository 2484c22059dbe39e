#pragma once
// A two-level tree whose items carry check boxes: state image 1 unchecked,
// 2 checked, 3 partly checked (some children checked). A click on a box or
// the space bar checks an unchecked item and clears a checked or partly
// checked one, with its children; the parent item follows its children; the
// parent window hears WM_CHECKTREE_CHANGED (wParam the tree's control id,
// lParam whether any top-level item is checked). Items expand but never
// collapse.
#include <afxcmn.h>

#define WM_CHECKTREE_CHANGED (WM_USER + 1102)

class CCheckTreeCtrl : public CTreeCtrl {
 public:
  enum { kUnchecked = 1, kChecked = 2, kPartial = 3 };

  // The state images of the boxes.
  BOOL InitImageList();
  // Every item (children included) to the state (kUnchecked, kChecked, kPartial).
  void SetAllItemStates(int nState);
  int GetItemCheckState(HTREEITEM hItem) const;
  void SetItemCheckState(HTREEITEM hItem, int nState);
  // The item and the items below it.
  void SetBranchState(HTREEITEM hItem, int nState);
  // The item's children checked (nonzero) or cleared.
  void SetChildrenState(HTREEITEM hItem, int bChecked);
  // The item's parent: unchecked with no child checked, checked with all,
  // partly checked with some; nothing for a top-level item.
  void UpdateParentState(HTREEITEM hItem);
  BOOL AnyRootChecked() const;
  void ToggleItem(HTREEITEM hItem);
  // A click at a client point: on an item's box, icon or label it toggles
  // that item. TRUE when it did.
  BOOL ToggleAt(CPoint pt);

 protected:
  afx_msg BOOL OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CImageList m_states;
};
