#pragma once
// The base of every pane kind's settings sheet and of its pages. A sheet edits
// a copy of the pane's settings; its pages write into that copy and reload
// from it. One sheet of a kind is open at a time in this process.
#include <afxdlgs.h>

#include <ZephIconButton.h>

#include <functional>
#include "HookMembers.h"

class CModeData;

// What the sheets ask of the program; filled in at start-up.
struct SettingsSheetHooks {
  // Writes def.xml from the default pane record; FALSE (after telling the
  // user) when it could not be written.
  std::function<BOOL()> fnSaveDefaults;
  // Shows a message by string id; the pressed button.
  std::function<int(CWnd* pOwner, UINT nID, UINT nType)> fnShowMessageId;
};
ZEPH_HOOKS(SettingsSheetHooks, fnSaveDefaults, fnShowMessageId)
SettingsSheetHooks& GetSettingsSheetHooks();

class CModeSettingSheet : public CPropertySheet {
 public:
  // An empty guid_text registers nothing; otherwise an open sheet of the same
  // text is asked to cancel.
  CModeSettingSheet(const CString& guid_text, CWnd* pParent, int nKind);
  ~CModeSettingSheet() override;

  BOOL OnInitDialog() override;
  virtual void RestoreDefault() {}
  virtual BOOL SaveAsDefault() { return FALSE; }
  // The copy the pages edit; the base answers one shared default object.
  virtual CModeData* GetModeData();

  void SetShowDefaultButtons(BOOL bShow) { m_bShowDefaultButtons = bShow; }
  // FALSE at the first page that has no object or refuses its values.
  BOOL SaveAllPages();
  BOOL ConfirmSaveAsDefault();

  void ArrangeButtons();
  void AddDefaultButtons();
  CSize GetDefaultButtonSize();
  CTabCtrl* GetTabCtrl();
  CSize SetTabItemSize(int cx, int cy);
  void GrowChild(CWnd* pChild, int dx, int dy);
  void OffsetChild(CWnd* pChild, int dx, int dy);
  void HideDlgItem(int nID);

  UINT GetInstanceMessage() const { return m_nInstanceMsg; }
  BOOL WasAlreadyOpen() const { return m_dwInstanceError == ERROR_ALREADY_EXISTS; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // "(&X)" buttons of zero size, ids nFirstID on, one per page in the order
  // given; Alt with the letter shows that page.
  void AddPageMnemonics(UINT nFirstID, const char* const* pszCaptions, const int* pnPages, int nCount);
  // Asks Yes/No with string 36044 over the text of nIDText; TRUE unless No.
  BOOL ConfirmWith(UINT nIDText);
  // The restore-default pattern over the sheet's copy: asks, copies the
  // kind's default settings in, resets them and reloads the shown pages.
  // FALSE when the user said No or there is no default of the kind.
  BOOL RestoreDefaultOf(int nKind, CModeData& copy);
  // The save-as-default pattern: the shown pages store, the user confirms,
  // the copy becomes the kind's default and def.xml is written. When the
  // write fails the default gets its earlier value back.
  BOOL SaveAsDefaultOf(int nKind, CModeData& copy);
  // RestoreDefaultOf, the copy keeping its Init flag and its four switches.
  BOOL RestoreDefaultKeepingSwitches(int nKind, CModeData& copy);

  CZephIconButton m_btnRestore, m_btnSave;
  CString m_strRestore, m_strSave;
  BOOL m_bShowDefaultButtons = TRUE;

 private:
  CString m_strGuid;
  DWORD m_dwInstanceError = 0;
  UINT m_nInstanceMsg = 0;
  UINT m_nMnemonicFirst = 0;
  std::vector<int> m_mnemonicPages;
  std::vector<CWnd*> m_mnemonics;
};

class CModePropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CModePropertyPage)

 public:
  explicit CModePropertyPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

  BOOL IsInitialized() const { return m_bInitialized; }
  CWnd* GetParentSheet() const { return GetParent(); }

  virtual BOOL SaveToModeData() { return TRUE; }
  virtual void WriteSheetModeData() {}
  virtual BOOL ReadSheetModeData() { return TRUE; }
  virtual void LoadFromModeData() {}
  virtual BOOL ReadModeData(CModeData*) { return TRUE; }
  virtual void WriteModeData(CModeData*) {}

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override {}
  // The copy of the sheet this page sits in; NULL outside a mode sheet.
  CModeData* GetSheetModeData() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL m_bInitialized = FALSE;
};
