#pragma once
// The library's dialog base with an owner-drawn caption. Here the window
// system draws the frame and caption, so the base adds nothing to CDialog.
#include <afxwin.h>

class COwnerDrawCaptionDlg : public CDialog {
 public:
  explicit COwnerDrawCaptionDlg(UINT nIDTemplate, CWnd* pParent = NULL) : CDialog(nIDTemplate, pParent) {}
};
