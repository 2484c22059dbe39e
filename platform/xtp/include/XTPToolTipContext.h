#pragma once
// The toolkit's tooltip context: how controls describe a tool for the
// framework's tooltips from their OnToolHitTest.
#include <afxwin.h>
#include <commctrl.h>

class CXTPToolTipContext {
 public:
  CXTPToolTipContext() = default;
  virtual ~CXTPToolTipContext() = default;

  // Fills pToolInfo for a tool nHit of hWnd over rect. lpszText is a malloc'd
  // copy of strToolTip that whoever reads the tool frees (as the framework does).
  static void AFX_CDECL FillInToolInfo(TOOLINFO* pToolInfo, HWND hWnd, CRect rect, INT_PTR nHit,
                                       const CString& strToolTip);

  // Delay before a tip shows and how long it stays (ms); kept for the control that shows them.
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetDelayTime(DWORD dwDuration) const;
  void SetMaxTipWidth(int nWidth) { m_nMaxTipWidth = nWidth; }
  int GetMaxTipWidth() const { return m_nMaxTipWidth; }
  // The tip's look, kept for the control that shows them: style number,
  // title with description, image, margins and font (not owned).
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  int GetStyle() const { return m_nStyle; }
  void ShowTitleAndDescription(BOOL bShow = TRUE) { m_bTitleAndDescription = bShow; }
  BOOL IsShowTitleAndDescription() const { return m_bTitleAndDescription; }
  void ShowImage(BOOL bShow) { m_bShowImage = bShow; }
  BOOL IsShowImage() const { return m_bShowImage; }
  void SetMargin(CRect rcMargin) { m_rcMargin = rcMargin; }
  CRect GetMargin() const { return m_rcMargin; }
  void SetFont(CFont* pFont) { m_hFont = pFont ? (HFONT)pFont->GetSafeHandle() : NULL; }
  HFONT GetFont() const { return m_hFont; }

 private:
  int m_nInitial = 500;
  int m_nAutoPop = 5000;
  int m_nReshow = 100;
  int m_nMaxTipWidth = 300;
  int m_nStyle = 0;
  BOOL m_bTitleAndDescription = FALSE;
  BOOL m_bShowImage = TRUE;
  CRect m_rcMargin{0, 0, 0, 0};
  HFONT m_hFont = NULL;
};
