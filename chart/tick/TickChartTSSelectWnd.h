#pragma once
// CTickChartTSSelectWnd: a panel of two captioned radio groups (six choices,
// then three) to place beside a chart. A click keeps the choice and posts
// 2048 (first group) or 2049 (second) with its index to the notify window.
// The controls flow in rows across the panel's width in the font of role 0
// of the parent tick pane's settings, one per row when the widest does not fit.
#include <afxwin.h>

#include <memory>
#include <vector>

class CModeData;

class CTickChartTSSelectWnd : public CWnd {
  DECLARE_DYNCREATE(CTickChartTSSelectWnd)

 public:
  static constexpr UINT kMsgFirstGroup = 2048, kMsgSecondGroup = 2049;
  static constexpr UINT kCaption1 = 1141, kCaption2 = 1142;
  static constexpr UINT kFirstChoice1 = 1101, kFirstChoice2 = 1107;
  static constexpr int kChoices1 = 6, kChoices2 = 3;
  static constexpr int kOnePerRow = 2 + kChoices1 + kChoices2;

  CTickChartTSSelectWnd();
  ~CTickChartTSSelectWnd() override;

  BOOL SetNotifyWnd(HWND hWnd) {
    m_hNotify = hWnd;
    return TRUE;
  }
  int GetChoice(int nGroup) const { return nGroup == 0 ? m_nChoice1 : m_nChoice2; }
  // The text's size in the parent's role-0 font; (0, 0) without one.
  CSize MeasureText(const CString& strText);
  // The rows the layout needs; -1 without parent, settings or client area.
  int CountRows();
  void LayoutControls();
  // The off-screen DC of at least the size.
  virtual CDC* GetMemDC(int cx, int cy, BOOL bRecreate);
  virtual void DrawBackground(CDC* pDC);
  // The eleven texts: the first group's caption and choices, then the second's.
  const CString& GetText(int nItem) const { return m_texts[static_cast<size_t>(nItem)]; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnFirstGroup(UINT nID);
  afx_msg void OnSecondGroup(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  struct Item {
    CWnd* pWnd;
    CString text;
    BOOL bRadio;
    BOOL bSecondCaption;
  };
  CModeData* ParentModeData();
  std::vector<Item> Items();
  // Every item's place in rc; the number of rows used.
  int Flow(const CRect& rc, int nSample, BOOL bOnePerRow, std::vector<CRect>* pPlaces, int nRowHeight);

  std::vector<CString> m_texts;
  CStatic m_caption1, m_caption2;
  CButton m_choices[kChoices1 + kChoices2];
  CBrush m_brush;  // the controls' background
  std::unique_ptr<CBitmap> m_memBitmap;  // before the DC: it goes after it
  CDC m_memDC;                           // the off-screen picture
  CSize m_memSize{0, 0};
  HWND m_hNotify = NULL;
  int m_nChoice1 = 0, m_nChoice2 = 0;
};
