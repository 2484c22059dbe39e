#pragma once
// CPaneWnd: the base of every pane window, the window that shows one pane
// kind inside a tab of a pane frame. It finds its frame, page view, record and
// settings by walking up the window tree; the frame creates it from the kind's
// run-time class (GetPaneWndClass) and destroys it; the object deletes itself
// after its window is gone.
#include <afxcoll.h>
#include <afxwin.h>

#include <functional>
#include <memory>

#include "HookMembers.h"
#include "ModeData.h"
#include "PaneMessages.h"

class CListID;
class CMenu;
class CPageViewWnd;
class CPaneFrame;
class CPaneRecord;
class CToolMgr;
class CStockKey;

#define PANE_KIND_COUNT 17  // kinds 0 (the empty pane) to 16
#define IDS_PANE_TITLE_FIRST 36001  // 36001 + kind: the default title of kinds 1 to 16
#define IDS_PANE_TITLE_EMPTY 58450
#define IDM_PANE_CONTEXT 8475       // the pane context menu; 8475 + kind changes the kind
#define ID_PANE_KIND_WIZARD_FIRST 8476
#define ID_PANE_KIND_WIZARD_LAST 8491
#define ID_PANE_NEW_WIZARD 6102
#define ID_PANE_LINK_FLAGS 6131     // the pane flags dialog
#define IDS_PANE_LINK_FLAGS 59327
#define ID_PANE_REF_PRICE 6426
#define IDS_PANE_REF_PRICE 6626
#define ID_PANE_OPEN_LINK 6477
#define ID_PANE_OPEN_LINK_PLAIN 6478
#define ID_PANE_REQUEST_FONTS 6198  // posts 6199 to the main frame
#define ID_PANE_MODE_TOOLBAR 6118

// What a pane asks of the program outside the page layer: the main frame, the
// frame manager and the stock manager. Set once by the program's wiring; an
// unset member answers "none".
struct PaneHooks {
  // The main frame of the window (null without one).
  std::function<CWnd*(CWnd* pWnd)> fnMainFrame;
  // The main frame's drawing-tool manager (null without one).
  std::function<CToolMgr*(CWnd* pWnd)> fnMainToolMgr;
  // The frame manager's mode flag (1 hides some pane commands) and its window.
  std::function<int()> fnFrameModeFlag;
  std::function<CWnd*()> fnFrameMgrWnd;
  // The stock manager's notify list: add (TRUE) or remove a window.
  std::function<void(HWND hWnd, BOOL bAdd)> fnNotifyList;
  // The application's init flag, and whether system pages may be edited.
  std::function<BOOL()> fnAppInit;
  std::function<BOOL()> fnEditSystemPage;
  // The main frame's titled-link opener and its typed command text.
  std::function<void(CWnd* pWnd, const CString& strText, BOOL bFlag)> fnOpenTitledLink;
  std::function<void(CWnd* pWnd, const CString& strText)> fnSetTypedCommand;
  // The main frame's symbol menu of a quote key, for the caller to delete (null without one).
  std::function<CMenu*(CWnd* pPane, CStockKey* pKey)> fnSymbolMenu;
  // The main frame's symbol menu of a symbol type and sub-type, for the caller to delete (null without one).
  std::function<CMenu*(CWnd* pPane, int nType, int nSubType, const CString& strSymbol)> fnSymbolTypeMenu;
  // Tracks the pane's context menu as the main frame's command-bar pop-up.
  std::function<void(CWnd* pPane, CMenu* pMenu, CPoint ptScreen)> fnTrackMenu;
  // The pane flags dialog: four switches, plus one value for kinds 1 and 10;
  // IDOK when the user changed them.
  std::function<INT_PTR(CWnd* pParent, int nKind, BOOL (&flags)[4], int& nValue)> fnPaneFlagsDialog;
  // The symbol input: the symbol the user gives, resolved to its id; FALSE when none.
  std::function<BOOL(CWnd* pPane, CString& strSymbol)> fnInputSymbol;
  // Closes the main frame's open command-bar pop-up, if any.
  std::function<void(CWnd* pPane)> fnHidePopupBar;
};
ZEPH_HOOKS(PaneHooks, fnMainFrame, fnMainToolMgr, fnFrameModeFlag, fnFrameMgrWnd, fnNotifyList, fnAppInit,
           fnEditSystemPage, fnOpenTitledLink, fnSetTypedCommand, fnSymbolMenu, fnSymbolTypeMenu, fnTrackMenu,
           fnPaneFlagsDialog, fnInputSymbol, fnHidePopupBar)
class IStockMgr;
PaneHooks& GetPaneHooks();
// The main frame's symbol menu for a symbol's type and sub-type, the symbol
// made the typed-command text, tracked at the point with the main frame as
// owner; FALSE when there is no menu for it.
BOOL TrackSymbolTypeMenu(CWnd* pWnd, IStockMgr* pMgr, const CString& strSymbol, CPoint ptScreen);

// Sent as lParam of 1445 to the frame manager's window (the frame manager's
// only 1445; the directory watch's 1445, WM_DIR_CHANGED of DirWatcher.h, goes
// to the log viewer's own window).
struct PaneRefPrice {
  CString strSymbolID;
  double dPrice = 0;
};
#define WM_PANE_REF_PRICE (WM_USER + 421)  // 1445

class CPaneWnd : public CWnd {
  DECLARE_DYNCREATE(CPaneWnd)

 public:
  CPaneWnd();
  ~CPaneWnd() override;

  // ---- the virtual contract (a kind overrides what it needs)
  virtual CPaneRecord* GetPaneRecord();
  virtual void InitPane() { m_bInit = TRUE; }
  virtual int OnPageNotify(int nValue) { return 0; }
  virtual BOOL CancelToolMode(int nValue) { return FALSE; }
  virtual void OnPrePaint(CDC* pDC) {}
  virtual void OnPostPaint(CDC* pDC) {}
  virtual void DrawPane(CDC* pDC) {}
  // Shifts the DC's viewport by (x, y) around PrintPane.
  virtual void PrintPaneAt(CDC* pDC, BOOL bPrinting, int nPage, const CRect& rc, int x, int y);
  virtual void DrawToDC(CDC* pDC, BOOL bPrinting) { DrawPane(pDC); }
  virtual void PrintAsHtml() {}
  // The same document in the HTML control's preview; panes without one print it.
  virtual void PrintPreviewHtml() { PrintAsHtml(); }
  virtual int GetPrintPageCount(CDC* pDC, const CRect& rc) { return 1; }
  virtual BOOL GetPrintZoom(int* pZoom);
  virtual void OnEndPrint() {}
  virtual BOOL HasSymbol(LPCSTR lpszSymbol, CPaneWnd** ppFound);
  virtual BOOL IsShowingDetail() { return FALSE; }
  virtual BOOL QueryCommandState(BOOL bDefault) { return bDefault; }
  // An edited copy of the settings: the kind takes it and repaints.
  virtual void ApplyModeData(CModeData* pData);
  virtual void OnPaneActivate(BOOL bActive);
  virtual void EnableDataNotify(BOOL bEnable) {}
  virtual BOOL GetCurrentSymbol(CString* pSymbol) { return FALSE; }
  virtual CListID* GetSymbolSource() { return nullptr; }
  virtual BOOL GetListName(CString* pName);
  virtual BOOL IsToolKeyMessage(const MSG* pMsg);
  virtual INT_PTR FindPaneForSymbol(LPCSTR lpszSymbol);
  virtual CWnd* GetToolHostWnd() { return nullptr; }
  virtual void FlushPendingUpdate(BOOL bTracking) {}
  virtual BOOL ExecuteCommandText(LPCSTR lpszText) { return FALSE; }
  virtual BOOL OnHotKey(UINT nVKey, BOOL* pDefault);
  virtual int ExecuteTypedCommand(int nID) { return 0; }
  // The default title: string 36001 + kind, 58450 for kind 0.
  virtual void GetTitle(CString* pTitle);
  virtual BOOL PrepareClose();
  virtual void ShowPane(BOOL bShow) { m_bShown = bShow; }
  virtual void FilterContextMenu(CMenu* pMenu);
  virtual BOOL HasToolDialog();
  virtual void RefreshLayout() {}
  // The settings a pane holds for a kind: the record's, null when none.
  virtual CModeData* GetModeDataOfKind(int nKind);

  // ---- helpers
  CPaneFrame* GetPaneFrame() const;
  CPageViewWnd* GetPageView() const;
  CModeData* GetModeData();
  BOOL IsInitialized() const { return m_bClosing ? FALSE : m_bInit; }
  BOOL IsUpdatePending() const { return m_bUpdatePending; }
  void SetUpdatePending(BOOL b) { m_bUpdatePending = b; }
  BOOL IsShown() const { return m_bShown; }
  BOOL IsPageLocked() const;
  CToolMgr* GetToolMgr() const;
  void ActivateFrame();
  int GetKind();
  void GetTabTitle(CString* pTitle, BOOL bActive);
  void GetCustomTitle(CString* pTitle);
  void SyncSymbol(LPCSTR lpszSymbol);
  BOOL CheckSymbolText(LPCSTR lpszSymbol, BOOL* pOut);
  void SendSortToSyncPanes();
  void SendSymbolLink(LPCSTR lpszSymbol, CListID* pList, LPCSTR lpszLink);
  BOOL GetSymbolLinkText(CString* pText);
  // A pane living inside another pane's window (not in the page's own) marks nothing.
  virtual void SetDocModified(int nLevel, int a, int b);
  void RefreshFrameTabs();
  int GetSplitState() const;
  void AppendLinkMenuItem(CMenu* pMenu);
  // The common tail of a pane's update handlers; TRUE: the item is settled.
  BOOL CheckPageCmdUI(CCmdUI* pCmdUI) { return TRUE; }
  static void AppendPriceMenuItem(CMenu* pMenu);
  void OnPriceCommand(UINT nID, const CStockKey* pKey);
  // The key's symbol and reference price: field 48, or field 6 while 48 has
  // no value, over 10 to the key's decimals; without a key no symbol and 0.
  static void GetRefPrice(const CStockKey* pKey, CString& strID, double& dPrice);
  // A symbol double-clicked or chosen from the menu: to the page view's
  // symbol link (with the link text when one is given), and its link text to
  // the main frame's typed command text; nothing without a text.
  void OpenSymbol(const CStockKey* pKey, CListID* pList, LPCSTR lpszLink);
  // The symbol into one of the user's lists through the list manager's add
  // dialog, the list of pList chosen at first (none: empty or type 0);
  // nothing without a symbol or the stock manager, or while another modal
  // dialog is open.
  void AddSymbolToList(const CString& strSymbol, const CListID* pList);
  // The symbol and its list's text joined; special (6) and comma (5) lists
  // leave the list out.
  static CString BuildSymbolLink(const CString& strSymbol, const CListID* pList);
  // a|b; a when b is empty; empty when a is.
  static CString JoinLinkText(const CString& a, const CString& b);
  // The symbol of a link text (a of a|b).
  static CString LinkSymbol(const CString& strLink);
  // The watch list's entry after (before) a symbol, wrapping; the first entry
  // for a symbol not in the list; "" for an empty list.
  static CString NeighbourOf(const CStringArray& list, const CString& strSymbol, BOOL bNext);

  // Removes the first item nID of the menu (and the separator after it when
  // separators stand on both sides).
  static void RemoveMenuCommand(CMenu* pMenu, UINT nID);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Set for the panes made from the kind table (the frame's): the object
  // deletes itself after its window. Panes held by value keep it clear.
  void SetAutoDelete(BOOL bAuto) { m_bAutoDelete = bAuto; }

 protected:
  void PostNcDestroy() override;
  // The frame and page view that allow the menu and clicks: neither rotates.
  BOOL CanUseMenu() const;
  // Shows a pane's context menu at a screen point: the main frame's
  // command-bar pop-up when the program set one, else a plain pop-up owned by
  // the main frame (the pane frame without one).
  void TrackPaneMenu(CMenu* pPopup, CPoint ptScreen);
  // The symbol the settings of the pane's kind show; FALSE without one (the
  // single-symbol panes' current symbol).
  BOOL GetSettingsSymbol(int nKind, CString* pSymbol);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnCancelMode();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnUpdateModeToolbar(CCmdUI* pCmdUI);
  afx_msg void OnUpdateKindWizard(CCmdUI* pCmdUI);
  afx_msg void OnOpenLink(UINT nID);
  afx_msg void OnLinkFlags();
  afx_msg void OnRequestFonts();
  DECLARE_MESSAGE_MAP()

  BOOL m_bInit = FALSE;
  BOOL m_bUpdatePending = FALSE;
  BOOL m_bClosing = FALSE;
  BOOL m_bShown = FALSE;
  CWnd* m_pToolDlg = nullptr;  // the mode toolbar, made by the kind that shows one
  std::shared_ptr<CWnd> m_spToolDlg;
  BYTE m_byte1 = 0;
  BYTE m_byte2 = 1;
  BOOL m_bAutoDelete = FALSE;
};

// Kind 0, the empty pane; kinds whose window class is not built show it with
// their own title. The title stands in a frame that blinks once a second; a
// click or Enter asks the frame to offer the kinds (the new-window wizard).
class CUnassignedPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CUnassignedPaneWnd)

 public:
  CUnassignedPaneWnd() = default;
  void DrawPane(CDC* pDC) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override { DrawPane(pDC); }
  virtual void DrawPlaceholder(CDC* pDC, int nBlink);
  int GetBlinkState() const { return m_nBlink; }
  // The size of the title's font: the largest of the smallest, the middle and
  // the largest size whose title fits two thirds of the width, going up only
  // while they fit; the smallest when none does.
  static int ChooseTitleSize(const CString& strTitle, int nWidth, CDC* pDC);
  int GetTitleSize() const { return m_nTitleSize; }
  // Posts 6102 to the frame when the pane may offer the kinds; FALSE otherwise.
  BOOL AskForKind();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnFontsChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CString TitleText();
  void ChooseFont();
  int m_nBlink = 0;
  int m_nTitleSize = 0;
};

// A placeholder that only paints its background and ignores the mouse.
class CUnassignedPaneWnd_UnUsed : public CUnassignedPaneWnd {
  DECLARE_DYNCREATE(CUnassignedPaneWnd_UnUsed)

 public:
  void DrawPlaceholder(CDC* pDC, int nBlink) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};
