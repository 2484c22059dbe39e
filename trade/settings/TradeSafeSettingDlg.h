#pragma once
// The trade-safety sheet: a stock page and a futures page over a copy of the
// trading library's safety settings, and the product dialog of the stock
// page's blocked and allowed lists. OK puts the copy back only when every
// page shown applied; Cancel, or a page that refuses, changes nothing.
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxwin.h>

#include <map>
#include <string>

#include "TradeSetting.h"

class CTradeSafeSettingDlg;

class CTradeSafeStockTab : public CPropertyPage {
 public:
  enum { IDD = 25180 };
  CTradeSafeStockTab();
  void GetLists(CStringArray& blocked, CStringArray& allowed) const {
    blocked.Copy(m_arNoProd);
    allowed.Copy(m_arUseProd);
  }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnSwitch(UINT nID);
  afx_msg void OnProducts();
  DECLARE_MESSAGE_MAP()
  // The product dialog's answer and lists (tests answer it themselves).
  virtual INT_PTR RunProductDlg(CStringArray& blocked, CStringArray& allowed);

 private:
  void Enable();
  void ShowLists();
  CTradeSafeSetting* Setting() const;
  int m_nSwitch = 0, m_nLimit1 = 0, m_nLimit2 = 0, m_nOption = 0;
  CStringArray m_arNoProd, m_arUseProd;
};

class CTradeSafeTFXTab : public CPropertyPage {
 public:
  enum { IDD = 25181 };
  CTradeSafeTFXTab();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnSwitch(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void Enable();
  CTradeSafeSetting* Setting() const;
};

class CTradeSafeSettingDlg : public CPropertySheet {
  DECLARE_DYNAMIC(CTradeSafeSettingDlg)

 public:
  // Mask 0: both pages; bit 0 the stock page, bit 1 the futures page.
  CTradeSafeSettingDlg(LPCSTR lpszCaption, CWnd* pOwner, UINT nMask, UINT nFirstPage);
  // The copy the pages edit, taken from the settings given.
  void SetSetting(const CTradeSafeSetting& setting) { m_copy = setting; }
  CTradeSafeSetting* GetSetting() { return &m_copy; }
  CTradeSafeStockTab& GetStockTab() { return m_stock; }
  CTradeSafeTFXTab& GetFuturesTab() { return m_futures; }
  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnPageKey(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CTradeSafeStockTab m_stock;
  CTradeSafeTFXTab m_futures;
  BOOL m_bStock = FALSE, m_bFutures = FALSE;
  CTradeSafeSetting m_copy;
  CButton m_keys[2];
};

// The blocked (left) and allowed (right) product lists, 20 products each.
class CTradeSafeProdDlg : public CDialog {
 public:
  enum { IDD = 25182 };
  explicit CTradeSafeProdDlg(CWnd* pOwner);
  void SetLists(const CStringArray& blocked, const CStringArray& allowed);
  void GetLists(CStringArray& blocked, CStringArray& allowed) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnResolve(UINT nID);
  afx_msg void OnAdd(UINT nID);
  afx_msg void OnRemove(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  struct List {
    int nEdit, nView;
    std::map<std::string, std::string> products;
    CString strCurrent;  // the product last resolved from the edit
    CListCtrl view;
  };
  BOOL Resolve(List& list, const CString& strText);
  void Fill(List& list);
  List m_lists[2];
};

// The main frame's command 6424.
void OpenTradeSafeSettingSheet(CWnd* pOwner);
