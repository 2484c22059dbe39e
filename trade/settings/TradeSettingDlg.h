#pragma once
// The trade settings sheet: seven pages over a working copy of the trading
// library's price settings (the opener copies them in and, on OK, back and
// saves them), with a summary to confirm when every page shown has applied.
#include <afxdlgs.h>
#include <afxwin.h>

#include <functional>
#include <map>
#include <vector>

#include "TradeSetting.h"

// Message boxes of the settings dialogs by string id; tests replace it.
using TradeSettingMessageFn = std::function<int(CWnd* pOwner, UINT nID, UINT nFlags)>;
void SetTradeSettingMessageFn(TradeSettingMessageFn fn);
int ShowTradeSettingMessage(CWnd* pOwner, UINT nID, UINT nFlags = MB_OK | MB_ICONEXCLAMATION);

class CTradeSettingDlg;

// What every page of the sheet shares: the sheet and its working copy.
class CTradeSettingPage : public CPropertyPage {
 public:
  explicit CTradeSettingPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

 protected:
  CTradeSettingDlg* Sheet() const;
  CTradePriceSetting* Setting() const;
  void NoteInit(UINT nBit) const;
  void CheckRadio(int nValue);  // 1161-1163 for 0-2
  int CheckedRadio(int nDefault) const;
};

// Pages 1 and 2: one trade kind at a time from the combo, edited in a copy
// per kind that the apply writes back.
class CTradeKindTab : public CTradeSettingPage {
 public:
  struct Row {
    UINT nName;
    DWORD dwSupport;
    int nKind;  // -1: no trade kind
  };
  CTradeKindTab(UINT nIDTemplate, const Row* pRows, int nRows) : CTradeSettingPage(nIDTemplate), m_pRows(pRows), m_nRows(nRows) {}
  const std::map<int, CTPSettingType>& Kinds() const { return m_kinds; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSelKind();
  afx_msg void OnRadio(UINT nID);
  DECLARE_MESSAGE_MAP()
  virtual void ShowKind(const CTPSettingType& type) = 0;
  virtual void SetRadio(CTPSettingType& type, int nValue) = 0;
  CTPSettingType* Current();

  const Row* m_pRows;
  int m_nRows;
  std::vector<std::pair<int, UINT>> m_list;  // kind, name
  std::map<int, CTPSettingType> m_kinds;
};

class CTradeSettingTab : public CTradeKindTab {
 public:
  enum { IDD = 25165 };
  CTradeSettingTab();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void ShowKind(const CTPSettingType& type) override;
  void SetRadio(CTPSettingType& type, int nValue) override { type.SetRTBSType(nValue); }
};

class CTradeBarSettingTab : public CTradeKindTab {
 public:
  enum { IDD = 25166 };
  CTradeBarSettingTab();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnShowRT();
  DECLARE_MESSAGE_MAP()
  void ShowKind(const CTPSettingType& type) override;
  void SetRadio(CTPSettingType& type, int nValue) override { type.SetBarPriceType(nValue); }
};

// Pages 3 and 7: a mode of 0-2 chosen by three radio buttons.
class CTradeToBarSettingTab : public CTradeSettingPage {
 public:
  enum { IDD = 25167 };
  CTradeToBarSettingTab() : CTradeToBarSettingTab(IDD) {}
  int GetMode() const { return m_nMode; }

 protected:
  explicit CTradeToBarSettingTab(UINT nIDTemplate) : CTradeSettingPage(nIDTemplate) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnRadio(UINT nID);
  DECLARE_MESSAGE_MAP()
  virtual int& Member() const;
  virtual void PrepareRadios();
  virtual UINT InitBit() const { return 0x04; }
  int m_nMode = 0;
};

class CTradeToBarSettingTab2 : public CTradeToBarSettingTab {
 public:
  enum { IDD = 25169 };
  CTradeToBarSettingTab2() : CTradeToBarSettingTab(IDD) {}

 protected:
  BOOL OnApply() override;
  int& Member() const override;
  void PrepareRadios() override;
  UINT InitBit() const override { return 0x40; }
};

// Page 4: the after-setting word of each account kind.
class CTradeAfterSettingTab : public CTradeSettingPage {
 public:
  enum { IDD = 25168 };
  CTradeAfterSettingTab();
  int GetWord(int nAccountKind) const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnSelKind();
  afx_msg void OnCheck(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowKind();
  int CurrentKind() const;
  std::vector<std::pair<int, UINT>> m_list;  // account kind, name
  std::map<int, int> m_words;
};

// Page 5: odd-share splitting.
class CTradeAftDefSettingTab : public CTradeSettingPage {
 public:
  enum { IDD = 25163 };
  CTradeAftDefSettingTab();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  afx_msg void OnSplit();
  DECLARE_MESSAGE_MAP()
};

// Page 6: the price-to-order switch.
class CTradeBarSyncSettingTab : public CTradeSettingPage {
 public:
  enum { IDD = 25164 };
  CTradeBarSyncSettingTab();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSwitch();
  DECLARE_MESSAGE_MAP()
};

class CTradeSettingDlg : public CPropertySheet {
  DECLARE_DYNAMIC(CTradeSettingDlg)

 public:
  // Mask 0: pages 1-6; otherwise the pages of its bits (0x01 page 1 ... 0x40 page 7).
  CTradeSettingDlg(LPCSTR lpszCaption, CWnd* pOwner, UINT nMask, UINT nFirstPage);
  ~CTradeSettingDlg() override;

  void SetSetting(CTradePriceSetting* pSetting) { m_pSetting = pSetting; }
  CTradePriceSetting* GetSetting() const { return m_pSetting; }
  BOOL IsPagePresent(int nPage) const { return nPage >= 1 && nPage <= 7 && m_bPresent[nPage - 1]; }
  CPropertyPage* GetPageOf(int nPage);

  void NotePageInit(UINT nBit) { m_nInitMask |= nBit; }
  UINT GetInitMask() const { return m_nInitMask; }
  // Adds the bit to the confirmed pages; when they are all the pages that
  // opened, shows the summary: TRUE when it is left with OK.
  BOOL ConfirmApply(UINT nBit);
  void BuildSummary(CStringArray& left, CStringArray& right) const;

  BOOL OnInitDialog() override;

 protected:
  // The summary dialog's answer (tests answer it themselves).
  virtual INT_PTR RunSummary(const CStringArray& left, const CStringArray& right);
  afx_msg void OnPageKey(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CTradeSettingTab m_tab1;
  CTradeBarSettingTab m_tab2;
  CTradeToBarSettingTab m_tab3;
  CTradeAfterSettingTab m_tab4;
  CTradeAftDefSettingTab m_tab5;
  CTradeBarSyncSettingTab m_tab6;
  CTradeToBarSettingTab2 m_tab7;
  BOOL m_bPresent[7] = {};
  CTradePriceSetting* m_pSetting = nullptr;
  UINT m_nInitMask = 0;
  UINT m_nConfirmMask = 0;
  CButton m_keys[6];
};

// The summary of the chosen settings in two columns, with OK and Cancel.
class CTradeSettingMsgDlg : public CDialog {
 public:
  enum { IDD = 25195 };
  CTradeSettingMsgDlg(const CStringArray& left, const CStringArray& right, CWnd* pOwner);

 protected:
  BOOL OnInitDialog() override;

 private:
  CStringArray m_left, m_right;
};

// The main frame's command 6423: edits a copy of the library's settings and,
// on OK, puts it back and saves it.
void OpenTradeSettingSheet(CWnd* pOwner);
