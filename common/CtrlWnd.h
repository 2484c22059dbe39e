#pragma once
// CCtrlWnd: the rate chart's control strip: a title, a date line, a label and
// five radio buttons in rows that wrap to the width. The chosen button is
// sent to the parent as WM_COMMAND with its id; Tab steps to the next one.
#include <afxwin.h>

#define IDC_CTRLWND_TITLE 3200
#define IDC_CTRLWND_DATE 3201
#define IDC_CTRLWND_LABEL 3202
#define IDC_CTRLWND_FIRST 3203  // radio buttons 3203-3207
#define IDC_CTRLWND_LAST 3207
#define CTRLWND_BUTTON_COUNT 5

#define IDS_CTRLWND_TITLE 60201
#define IDS_CTRLWND_DATE 60202
#define IDS_CTRLWND_LABEL 60203
#define IDS_CTRLWND_FIRST 60204  // 60204-60208

class CCtrlWnd : public CWnd {
  DECLARE_DYNCREATE(CCtrlWnd)

 public:
  CCtrlWnd() = default;
  ~CCtrlWnd() override;

  // Copies of the font go to the title (label 3200) / to the other labels and
  // the buttons; nothing for a null font.
  void SetTitleFont(CFont* pFont);
  void SetBodyFont(CFont* pFont);
  void SetBackColor(COLORREF clr);
  void SetTextColor(COLORREF clr);
  COLORREF GetBackColor() const { return m_clrBack; }
  COLORREF GetTextColor() const { return m_clrText; }
  // The date line: string 60202 followed by the text.
  void SetDateText(LPCSTR lpszText);
  void LayoutControls();
  // The controls' rectangle: the client's left, top and right, the last row + 10.
  CRect GetUsedRect() const { return m_rcUsed; }
  int GetChosenIndex() const { return m_nChosen; }
  // Renders the strip and its children into pDC.
  void PrintTo(CDC* pDC);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(int nIndex);
  static void CopyFont(CFont& font, CFont* pFrom);

  CStatic m_stcTitle;  // 3200
  CStatic m_stcDate;   // 3201
  CStatic m_stcLabel;  // 3202
  CButton m_btn[CTRLWND_BUTTON_COUNT];
  CFont m_fontTitle;
  CFont m_fontBody;
  COLORREF m_clrBack = RGB(255, 255, 255);
  COLORREF m_clrText = RGB(0, 0, 0);
  CBrush m_brBack;
  CRect m_rcUsed;
  int m_nChosen = 0;
};
