#pragma once
// A layout picture that the user picks: one image of an image list drawn in
// a 64 x 64 window, with a frame while checked. A click tells the parent
// BN_CLICKED with the window's id; the parent decides which one is checked.
#include <afxcmn.h>
#include <afxwin.h>

class CZephModeIcon : public CWnd {
 public:
  CZephModeIcon() = default;
  ~CZephModeIcon() override;

  // A visible child at rc; pImages (kept, not owned) holds its picture nImage.
  // With a tip control the text is its tool tip. FALSE when the window
  // cannot be made.
  BOOL Create(const RECT& rc, CWnd* pParent, UINT nID, CImageList* pImages, int nImage,
              CToolTipCtrl* pTip = NULL, LPCSTR lpszTip = NULL);
  void SetCheck(BOOL bChecked);
  BOOL GetCheck() const { return m_bChecked; }
  int GetImage() const { return m_nImage; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  CImageList* m_pImages = NULL;
  int m_nImage = 0;
  BOOL m_bChecked = FALSE;
  BOOL m_bPressed = FALSE;
};
