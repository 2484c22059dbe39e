#pragma once
// What the page documents, their frames and views ask of the main frame that
// holds them. The main frame implements it; a frame without it (a bare MDI
// frame in a test) gets the truthful answers of the callers: no active tab,
// nothing shown, nothing saved.
#include <afxwin.h>

class CzephDoc;
class CZephHtmlCtrl;

// Sent by the main frame to the window holding a tab's HTML control before
// the control goes: the window gives it back at once.
#define WM_HTML_CTRL_RECLAIM (WM_USER + 766)

class IPageFrameHost {
 public:
  // The id of the active page tab; -1 when none.
  virtual int GetActiveTabId() const = 0;
  virtual void SetActiveTabId(int nTabId) = 0;
  // Makes the tab's child frame the active child; FALSE for an unknown tab.
  virtual BOOL ActivateTab(int nTabId, BOOL bRedraw, BOOL bFreeze) = 0;
  // Brings a tab to the front before a question is asked about it.
  virtual int SwitchTab(int nTabId, BOOL bRedraw, BOOL bFreeze) = 0;
  // The tab mode of a page tab (1 ordinary pages, 2 the sales tab, 3 trade).
  virtual int GetPageTabMode(int nTabId) = 0;
  virtual BOOL IsFullScreenMode2() const = 0;
  virtual void StopPageRotation() = 0;
  // The main frame's address dispatch.
  virtual BOOL OpenUrl(const CString& strUrl, int nFlags) = 0;
  // The start address of a page tab; empty when it has none.
  virtual CString GetTabStartAddress(int nTabIndex) = 0;
  // The save-page and save-layout dialogs: the path chosen (and whether the
  // page is saved as a system page); FALSE when cancelled.
  virtual BOOL RunSavePageDialog(CString& strPath, BOOL& bSystemPage) = 0;
  virtual BOOL RunSaveLayoutDialog(CString& strPath) = 0;
  // The message of a string id with a text and the last error text.
  virtual void ShowErrorWithText(UINT nID, LPCSTR lpszText) = 0;
  // Offers a document to the recent-pages list.
  virtual void AddRecentPage(CzephDoc* pDoc) = 0;
  // Typed characters handed to the command entry.
  virtual void OpenCommandEntry(LPCSTR lpszText, int n1, int n2, int n3, int n4) = 0;
  // The owner of a close question: the active companion window, else the frame.
  virtual CWnd* GetPromptOwner() = 0;
  // --- printing ---
  // FALSE hides the menu bar, control bars and docking panes for a print
  // preview; TRUE brings back what was shown before.
  virtual void SetPrintPreviewBars(BOOL bPreviewEnded) = 0;
  // --- end printing ---
  // The HTML control of the active page tab while no browser view holds it;
  // null when there is none or it is lent. The view that takes it makes
  // itself the control's parent and gives it back (the frame as parent).
  virtual CZephHtmlCtrl* GetTabHtmlCtrl() { return nullptr; }
  // A typed command posted as the command box's (code 0, 51 or 52).
  virtual void PostTypedCommand(int nCode, LPCSTR lpszText) {}
  // The active page tab's values: kind 's' numbered, 'n' named (empty when missing).
  virtual void SetTabText(char cKind, LPCSTR lpszName, LPCSTR lpszValue) {}
  virtual CString GetTabText(char cKind, LPCSTR lpszName) { return CString(); }
  // The help pane's texts of a web page (0 its menu, 1 its current entry);
  // TRUE when the pane then shows a menu. FALSE for a frame without the pane.
  virtual BOOL HasHelpPane() { return FALSE; }
  virtual BOOL SetHelpPaneText(int nIndex, LPCSTR lpszText) { return FALSE; }
  // A page's address opened in the help pane (a web page's: the pane hides
  // unless it is a help page).
  virtual void OpenHelpPaneUrl(LPCSTR lpszUrl) {}
  // A symbol's intraday (nKind 1) or K-chart (0) page, as a menu entry opens it.
  virtual BOOL OpenTitledLink(LPCSTR lpszSymbol, int nKind, int nRetry) { return FALSE; }

 protected:
  ~IPageFrameHost() = default;
};

// The host of a frame window (the main frame itself or the MDI frame of a
// child); null when it has none.
IPageFrameHost* GetPageFrameHost(CWnd* pFrame);
