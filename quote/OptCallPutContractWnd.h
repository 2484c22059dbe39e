#pragma once
// COptCallPutContractWnd: the small table under the option chain of the
// chosen call and put series' option values (delta, gamma, theta, vega, rho,
// implied volatility, theoretical price, price less theoretical, intrinsic
// and time value): call values, labels and put values side by side, or
// labels and one side's values when the chain shows calls or puts only.
// The pane names the series with 1628 (call) and 1629 (put), a CString*.
#include <afxwin.h>

#include "TextTable.h"
#include "zephStock.h"

// The contract window's table: the label column takes its text's width (less
// when the window is narrow, never under three "國"), the value columns share the rest.
class CContractTable : public CTextTable {
 protected:
  void PlaceColumns(CDC* pDC, const CRect& rc) override;
};

class COptCallPutContractWnd : public CWnd {
  DECLARE_DYNCREATE(COptCallPutContractWnd)

 public:
  static constexpr int kRows = 10;
  static constexpr UINT kSetCall = 1628, kSetPut = 1629;

  COptCallPutContractWnd();
  ~COptCallPutContractWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void Init();
  BOOL IsInit() const { return m_bInit; }
  // 1 calls and puts (three columns), 2 calls only, 3 puts only.
  void SetShowType(int nShowType) { m_nShowType = nShowType; }
  int GetShowType() const { return m_nShowType; }
  void SetFonts(CFont* pLabel, CFont* pValue);
  void ShowData(BOOL bShow);
  void DrawToDC(CDC* pDC, int) {
    if (pDC) DrawAll(pDC);
  }
  void DrawAll(CDC* pDC);
  // A value cell: side TRUE the call's; row 0-9.
  CString GetValueText(BOOL bCall, int nRow) const;
  CString GetLabelText(int nRow) const { return m_arrAll[kRows + nRow]; }
  const CContractTable& GetTable() const { return m_table; }
  const CString& GetCallID() const { return m_strCall; }
  const CString& GetPutID() const { return m_strPut; }

  // An option field (137-140, 142-144) of a series against its underlying:
  // "%.4f" for gamma (138), "%.2f" for the others; "--" without a value.
  static CString OptionValueText(CStockKey* pKey, CStockKey* pUnder, int nField);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetCall(WPARAM wParam, LPARAM);
  afx_msg LRESULT OnSetPut(WPARAM wParam, LPARAM);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT SetSeries(BOOL bCall, WPARAM wParam);
  BOOL FillSide(BOOL bCall);
  CStockKey* UnderlyingOf(CStockKey* pKey);
  COLORREF SchemeColor(int nIndex);
  void Repaint();

  BOOL m_bInit = FALSE;
  CContractTable m_table;
  CStringArray m_arrAll;   // call values 0-9, labels 10-19, put values 20-29
  CStringArray m_arrCall;  // labels 0-9, call values 10-19
  CStringArray m_arrPut;   // labels 0-9, put values 10-19
  CFont m_fontLabel;
  CFont m_fontValue;
  CStockKey* m_pCallKey = nullptr;
  CStockKey* m_pPutKey = nullptr;
  CString m_strCall;
  CString m_strPut;
  CStockkeyPoolMgr m_pool;
  int m_nShowType = 1;
  BOOL m_bNotifyAdded = FALSE;
};
