#pragma once
// One order form of the trade bar: the accounts of its kind, the symbol,
// side, trade type, order type, price type, a price spin on the symbol's tick
// grid within the day's limits, a volume spin in units up to the order's
// maximum, time in force, the futures offset and the send button. A send
// (the button or Enter) posts the trade action 1335 with a heap COrder to the
// bar's owner, which frees it. Main thread only.
#include <afxwin.h>
#include <afxcmn.h>

#include "NumSpinCtrl.h"
#include "Order.h"
#include "TradeBar.h"

class CStockKey;

// The trade action message of the order forms: wParam the code (-1 send the
// order, -2 put it in the basket list), lParam the heap COrder.
// The owner's command that logs trading service i in (its index in the
// trading library) is ID_TRADE_LOGIN_FIRST + i.
#define ID_TRADE_LOGIN_FIRST 1950

#ifndef WM_TRADE_ACTION
#define WM_TRADE_ACTION (WM_USER + 311)
#endif

class CTradeOrderForm : public CWnd, public ITradeDlgInterface, public CSpinTableProvider {
 public:
  enum {
    IDC_ACCOUNT = 1201,
    IDC_SYMBOL,
    IDC_SIDE,
    IDC_TRADETYPE,
    IDC_ORDERTYPE,
    IDC_PRICETYPE,
    IDC_PRICE,
    IDC_PRICESPIN,
    IDC_VOL,
    IDC_VOLSPIN,
    IDC_TIF,
    IDC_OFFSET,
    IDC_SEND,
    IDC_SYMBOL2,
    IDC_SIDE2,
  };

  // nBarType: the bar's trade type the form serves (TRADEBAR_STOCK,
  // _ODD_INTRADAY, _EMERGING, _FUTURES, _OPTIONS or _COMBINATION: two option
  // legs with a side each, priced by their net premium, which may be negative).
  explicit CTradeOrderForm(int nBarType);
  ~CTradeOrderForm() override;

  // Whether a form serves the bar's trade type.
  static BOOL HasForm(int nBarType);
  // The form's window inside the bar, the accounts of lpszTSID listed.
  BOOL CreateForm(CWnd* pBar, const CRect& rc, LPCSTR lpszTSID);
  int GetBarType() const { return m_nBarType; }
  // The deal kind the form's orders carry.
  int GetDealKind() const;

  // The service's accounts of the form's kind again (after a login).
  void LoadAccounts();
  int GetAccountCount() const;
  // Takes a symbol: its quote key from the pool, the price at the fitting
  // side within the day's limits. FALSE for a symbol the market does not know.
  BOOL SetSymbol(LPCSTR lpszSymbol);
  CString GetSymbol() const { return m_strSymbol; }
  // The combination's second leg ("" elsewhere).
  CString GetSymbol2() const { return m_strSymbol2; }
  void SetSide(char cBS);
  void SetPrice(double dPrice);
  // In units of the trade type (lots for whole lots).
  void SetVolume(int nUnits);
  // The order as the form shows it.
  BOOL BuildOrder(COrder& order) const;
  // Posts the order to the bar's owner; FALSE when there is no owner.
  BOOL SendCurrentOrder();
  // The service is logged in (the send button sends; else it asks the
  // owner for the login, ID_TRADE_LOGIN_FIRST + the service's index).
  BOOL IsServiceUp() const;
  BOOL AskLogin();
  // 0: a send sends (-1); 1: it goes to the basket list (-2).
  void SetListMode(int nMode) { m_nListMode = nMode; }
  int GetListMode() const { return m_nListMode; }

  // ITradeDlgInterface
  void SetDlgMode(int nMode) override { m_nMode = nMode; }
  void SetCreditType(int nCreditType, int nFlag) override;
  int GetDlgMode() const override { return m_nMode; }
  int GetCreditType() const override { return m_nCreditType; }
  void FillOrder(const COrder& order, int nFlag, BOOL bPriceFlag) override;
  const COrder& GetCurrentOrder() override;
  int GetViewID() const override { return m_nViewID; }
  void SetViewID(int nViewID) override { m_nViewID = nViewID; }

  // CSpinTableProvider: the price steps on the tick grid, the volume by units.
  double GetSpinValue(int nUnused, int nSteps, CTableNumSpinCtrl* pSpin, double dValue) override;
  int GetSpinOption(int, int) override { return 0; }

  CDealHelper m_deal;

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void MakeControls();
  void FillTradeTypes();
  void FillOrderTypes();
  void ApplyRanges();
  void ReleaseKey();
  // An option combination or a futures spread: two legs, one net price.
  BOOL IsTwoLeg() const { return m_nBarType == TRADEBAR_COMBINATION || m_nBarType == TRADEBAR_SPREAD; }
  // A leg's id: a bare code is of the form's market.
  CString FullSymbol(LPCSTR lpszSymbol) const;
  int SelData(int nID, int nDefault) const;
  void SelectData(int nID, int nData);

  int m_nBarType;
  CString m_strTSID;
  CString m_strSymbol;
  CString m_strSymbol2;
  CStockKey* m_pKey = nullptr;  // the pool's, one reference held
  int m_nMode = 0;
  int m_nCreditType = 0;
  int m_nCreditFlag = 0;
  int m_nListMode = 0;
  int m_nViewID = 0;
  COrder m_current;
  CComboBox m_account, m_side, m_side2, m_tradeType, m_orderType, m_priceType, m_tif, m_offset;
  CEdit m_symbol, m_symbol2, m_price, m_vol;
  CTableNumSpinCtrl m_priceSpin, m_volSpin;
  CButton m_send;
  CFont m_font;
};
