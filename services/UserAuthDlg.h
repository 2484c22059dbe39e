#pragma once
// The user pane dialog's authorisation page: the exchanges and the news
// providers of the market-data service with what the login grants for each,
// read-only. A menu list box in a pager chooses the category.
#include "UserForm.h"
#include "XTMenuListBox.h"

class CUserAuthDlg : public CUserForm {
  DECLARE_DYNCREATE(CUserAuthDlg)

 public:
  enum { IDD = 376 };
  enum {
    kIdList = 6640,
    kIdCategories = 6641,
    kIdUserText = 6642,
    kIdCaption = 6643,
    kIdPager = 6682,
    kIconExchanges = 6507,
    kIconNews = 6508,
    kIdsExchanges = 37098,
    kIdsNews = 37099,
  };
  enum { kExchanges = 0, kNews = 1 };

  explicit CUserAuthDlg(CWnd* pParent = NULL);
  // Refills the list with a category (kExchanges, kNews).
  void FillList(int nCategory);
  CSizedListCtrl& GetList() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg LRESULT OnCategoryNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPagerCalcSize(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPagerScroll(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnListItemChanging(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void SetCaption(UINT nTextID);

  CSizedListCtrl m_list;
  CPagerCtrl m_pager;
  CXTMenuListBox m_categories;
  CString m_strCaptionFormat;
  BOOL m_bFilled = FALSE;
};
