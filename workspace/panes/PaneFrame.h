#pragma once
// CPaneFrame: the window of one area of a page. It shows one pane window per
// tab (the tabs are the pane records of its frame record in the page layout:
// the frame only points to them), switches the active tab's kind, rotates its
// tabs on timer 6136, keeps the tabs of a MultiSync frame on one symbol and
// list, routes commands to its active pane and draws its border.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "HookMembers.h"
#include "ModeData.h"
#include "FontSet.h"
#include "MsgWnd.h"
#include "PaneRecord.h"
#include "TabBar.h"
#include "PaneWnd.h"
#include "ZephToolTip.h"
#include "ZephTwoStateBtn.h"

class CPageLayout;
class CPageSet;
class CPaneFrameRecord;
class CPaneRecordArray;
class CzephDoc;

// The tab bar of a pane frame (pane-tab mode).
using CPaneTabBar = CTabBarWnd;

#define IDC_PANE_SWITCH 6129
#define IDC_PANE_MSGWND 25218
#define IDB_PANE_SWITCH 93
#define IDS_PANE_SWITCH_TIP 62660
#define ID_TIMER_PANE_ROTATE 6136
#define PANE_MAX_TABS 16

// The settings commands of the active tab.
#define ID_PANE_FORWARD_7511 7103
#define ID_PANE_COLUMNSET 7104
#define ID_PANE_KCHART_PAGE0 7105
#define ID_PANE_KCHART_PAGE1 7106
#define ID_PANE_OPTION_SETTINGS 7107
#define ID_PANE_SIGNAL_SETTINGS 7108
#define ID_PANE_FORWARD_6121 7109
#define ID_PANE_COLUMNS_FIRST 9661  // 9661 + n: n + 1 columns
#define ID_PANE_COLUMNS_LAST 9665


// What a pane frame asks of the program outside the page layer. Set once by
// the program's wiring; an unset member answers "none".
struct PaneFrameHooks {
  // Full-screen mode 2 of the main frame (no 2-pixel margin).
  std::function<BOOL(CWnd* pWnd)> fnFullScreen2;
  // The main frame's display mode is 2 (no tab bars in frames).
  std::function<BOOL(CWnd* pWnd)> fnDisplayMode2;
  // The main frame's ShowSync setting (sync colours on borders).
  std::function<BOOL(CWnd* pWnd)> fnShowSync;
  // The frame lies in the main frame's active page and no print preview shows.
  std::function<BOOL(CWnd* pWnd)> fnCanRotate;
  // The main frame's trade bar: hide (TRUE) or update.
  std::function<void(CWnd* pWnd, BOOL bHide)> fnTradeBar;
  // The default pane record (def.xml).
  std::function<CPaneRecord*()> fnDefaultRecord;
  // The stock manager's list manager selects a list.
  std::function<void(CListID* pList)> fnSelectList;
  // The main frame's active child frame takes the split state.
  std::function<void(CWnd* pWnd, int nSplitState)> fnChildFrameState;
  // A question or message box; the answer (IDOK, IDCANCEL, IDYES, IDNO).
  std::function<int(CWnd* pOwner, UINT nText, UINT nCaption, UINT nType)> fnAsk;
  // Dialogs of other parts (each answers the dialog's result):
  // the tab-order dialog (titles and order changed in place, the active index),
  std::function<INT_PTR(CWnd* pOwner, CStringArray& titles, CUIntArray& order, int& nActive)> fnTabOrderDialog;
  // the rotation settings dialog,
  std::function<INT_PTR(CWnd* pOwner, BOOL& bRotate, int& nSeconds)> fnRotateDialog;
  // the tab name dialog.
  std::function<INT_PTR(CWnd* pOwner, CString& strName)> fnRenameDialog;
  // The new-window wizard over the target pane: kind 0 opens the start page
  // with nCurrent chosen, else that kind's pages. On Finish fnConfirm is asked
  // with the chosen kind (FALSE: nothing changes), then the wizard's settings
  // go into the pane's record. TRUE, with nChosen written, once applied.
  std::function<BOOL(CWnd* pOwner, CPaneWnd* pTarget, int nKind, int nCurrent,
                     const std::function<BOOL(int nKind)>& fnConfirm, int& nChosen)>
      fnWizard;
};
ZEPH_HOOKS(PaneFrameHooks, fnFullScreen2, fnDisplayMode2, fnShowSync, fnCanRotate, fnTradeBar,
           fnDefaultRecord, fnSelectList, fnChildFrameState, fnAsk, fnTabOrderDialog, fnRotateDialog,
           fnRenameDialog, fnWizard)
PaneFrameHooks& GetPaneFrameHooks();

// The cursor of a drawing tool in the window's colour style (the arrow for
// tool 0 or a cursor the resources lack).
HCURSOR LoadToolCursor(CWnd* pWnd, int nTool);

class CPaneFrame : public CWnd, public IMsgWndOwner {
  DECLARE_DYNCREATE(CPaneFrame)

 public:
  CPaneFrame();
  ~CPaneFrame() override;

  // ---- own virtual operations
  virtual void SetActive(BOOL bActive);
  virtual void PrintFrame(CDC* pDC, double dScale, int x, int y);

  // ---- the tabs
  int GetActiveIndex() const;
  void SetActiveIndex(int nIndex);
  CPaneWnd* GetActivePane() const { return GetPaneAt(GetActiveIndex()); }
  CPaneWnd* GetActivePaneWnd() const { return GetActivePane(); }
  CPaneRecord* GetActiveRecord() const { return GetRecordAt(GetActiveIndex()); }
  CPaneRecord* GetActivePaneRecord() const { return GetActiveRecord(); }
  CPaneWnd* GetPaneAt(int i) const;
  CPaneRecord* GetRecordAt(int i) const;
  CPaneRecord* GetRecordOfPane(const CWnd* pWnd) const;
  int GetTabCount() const { return static_cast<int>(m_arrPanes.size()); }
  CPaneTabBar* GetTabBar() const { return m_pTabBar; }
  CZephTwoStateBtn& GetSwitchButton() { return m_btnSwitch; }

  // ---- the page around the frame
  CPageViewWnd* GetPageView() const;
  CzephDoc* GetDocument() const;
  CPageSet* GetPageSet() const;
  CPageLayout* GetPageLayout() const;
  CPaneFrameRecord* GetFrameRecord() const;
  int GetFrameRecordIndex() const;
  BOOL IsActiveFrame() const;
  BOOL IsMultiSync() const;
  BOOL IsRotating() const;
  int GetRotateTime() const;
  BOOL IsTabBarShown() const;
  BOOL IsWarrantPage() const;
  // Editable: a page set that is neither a system page nor locked.
  BOOL IsEditable() const;
  // Neither the frame record nor the page set rotates.
  BOOL IsNotRotating() const;

  // ---- operations
  BOOL SetActiveMode(int nKind);
  void SetActiveModeCmd(int nKind, int b);
  void SelectTab(int n, BOOL bForce);
  void UpdateTabs(CPaneWnd* pPane);
  void RefreshActiveTab();
  void SyncListToTabs();
  void SendSymbolToTabs(LPCSTR lpszSymbol, BOOL bAll, CPaneWnd* pSender, int nSyncID);
  // TRUE when the tab's text or the frame's caption changed.
  BOOL SetTabText(int i, BOOL bActive);
  void RefreshTabCaptions(int nValue);
  void PublishActiveList();
  BOOL HandleListNotify(const void* pNotification);
  BOOL InsertRecords(int a, CPaneRecordArray* pRecords);
  BOOL ReplaceRecords(int a, CPaneRecordArray* pRecords);
  BOOL ReplaceRecordAt(int i, CPaneRecordArray* pRecords);
  BOOL ReorderTabs(const CUIntArray& order);
  BOOL PrepareClose();
  void ShowContents(BOOL bHide);
  void NextTab();
  void RestartRotateTimer(int nValue);
  void ApplyColorScheme();
  void SelectTabBar(int i);
  void RefreshTabBar();
  void DrawBorder(CDC* pDC);
  void RecalcLayout();
  void ResetToEmptyPane();
  void UpdateChildFrameState();
  BOOL IsTitleUsed(const CString& strTitle, BOOL bMessage) const;
  void MakeUniqueTitle(const CString& strTitle, CString& strOut) const;

  // ---- the message window (warrant pages)
  CMsgWnd* GetMsgWnd() const { return m_pMsgWnd; }
  void SetMessageState(int nState) override;
  BOOL IsMessageShown() const { return m_bMsgShown; }
  // The MultiSync frame's caption (the active tab's symbol name); empty otherwise.
  CString GetTabCaption() const { return m_strCaption; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void PostNcDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A pane window object of the kind's class (its window not made yet); null on failure.
  CPaneWnd* CreatePaneWnd(int nKind);
  void ClearTabs();
  // Gives a record brought in a unique title.
  void MakeRecordTitleUnique(CPaneRecord* pRecord) const;
  void SetModified(int nLevel, int a, int b);
  void ShowTabBar(BOOL bShow);
  void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }
  // Each TRUE when it changed something.
  BOOL SetItemTextIfChanged(int i, const CString& strTitle);
  BOOL SetCaptionIfChanged(const CString& strCaption);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnInitMenuPopup(CMenu* pPopup, UINT nIndex, BOOL bSysMenu);
  afx_msg LRESULT OnTabSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabClose(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabMenu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnRecalc();
  afx_msg void OnNextTab();
  afx_msg void OnIgnore();
  // The pane commands (PaneFrameCmds.cpp).
  afx_msg void OnUpdateKindCmd(CCmdUI* pCmdUI);
  afx_msg void OnKindCmd(UINT nID);
  afx_msg void OnKindWizard(UINT nID);
  afx_msg void OnUpdateNewWizard(CCmdUI* pCmdUI);
  afx_msg void OnNewWizard();
  afx_msg void OnUpdatePaneSettings(CCmdUI* pCmdUI);
  afx_msg BOOL OnPaneSettings(UINT nID);
  afx_msg void OnUpdateFontCmd(CCmdUI* pCmdUI);
  afx_msg BOOL OnFontCmd(UINT nID);
  afx_msg void OnUpdateFontDialog(CCmdUI* pCmdUI);
  afx_msg void OnUpdateListItems(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSaveLayout(CCmdUI* pCmdUI);
  afx_msg void OnUpdateToolCmd(CCmdUI* pCmdUI);
  afx_msg void OnToolCmd(UINT nID);
  afx_msg void OnUpdateEraseTools(CCmdUI* pCmdUI);
  afx_msg void OnEraseTools();
  afx_msg void OnUpdateCrossLine(CCmdUI* pCmdUI);
  afx_msg void OnCrossLine();
  afx_msg void OnUpdateSettingsCmd(CCmdUI* pCmdUI);
  afx_msg void OnUpdateColumns(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAddTab(CCmdUI* pCmdUI);
  afx_msg void OnAddTab();
  afx_msg void OnUpdateRemoveTab(CCmdUI* pCmdUI);
  afx_msg void OnRemoveTab();
  afx_msg void OnUpdateMultiSync(CCmdUI* pCmdUI);
  afx_msg void OnMultiSync();
  afx_msg void OnSwitchButton();
  afx_msg void OnUpdateRenameTab(CCmdUI* pCmdUI);
  afx_msg void OnRenameTab();
  afx_msg void OnUpdateOrganizeTabs(CCmdUI* pCmdUI);
  afx_msg void OnOrganizeTabs();
  afx_msg void OnUpdateShowTabBar(CCmdUI* pCmdUI);
  afx_msg void OnShowTabBar();
  afx_msg void OnUpdateRotation(CCmdUI* pCmdUI);
  afx_msg void OnRotation();
  // --- cmds22 ---
  // The kind combo box 5023 of the command bars and the drawing-tool group
  // buttons 6227-6229 (PaneTools.cpp).
  afx_msg void OnUpdateKindCombo(CCmdUI* pCmdUI);
  afx_msg void OnKindComboExecute(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnUpdateToolGroup(CCmdUI* pCmdUI);
  afx_msg void OnToolGroup(UINT nID);
  // --- end cmds22 ---
  DECLARE_MESSAGE_MAP()

  std::vector<CPaneWnd*> m_arrPanes;
  std::vector<CPaneRecord*> m_arrRecords;
  CPaneTabBar* m_pTabBar = nullptr;
  std::shared_ptr<CPaneTabBar> m_spTabBar;
  CFontSet m_FontSet;
  CZephTwoStateBtn m_btnSwitch;
  CZephToolTip m_tip;
  CMsgWnd* m_pMsgWnd = nullptr;
  BOOL m_bMsgShown = FALSE;
  // The records' array the frame was made with (its frame record's tabs).
  CPaneRecordArray* m_pCreateRecords = nullptr;
  CString m_strCaption;
};
