#pragma once
// The news bar's settings: its font, the rows it shows and the filters by
// news provider and by category, chosen in two check-box trees. The caller
// hands a copy of the bar's settings in and takes them back after IDOK.
#include <vector>

#include "CheckTreeCtrl.h"
#include "FontSizeCombo.h"
#include "NewsBarModeData.h"
#include "NewsProviderSet.h"

class CNewsFilterDlg : public CDialog {
 public:
  enum { IDD = 334 };
  enum {
    kIdFace = 1242,
    kIdSize = 1243,
    kIdRows = 1244,
    kIdProviders = 1202,
    kIdCategories = 1203,
    kIdByProvider = 1181,
    kIdByCategory = 1182,
    kIdsNoProvider = 43513,
    kIdsNoCategory = 43514,
  };

  explicit CNewsFilterDlg(CWnd* pParent = NULL);
  void SetSettings(const CNewsBarModeData& settings) { m_settings = settings; }
  void GetSettings(CNewsBarModeData& settings) const { settings = m_settings; }
  CCheckTreeCtrl& GetProviderTree() { return m_providers; }
  CCheckTreeCtrl& GetCategoryTree() { return m_categories; }
  // For each category record the index of its parent record, -1 at the top level.
  static std::vector<int> CategoryParents(const std::vector<NewsCategoryRec>& records);

  // The two trees as this dialog and the news pane's filter page fill them:
  // one item per record (the records stay the caller's: the items point
  // into them), the listed keys checked; a checked parent with an unchecked
  // child shows as partly checked.
  static void FillProviderTree(CCheckTreeCtrl& tree, const CNewsProviderSet& set,
                               std::vector<NewsProviderRec>& records, const CStringArray& checked);
  static void FillCategoryTree(CCheckTreeCtrl& tree, const CNewsProviderSet& set,
                               std::vector<NewsCategoryRec>& records, const CStringArray& checked);
  // The keys of the checked items in tree order (categories also partly checked ones).
  static void CollectTreeKeys(CCheckTreeCtrl& tree, BOOL bCategory, CStringArray& keys);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnTreeChecked(WPARAM wParam, LPARAM lParam);
  afx_msg void OnByProvider();
  afx_msg void OnByCategory();
  DECLARE_MESSAGE_MAP()

 private:
  static HTREEITEM FindKey(CCheckTreeCtrl& tree, HTREEITEM hFirst, LPCSTR lpszKey, BOOL bCategory);
  static void CollectKeys(CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory, CStringArray& keys);
  static CString KeyOf(const CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory);

  CNewsBarModeData m_settings;
  CNewsProviderSet m_set;
  std::vector<NewsProviderRec> m_providerRecs;  // the items point into these
  std::vector<NewsCategoryRec> m_categoryRecs;
  CComboBox m_face;
  CFontSizeCombo m_size;
  CComboBox m_rows;
  CCheckTreeCtrl m_providers, m_categories;
};
