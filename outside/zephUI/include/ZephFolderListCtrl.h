#pragma once
// The library's folder list: one folder tree of the user's files on a list
// view. It lists the folders and the files of one extension of the folder it
// shows, never leaves its root, and deletes (to the desktop's trash where
// there is one), renames in place, makes folders and copies or moves entries
// through its own clipboard, as its operation mask allows. Its owner hears of
// changes through a notification callback.
#include <afxcmn.h>
#include <afxwin.h>

#include <functional>
#include <vector>

// The record each entry carries as its item data.
struct ZEPHFOLDERITEM {
  CString strName;   // the full path (a file or a folder), or the entry's text
  CString strTitle;  // the name up to its first point
  DWORD dwReserved = 0;
  int bFolder = 0;
  int nImage = -1;
  DWORD dwWord = 0;
};

// Notification 5: an entry to draw.
struct ZEPHFOLDERDRAW {
  int nIndex;
  CDC* pDC;
  CRect rect;
};

// Notification 7: an entry renamed or moved, before notification 1.
struct ZEPHFOLDERMOVE {
  LPCSTR lpszOldPath;
  LPCSTR lpszNewPath;
};

// (code, parameter, user data): 1 for a code handled, else 0.
typedef LRESULT (*ZEPHFOLDERNOTIFYPROC)(int nCode, LPARAM lParam, LPVOID lpUser);

class CZephFolderListCtrl : public CListCtrl {
 public:
  // Operation mask bits.
  enum {
    kOpDelete = 0x01,
    kOpRename = 0x02,
    kOpNewFolder = 0x04,
    kOpCut = 0x08,
    kOpCopy = 0x10,
    kOpPaste = 0x20,
    kOpMove = 0x40,
    kOpMenu = 0x80,
  };
  // Notification codes.
  enum {
    kNotifyChanged = 1,   // an entry was deleted, renamed, made or pasted
    kNotifySelect = 2,    // the selection changed (parameter: the entry)
    kNotifyOpen = 3,      // a file entry opened (parameter: the entry)
    kNotifyFolder = 4,    // another folder is shown
    kNotifyDraw = 5,      // draw an entry (parameter: ZEPHFOLDERDRAW*)
    kNotifyRefilled = 6,  // the list was filled again
    kNotifyMoved = 7,     // an entry renamed or moved (parameter: ZEPHFOLDERMOVE*)
  };
  // Display styles: a list, layout previews drawn by the owner, a report.
  enum { kStyleList = 1, kStylePreview = 3, kStyleReport = 4 };
  // The preview cells' picture size in style 3.
  static constexpr int kPreviewCx = 64, kPreviewCy = 48;

  CZephFolderListCtrl();
  ~CZephFolderListCtrl() override;

  void SetNotifyProc(ZEPHFOLDERNOTIFYPROC pfn, LPVOID lpUser) {
    m_pfnNotify = pfn;
    m_lpUser = lpUser;
  }
  void SetOp(DWORD dwMask);
  DWORD GetOp() const { return m_dwOp; }
  // 1: folders first, then by title; 2: newest first.
  void SetSortStyle(int nStyle) { m_nSortStyle = nStyle; }
  void SetDispStyle(int nStyle);
  int GetDispStyle() const { return m_nDispStyle; }
  void SetMultiStyle(BOOL bMulti = TRUE);
  // An option word of the owner's (1: the list changes no file, whatever the mask).
  void SetOption(DWORD dwOption) { m_dwOption = dwOption; }
  DWORD GetOption() const { return m_dwOption; }

  // Shows lpszStart (the root when it lies outside it or is empty) under the
  // root, with the files of the extension ("zep" or ".zep"); sub-folders
  // only with bSubFolders. FALSE without a window or a root.
  BOOL Show(LPCSTR lpszRoot, LPCSTR lpszStart, LPCSTR lpszExt, BOOL bSubFolders, LPCSTR lpszCaption);
  BOOL HasFolder() const { return !m_strFolder.IsEmpty(); }
  CString GetRootFolder() const { return m_strRoot; }
  CString GetCurrentFolderName() const { return m_strFolder; }
  CString GetExtension() const { return m_strExt; }
  BOOL CanMoveUp() const;
  BOOL MoveUp();
  // Enters the folder entry of that title; FALSE when there is none.
  BOOL MoveTo(LPCSTR lpszTitle);

  BOOL GetCurSelInfo(CString& strPath, CString& strTitle, BOOL& bFolder) const;
  BOOL GetItemInfo(int nIndex, CString& strPath, CString& strTitle, BOOL& bFolder) const;
  const ZEPHFOLDERITEM* GetItemRecord(int nIndex) const;
  // The focused selected entry, else the first selected; -1 when none.
  int GetSelectedIndex() const;
  // The entry whose name or title is lpszName (no case); -1 when absent.
  int GetSpecifiedIndex(LPCSTR lpszName) const;
  // The owner's window text, with the folder shown below the root.
  void ChangeCaption();

  // A record for an entry the owner makes itself (freed with its entry).
  static ZEPHFOLDERITEM* NewItemRecord(LPCSTR lpszName, BOOL bFolder = FALSE);
  // Appends an entry with the record (taken over); its index, -1 on failure.
  int AddEntry(LPCSTR lpszText, ZEPHFOLDERITEM* pItem, int nImage = I_IMAGECALLBACK);
  // The question before a delete (Yes to go on); a test may answer it.
  static std::function<int(HWND, LPCSTR lpszText, UINT nType)>& QuestionHook();

  // The control's operations, in slot order after the list view's.
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  virtual BOOL DoDeleteItem(int nIndex);
  virtual BOOL DoUIRenameItem(int nIndex);
  // Moves the entry into a folder under the root.
  virtual BOOL DoMoveItem(int nIndex, LPCSTR lpszFolder);
  // A new folder in the folder shown (a fresh name when null), then its name edited.
  virtual BOOL DoUINewFolder(LPCSTR lpszName);
  virtual BOOL DoCopyItemToCB(int nIndex);
  virtual BOOL IsCBAvailable();
  virtual BOOL DoPasteFromCB();
  virtual void ClearCB();
  virtual void OnMenuCmdCut();
  virtual void OnMenuCmdDelete();
  virtual void OnMenuCmdRename();
  virtual void OnMenuCmdCopy();
  virtual void OnMenuCmdPaste();
  virtual void OnMenuCmdNewFolder();
  virtual LRESULT SendNotify(int nCode, LPARAM lParam);
  virtual void OnDeleteItem(int nIndex);
  // Fills the list again from the folder; nIndex becomes the focus entry.
  virtual void Refresh(int nIndex);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // The small and the preview image lists (files, folders), made once.
  CImageList* GetSystemImageList();
  CImageList* GetUserImageList();
  BOOL CanDo(DWORD dwOp) const { return (m_dwOp & dwOp) && !(m_dwOption & 1); }
  void OpenEntry(int nIndex);
  // Selected entries, in list order.
  std::vector<int> SelectedEntries() const;
  // The name the text gives in the folder shown: "" when it is no plain name.
  CString TargetName(const CString& strText, BOOL bFolder) const;
  BOOL IsUnderRoot(LPCSTR lpszPath) const;
  void ApplyStyle();

  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt);
  afx_msg BOOL OnItemChangedEx(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDeleteItemNotify(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnReturn(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  ZEPHFOLDERNOTIFYPROC m_pfnNotify = nullptr;
  LPVOID m_lpUser = nullptr;
  DWORD m_dwOp = 0;
  DWORD m_dwOption = 0;
  int m_nSortStyle = 1;
  int m_nDispStyle = kStyleList;
  BOOL m_bSubFolders = FALSE;
  CString m_strRoot, m_strFolder, m_strExt, m_strCaption;
  CImageList m_imgSystem, m_imgUser;
  BOOL m_bFilling = FALSE;
};
