#pragma once
// The alert-inspection bar of a main frame: made hidden from its template;
// the alert list marks it shown while it inspects an alert.
#include <afxext.h>

class CFontSet;

class CAlertInspectBar : public CDialogBar {
 public:
  static const UINT kTemplate = 44304;
  static const UINT kBarId = 59441;

  CAlertInspectBar() = default;
  BOOL Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID, CFontSet* pFonts);
  BOOL IsShownMark() const { return m_bShown; }
  void SetShownMark(BOOL bShown) { m_bShown = bShown; }

 private:
  CFontSet* m_pFonts = nullptr;  // the frame's
  BOOL m_bShown = FALSE;
};
