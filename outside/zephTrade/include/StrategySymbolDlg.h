#pragma once
// The strategy builder's contract picker (template 52401 of the resource
// library in use): product, month, strike and call or put of the options
// chains (deal kind 2), or product and month of the futures chains (deal
// kind 1), and the side when a new leg is asked for.
#include <afxwin.h>

#include <vector>

struct CSymbolInfoFutOpt;
class CFutOptTarget;

class CStrategySymbolDlg : public CDialog {
 public:
  enum {
    IDD = 52401,
    IDC_PRODUCT = 1001,
    IDC_MONTH = 1002,
    IDC_STRIKE = 1003,
    IDC_CALLPUT = 1004,
    IDC_SIDE = 1005
  };
  // nDealKind 2 options, 1 futures; bAskSide: the side is chosen too.
  CStrategySymbolDlg(int nDealKind, BOOL bAskSide, CWnd* pParent = NULL)
      : CDialog(IDD, pParent), m_nDealKind(nDealKind), m_bAskSide(bAskSide) {}

  // The contract the lists name now; null when they name none.
  const CSymbolInfoFutOpt* GetChosen() const;
  // 'B' or 'S'.
  char GetSide() const { return m_cSide; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnProductChange();
  afx_msg void OnMonthChange();
  DECLARE_MESSAGE_MAP()

 private:
  const CFutOptTarget* Product() const;
  void FillMonths();
  void FillStrikes();

  int m_nDealKind;
  BOOL m_bAskSide;
  char m_cSide = 'B';
  const CSymbolInfoFutOpt* m_pChosen = nullptr;
  std::vector<const CFutOptTarget*> m_products;
};

// Asks for a contract of the chains: 1 when one was chosen (its id, name and,
// with nFlag 1, the side chosen; else the side is left alone), 0 otherwise.
int StrategyGetSymbol(int nDealKind, int nFlag, CWnd* pParent, CString& strID, CString& strName, char& cSide);
