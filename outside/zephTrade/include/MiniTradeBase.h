#pragma once
// The library's mini order windows of the compact trade dialogs: one window
// per order window kind (TRADE_TYPE 0-7) around the order form of that kind,
// made by CCreateMiniDialog. A form's send goes to the window's owner as the
// trade action 1335 (-1) with a heap COrder the receiver frees. Main thread only.
#include <afxwin.h>

#include <memory>

class COrder;
class CTradeOrderForm;

class CMiniTradeBase : public CWnd {
 public:
  explicit CMiniTradeBase(int nTradeType);
  ~CMiniTradeBase() override;

  // The window, hidden, a child of pParent, as large as its form; FALSE for
  // a kind no form serves.
  BOOL CreateMini(CWnd* pParent, UINT nID);
  // Lists the active service's accounts (nFlag reserved, 0).
  void Init(int nFlag);
  // The service's connection changed: the form hears it and, once
  // connected, lists the service's accounts again.
  void SetTradeConn(LPCSTR lpszTSID, BOOL bConnected);
  // Puts the order into the form; bPriceFlag 1 takes the form's fitting
  // price in place of the order's (a market-price order while connected).
  void SetOrder(const COrder& order, int nPriceFlag);
  // The deal kind the window's orders carry (COrder::m_nDealKind).
  int GetDealType() const;
  // The symbol the form shows (nFlag reserved, 0); empty when none.
  CString GetCurSymbol(int nFlag) const;
  // The window's tab was chosen: the form takes the focus.
  void OnActivate();
  CTradeOrderForm* GetForm() const { return m_pForm.get(); }

  // Kept for the dialogs that hold the window.
  int m_nTradeType;
  CWnd* m_pOwnerDlg = nullptr;   // the dialog the window belongs to
  CWnd* m_pOwnerDlg2 = nullptr;  // the report variant's parent

 protected:
  // The form fills the window the tab gives it.
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CTradeOrderForm> m_pForm;
  CString m_strTSID;
};

class CCreateMiniDialog {
 public:
  // A new mini order window of the kind as a hidden child of pParent; null
  // for a kind without a form (nFlag 1: the report variant; no difference here).
  static CMiniTradeBase* CreateMiniDlg(CWnd* pParent, int nTradeType, int nFlag = 0);
};
