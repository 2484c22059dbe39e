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

// The display controls the pane's display page and the wizard's share: the
// type radios (1162 titles, 1163 titles with the article, 1161 the ticker),
// the ticker's speed rows (1244), the title switch (1182) and the font.
namespace newsdisplay {
// Fills and selects every control from the settings; the speed follows.
void Show(CWnd* pPage, CFontSizeCombo& size, CComboBox& face, CComboBox& speed, const CNewsModeData& data);
// The ticked radio's type and article switch into the settings (nothing
// with none ticked), and the speed enabled for the ticker only.
void ReadType(CWnd* pPage, CNewsModeData& data);
// Row 0 slow (1), row 2 fast (3), any other the middle speed (2).
int SpeedOfRow(int nRow);
}  // namespace newsdisplay

// The filter controls the pane's filter page and the wizard's share: the
// watch list (1183, 1122, 1102) and the provider and category check trees
// (1202, 1203) under their switches (1181, 1182).
class CNewsFilterControls {
 public:
  // Takes over the page's two trees.
  void Attach(CWnd* pPage);
  // The switches, the list and both trees from the settings, the stock
  // manager's provider set filling the trees.
  void Show(const CNewsModeData& data);
  // 43513 for the provider switch without a ticked provider, else 43514 for
  // the category switch without a ticked category, else 0.
  UINT Refusal() const;
  // The switches, the list and the ticked ids (categories also partly
  // ticked) into the settings.
  void Save(CNewsModeData& data) const;
  // The list selection dialog; a confirmed list is shown and ticks 1183.
  BOOL ChooseList();
  // A switch turned off clears its tree.
  void OnSwitch(int nID);
  // A tree's tick told to the page: its switch follows.
  void OnTreeChanged(WPARAM wParam, LPARAM lParam);
  void Free();

  CCheckTreeCtrl& GetProviderTree() { return m_providers; }
  CCheckTreeCtrl& GetCategoryTree() { return m_categories; }
  const CListID& GetList() const { return m_list; }
  void SetList(const CListID& list);
  // The name 1122 shows for a list.
  static CString ListName(const CListID& list);

 private:
  CWnd* m_pPage = nullptr;
  CListID m_list;
  CNewsProviderSet m_set;
  std::vector<NewsProviderRec> m_providerRecs;  // the tree items point into these
  std::vector<NewsCategoryRec> m_categoryRecs;
  CCheckTreeCtrl m_providers, m_categories;
};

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

  CCheckTreeCtrl& GetProviderTree() { return m_controls.GetProviderTree(); }
  CCheckTreeCtrl& GetCategoryTree() { return m_controls.GetCategoryTree(); }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnChooseList();
  afx_msg void OnByProvider();
  afx_msg void OnByCategory();
  afx_msg LRESULT OnTreeChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CNewsModeData* Copy() const;
  CNewsFilterControls m_controls;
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
