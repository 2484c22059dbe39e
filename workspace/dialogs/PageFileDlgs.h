#pragma once
// The page file dialogs: open a page or link file, save a page or a layout,
// add to and organise the favourites, choose what a new page starts from,
// edit the common pages and choose what to export. All but the common-pages
// editor and the symbol-list chooser show the user's files in a folder list;
// every file they hand back lies inside the user's folder of its kind.
#include <afxcmn.h>
#include <afxwin.h>

#include <XTResizeDialog.h>
#include <ZephFolderListCtrl.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <ZephToolTip.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "HookMembers.h"

struct ZephSymbolListInfo;
class CZephSymbolListMgr;

// What the dialogs ask of the program. Unset: messages through the shell's
// message box, the page-number list not offered, no symbol-list manager.
struct PageFileDlgHooks {
  // Message nID of the region library (its "%s" filled with lpszArg).
  std::function<int(CWnd* pOwner, UINT nID, UINT nType, LPCSTR lpszArg)> fnMessage;
  // The page-number list dialog, modal, without an owner.
  std::function<void()> fnRunPageNoList;
  std::function<CZephSymbolListMgr*()> fnSymbolListMgr;
  // The data service is told that the user page numbers changed.
  std::function<void()> fnPageNumbersChanged;
};
ZEPH_HOOKS(PageFileDlgHooks, fnMessage, fnRunPageNoList, fnSymbolListMgr, fnPageNumbersChanged)
PageFileDlgHooks& GetPageFileDlgHooks();

// The kinds of files and their folders.
namespace pagefiles {
enum Kind { kPage = 0, kLink = 1, kLayout = 2 };
// A text of the region library (empty when missing).
CString Text(UINT nID);
// The extension of a kind, without its point (application strings 36031-36033).
CString Extension(int nKind);
CString PageFolder();
CString LayoutFolder();
CString FavoriteFolder();
CString RecentFolder();
CString DslFolder();
CString SystemLayoutFolder();
CString InstallFolder();
// The remembered folder when it lies under the root, else the root (which is
// then remembered).
CString StartFolder(CString& strRemembered, const CString& strRoot);
// Enter and Escape go to a label being edited (pEdit), so they end the
// edit and not the dialog; TRUE when the key was passed.
BOOL PassKeyToEdit(MSG* pMsg, CEdit* pEdit);
// The display style from DisplayStyle (0: 1, 1: 4), and back.
int ReadDisplayStyle();
void WriteDisplayStyle(int nSetting);
}  // namespace pagefiles

// The view-style buttons: an icon button with a drop-down mark.
class CDropDownIconButton : public CZephIconButton {
 public:
  CDropDownIconButton();
  ~CDropDownIconButton() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  CMenu& GetMenu() { return m_menu; }

 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnSysColorChange();
  DECLARE_MESSAGE_MAP()

 private:
  CMenu m_menu;
  CImageList m_images;
  CBitmap m_bitmap;
  DWORD m_dwFlags = 0;
};

// The list of the new-page chooser and the save-layout dialog: layout
// previews, and the system layouts named by the region library.
class CLayoutFolderListCtrl : public CZephFolderListCtrl {
 public:
  enum { kSourceKinds = 0, kSourceUser = 1, kSourceSystem = 2 };
  static constexpr UINT kFirstSystemLayout = 47302, kLastSystemLayout = 47329;
  CLayoutFolderListCtrl();
  void SetSource(int nSource) { m_nSource = nSource; }
  int GetSource() const { return m_nSource; }
  void SetResourceHandle(HINSTANCE hInst) { m_hResource = hInst; }
  LRESULT SendNotify(int nCode, LPARAM lParam) override;
  void Refresh(int nIndex) override;

 private:
  int m_nSource = kSourceUser;
  HINSTANCE m_hResource = NULL;
};

// The export chooser's list: no context menu, no renaming.
class CExportFolderListCtrl : public CZephFolderListCtrl {
 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt);
  afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

// What the folder-list dialogs share: the tool buttons, the view-style menu,
// the name and number checks, the remembered size and the source frame.
class CPageFileDlgBase : public CXTResizeDialog {
 public:
  enum {
    IDC_LIST = 1202,
    IDC_UP = 1101,
    IDC_DELETE = 1102,
    IDC_NEWFOLDER = 1103,
    IDC_RENAME = 1104,
    IDC_NAME = 1121,
    IDC_NAME_LABEL = 1141,
    IDC_NUMBER = 1122,
    IDC_NUMBER_CHECK = 1181,
  };
  CPageFileDlgBase(UINT nIDTemplate, CWnd* pParent);
  // The last size of each template this run (0 x 0 until one closed).
  static CSize& RememberedSize(UINT nIDTemplate);
  // Everything remembered this run forgotten (a new user; tests).
  static void ForgetAll();

 protected:
  static LRESULT NotifyThunk(int nCode, LPARAM lParam, LPVOID lpUser);
  virtual LRESULT OnListNotify(int nCode, LPARAM lParam) = 0;
  virtual CZephFolderListCtrl& List() = 0;
  virtual void Fill() {}
  virtual void UpdateButtons() {}
  virtual void CheckSources() {}

  // The list filled: focus, operations, sort, display style, then Show.
  void FillList(const CString& strRoot, const CString& strStart, int nKind, DWORD dwOp, int nSort, BOOL bSubFolders,
                int nDispStyle, LPCSTR lpszCaption);
  // Another source: the folder shown kept for the old one, the list filled
  // again, the buttons updated; FALSE when it is the current one.
  BOOL SwitchSource(int& nCurrent, int nNext, CString& strOldFolder);
  // Commands 1101-1104 on the selected entry; up and new folder only with bFolders.
  void RunToolCommand(UINT nID, BOOL bFolders);
  // 1101 when the list can go up, 1102 and 1104 with an entry selected, 1103 with bNewFolder.
  void UpdateToolButtons(BOOL bNewFolder);
  // OK of the dialogs with a name box: enters a selected folder (strOkFolder
  // shown), else saves (strOkFile) once there is a name; an empty text leaves
  // the button's. FALSE when a folder is selected.
  BOOL UpdateOkForName(const CString& strOkFolder, const CString& strOkFile);
  // Their notifications: 2 also puts a selected file's title into the name box.
  LRESULT NameListNotify(int nCode);
  // Display style 1 or 4 from the setting (written unless bWrite is FALSE).
  void ApplyViewStyle(int nSetting, BOOL bWrite);

  // Icons 0-3 of bitmap 51 on the tool buttons, toolkit style 1 (and zephUI style).
  void SetToolIcons(CZephIconButton* pButtons, int nZephStyle);
  void SetSourceIcon(CZephIconButton& button, int nImage);
  void SetViewStyleIcon(CDropDownIconButton& button);
  void AnchorCommon(BOOL bNameBox);
  void ApplyRememberedSize();
  // The view-style menu (resource 11) under the button, the setting checked;
  // its commands 10000 (setting 0, style 1) and 10001 (setting 1, style 4)
  // come back as OnViewStyleChosen.
  void ShowViewStyleMenu(CDropDownIconButton& button, int nSetting);
  virtual void OnViewStyleChosen(int nSetting) {}
  int Message(UINT nID, UINT nType, LPCSTR lpszArg = nullptr);
  void Enable(int nID, BOOL bEnable);
  // The file-name check of OK: the full path of the name box's name in the
  // folder shown, or empty (the dialog stays open).
  CString CheckedSavePath(int nKind);
  // A selected folder is entered; TRUE when one was.
  BOOL EnterSelectedFolder();
  // The number part of OK: FALSE keeps the dialog open.
  BOOL AssignPageNumber(int nNumber, const CString& strPath);
  void InitPageNumber(int& nNumber);
  void DrawSourceFrame(CDC& dc, int nFirstSourceId);

  BOOL OnInitDialog() override;
  // Enter and Escape end a name being edited in the list, not the dialog.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnViewStyleCmd(UINT nID);
  DECLARE_MESSAGE_MAP()

  UINT m_nTemplate;
  CString m_strCaption;
  int m_nDisplayStyle = 0;  // the DisplayStyle setting read at initialisation
  int m_nFrameSource = 0;  // the first source button the frame goes round (0: none)
};

// Template 202: a page or link file to open, from the Recent, Page or Favorite folder.
class COpenPageDlg : public CPageFileDlgBase {
 public:
  enum { IDD = 202, IDC_RECENT = 1105, IDC_PAGES = 1106, IDC_FAVORITES = 1107, IDC_VIEWSTYLE = 1108, IDC_LABEL = 5952 };
  COpenPageDlg(CWnd* pParent, int nPagesOnly = 0);
  void SetListOption(int nValue);
  static int& CurrentSource();
  static CString& RememberedFolder(int nSource);

  CString m_strPath;
  int m_nPagesOnly;
  CZephFolderListCtrl m_list;
  CZephIconButton m_tools[4];
  CZephIconButton m_sources[3];
  CDropDownIconButton m_viewStyle;

 protected:
  CZephFolderListCtrl& List() override { return m_list; }
  void OnViewStyleChosen(int nSetting) override;
  LRESULT OnListNotify(int nCode, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnTool(UINT nID);
  afx_msg void OnSource(UINT nID);
  afx_msg void OnViewStyle();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill() override;
  void UpdateButtons() override;
  void CheckSources() override;
  int m_nListOption = 0;
};

// Template 203: the name of a page file in the user's Page folder.
class CSavePageDlg : public CPageFileDlgBase {
 public:
  enum { IDD = 203, IDC_SOURCE = 1105, IDC_VIEWSTYLE = 1106, IDC_NUMBER_LABEL = 1222, IDC_SYSTEM = 1182, IDC_LABEL = 5953 };
  CSavePageDlg(CWnd* pParent, const CString& strDefaultName);
  static CString& RememberedFolder();

  CString m_strPath;
  int m_bSystemPage = 0;
  CZephFolderListCtrl m_list;
  CZephIconButton m_tools[4];
  CZephIconButton m_source;
  CDropDownIconButton m_viewStyle;
  CZephSpinBox m_number;
  int m_nPageNo = 999;
  CString m_strOkFolder, m_strOkFile;

 protected:
  CZephFolderListCtrl& List() override { return m_list; }
  void OnViewStyleChosen(int nSetting) override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT OnListNotify(int nCode, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnTool(UINT nID);
  afx_msg void OnViewStyle();
  afx_msg void OnNumberCheck();
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateButtons() override;
};

// Template 204: the name of a layout file in the user's Layout folder.
class CSaveLayoutDlg : public CPageFileDlgBase {
 public:
  enum { IDD = 204, IDC_SOURCE = 1105 };
  explicit CSaveLayoutDlg(CWnd* pParent);

  CString m_strPath;
  CLayoutFolderListCtrl m_list;
  CZephIconButton m_tools[4];
  CZephIconButton m_source;

 protected:
  CZephFolderListCtrl& List() override { return m_list; }
  LRESULT OnListNotify(int nCode, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnTool(UINT nID);
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateButtons() override;
};

// Template 205: the folder and name under which a page is added to the favourites.
class CAddFavoriteDlg : public CPageFileDlgBase {
 public:
  enum { IDD = 205, IDC_VIEWSTYLE = 1105 };
  explicit CAddFavoriteDlg(const CString& strDefaultName, CWnd* pParent = nullptr);

  CString m_strPath;
  CZephFolderListCtrl m_list;
  CZephIconButton m_tools[4];
  CDropDownIconButton m_viewStyle;
  CString m_strDefaultName;
  CString m_strOkFolder, m_strOkFile;
  CZephSpinBox m_number;
  int m_nPageNo = 999;

 protected:
  CZephFolderListCtrl& List() override { return m_list; }
  void OnViewStyleChosen(int nSetting) override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT OnListNotify(int nCode, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTool(UINT nID);
  afx_msg void OnViewStyle();
  afx_msg void OnNumberCheck();
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateButtons() override;
};

// Template 211: the Favorite folder arranged; opens the page-number list.
class COrganizeFavoriteDlg : public CPageFileDlgBase {
 public:
  enum { IDD = 211, IDC_VIEWSTYLE = 1105, IDC_PAGENUMBERS = 1106 };
  explicit COrganizeFavoriteDlg(CWnd* pParent = nullptr);

  CString m_strEmpty;
  CZephFolderListCtrl m_list;
  CZephIconButton m_tools[4];
  CDropDownIconButton m_viewStyle;
  CString m_strOkFolder, m_strOkFile;

 protected:
  CZephFolderListCtrl& List() override { return m_list; }
  void OnViewStyleChosen(int nSetting) override;
  LRESULT OnListNotify(int nCode, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTool(UINT nID);
  afx_msg void OnViewStyle();
  afx_msg void OnPageNumbers();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateButtons() override;
};

// Template 201: what a new page starts from: a pane kind, a user layout, a
// system layout or blank.
class CNewPageDlg : public CPageFileDlgBase {
 public:
  enum { IDD = 201, IDC_KINDS = 1105, IDC_USER = 1106, IDC_SYSTEM = 1107, IDC_BLANK = 1109, IDC_LABEL = 5951 };
  // Sent to the parent for a pane kind (wParam, 1-16).
  static constexpr UINT kMsgNewWindowKind = WM_USER + 200;
  explicit CNewPageDlg(CWnd* pParent);
  static int& CurrentSource();
  static CString& RememberedName();

  CString m_strResult;
  CLayoutFolderListCtrl m_list;
  CZephIconButton m_tools[4];
  CZephIconButton m_sources[3];
  int m_bBlank = 0;
  CImageList m_kindImages;

 protected:
  CZephFolderListCtrl& List() override { return m_list; }
  LRESULT OnListNotify(int nCode, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnTool(UINT nID);
  afx_msg void OnSource(UINT nID);
  afx_msg void OnBlank();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill() override;
  void UpdateButtons() override;
  void CheckSources() override;
};

// Template 213: page files to export and the package they go into.
class CExportPageDlg : public CPageFileDlgBase {
 public:
  enum { IDD = 213, IDC_VIEWSTYLE = 1105, IDC_PAGES = 1106, IDC_FAVORITES = 1107, IDC_LABEL = 5954 };
  CExportPageDlg(CWnd* pParent, const CString& strFolder);
  static int& CurrentSource();
  static CString& RememberedFolder(int nSource);

  CString m_strEmpty;
  CExportFolderListCtrl m_list;
  CZephIconButton m_tools[4];
  CZephIconButton m_sources[2];
  CDropDownIconButton m_viewStyle;
  CString m_strExportFolder;
  CString m_strPackagePath;
  CStringArray m_arrPagePaths;

 protected:
  CZephFolderListCtrl& List() override { return m_list; }
  void OnViewStyleChosen(int nSetting) override;
  LRESULT OnListNotify(int nCode, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnTool(UINT nID);
  afx_msg void OnSource(UINT nID);
  afx_msg void OnViewStyle();
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void Fill() override;
  void UpdateButtons() override;
  void CheckSources() override;
};

// Template 224: user symbol lists to export and the file they go into.
class CExportSymbolListDlg : public CXTResizeDialog {
 public:
  enum { IDD = 224, IDC_SELECTALL = 1101, IDC_CLEARALL = 1102, IDC_LIST = 1202, IDC_PLACE = 1143 };
  explicit CExportSymbolListDlg(const CString& strFolder, CWnd* pParent = nullptr);
  ~CExportSymbolListDlg() override;

  CZephIconButton m_selectAll, m_clearAll;
  std::vector<ZephSymbolListInfo> m_records;
  CListCtrl m_list;
  CString m_strExportFolder;
  CString m_strFileName;
  CStringArray m_arrListIds;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelectAll();
  afx_msg void OnClearAll();
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  BOOL AnyChecked() const;
};

// Template 200: the common pages: page files chosen from the Page folder
// tree, ordered, renamed and removed.
class CCommonPageDlg : public CXTResizeDialog {
 public:
  enum {
    IDD = 200, IDC_ADD = 1104, IDC_MOVEUP = 1102, IDC_MOVEDOWN = 1103, IDC_RENAME = 1105, IDC_REMOVE = 1106,
    IDC_PAGES = 1281, IDC_CHOSEN = 1282,
  };
  static constexpr int kMaxPages = 20;
  CCommonPageDlg(const CStringArray& arrUrls, const CStringArray& arrNames, CWnd* pParent = nullptr);
  ~CCommonPageDlg() override;
  // After OK: the names and, at the same indexes, the addresses.
  const CStringArray& GetNames() const { return m_arrResultNames; }
  const CStringArray& GetUrls() const { return m_arrUrls; }

  CButton m_add;
  CZephIconButton m_moveUp, m_moveDown, m_rename, m_remove;
  CTreeCtrl m_pages, m_chosen;
  CImageList m_images;
  CZephToolTip m_tips;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnAdd();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDown();
  afx_msg void OnRename();
  afx_msg void OnRemove();
  afx_msg void OnPagesSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPagesDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnChosenSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnChosenClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnChosenBeginEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnChosenEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnEditAgain(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Node {
    CString strName, strPath;
    std::vector<std::unique_ptr<Node>> children;
  };
  void FillTree(const CString& strFolder, Node& parent, HTREEITEM hParent);
  void UpdateButtons();
  void Swap(HTREEITEM a, HTREEITEM b);
  CString UniqueName(const CString& strTitle) const;
  int FindName(const CString& strName) const;
  int Message(UINT nID);

  Node m_root;
  std::map<HTREEITEM, Node*> m_nodes;
  HTREEITEM m_hLastClicked = nullptr;
  CStringArray m_arrUrls, m_arrNames, m_arrResultNames;
  CString m_strOldName;
  // Ordered by plain byte comparison.
  std::map<CString, CString> m_mapNames;
};
