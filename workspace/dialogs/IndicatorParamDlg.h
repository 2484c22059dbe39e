#pragma once
// The parameters of one sub chart's indicator (template 342): up to three
// periods, a symbol or information-list entry, the two-way choice of 1030
// or the switch of 47, as the indicator's form gives them. The dialog edits
// its own copy of the sub-chart record; the caller writes it back after OK.
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <ZephToolTip.h>
#include <afxwin.h>

#include "IndicatorParamForms.h"
#include "KChartModeData.h"

class CIndicatorParamDlg : public CDialog, private ISubChartFormHost {
 public:
  enum { IDD = 342 };
  explicit CIndicatorParamDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  // The record of sub chart nIndex at the settings' frequency.
  void SetSubChart(CKChartModeData& data, int nIndex);
  void GetSubChart(CKChartModeData& data) const;
  const CSubChartSetting& GetRecord() const { return m_record; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadValues();
  void OnChooseSymbol();
  void OnSymbolKillFocus();
  BOOL ResolveTypedSymbol(const CString& strText);
  void SetSymbolText(const CString& strText, int nID);
  int Indicator() const { return m_record.GetID(1); }

  // ---- the form's operations (sub chart 0: rows 0..2)
  void SetParamLabel(int nSlot, BOOL bShown, UINT nIDText) override;
  void SetSpinRange(int nSlot, int nMin, int nMax) override;
  void SetSpinFromBuffer(int nSlot, int nMin, int nMax, int nFallback) override;
  void ClearSlot(int nSlot) override;
  void ShowTextControls(int nSub, BOOL bShow) override;
  void SetTextReadOnly(int nSub, BOOL bReadOnly) override;
  void ShowTextParam(int nSub, const CString& strDisplay, int nKind) override;
  void SetOptionPairFromBuffer(int nSub) override;
  void SetSwitchCheck(int nSub, BOOL bChecked) override;
  void GetFallback(int nFreq, int nSub, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag) override;
  CString SymbolDisplayText(const CString& strID) override;

  int m_nIndex = 0;
  CSubChartSetting m_record;
  CIndicatorParamMap m_params;
  CIndicatorParamForms m_forms;
  CZephSpinBox m_spin[3];
  int m_nValue[3] = {2, 2, 2};
  CZephIconButton m_picker;
  CZephToolTip m_tip;
  CString m_strSymbol;
  CString m_strName, m_strGroup;
  int m_nFlag = 0;
  bool m_bBusy = false;
  CButton m_choice[2];
  CButton m_check;
};
