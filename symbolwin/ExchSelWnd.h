#pragma once
// CExchSelWnd: the strip of two radio buttons over a rank window that
// chooses which of two markets it lists. The choice is the parent's tick
// settings' RankType (1 or 2); a click stores it and posts 1332 to the parent.
#include <afxwin.h>

class CColorScheme;
class CTickModeData;

#define WM_EXCH_SELECT_QUERY (WM_USER + 307)  // 1331
#define WM_EXCH_SELECT (WM_USER + 308)        // 1332: wparam the chosen button (0, 1)

class CExchSelWnd : public CWnd {
  DECLARE_DYNCREATE(CExchSelWnd)

 public:
  static constexpr UINT kFirstButtonID = 1101;
  static constexpr UINT kSecondButtonID = 1102;

  CExchSelWnd() = default;
  ~CExchSelWnd() override;

  // The parent's RankType, put back to 1 when it is neither 1 nor 2; 1 without settings.
  int GetRankType();
  // 0 the first button checked, 1 the second, -1 none.
  int GetCheckedIndex();
  // Brings the buttons in line with RankType (nothing for FALSE).
  void SyncChecks(BOOL bSync);
  void Repaint();
  void DrawTo(CDC* pDC, int nScale);
  CButton& GetButton(int i) { return i == 0 ? m_btnFirst : m_btnSecond; }

  virtual void DrawBackground(CDC* pDC);
  // The off-screen DC every selector paints through.
  virtual CDC* GetMemDC(int cx, int cy, BOOL bRecreate);

 protected:
  CTickModeData* GetParentModeData();
  CColorScheme* GetScheme();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnSelectExchange(UINT nID);
  DECLARE_MESSAGE_MAP()

  CButton m_btnFirst;
  CButton m_btnSecond;
  HBRUSH m_hbrBack = nullptr;
};
