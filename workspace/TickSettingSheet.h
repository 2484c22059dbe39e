#pragma once
// The tick pane's settings sheet (pane kind 1) with its general, chart and
// rotation pages. The pages edit the sheet's copy of the pane's settings.
#include <FontSizeCombo.h>
#include <ListID.h>
#include <ZephIconButton.h>
#include <ZephLineWidthComboBox.h>
#include <ZephModeIcon.h>
#include <ZephSpinBox.h>
#include <afxcmn.h>

#include "SettingsSheet.h"
#include "TickModeData.h"

// What the tick pane's settings pages and the wizard's share: the sub-chart
// choices of a layout (1 to 5): the child kinds in their default order, kind
// 1 only for layout 1, kind 2 not for layouts 4 and 5; nKeep selected when
// the layout allows it and !bForce, else the layout's default.
void FillTickSubchartCombo(CComboBox& combo, int nLayout, int nKeep, BOOL bForce);
// A whole-number spin box over a page's control, within nMin..nMax.
void SubclassTickSpin(CZephSpinBox& spin, CWnd* pPage, int nID, int nMin, int nMax);
// A spin box's value: shown always, read and checked against its range only
// while bCounts (its switch is on).
void ExchangeTickSpin(CDataExchange* pDX, BOOL bCounts, int nID, int& nValue, int nMin, int nMax);
// Whether the symbol has odd-lot trading periods; its symbol type into
// *pnType (0 when no key can be made).
BOOL TickSymbolHasOddLots(const CString& strSymbol, int* pnType = nullptr);
// The shown name of a symbol list (types 1 and 6 by list, 2 by group).
CString TickSymbolListName(const CListID& list);
// The five layout pictures of bitmap 54 over the page's controls 1103-1107
// (each hidden and replaced), with tool tips 43600 + n. FALSE without the bitmap.
BOOL CreateTickLayoutIcons(CDialog* pPage, CImageList& images, CZephModeIcon* pIcons, CToolTipCtrl& tip);

class CTickGeneralPage : public CModePropertyPage {
 public:
  static constexpr int kLayouts = 5;
  CTickGeneralPage();
  ~CTickGeneralPage() override;

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The sub-chart choices of a layout (1 to 5), keeping nKeep when the
  // layout allows it (or always the layout's default with bAtLoad).
  void FillSubchart(int nLayout, int nKeep, BOOL bAtLoad);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override { SaveToModeData(); }
  void OnCancel() override;
  BOOL OnKillActive() override;

  afx_msg void OnPaint();
  afx_msg void OnLayout(UINT nID);
  afx_msg void OnSearch();
  afx_msg void OnSymbolKillFocus();
  afx_msg void OnChooseList();
  afx_msg void OnShowTab();
  afx_msg void OnRotate();
  afx_msg void OnSymbolRotate();
  afx_msg void OnShowSymbolID();
  afx_msg void OnSizeSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  CTickModeData* Data() const;
  void ShowSymbol();
  // Resolves the text; the copy takes the symbol at once. FALSE when unknown.
  BOOL LookUp(const CString& strText);
  void ShowListName();

  CEdit m_edSymbol;
  CZephIconButton m_btnSearch;
  CImageList m_images;
  CZephModeIcon m_icons[kLayouts];
  CComboBox m_cbSubchart;
  CZephSpinBox m_spinCycle, m_spinSymbolCycle;
  CFontSizeCombo m_cbSize;
  CComboBox m_cbTextFace, m_cbDigitFace;
  CToolTipCtrl m_tip;
  CString m_strSymbol, m_strDisplay;
  CListID m_list;
  int m_nCycleTime = 3;
  int m_nSymbolCycleTime = 3;
  BOOL m_bBusy = FALSE;
};

class CTickChartPage : public CModePropertyPage {
 public:
  CTickChartPage();
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override {}
  // The chart page refuses to close with a percentage out of range, shown or not.
  BOOL OnApply() override { return SaveToModeData(); }

  afx_msg void OnPaint();
  afx_msg void OnVolume();
  afx_msg void OnPercentFocus();
  DECLARE_MESSAGE_MAP()

 private:
  CTickModeData* Data() const;

  CZephSpinBox m_spinPercent;
  CZephLineWidthComboBox m_cbLineWidth;
  int m_nPercent = 3;
  int m_nKeptScale = 1;
  BOOL m_bKept1182 = FALSE;
  BOOL m_bGapClosed = FALSE;
};

// The rotation lists of a page (the settings sheet's and the wizard's): the
// child kinds offered (1202) and the rotation in order (1203, a checked entry
// a selected kind), with add (1101), remove (1102), up (1103) and down (1104).
class CTickRotateLists {
 public:
  CTickRotateLists(CDialog* pPage, CListBox& candidates, CCheckListBox& chosen, CZephIconButton& up,
                   CZephIconButton& down)
      : m_pPage(pPage), m_lbCandidates(candidates), m_lbChosen(chosen), m_btnUp(up), m_btnDown(down) {}
  // The four controls taken over from the page (1202, 1203, 1103, 1104),
  // the move buttons with their tool tips and pictures.
  void Attach(CToolTipCtrl& tip);
  void Load(const CUIntArray& rotate, const CUIntArray& select);
  void Save(CUIntArray& all, CUIntArray& selected) const;
  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  void OnCandidateSelChange();
  void OnChosenSelChange() { UpdateMoveButtons(); }

 private:
  void FillCandidates();
  void UpdateButtons();
  void UpdateMoveButtons();
  void Swap(int nFrom, int nTo);
  BOOL Chosen(const CString& strText) const;
  void Refuse();

  CDialog* m_pPage;
  CListBox& m_lbCandidates;
  CCheckListBox& m_lbChosen;
  CZephIconButton& m_btnUp;
  CZephIconButton& m_btnDown;
};

class CTickRotatePage : public CModePropertyPage {
 public:
  CTickRotatePage();
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }

  afx_msg void OnPaint();
  afx_msg void OnAdd() { m_lists.OnAdd(); }
  afx_msg void OnRemove() { m_lists.OnRemove(); }
  afx_msg void OnUp() { m_lists.OnUp(); }
  afx_msg void OnDown() { m_lists.OnDown(); }
  afx_msg void OnCandidateSelChange() { m_lists.OnCandidateSelChange(); }
  afx_msg void OnChosenSelChange() { m_lists.OnChosenSelChange(); }
  DECLARE_MESSAGE_MAP()

 private:
  CTickModeData* Data() const;

  CListBox m_lbCandidates;
  CCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
  CTickRotateLists m_lists{this, m_lbCandidates, m_lbChosen, m_btnUp, m_btnDown};
};

class CTickSettingSheet : public CModeSettingSheet {
 public:
  explicit CTickSettingSheet(CWnd* pParent);
  ~CTickSettingSheet() override;

  BOOL OnInitDialog() override;
  void RestoreDefault() override { RestoreDefaultOf(CTickModeData::kPaneKind, m_data); }
  BOOL SaveAsDefault() override { return SaveAsDefaultOf(CTickModeData::kPaneKind, m_data); }
  CModeData* GetModeData() override { return &m_data; }

  void SetModeData(const CTickModeData& data) { m_data = data; }
  CTickModeData& GetData() { return m_data; }

 private:
  CTickModeData m_data;
  CTickGeneralPage m_general;
  CTickChartPage m_chart;
  CTickRotatePage m_rotate;
};

// The sub-chart kinds in their default order, and the candidate kinds for
// rotation (38 and 39 only when system pages may be edited).
std::vector<int> TickChildKindsInOrder(BOOL bWithSystem);
