#pragma once
// CbtnWnd: the period strip a module window of the intraday chart family
// places above its chart: a title line, a date line and five radio buttons
// for the period. It lays itself out to any width (the buttons wrap onto
// further rows), reports the height it needs, paints in the pane's colour
// scheme and tells its parent which period was chosen.
#include <afxwin.h>

#include <functional>

#define IDC_BTNWND_PERIOD_FIRST 11036  // radio buttons 11036-11040
#define IDC_BTNWND_PERIOD_LAST 11040
#define IDC_BTNWND_TITLE 11041
#define IDC_BTNWND_DATE 11042
#define IDC_BTNWND_CAPTION 11043
#define BTNWND_PERIOD_COUNT 5

#define IDS_BTNWND_CAPTION 60203
#define IDS_BTNWND_PERIOD_FIRST 60204  // 60204-60208
#define IDS_BTNWND_DATE 60323
#define IDS_BTNWND_TITLE 60324

// What the strip reads of its pane's settings object.
class IBtnWndSettings {
 public:
  virtual int GetFontSize() = 0;  // not above 0: the fonts are not set up
  virtual void RestoreDefaults() = 0;
  virtual HFONT GetFont(int nRole) = 0;
  virtual HFONT GetSecondFont(int nRole) = 0;  // NULL: the pane has no second font

 protected:
  ~IBtnWndSettings() = default;
};

// The module window that places the strip (its parent).
class IBtnWndParent {
 public:
  // The pane's settings; null: the strip uses the system's GUI font.
  virtual IBtnWndSettings* GetBtnWndSettings() = 0;
  // The user picked period nIndex (0-4).
  virtual void OnPeriodChange(int nIndex) = 0;

 protected:
  ~IBtnWndParent() = default;
};

class CbtnWnd : public CWnd {
  DECLARE_DYNCREATE(CbtnWnd)

 public:
  CbtnWnd() = default;
  ~CbtnWnd() override;

  // The index checked at creation (0-4; any other checks none).
  void SetSelectedIndex(int nIndex);
  int GetSelectedIndex() const { return m_nSelIndex; }
  // The date line becomes string 60323 followed by strDate.
  void SetDateText(const CString& strDate);
  // The rectangle the strip needs at the given width: (left, top, right,
  // bottom of the last row); bMove also moves the controls there.
  void RecalcLayout(RECT* pResult, int left, int top, int right, int bottom, BOOL bMove);
  // Draws the strip (background and controls) into another DC.
  void PrintTo(CDC* pDC);

  // Whether the main frame's current view shows a print preview for this
  // window; unset: never (the off-screen surface is then made to size).
  static void SetPrintPreviewSource(std::function<BOOL(CWnd*)> source);
  static BOOL IsPrintPreview(CWnd* pWnd);
  static bool HasPrintPreviewSource();

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  virtual void DrawBackground(CDC* pDC);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnPeriodClicked(UINT nID);
  afx_msg LRESULT OnColorSchemeChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF SchemeColor(int nNumber, COLORREF clrNone);
  BOOL MakeBrush();
  IBtnWndParent* ParentOf();

  CButton m_btnPeriod[BTNWND_PERIOD_COUNT];
  CStatic m_stcCaption;  // 11043
  CStatic m_stcDate;     // 11042
  CStatic m_stcTitle;    // 11041
  CBrush m_brBack;
  CRect m_rcLayout;
  int m_nSelIndex = 0;
};
