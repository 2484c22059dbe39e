#pragma once
// The match report pane's settings sheet: the display page (child shown,
// strip speed, fonts, title, display types) and the account page, where each
// account added is first verified with the order-routing service (its answer
// comes as 1154 through the stock manager's notify list).
#include <afxcmn.h>

#include "FontSizeCombo.h"
#include "MatchAccountEditor.h"
#include "ZephIconButton.h"
#include "MatchReportModeData.h"
#include "SettingsSheet.h"

// The display controls the pane's display page and the wizard's share: the
// list (1161) or strip (1162) radios, the strip's speed (1242), the fonts
// (1243-1245), the title (1181) and the two display types (1182, 1183).
struct MatchDisplayControls {
  CFontSizeCombo size;
  CComboBox speed, text, digit;
  // Takes over the page's combos and hides its group placeholders.
  void Attach(CWnd* pPage);
  void Show(const CMatchReportModeData& data);
  void Read(CMatchReportModeData& data) const;
  // A radio clicked: the other unticked, the speed only for the strip.
  void OnType();

 private:
  CWnd* m_pPage = nullptr;
};

class CMatchReportDisplayPage : public CModePropertyPage {
 public:
  enum { IDD = 326 };
  CMatchReportDisplayPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  void OnOK() override {}
  afx_msg void OnPaint();
  afx_msg void OnTypeClicked();
  DECLARE_MESSAGE_MAP()

 private:
  CMatchReportModeData* Copy() const;
  MatchDisplayControls m_controls;
};

class CMatchReportAccountPage : public CModePropertyPage {
 public:
  enum { IDD = 327 };
  CMatchReportAccountPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  static BOOL NormalizeAccount(CString& strAccount) { return CMatchAccountEditor::NormalizeAccount(strAccount); }
  BOOL IsPending() const { return m_editor.IsPending(); }
  CListCtrl& GetList() { return m_list; }
  CZephIconButton& GetAddButton() { return m_btnAdd; }
  CZephIconButton& GetDeleteButton() { return m_btnDelete; }
  // Button 1101: verifies the edits' account (none while one is pending).
  void AddAccount() { m_editor.AddAccount(); }
  void DeleteSelected() { m_editor.DeleteSelected(); }
  // The accounts of the order-routing login that the pane may show, into
  // the list; the list back into the settings (another login's accounts,
  // never shown, are replaced only by a list that holds some).
  static void FillList(CListCtrl& list, const CMatchReportModeData& data);
  static void StoreList(const CListCtrl& list, CMatchReportModeData& data);
  // The add and remove buttons' images.
  static void SetButtonImages(CZephIconButton& add, CZephIconButton& remove);
  // The accepted account appended (50274 a repeat, 50278 the list full).
  void AppendAccount(const CString& strAccount) { m_editor.AppendAccount(strAccount); }

 protected:
  void OnOK() override {}
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnAdd() { AddAccount(); }
  afx_msg void OnDelete() { DeleteSelected(); }
  afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam) { return m_editor.OnOrloNotify(wParam, lParam); }
  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_list;
  CZephIconButton m_btnAdd, m_btnDelete;
  CMatchAccountEditor m_editor{*this, m_list, CMatchReportModeData::kMaxAccounts};
};

class CMatchReportSettingSheet : public CModeSettingSheet {
 public:
  explicit CMatchReportSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CMatchReportModeData& GetData() { return m_data; }
  void SetModeData(const CMatchReportModeData& data) { m_data.CopyFrom(data); }
  CMatchReportDisplayPage& GetDisplayPage() { return m_display; }
  CMatchReportAccountPage& GetAccountPage() { return m_accounts; }

 private:
  CMatchReportModeData m_data;
  CMatchReportDisplayPage m_display;
  CMatchReportAccountPage m_accounts;
};
