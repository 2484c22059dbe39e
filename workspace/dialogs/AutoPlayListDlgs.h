#pragma once
// The page auto-play list dialogs: the manager of the lists (new, edit,
// delete, rename; OK hands back the chosen list) and the one-page sheet that
// edits a list's name, pages and seconds per page. Each change is saved into
// the user data folder at once.
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxwin.h>

#include <vector>

class CAutoPlayList;
class CAutoPlayListSet;

namespace autoplay {

// A page file (zep, zel) or a folder holding some, in any depth.
struct PageNode {
  CString strTitle;
  CString strPath;  // empty for a folder
  std::vector<PageNode> children;
  bool IsFolder() const { return strPath.IsEmpty(); }
};
// The page files under a folder, folders without any left out; linked
// sub-folders are not entered (a loop would never end).
std::vector<PageNode> CollectPages(LPCSTR lpszFolder);

// Where a list's name or pages fail: 0 when accepted, else the message id
// (kUrlMismatch: the chosen names and addresses differ in number).
enum : UINT { kUrlMismatch = 1 };
UINT CheckList(const CAutoPlayListSet& set, const CString& strName, int nNames, int nUrls, BOOL bEditing);
// A list renamed in the manager: 0 when accepted, else the message id; an
// empty text is refused without a message (kIgnored).
enum : UINT { kIgnored = 2 };
UINT CheckRename(const CAutoPlayListSet& set, int nIndex, const CString& strName);

}  // namespace autoplay

class CAutoPlayListPage : public CPropertyPage {
 public:
  enum {
    IDD = 26331,
    IDC_NAME = 1121,
    IDC_TREE = 1202,
    IDC_PAGES = 1203,
    IDC_SECONDS = 1122,
    IDC_SPIN = 1123,
    IDC_FOLDER = 1242,
    IDC_ADD = 1101,
    IDC_REMOVE = 1102,
    IDC_UP = 1103,
    IDC_DOWN = 1104,
    WM_TREE_ADD = WM_USER + 501,
  };
  // pList null: a new list. The set is read for names in use.
  CAutoPlayListPage(const CAutoPlayListSet& set, const CAutoPlayList* pList);

  // What OK accepted.
  const CString& GetName() const { return m_strName; }
  int GetSeconds() const { return m_nSeconds; }
  const CStringArray& GetChosenNames() const { return m_chosenNames; }
  const CStringArray& GetChosenUrls() const { return m_chosenUrls; }
  // The page folder entries ("kind,name,folder").
  static void FolderEntries(CStringArray& entries);

  // The list box's operations (also the buttons').
  void AddSelected();
  void RemoveSelected();
  void MoveSelected(int nStep);
  CTreeCtrl& Tree() { return m_tree; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillTree(const std::vector<autoplay::PageNode>& nodes, HTREEITEM hParent);
  void ChooseFolder();
  void UpdateButtons();
  BOOL Validate();
  int Message(UINT nID);

  const CAutoPlayListSet& m_set;
  const CAutoPlayList* m_pList;
  BOOL m_bEditing;
  CTreeCtrl m_tree;
  CListBox m_pages;
  CComboBox m_folders;
  CSpinButtonCtrl m_spin;
  CStringArray m_treeUrls;
  CStringArray m_chosenNames;
  CStringArray m_chosenUrls;
  CString m_strName;
  int m_nSeconds = 10;
};

class CAutoPlayListDlg : public CDialog {
 public:
  enum {
    IDD = 26330,
    IDC_LIST = 1202,
    IDC_NEW = 1101,
    IDC_EDIT = 1102,
    IDC_DELETE = 1103,
    IDC_RENAME = 1104,
    IDC_MORE = 1105,
    IDR_MORE_MENU = 26332,
    ID_MORE_NEW = 10000,
    ID_MORE_EDIT = 10001,
    IDB_LISTS = 14055,
  };
  // The set is not owned; lpszFolder is where it is saved.
  CAutoPlayListDlg(CAutoPlayListSet& set, LPCSTR lpszFolder, CWnd* pParent = nullptr);

  // The list chosen by OK; -1 for none.
  int GetChosen() const { return m_nChosen; }

  // The commands without the sheet: a list from what a page accepted,
  // appended or replacing the selected one; the selected list deleted (after
  // the question) or renamed. Each saves the set and fills the list again.
  void ApplyPage(const CAutoPlayListPage& page, BOOL bEditing);
  void DeleteSelected();
  BOOL RenameSelected(const CString& strName);
  int GetSelected() const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void FillList(int nSelect);
  void UpdateButtons();
  void RunSheet(BOOL bEditing);
  void ShowMoreMenu();
  int Message(UINT nID, UINT nType = MB_OK | MB_ICONEXCLAMATION);

  CAutoPlayListSet& m_set;
  CString m_strFolder;
  CListCtrl m_list;
  CImageList m_images;
  int m_nChosen = -1;
};
