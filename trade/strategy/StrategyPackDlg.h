#pragma once
// The strategy candidate dialog of a card: every candidate position of the
// card's template for a month and strike step, with the option engine's
// figures at live prices, the default position's row in red; the rows the
// user picks go back to the caller as a leg pack vector.
#include <XTListCtrl.h>
#include <XTResizeDialog.h>

#include <functional>

#include "NumEdit.h"
#include "NumSpinCtrl.h"
#include "StrategyPack.h"

#define IDD_STRATEGY_PACKS 413

class CStrategyPane;

// A list that draws the default position's rows red on yellow.
class CLookListCtrl : public CXTListCtrl {
 public:
  static constexpr COLORREF kDefaultText = RGB(255, 0, 0), kDefaultBack = RGB(255, 225, 96);

 protected:
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

class CStrategyPackDlg : public CXTResizeDialog {
 public:
  enum { kColumns = 8 };
  CStrategyPackDlg(CStrategyPane* pCard, CWnd* pParent);
  ~CStrategyPackDlg() override;
  // Where OK leaves a new vector of the picked packs (the caller's).
  void SetResultHolder(CStrategyPackVector** ppResult) { m_ppResult = ppResult; }

  // The legs text of a pack ("B 23000 1月CALL／S ..."); bFutures tells of a futures leg.
  static CString LegsText(const CStrategyPack& pack, BOOL* pbFutures = nullptr);
  // The rows anew for the month and step chosen; FALSE (the dialog ends) when
  // the template builds nothing for them.
  BOOL FillPackList();
  // Every row's figures; with bMessage a bad range factor is told.
  void CalcAllRows(BOOL bMessage);
  void SortList(int nColumn, BOOL bAscending);
  // A header click on a column (the toggle and the third-click reset).
  void OnHeaderClick(int nColumn);

  // Shows a message (a bad range factor, OK without a row); a message box unless replaced.
  std::function<void(const CString&)> m_message;
  static double s_dLastRange;

  CLookListCtrl& GetList() { return m_list; }
  CComboBox& GetMonthCombo() { return m_comboMonth; }
  CComboBox& GetStepCombo() { return m_comboStep; }
  CNumSpinCtrl& GetSpin() { return m_spin; }
  CNumEdit& GetEdit() { return m_edit; }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL GetSortAscending() const { return m_bSortAscending; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnDestroy();
  afx_msg LRESULT OnTradeAction(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void CalcRow(int nRow, double dRange);
  void ClearPackList();
  double GetRangeValue() const;
  void PutRangeBack();
  void OnEditChange();

  CStrategyPane* m_pCard;
  CStrategyPackVector** m_ppResult = nullptr;
  CLookListCtrl m_list;
  CXTHeaderCtrl m_header;
  CNumSpinCtrl m_spin;
  CNumEdit m_edit;
  CComboBox m_comboMonth, m_comboStep;
  CString m_strLastEdit;
  int m_nSortColumn = 0;
  BOOL m_bSortAscending = TRUE;
  BOOL m_bFuturesShown = FALSE;
  bool m_bEditing = false;
  bool m_bRegistered = false;
};
