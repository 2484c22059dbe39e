#pragma once
// The time-and-sales sheet's field page (template 309): the fields the list
// shows, in order (checked ones shown), from the available ones, and the
// symbol id and name columns.
#include <ZephIconButton.h>

#include <functional>

#include "SettingsSheet.h"
#include "ZEVModeData.h"

// The field controls of a page (template 309 or the wizard's 263) over the
// settings: what the settings sheet's field page and the wizard's share.
class ZEVFieldEditor {
 public:
  // Before the page's dialog initialises: the page and where its settings are.
  void Attach(CWnd* pPage, std::function<ZEVModeData*()> fnData);
  // After it: the move buttons; FALSE when their tips cannot be made.
  BOOL Init();
  // The switches, the name column choice and both lists from the settings.
  void Load();
  // Both lists filled again from the settings.
  void Activate();
  // The shown and checked fields into the settings (by UI type).
  void WriteLists();
  // Switches, name column and lists into the settings; FALSE (43521) when
  // neither the symbol id nor its name is shown.
  BOOL Save();
  BOOL HasSymbolColumn() const;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  void Relay(MSG* pMsg);

  // A field value's entry text and item value (alert fields, 0 and below, map above 11).
  static CString FieldText(int v);
  static int ItemOfField(int v) { return v <= 0 ? 11 - v : v; }
  static int FieldOfItem(int item) { return item > 11 ? 11 - item : item; }

 private:
  ZEVModeData* Copy() const;
  CStringArray& ActiveSelect(ZEVModeData& d) const;
  CStringArray& ActiveCheck(ZEVModeData& d) const;
  void FillAvailableFields();
  void FillChosenFields();
  BOOL IsChosen(DWORD_PTR item) const;
  void Move(int nBy);
  void Tell(UINT nID);
  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  void OnChosenSel();
  void OnNameClicked();

  CWnd* m_pPage = nullptr;
  std::function<ZEVModeData*()> m_fnData;
  CListBox m_lbAvailable;
  CCheckListBox m_lbChosen;
  CComboBox m_cbName;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
  bool m_bZeroLogged = false;
};

class ZEVFieldPage : public CModePropertyPage {
 public:
  enum { IDD = 309 };
  ZEVFieldPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override { return m_editor.Save(); }
  void LoadFromModeData() override { m_editor.Load(); }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  static CString FieldText(int v) { return ZEVFieldEditor::FieldText(v); }
  static int ItemOfField(int v) { return ZEVFieldEditor::ItemOfField(v); }
  static int FieldOfItem(int item) { return ZEVFieldEditor::FieldOfItem(item); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  ZEVFieldEditor m_editor;
};
