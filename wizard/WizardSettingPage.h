#pragma once
// The base of the wizard's settings pages: the wizard buttons and captions,
// the step-header strip, the finish loop over the initialised pages and the
// separator line. A page edits values of its own, taken from the sheet's
// object of its kind (ReadModeData) and given back (WriteModeData) through
// the sheet; only UpdatePageData reads the controls.
#include "SettingsSheet.h"
#include "VerticalTab.h"

class CWizardPropertySheet;
class CFontSizeCombo;

class CWizardSettingPage : public CModePropertyPage {
 public:
  enum { IDC_STRIP_PLACE = 8499, IDC_SEPARATOR = 8500, IDC_STRIP = 8464 };
  // bCaptionRule: the page gives Finish and Cancel their "(&K)" and "(&C)".
  CWizardSettingPage(UINT nIDTemplate, int nKind, BOOL bCaptionRule);

  int GetKind() const { return m_nKind; }
  // The page's step among its kind's pages (1-based).
  int GetPosition() const;
  BOOL IsLastOfKind() const;
  int GetStepCount() const;

  // Reads the controls; FALSE keeps the wizard on this page.
  virtual BOOL UpdatePageData() { return TRUE; }
  virtual void OnPageDataUpdated() {}
  virtual void OnPageHook64() {}
  // Fills the controls from the page's values and rebuilds the header strip.
  virtual void RefreshControls() { RefreshHeaderStrip(); }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnWizardFinish() override;

  CVerticalTab& GetHeaderStrip() { return m_strip; }
  // "(&K)" after Finish's text and "(&C)" after Cancel's, unless they are there.
  static void ApplyCaptionRule(CWnd* pSheet);

 protected:
  // The page's own set-up (tool tips, pictures, lists) before RefreshControls.
  virtual void OnInitPage() {}
  CWizardPropertySheet* GetWizardSheet() const;
  // The sheet's live object of the page's kind (NULL outside a wizard).
  CModeData* GetLiveModeData() const;
  void RefreshHeaderStrip();
  void DrawSeparator(CDC& dc);
  // A placeholder's rectangle in the page's coordinates; FALSE without it.
  BOOL PlaceRect(int nID, CRect& rc);
  static void DrawVerticalLine(CDC& dc, int x, int nTop, int nBottom);
  // UpdateData(TRUE), then OnPageDataUpdated when it read.
  BOOL ReadControls();

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nKind;
  BOOL m_bCaptionRule;
  CVerticalTab m_strip;
  CRect m_rcBack{0, 0, 0, 0};
  BOOL m_bBackMoved = FALSE;
};

// The font group of a page: a size and the text and digit faces.
struct WizardFontGroup {
  int nSize = 0;
  CString strTextFace;
  CString strDigitFace;
  void Load(const CModeData& data);
  void Save(CModeData& data) const;
  // Fills the size combo and the two face combos and selects the values.
  void Fill(CFontSizeCombo& size, CComboBox& text, CComboBox& digit) const;
  // The controls' selections into the values.
  void Read(CFontSizeCombo& size, CComboBox& text, CComboBox& digit);
};
