#pragma once
// The small bookmark dialogs: the name prompt, the category order and the
// quick add of the current page. Templates and texts come from the region
// library (25344, 25346, 25359). Refusals are message boxes of the bookmark
// services (exclamation icon, owner the dialog) and leave everything as it was.
#include <afxcmn.h>
#include <afxwin.h>

#include "BookmarkStore.h"

// Asks for a name; the mode picks title and prompt (0 new category, 2 new
// folder, 4 rename category; 1, 3 and 5 as the region texts give them).
class CBookmarkNameDlg : public CDialog {
 public:
  enum { IDD = 25344 };
  CBookmarkNameDlg(CWnd* pParent, LPCSTR lpszName, int nMode);
  // The trimmed name after OK.
  CString GetName() const { return m_strName; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_strName;
  int m_nMode = 0;
};

// Shared by the dialogs: empty (62989), not a valid file name (the check's own
// warning) or 62 bytes or longer (62988) are refused.
BOOL CheckBookmarkName(CWnd* pOwner, const CString& strName);

// Asks with the services' askName, else the name dialog.
BOOL AskBookmarkName(CWnd* pOwner, CString& strName, int nMode);

// The name dialog in mode 0, then AddBookmarkCategory.
CBookmarkElement NewBookmarkCategory(int& nPos, BOOL bAppend, CWnd* pOwner);

// Moves categories up and down; OK saves the store.
class CBookmarkCategoryOrderDlg : public CDialog {
 public:
  enum { IDD = 25346 };
  explicit CBookmarkCategoryOrderDlg(CWnd* pParent = NULL);
  // The category shown in the bar; followed while categories move.
  void SetCurrentCategory(int nIndex) { m_nCurrent = nIndex; }
  int GetCurrentCategory() const { return m_nCurrent; }
  const CBookmarkStore& GetStore() const { return m_store; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  void Move(int nDelta);
  void Fill(int nSelect);
  void UpdateButtons();

  CBookmarkStore m_store;
  CListBox m_list;
  int m_nCurrent = -1;
};

// Files the current page (title, address) under a folder of a category.
class CBookmarkAddDlg : public CDialog {
 public:
  enum { IDD = 25359 };
  CBookmarkAddDlg(int nCategory, LPCSTR lpszTitle, LPCSTR lpszUrl, CWnd* pParent = NULL);
  CString GetTitle() const { return m_strTitle; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void InsertFolders(const CBookmarkFolderNode& node, HTREEITEM hParent);

  int m_nCategory;
  CString m_strTitle;
  CString m_strUrl;
  CBookmarkFolderNode m_root;
  CBookmarkElement m_parent;
  CTreeCtrl m_tree;
  CImageList m_images;
  BOOL m_bValid = FALSE;
};

// The 16 x 16 pictures of the bookmark trees (2 item, 3 closed folder, 4 open folder).
BOOL LoadBookmarkImages(CImageList& images);
