/*
 * Joins a grid, a marquee, a tab strip, a scroll bar and three buttons into one pane window, all
 * held as members. The views call back into the pane for colours, titles, menus and symbol links;
 * the marquee does so through IMarqueePane, whose menu and link calls end in the pane's own
 * methods. The child objects exist from construction but their windows do not, so code that can
 * run early has to test for a window first, as CurrentTab does.
 */
#pragma once
// CSignalPaneWnd: pane kind 8, the market signals of the settings' alert
// lists: a board (a grid per tab with a title, the tab strip, a scroll bar
// and column arrows) or a marquee. Alerts arrive on the proxy's thread; the
// data manager hands them over through the event adapter, which queues ids
// under the pane's lock and posts 1626/1629, drained here on the main thread.
#include <afxmt.h>
#include <afxwin.h>

#include <list>
#include <memory>

#include "FlatScrollbar.h"
#include "PaneMarquee.h"
#include "PaneWnd.h"
#include "SignalBoardData.h"
#include "SignalBoardGrid.h"
#include "SignalGrid.h"
#include "ZephIconButton.h"
#include "ZephToolTip.h"
#include "zephStock.h"

struct BaseAttr;
class CStockList;

// CPaneWnd has to stay the first base: MFC's message maps and runtime class casts expect the CWnd
// side at the start of the object.
class CSignalPaneWnd : public CPaneWnd, public IMarqueePane {
  // Creation through the runtime class calls the constructor without arguments, so that
  // constructor has to remain.
  DECLARE_DYNCREATE(CSignalPaneWnd)

 public:
  enum { kGridID = 9180, kMarqueeID = 9181, kTabsID = 9182, kScrollID = 9183, kTopID = 9184 };
  CSignalPaneWnd();
  ~CSignalPaneWnd() override;

  // ---- CPaneWnd
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  // Position, rectangle and page arguments are dropped; printing takes the same path as DrawToDC,
  // with only bPrinting passed on.
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int, const CRect&, int, int) override { DrawToDC(pDC, bPrinting); }
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void ApplyModeData(CModeData* pData) override;
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  void FlushPendingUpdate(BOOL bPaused) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;

  // ---- what the views call
  CSignalModeData* GetSignalModeData();
  void RelayoutClient();
  BOOL GetTabTitle(int nTab, CString* pOut);
  COLORREF GetSignalSymbolColor(LPCSTR lpszSymbol);
  // The colour of an alert list by its class (28 rising, 29 falling, 27 other).
  COLORREF GetAlertColor(const CString& strListID);
  int GetScrollTrackPos();
  // strSymbol is taken by value, so the call keeps its own text even if the caller's string
  // changes meanwhile.
  void ShowSignalSymbolMenu(int x, int y, CString strSymbol);
  void ShowPaneMenu(int x, int y);
  void LinkSymbol(const CString& strSymbol, int nClick);
  void UpdateScrollInfo();
  void UpdateColumnButtons();

  // The settings' copy in, with the reactions to what changed; TRUE when applied.
  BOOL ApplySettings(CSignalModeData* pOwn, const CSignalModeData& changed);

  // ---- IMarqueePane
  void OnMarqueeContextMenu(int x, int y) override { ShowPaneMenu(x, y); }
  void OnMarqueeSymbolMenu(const CString& strSymbol, int, int x, int y) override {
    ShowSignalSymbolMenu(x, y, strSymbol);
  }
  void SendSymbolLink(const CString& strSymbol, int nClick, int, const CString&) override {
    LinkSymbol(strSymbol, nClick);
  }
  // Answers -1 for every symbol and leaves the SymbolQuote unwritten, so a caller must not read
  // the quote afterwards.
  int FindSymbol(const CString&, SymbolQuote*) override { return -1; }

  // ---- for the tests
  CSignalBoardGrid& GetGrid() { return m_wndGrid; }
  CSignalGrid& GetMarquee() { return m_wndMarquee; }
  CSignalTabCtrl& GetTabs() { return m_wndTabs; }
  CSignalUIDataManager& GetDataManager() { return m_dataMgr; }
  // Returns a reference without adding an owner; copy the shared_ptr to keep the adapter alive.
  const std::shared_ptr<CSigalUIEventAdapter>& GetAdapter() const { return m_spAdapter; }
  int GetQueueLength();
  int GetTitleHeight();
  int GetRepaintCount() const { return m_nRepaints; }
  CString GetTitleText();
  CWnd& GetScrollBar() { return m_wndVScroll; }
  CWnd& GetTopButton() { return m_btnTop; }
  // Zero gives m_btnPrev and any other value m_btnNext, so GetArrow(2) is the same as GetArrow(1).
  CWnd& GetArrow(int i) { return i ? m_btnNext : m_btnPrev; }
  afx_msg LRESULT OnSignalChanged(WPARAM, LPARAM);
  void NoteFirstListed(LPCSTR lpszKey);
  afx_msg LRESULT OnRefresh(WPARAM, LPARAM);
  afx_msg LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  // TRUE tells Windows the background is done, which avoids flicker but leaves painting to cover
  // the whole client area.
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  // The point is in screen coordinates, and is (-1, -1) when the menu is asked for from the
  // keyboard.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  // MFC calls this virtual before it routes a command through the message map, so commands not
  // handled here must go on to the base class to reach their handlers.
  afx_msg BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnSpeed(UINT nID);
  afx_msg void OnUpdateSpeed(CCmdUI* pCmdUI);
  afx_msg void OnForgetWidths();
  afx_msg void OnSettings();
  afx_msg void OnAddToList();
  afx_msg void OnResetSystemFiles();
  afx_msg void OnTop();
  afx_msg void OnColumnPrev();
  afx_msg void OnColumnNext();
  afx_msg LRESULT OnSetList(WPARAM wParam, LPARAM);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg LRESULT OnListEvent(WPARAM, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildSignalList();
  void ReloadSignalList(BOOL bFull);
  void RebuildTabs(CSignalModeData* p);
  void LayoutChildren(int cx, int cy);
  void LayoutControls();
  void ShowViewKind();
  void ApplyFonts();
  void RepaintAll();
  void OnTabChanged();
  void SelectTab(int nTab);
  COLORREF Color(int n);
  // Gives 0 while the tab window does not exist, since GetCurSel needs a window.
  int CurrentTab() const { return m_wndTabs.m_hWnd ? m_wndTabs.GetCurSel() : 0; }
  void FillColorCache();
  void KeepStartColumn(CSignalModeData* p);
  void FreeColorCache();

  CSignalBoardGrid m_wndGrid;
  CSignalGrid m_wndMarquee;
  CSignalTabCtrl m_wndTabs;
  CStockList* m_pSignalList = nullptr;
  CFlatScrollbar m_wndVScroll;
  // Starts zeroed, cbSize and fMask included; the Win32 scroll calls need both filled in.
  SCROLLINFO m_si{};
  CSignalArrowButton m_btnPrev;
  CSignalArrowButton m_btnNext;
  CZephIconButton m_btnTop;
  CZephToolTip m_tips;
  // Zero groups and two null pointers form the empty state, so a loop bounded by this count
  // touches neither array. Both are raw pointers that member destruction will not free.
  int m_nAttrGroups = 0;
  BaseAttr** m_ppGroupAttrs = nullptr;
  int* m_pGroupAttrCount = nullptr;
  CString m_strMenuSymbol;
  BOOL m_bMenuOpen = FALSE;
  CSignalUIDataManager m_dataMgr;
  std::shared_ptr<CSigalUIEventAdapter> m_spAdapter;
  // Hold this for every access to m_queue, which is filled and drained on different threads.
  CCriticalSection m_lock;
  std::list<CString> m_queue;
  CStockkeyPoolMgr m_menuKeys;
  int m_nRepaints = 0;
  BOOL m_bKeysInit = FALSE;
  BOOL m_bFirstListed = FALSE;
};
