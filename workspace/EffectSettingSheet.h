#pragma once
// The effect pane's settings sheet: the main and compare symbols, the watch
// list's lock and rotation, the bar frequency, the period and the drawing
// switches, over a copy of the pane's settings. The page edits a buffer of
// its own and writes it into the copy only when OK passes its checks.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <afxcmn.h>

#include "EffectModeData.h"
#include "SettingsSheet.h"

class CEffectSettingPage : public CModePropertyPage {
 public:
  enum { IDD = 329 };
  enum : int {
    kMain = 1121, kOtherFirst = 1123, kLockOn = 1161, kLockOff = 1162, kShowID = 1181, kRotate = 1182,
    kCycle = 1132, kGrid = 1183, kTitle = 25002, kHidePrice = 25003, kFreq = 1242, kRangeType = 1243,
    kModeFirst = 1163, kHistDate = 1129, kStartDate = 1130, kEndDate = 1131, kLineWidth = 1247, kListName = 1122,
    kLookUpMain = 1101, kChooseList = 1102, kLookUpFirst = 1103, kDateButtonFirst = 1109, kFontSize = 1244,
    kTextFace = 1245, kDigitFace = 1246,
  };
  CEffectSettingPage() : CModePropertyPage(IDD) {}

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnApply() override;
  BOOL OnKillActive() override { return TRUE; }
  BOOL SaveToModeData() override;
  void WriteSheetModeData() override;
  BOOL ReadSheetModeData() override;
  void LoadFromModeData() override;

  // "yyyy/mm/dd" with blanks and '@' ignored; 8-10 characters and two
  // slashes. bSlashes tells a text with its slashes found; an impossible day
  // rolls into the next month. Years 1970-3000.
  static BOOL ParseDate(CString strText, CTime& t, BOOL* pSlashes);
  // The period of a frequency type (0-5) from start to end must span more
  // than one bar; the failing text's id (60051-60053), 0 when it passes.
  static UINT CheckPeriod(int nFreqType, const CTime& start, const CTime& end);
  const CEffectModeData& GetBuffer() const { return m_buf; }
  // What the wizard's comparison page shares: a date box read (rewritten
  // "yyyy/mm/dd"; refused with 60072 or 60073 and the focus on it), and the
  // period check told with its period's name (TRUE when it fails).
  static BOOL ReadDateBox(CWnd* pPage, int nID, CTime& t);
  static BOOL TellPeriodFails(CWnd* pPage, int nFreqType, const CTime& start, const CTime& end);
  static CString DateBoxText(const CTime& t);

 protected:
  void OnOK() override { SaveToModeData(); }
  afx_msg void OnPaint();
  afx_msg void OnRangeMode(UINT nID);
  afx_msg void OnRotate();
  afx_msg void OnSymbolKillFocus(UINT nID);
  // 1101 and 1103-1108: the edit's symbol looked up (the search dialog for an unchanged text).
  afx_msg void OnLookUp(UINT nID);
  afx_msg void OnChooseMainSymbol();
  afx_msg void OnChooseList();
  afx_msg void OnFontSize();
  afx_msg void OnDateButton(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CEffectModeData* Copy() const;
  void EnableRangeControls();
  // The symbol an edit names: the buffer's id while the edit still shows its
  // display text, else the typed text resolved; "" for an empty edit or an
  // unknown symbol.
  CString ResolveEdit(int nID, const CString& strKept);
  void ShowSymbol(int nID, const CString& strID);
  // A button's or Enter's look-up of an edit: its text resolved, or the
  // search dialog when the text is empty or still the symbol shown; the id
  // and the edit showing its display text, "" when nothing was chosen.
  CString LookUpEdit(int nID);
  void ShowListName();
  BOOL ReadDate(int nID, CTime& t);
  BOOL ReadControls();
  void ReadSwitches();
  // Date k (0 history, 1 start, 2 end) from the calendar; FALSE when none was taken.
  BOOL PickDate(int k);
  // Shows the period message when start to end is not more than one bar.
  BOOL PeriodFails(const CTime& start, const CTime& end);

  CEffectModeData m_buf;
  CZephIconButton m_btnLookUp[7];  // 1101, then 1103-1108
  CZephIconButton m_btnDate[3];    // 1109-1111
  CFontSizeCombo m_cbSize;
  CComboBox m_cbTextFace, m_cbDigitFace;
  CToolTipCtrl m_tip;
  CZephSpinBox m_spinCycle;
  int m_nCycle = 3;
  BOOL m_bResolving = FALSE;  // while a symbol is being resolved (its dialog takes the focus)
};

class CEffectSettingSheet : public CModeSettingSheet {
 public:
  explicit CEffectSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override { return CModeSettingSheet::OnInitDialog(); }
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CEffectModeData& GetData() { return m_data; }
  void SetModeData(const CEffectModeData& data) { m_data = data; }
  CEffectSettingPage& GetPage() { return m_page; }

 private:
  CEffectModeData m_data;
  CEffectSettingPage m_page;
};
