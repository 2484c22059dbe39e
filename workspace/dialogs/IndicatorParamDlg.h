#pragma once
// The parameter rows of a sub chart's indicator (templates 341 and 342): up
// to three periods, a symbol or information-list entry, the two-way choice of
// 1030 or the switch of 47, as the indicator's form gives them. Each dialog
// edits its own copy of the sub-chart record; the caller writes it back
// after OK.
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <ZephToolTip.h>
#include <afxwin.h>

#include "IndicatorParamForms.h"
#include "KChartModeData.h"
#include "NumberedListBox.h"

// What both dialogs share: the rows, the symbol row and the forms' operations.
class CIndicatorRowsDlg : public CDialog, protected ISubChartFormHost {
 public:
  using CDialog::CDialog;
  void GetSubChart(CKChartModeData& data) const;
  const CSubChartSetting& GetRecord() const { return m_record; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // The indicator the rows are for.
  virtual int Indicator() const = 0;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The controls prepared and the forms built; FALSE when they could not be.
  BOOL InitRows();
  // Runs the form of a catalogue place; its key, or -1 when it has none.
  int RunForm(int nGroupIndex, int nPos);
  // The rows into the record (the choice pair for 1030, the switch for 47);
  // FALSE when a row's value is refused.
  BOOL StoreRows();
  void RememberParams(int nID);
  // Centred over the pane that opened it, not at the screen's corner.
  void PlaceOverOwner();

  void GetFallback(int nFreq, int nSub, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag) override;

  CSubChartSetting m_record;
  int m_nIndex = -1;
  int m_nValue[3] = {2, 2, 2};
  CString m_strSymbol;
  CIndicatorParamMap m_params;
  int m_nFlag = 0;
  CZephSpinBox m_spin[3];

 private:
  void OnChooseSymbol();
  void OnSymbolKillFocus();
  BOOL ResolveTypedSymbol(const CString& strText);
  void SetSymbolText(const CString& strText, int nID);


 protected:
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
  CString SymbolDisplayText(const CString& strID) override;

 private:
  CIndicatorParamForms m_forms;
  CZephIconButton m_picker;
  CZephToolTip m_tip;
  bool m_bBusy = false;
  CButton m_choice[2];
  CButton m_check;
};

// The parameters of the indicator a sub chart shows (template 342).
class CIndicatorParamDlg : public CIndicatorRowsDlg {
 public:
  enum { IDD = 342 };
  explicit CIndicatorParamDlg(CWnd* pParent = nullptr) : CIndicatorRowsDlg(IDD, pParent) {}
  // The record of sub chart nIndex at the settings' frequency.
  void SetSubChart(CKChartModeData& data, int nIndex);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  int Indicator() const override { return m_record.GetID(1); }

 private:
  void LoadValues();
  // The buttons brought up under the last shown row, the dialog shrunk to them.
  void FitToShownRows();
  CString m_strName, m_strGroup;
};

// A sub chart's indicator chosen from the numbered catalogue list with its
// parameters (template 341); values typed for an indicator come back when
// the user returns to it.
class CIndicatorSelectDlg : public CIndicatorRowsDlg {
 public:
  enum { IDD = 341, IDC_LIST = 1202 };
  explicit CIndicatorSelectDlg(CWnd* pParent = nullptr) : CIndicatorRowsDlg(IDD, pParent) {}
  void SetSubChart(CKChartModeData& data, int nIndex);
  BOOL IsNewSubChart() const { return m_bNew; }
  CNumberedListBox& GetList() { return m_list; }
  // The catalogue group index and position of a list index; FALSE for none.
  static BOOL PositionOfListIndex(int nIndex, int& nGroupIndex, int& nPos);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int Indicator() const override;
  void GetFallback(int nFreq, int nSub, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag) override;

 private:
  void InitSelection();
  void DispatchSelection();
  void OnSelChange();

  CNumberedListBox m_list;
  int m_nSel = -1;
  int m_nGroup = -1;
  BOOL m_bNew = FALSE;
  int m_nFreq = 0;
  CKChartModeData* m_pData = nullptr;
};
