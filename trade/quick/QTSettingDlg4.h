#pragma once
// The quick-trade window's settings sheet: order options (the eight quick
// volumes, single or double click, right-button cancel, sending without
// confirmation, multi-price orders), the ladder's colours and font size, and
// the volumes reset after an order.
// It edits a record the caller owns (a copy of the window's); pages never
// shown leave it alone, and only OK writes into it.
#include <afxdlgs.h>

#include <functional>
#include <map>
#include <vector>

#include "FlagListCtrl.h"

class CQTModeData;
class CQTColorPP;

// Message boxes of the sheet (text id, MB_ flags) → the answer; tests answer
// them themselves. Null: the program's message box.
using QTSettingMessageFn = std::function<int(CWnd* pOwner, UINT nID, UINT nFlags)>;
void SetQTSettingMessageFn(QTSettingMessageFn fn);

class CQTSettingPage : public CPropertyPage {
 public:
  explicit CQTSettingPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

 protected:
  CQTModeData* Record() const;
  int Message(UINT nID, UINT nFlags = MB_OK);
  // A box's text as a number within [nMin, nMax]; an empty box gives 0 when
  // bEmptyIsZero. Else the message, the focus on the box, FALSE.
  BOOL ReadVolume(int nID, int nMin, int nMax, UINT nMessage, BOOL bEmptyIsZero, int& nOut);
};

class CQTModePP_1 : public CQTSettingPage {
 public:
  enum { IDD = 11054 };
  CQTModePP_1() : CQTSettingPage(IDD) {}
  virtual BOOL SaveSetting();
  virtual void LoadSetting();
  virtual void SetDefaultSetting();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  afx_msg void OnPaint();
  afx_msg void OnSingleClick() { m_nDblClk = 0; }
  afx_msg void OnDoubleClick() { m_nDblClk = 1; }
  afx_msg void OnRightCancel();
  afx_msg void OnMultiPrice();
  afx_msg void OnCheckWindowConfirmCheck();
  afx_msg void OnDefault() { SetDefaultSetting(); }
  DECLARE_MESSAGE_MAP()

 private:
  // The eight boxes' volumes; FALSE (the message shown) at the first bad one.
  BOOL CheckVolumes();
  void EnableSpread(BOOL bEnable);
  int m_vol[8] = {};
  int m_nDblClk = 1, m_nRBtnDel = 0, m_nShowCom = 0, m_nSpreadOrder = 0;
};

// One colour item of the ladder: its name, background and text colours.
struct QTColorRow {
  CString strName;
  int nBack = 0, nText = 0, nSpare = 0, nItem = 0;
};

// A column's colour choices (the page leaves them empty: the scheme's palette serves).
struct CellChoiceList {
  std::vector<int> values;
  int nTag = 0;
};

// The colour list of the colour page: -1, -2 and -3 are colours too.
class CQTColorListCtrl : public CFlagListCtrl {
 public:
  void SetPage(CQTColorPP* pPage) { m_pPage = pPage; }
  BOOL GetCellColor(int nRow, int nCol, COLORREF& clr) override;
  BOOL GetColorTable(int nRow, int nCol, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) override;
  CString ColorToText(COLORREF clr) override;
  COLORREF TextToColor(LPCSTR lpszText) override;

 private:
  CQTColorPP* m_pPage = nullptr;
  COLORREF m_palette[64] = {};
};

class CQTColorPP : public CQTSettingPage {
 public:
  enum { IDD = 11056, kIdList = 1202 };
  CQTColorPP() : CQTSettingPage(IDD) {}
  virtual BOOL SaveSetting();
  virtual void SetDefaultSetting();
  virtual void LoadSetting();
  // The rows shown (items 7 and 8, the cursor rows, are kept but not listed).
  const std::vector<QTColorRow*>& ShownRows() const { return m_shown; }
  const QTColorRow& Row(int nItem) const { return m_rows[nItem]; }
  int GetFontSize() const { return m_nFontSize; }
  CQTColorListCtrl& List() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveSetting(); }
  afx_msg void OnPaint();
  afx_msg void OnFontSize();
  afx_msg void OnDefault() { SetDefaultSetting(); }
  afx_msg void OnColorChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void LayoutList();
  QTColorRow m_rows[14];
  std::map<int, QTColorRow*> m_byItem;
  std::vector<QTColorRow*> m_shown;
  CellChoiceList m_choices[3];
  int m_nFontSize = 1;
  CQTColorListCtrl m_list;
};

class CQTClearPP : public CQTSettingPage {
 public:
  enum { IDD = 11057 };
  CQTClearPP() : CQTSettingPage(IDD) {}
  virtual void LoadSetting();
  // The selected kind (0 stock, 1 futures, 2 options) and its reset flag.
  int GetSelectedKind() const;
  int GetClear(int nKind) const { return nKind >= 0 && nKind < 3 ? m_clear[nKind] : 0; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnKindChange() { ShowClear(); }
  afx_msg void OnReset() { SetClear(1); }
  afx_msg void OnKeep() { SetClear(0); }
  DECLARE_MESSAGE_MAP()

 private:
  void ShowClear();
  void SetClear(int n);
  int m_clear[3] = {};
};

class CQTSettingDlg4 : public CPropertySheet {
  DECLARE_DYNAMIC(CQTSettingDlg4)

 public:
  CQTSettingDlg4(LPCSTR lpszCaption, CWnd* pParent);
  void SetModeData(CQTModeData* pMode) { m_pMode = pMode; }
  CQTModeData* GetModeData() const { return m_pMode; }
  CQTModePP_1& ModePage() { return m_mode; }
  CQTColorPP& ColorPage() { return m_color; }
  CQTClearPP& ClearPage() { return m_clear; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CQTModePP_1 m_mode;
  CQTColorPP m_color;
  CQTClearPP m_clear;
  CQTModeData* m_pMode = nullptr;  // not owned
};
