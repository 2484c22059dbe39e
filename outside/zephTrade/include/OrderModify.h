#pragma once
// The change dialogs of an order shown in a query grid: the order and what
// of it is still open, and either the new price (modify type 1) or the
// volume to take off (modify type 0); the user may switch between the two.
// On OK the order holds the change: its new price, or its new open volume
// (what is open less what is taken off) in m_nVol. The values are checked
// as the library checks an order before sending it.
#include <afxwin.h>

#include "Order.h"

class COrderModifyBase : public CDialog {
 public:
  enum {
    IDC_SUMMARY = 1001,
    IDC_MODE_PRICE = 1002,
    IDC_MODE_VOLUME = 1003,
    IDC_PRICE = 1004,
    IDC_VOLUME = 1005,
    IDC_REMAIN = 1006,
    IDC_UNIT = 1007,
  };
  COrderModifyBase(UINT nIDTemplate, COrder* pOrder, CWnd* pParent);

  void SetCreditType(int nType) { m_nCreditType = nType; }
  // The modify type the dialog starts with and leaves (1 price, 0 volume).
  static int m_nModifyType;
  // What is still open, in the order's units (lots of whole-lot orders).
  int GetRemainUnits() const;
  int GetUnit() const;
  // Checks a new price or a volume to take off as the dialog's OK does;
  // 0 when it passes, else the string id of the refusal.
  UINT CheckPrice(double dPrice) const;
  UINT CheckTakeOff(int nUnits) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnModeChange();
  DECLARE_MESSAGE_MAP()
  void ShowMode();

  COrder* m_pOrder;
  int m_nCreditType = 0;
};

class COrderModifyStock : public COrderModifyBase {
 public:
  enum { IDD = 52410 };
  COrderModifyStock(COrder* pOrder, CWnd* pParent) : COrderModifyBase(IDD, pOrder, pParent) {}
};

class COrderModifyFutOpt : public COrderModifyBase {
 public:
  enum { IDD = 52411 };
  COrderModifyFutOpt(COrder* pOrder, CWnd* pParent) : COrderModifyBase(IDD, pOrder, pParent) {}
};
