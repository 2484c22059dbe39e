#pragma once
// The signal sheet's filter page: which alerts the board lets through, by
// exchange, by price and by average volume per market, and only for a watch
// list's symbols; the two thresholds' dialogs are opened from it.
#include <ZephSpinBox.h>
#include <afxdlgs.h>

#include "ListID.h"
#include "SettingsSheet.h"
#include "SignalModeData.h"

// The six markets' switches and thresholds of one filter (prices or average
// volumes), in the markets' order; markets without their bit in the flags
// stay as stored and cannot be edited.
class CSignalFilterDlg : public CDialog {
 public:
  CSignalFilterDlg(UINT nIDTemplate, BOOL bPrice) : CDialog(nIDTemplate), m_bPrice(bPrice) {}
  // The copy's switches (nonzero is on) and thresholds, and the market flags
  // (1 Taiwan, 2 Hong Kong, 4 the mainland).
  void Init(const CSignalModeData& data, int nMarketFlags);
  // After IDOK: all six markets back into the copy.
  void WriteBack(CSignalModeData& data) const;
  // The market bit of a market index.
  static int MarketBit(int nMarket) { return nMarket < 4 ? 4 : nMarket == 4 ? 2 : 1; }
  int GetFlag(int i) const { return m_on[i]; }
  int GetValue(int i) const { return m_value[i]; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnMarketBox(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bPrice;
  int m_nFlags = 0;
  int m_on[CSignalModeData::kMarkets] = {};
  int m_value[CSignalModeData::kMarkets] = {};
  CDeltaSpinBox m_price[CSignalModeData::kMarkets];
  CZephSpinBox m_avgVol[CSignalModeData::kMarkets];
};

class CSignalPriceFilterDlg : public CSignalFilterDlg {
 public:
  enum { IDD = 330 };
  CSignalPriceFilterDlg() : CSignalFilterDlg(IDD, TRUE) {}
};

class CSignalAvgVolFilterDlg : public CSignalFilterDlg {
 public:
  enum { IDD = 331 };
  CSignalAvgVolFilterDlg() : CSignalFilterDlg(IDD, FALSE) {}
};

class CSignalFilterPage : public CModePropertyPage {
 public:
  enum { IDD = 316 };
  CSignalFilterPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  // The market flags of the alert groups' market names.
  static int MarketFlags();
  int GetSpecialIndex(int i) const { return i >= 0 && i < 6 ? m_special[i] : -1; }

 protected:
  afx_msg void OnPriceBox();
  afx_msg void OnAvgVolBox();
  afx_msg void OnExchBox();
  afx_msg void OnExchCheck();
  afx_msg void OnPriceDlg();
  afx_msg void OnAvgVolDlg();
  afx_msg void OnChooseList();
  DECLARE_MESSAGE_MAP()

 private:
  CSignalModeData* Copy() const;
  void FillExchanges();
  void ShowListName(int nType, const CString& strText);
  BOOL AnyOn(BOOL bPrice) const;
  template <class TDialog>
  void RunFilterDlg(BOOL bPrice);

  CCheckListBox m_lbExch;
  CListID m_list;
  int m_special[6] = {-1, -1, -1, -1, -1, -1};  // TSE OTC HKSTOCK HKFUTOPT SH SZ
  int m_nMarketFlags = 0;
};
