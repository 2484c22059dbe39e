#pragma once
// The compact mode's chart popup: a small top-most window beside the compact
// window with its own caption (name and code, a close button) over one
// compact chart strip for the symbol the compact window asked for. An order
// the strip's quote table raises (1335, -11) goes to the route its owner set.
#include <afxwin.h>

#include <functional>

class COrder;
class CMiniLumoChartWnd;
class IColorScheme;

class CMiniChartPopupDlg : public CWnd {
 public:
  static constexpr UINT kIdChart = 1009;
  static constexpr UINT kMsgOrder = WM_USER + 311;  // 1335
  static constexpr int kCaptionHeight = 22;
  static constexpr int kWidth = 340, kHeight = 420;  // the popup's size until the user changes it

  CMiniChartPopupDlg() = default;
  ~CMiniChartPopupDlg() override;

  BOOL Create(CWnd* pOwner, IColorScheme* pScheme);
  void SetSymbol(const CString& strID);
  void SetChartValue(int nValue);
  void SetChartStyle(int nStyle);
  // Where the quote table's orders go (the first main frame's compact trade dialog).
  void SetOrderRoute(std::function<void(const COrder&)> fn) { m_fnRoute = std::move(fn); }
  // "name(code)", with each "&" shown as it is.
  static CString BuildTitle(const CString& strID, const CString& strName);
  const CString& GetTitle() const { return m_strTitle; }
  CMiniLumoChartWnd* GetChartWnd() const { return m_pChartWnd; }
  CRect GetCloseRect() const;

  int m_bMoved = 0;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOrder(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CMiniLumoChartWnd* m_pChartWnd = nullptr;  // owned
  IColorScheme* m_pScheme = nullptr;
  CString m_strTitle, m_strSymbol;
  std::function<void(const COrder&)> m_fnRoute;
};
