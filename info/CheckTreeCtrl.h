#pragma once
// A tree whose items carry check boxes: state image 1 unchecked, 2 checked,
// 3 partly checked. A click on a box checks or clears the item and the items
// below it and tells the parent with WM_CHECKTREE_CHANGED (wParam the tree's
// control id, lParam the new state, 0 or 1).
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

 protected:
  afx_msg BOOL OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

 private:
  void Toggle(HTREEITEM hItem);
  CImageList m_states;
};
