#pragma once
// The signal sheet's filter page: which alerts the board lets through, by
// exchange, by price and by average volume per market, and only for a watch
// list's symbols; the two thresholds' dialogs are opened from it.
#include <ZephSpinBox.h>
#include <afxdlgs.h>

#include "ListID.h"
#include "SettingsSheet.h"
#include "SignalModeData.h"

// The exchanges the board lets through, as a check list: a row per shown
// exchange of the quote data, the markets 1 (listed, OTC) and 7 (stocks,
// futures and options) as two rows each, whose parts are the stored flags.
class CSignalExchangeList : public CCheckListBox {
 public:
  void Fill();
  // Ticks the rows of the stored exchanges and parts.
  void Show(const CSignalModeData& data);
  // The ticked rows' exchanges (1 or 7 twice when both parts are) and the parts.
  void Store(CSignalModeData& data) const;
  BOOL AnyChecked() const;
  void UncheckAll();
  // The row of part i (TSE OTC HKSTOCK HKFUTOPT SH SZ); -1 when not listed.
  int GetSpecialIndex(int i) const { return i >= 0 && i < 6 ? m_special[i] : -1; }

 private:
  int m_special[6] = {-1, -1, -1, -1, -1, -1};
};

namespace signalfilter {
// The name the filter shows for a watch list (type 0: the default list's).
CString WatchListName(const CListID& list);
// The list selection dialog over the list; FALSE when cancelled.
BOOL ChooseWatchList(CWnd* pPage, CListID& list);
// A market's box, spin box and label (first ids + market) are enabled while
// the market's bit is in the flags; its spin box also needs its switch on.
void EnableMarketRows(CWnd* pDlg, int nFirstBox, int nFirstSpin, int nFirstLabel, int nMarketFlags, const int on[]);
}  // namespace signalfilter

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
  int GetSpecialIndex(int i) const { return m_lbExch.GetSpecialIndex(i); }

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
  BOOL AnyOn(BOOL bPrice) const;
  template <class TDialog>
  void RunFilterDlg(BOOL bPrice);

  CSignalExchangeList m_lbExch;
  CListID m_list;
  int m_nMarketFlags = 0;
};
