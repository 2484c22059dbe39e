#pragma once
// The compact trade dialog: one order (its symbol, and side, price and
// volume) and the trading state of its service, shown over a main frame.
// Its owner makes it once and shows or hides it.
#include <afxwin.h>

class CMiniTradeDlg : public CDialog {
 public:
  enum { IDD = 25170, kIdSymbol = 1001, kIdOrder = 1002, kIdState = 1003 };

  explicit CMiniTradeDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}
  ~CMiniTradeDlg() override;
  // The texts shown (kept for a window made later).
  void SetOrderTexts(LPCSTR lpszSymbol, LPCSTR lpszOrder, LPCSTR lpszState);
  CString GetSymbolText() const { return m_strSymbol; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override { ShowWindow(SW_HIDE); }

 private:
  void ShowTexts();
  CString m_strSymbol, m_strOrder, m_strState;
};
