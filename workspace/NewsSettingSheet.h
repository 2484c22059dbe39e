#pragma once
// The news pane's settings sheet: the display page (type, ticker speed,
// column header, font) and the filter page (watch list, providers and
// categories in two check trees) over a copy of the pane's settings.
#include <FontSizeCombo.h>

#include <vector>

#include "CheckTreeCtrl.h"
#include "ListID.h"
#include "NewsModeData.h"
#include "NewsProviderSet.h"
#include "SettingsSheet.h"

class CNewsDisplayPage : public CModePropertyPage {
 public:
  enum { IDD = 322 };
  CNewsDisplayPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnTypeClicked();
  DECLARE_MESSAGE_MAP()

 private:
  CNewsModeData* Copy() const;
  void EnableSpeed();
  CFontSizeCombo m_cbSize;
  CComboBox m_cbFace, m_cbSpeed;
};

class CNewsFilterPage : public CModePropertyPage {
 public:
  enum { IDD = 323 };
  CNewsFilterPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  CCheckTreeCtrl& GetProviderTree() { return m_providers; }
  CCheckTreeCtrl& GetCategoryTree() { return m_categories; }
  // The list the page would store, and the name it shows for it.
  const CListID& GetWorkingList() const { return m_list; }
  void SetWorkingList(const CListID& list);
  // The name 1122 shows for a list.
  static CString ListName(const CListID& list);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnChooseList();
  afx_msg void OnByProvider();
  afx_msg void OnByCategory();
  afx_msg LRESULT OnTreeChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CNewsModeData* Copy() const;
  void FreeRecords();
  BOOL AnyTopChecked(CCheckTreeCtrl& tree) const;

  CListID m_list;
  CNewsProviderSet m_set;
  std::vector<NewsProviderRec> m_providerRecs;  // the tree items point into these
  std::vector<NewsCategoryRec> m_categoryRecs;
  CCheckTreeCtrl m_providers, m_categories;
};

class CNewsSettingSheet : public CModeSettingSheet {
 public:
  explicit CNewsSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CNewsModeData& GetData() { return m_data; }
  void SetModeData(const CNewsModeData& data) { m_data = data; }
  CNewsDisplayPage& GetDisplayPage() { return m_display; }
  CNewsFilterPage& GetFilterPage() { return m_filter; }

 private:
  CNewsModeData m_data;
  CNewsDisplayPage m_display;
  CNewsFilterPage m_filter;
};
