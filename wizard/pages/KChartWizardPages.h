#pragma once
// The K chart's first wizard page (template 278): the symbol, its list, the
// frequency, symbol rotation, line width and the display switches. The
// symbol and the list go into the sheet's object at once; the frequency
// whenever the page is left, so the later pages open on it.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>

#include "KChartOverlayPage.h"
#include "KChartSubChartPage.h"
#include "SymbolBox.h"
#include "WizardSettingPage.h"

class CKChartModeData;

class CKChartWizardSymbolPage : public CWizardSettingPage {
 public:
  CKChartWizardSymbolPage();

  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnKillActive() override;
  int GetFreq() const { return m_nFreq; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  void OnCancel() override;
  afx_msg void OnSearch();
  afx_msg void OnChooseList();
  afx_msg void OnClicked(UINT nID);
  afx_msg void OnFreq();
  afx_msg void OnWidth();
  afx_msg void OnSymbolKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  CKChartModeData* Live() const;
  // Checked, then stored into the sheet's object.
  void StoreSymbol(const CString& strID);
  void ApplyDefaultSymbol();

  CWizardSymbolBox m_box;
  CComboBox m_cbFreq;
  CZephLineWidthComboBox m_cbWidth;
  CZephSpinBox m_spinCycle;
  int m_nLock = 0, m_nGrid = 0, m_nRotate = 0, m_nShowID = 0, m_nHighLow = 0, m_nInspect = 0;
  int m_nCycle = 5, m_nWidth = 1, m_nFreq = 2;
};

// The K chart's main chart page (279): the chart type, the coordinates, the
// point-and-figure and three-line-break values (each frequency's main chart
// at once, on Finish) and the compare symbol (into the sheet's object as
// soon as it resolves).
class CKChartWizardMainChartPage : public CWizardSettingPage {
 public:
  CKChartWizardMainChartPage();

  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnType(UINT nID);
  afx_msg void OnCoord(UINT nID);
  afx_msg void OnBoxKind();
  afx_msg void OnSearch();
  afx_msg void OnCompareKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  CKChartModeData* Live() const;
  // The box kind onto its controls, the size and reversal from the object.
  void ApplyBoxKind();
  // The text (empty: the search) into the compare symbol; FALSE when unknown.
  BOOL Resolve(const CString& strText);
  // Resolve with the kill-focus handler held off.
  BOOL ResolveHeld(const CString& strText);
  CString BoxText() const;

  CComboBox m_cbBoxKind;
  CZephSpinBox m_spinBox, m_spinReversal, m_spinTLB;
  CEdit m_edCompare;
  CZephIconButton m_btnSearch;
  CToolTipCtrl m_tip;
  CString m_strDisplay;
  BOOL m_bSuppress = FALSE;
  int m_nType = 0, m_nCoord = 1, m_nBoxKind = 0, m_nBoxSize = 0, m_nReversal = 3, m_nTLB = 3;
};

// The K chart's overlay page (280): the main chart's overlays of every
// frequency, edited one frequency at a time and written at Finish.
class CKChartWizardOverlayPage : public CWizardSettingPage {
 public:
  CKChartWizardOverlayPage();

  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  const CKChartOverlayEditor& GetEditor() const { return m_editor; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnCheck(UINT nID);
  afx_msg void OnApplyToAll();
  afx_msg void OnFreqDropDown();
  afx_msg void OnFreq();
  DECLARE_MESSAGE_MAP()

 private:
  int SelectedFrequency() const;
  // The object's frequency selected and remembered (1 shows as 2).
  void SelectLiveFrequency();

  CKChartOverlayEditor m_editor;
  CComboBox m_cbFreq;
  int m_nShownFreq = 2;
};

// The K chart's sub-chart page (281): each frequency's five sub charts and
// the sixth's switch, written into the sheet's object whenever the page's
// data is read (leaving it, Finish). Parameters are capped at 90.
class CKChartWizardSubChartPage : public CWizardSettingPage {
 public:
  CKChartWizardSubChartPage();

  BOOL ReadModeData(CModeData* pData) override;
  // UpdatePageData has written the object already.
  void WriteModeData(CModeData*) override {}
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  const CKChartSubChartEditor& GetEditor() const { return m_editor; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitPage() override;
  void OnOK() override {}
  void OnCancel() override;

 private:
  CKChartSubChartEditor m_editor;
  BOOL m_bReady = FALSE;
};

// The last page of the K chart (282), of the index line (258), of the
// index bar (256) and of the sector board (277): the font size and faces;
// all but the K chart's also their title switch (nTitleID).
// The font page's size, text-face and digit-face combos.
struct WizardFontIds {
  int nSize = 1243, nText = 1242, nDigit = 1244;
};

class CWizardFontPage : public CWizardSettingPage {
 public:
  CWizardFontPage(UINT nIDTemplate, int nKind, int nDefaultSize, BOOL bTitle, int nTitleID = 1182,
                  WizardFontIds ids = {});
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // The index line's page reads nothing: its values follow the controls.
  BOOL UpdatePageData() override { return m_bTitle ? TRUE : ReadControls(); }
  void RefreshControls() override;

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL IsOwnClass(const CModeData* pData) const;
  int ShowTitleOf(CModeData* pData) const;
  void SetShowTitleOf(CModeData* pData, int n) const;
  BOOL m_bTitle;
  int m_nTitleID;
  WizardFontIds m_ids;
  CFontSizeCombo m_cbSize;
  CComboBox m_cbText, m_cbDigit;
  WizardFontGroup m_fonts;
  int m_nShowTitle = 0;
};

// The index line's first page (257): the line kind, drawing type, overlap
// and line width.
class CAdvWizardLinePage : public CWizardSettingPage {
 public:
  CAdvWizardLinePage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return TRUE; }
  void RefreshControls() override;

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnKind();
  afx_msg void OnType();
  afx_msg void OnOverlap();
  afx_msg void OnWidth();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowTypes();
  CComboBox m_cbKind;
  CZephLineWidthComboBox m_cbWidth;
  int m_nAdvID = 0, m_nType = 0, m_nWidth = 0, m_nOverlap = 0;
};
