#pragma once
// The bookmark organizer: the user fills one category from a tree of offered
// entries (his saved pages, the configured menus, symbol-list groups and news
// providers) and arranges its folders and items. Template 25345 and its texts
// come from the region library. Every edit is made in the tree and in the
// store at once; OK writes the store back. Refusals are message boxes of the
// bookmark services and leave the category as it was.
#include <afxcmn.h>
#include <afxwin.h>

#include <ZephIconButton.h>
#include <ZephToolTip.h>

#include <functional>
#include <memory>
#include <vector>

#include "BookmarkStore.h"
#include "HookMembers.h"

class CNewsProviderSet;
class CZephSymbolListMgr;

// One record of a configured menu (the attributes the organizer reads).
struct CBookmarkMenuRecord {
  CString strText;
  CString strUrl;
  CString strDesc;
  CString strExtParam;
  BOOL bHasDesc = FALSE;  // a "Desc" attribute, even an empty one
  int nExtType = -1;
  std::vector<CBookmarkMenuRecord> arrChildren;
};

// What the organizer needs of the application; unset members offer nothing
// (logged).
struct BookmarkOrganizerServices {
  // CAppPath::GetUserPageFolder.
  std::function<CString()> userPageFolder;
  // The extension of the user's page files, without the point.
  std::function<CString()> pageFileExtension;
  // The address stored in a page file with its folder macros expanded; FALSE
  // when the page holds none.
  std::function<BOOL(LPCSTR lpszFile, CString& strUrl)> pageFileUrl;
  // Configured menu nIndex (0-8); FALSE when there is no such menu.
  std::function<BOOL(int nIndex, CBookmarkMenuRecord& menu)> configuredMenu;
  // The stock manager's symbol-list manager; NULL when none.
  std::function<CZephSymbolListMgr*()> symbolListMgr;
  // Fills the news providers; FALSE when there are none to be had.
  std::function<BOOL(CNewsProviderSet& set)> newsProviders;
};
ZEPH_HOOKS(BookmarkOrganizerServices, userPageFolder, pageFileExtension, pageFileUrl, configuredMenu,
           symbolListMgr, newsProviders)
BookmarkOrganizerServices& GetBookmarkOrganizerServices();

// A node of the offered entries.
class CBookmarkSourceNode {
 public:
  enum { kPageFolder = 1, kMenuFolder = 2, kNewsFolder = 3, kItem = 4 };
  explicit CBookmarkSourceNode(int nKind) : m_nKind(nKind) {}
  int m_nKind;
  CString m_strName;
  CString m_strPath;                              // page folders
  const CBookmarkMenuRecord* m_pRecord = nullptr;  // menu folders and items
  CBookmarkItem m_item;                           // items
  std::vector<std::unique_ptr<CBookmarkSourceNode>> m_arrChildren;  // owned
};

// Fills a configured address: only "%d" and "%s" conversions (and "%%"),
// taken in order from the values given; FALSE for any other conversion or
// one too many, so a configured text never drives printf.
struct BookmarkFormatArg {
  BOOL bInt;
  int nValue;
  CString strValue;
};
BOOL FormatBookmarkAddress(LPCSTR lpszFormat, const std::vector<BookmarkFormatArg>& args, CString& strOut);

// ";FUNC:name" in a text: removes the marker and the name; FALSE when the name
// is not among the features. A text without the marker passes unchanged.
BOOL ApplyBookmarkFeatureGate(CString& strText, const std::vector<CString>& features);

class CBookmarkOrganizerDlg : public CDialog {
 public:
  enum { IDD = 25345 };
  CBookmarkOrganizerDlg(CWnd* pParent, int nCategory, LPCSTR lpszTitleSuffix);
  ~CBookmarkOrganizerDlg() override;

  const CBookmarkStore& GetStore() const { return m_store; }
  const CZephToolTip& GetToolTip() const { return m_tip; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnDestroy();
  afx_msg void OnSourceChange();
  afx_msg void OnAdd();
  afx_msg void OnNewFolder();
  afx_msg void OnRename();
  afx_msg void OnDelete();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDown();
  afx_msg void OnSourceSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSourceDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeExpanded(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnResumeEdit(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Target {
    CBookmarkFolder* pFolder = nullptr;
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hAfter = TVI_LAST;
    size_t nIndex = 0;
    int nDepth = 0;  // of the container: 0 the category
  };

  CBookmarkCategory* Category();
  CBookmarkNode* NodeOf(HTREEITEM hItem) const;
  CBookmarkFolder* ContainerOf(HTREEITEM hItem);
  BOOL FindTarget(Target& t);
  void InsertContent(const CBookmarkFolder& folder, HTREEITEM hParent);
  void SelectOwn(HTREEITEM hItem);
  HTREEITEM CopySubtree(HTREEITEM hSource, HTREEITEM hParent, HTREEITEM hAfter);
  void Move(int nDelta);
  // The tree's label editor, by handle (the tree's own accessor hands out a
  // temporary window object, not an edit control).
  HWND LabelEditor() const;
  void StartEdit(HTREEITEM hItem, LPCSTR lpszText);
  void UpdateButtons();

  // The offered entries.
  void FillSource();
  void AddPages(const CString& strFolder, const CString& strExt, CBookmarkSourceNode& parent);
  void AddMenuRecords(const std::vector<CBookmarkMenuRecord>& records, CBookmarkSourceNode& parent);
  void AddSymbolGroup(const CBookmarkMenuRecord& rec, CBookmarkSourceNode& parent);
  void AddNewsProviders(const CBookmarkMenuRecord& rec, CBookmarkSourceNode& parent);
  void InsertSource(const CBookmarkSourceNode& node, HTREEITEM hParent);

  int m_nCategory;
  CString m_strTitleSuffix;
  CBookmarkStore m_store;
  CComboBox m_combo;
  CTreeCtrl m_srcTree;
  CTreeCtrl m_tree;
  CZephIconButton m_buttons[6];  // 1102-1107
  CZephToolTip m_tip;
  CImageList m_images;
  CBookmarkSourceNode m_source{0};
  CBookmarkMenuRecord m_menus[9];
  BOOL m_bHasMenu[9] = {};
  std::vector<CString> m_features;
  HTREEITEM m_hLastClicked = NULL;
  BOOL m_bOwnSelect = FALSE;
  CString m_strRefused;  // the text of a refused label edit, offered again
};
