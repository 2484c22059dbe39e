#pragma once
// ZEVPaneWnd: pane kind 5, the time-and-sales pane. It shows one list view
// (ITSListView) chosen by its settings: the match list of a symbol list
// (Type 1), made by run-time class name, or the alert list (UIType 1), with
// an optional title bar. The pane turns its symbol list into a locked list,
// registers the list's symbols for tick alerts while it is shown and
// withdraws them, with the same text, when it hides, rebuilds or closes.
#include <afxwin.h>

#include <functional>
#include <map>

#include "ITSListView.h"
#include "PaneWnd.h"
#include "SignalBoardGrid.h"
#include "zephStock.h"

class CLockedStockList;
class CColorScheme;
class ZEVModeData;

// What the pane calls of the market-data service to register tick alerts
// (the proxy's VeltAddAlertTS / VeltRemoveAlertTS unless a test sets others).
struct ZEVAlertTSCalls {
  std::function<BOOL(const char* ids)> fnAdd;
  std::function<BOOL(const char* ids)> fnRemove;
};
ZEPH_HOOKS(ZEVAlertTSCalls, fnAdd, fnRemove)
ZEVAlertTSCalls& GetZEVAlertTSCalls();

// The alert list's column-scroll arrows (8068 back, 8069 forward) right of
// its header: bitmap 90's pair for the scheme's style, raised while enabled,
// pressed while held; a click gives the focus back to the pane.
class ZEVArrowButton : public CSignalArrowButton {
 public:
  static constexpr UINT kPrev = 8068, kNext = 8069;
  int GetArrowImage() override { return GetDlgCtrlID() == static_cast<int>(kNext) ? 1 : 0; }

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawFrame(BOOL bPressed);
};

class ZEVPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(ZEVPaneWnd)

 public:
  static constexpr int kWidths = 21;

  ZEVPaneWnd();
  ~ZEVPaneWnd() override;

  // ---- CPaneWnd
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int nPage, const CRect& rc, int x, int y) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void ApplyModeData(CModeData* pData) override;
  void FlushPendingUpdate(BOOL) override {}
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;

  // ---- what the views call
  ZEVModeData* GetTSModeData();
  CLockedStockList* GetStockList() const { return m_pStockList; }
  int GetPauseState() const { return m_nPauseState; }
  void SetTextSetting(const CString& strSymbol) { m_strSelSymbol = strSymbol; }
  void GetTitleRect(RECT* pOut, const RECT* pClient);
  void RecalcLayout();
  // The alert list's arrows: the forward one while columns lie beyond the
  // right edge, the back one unless the first scrolling column is whole.
  void UpdateColumnButtons();
  ZEVArrowButton& GetColumnButton(BOOL bNext) { return bNext ? m_btnNext : m_btnPrev; }
  // The title's link to the source chooser (empty without a title).
  const CRect& GetLinkRect() const { return m_rcLink; }
  int GetColumnFieldID(int nColumn);
  int GetColumnKind(int nColumn);
  static BOOL LoadColumnTitle(int nCode, CString* pOut);
  void ShowTitleBar();
  void ShowPaneMenu(int x, int y);
  // The main frame's symbol menu for entry nRow of the stock list, with the
  // add-to-list and reference-price items; the row's symbol links the panes.
  void ShowRowSymbolMenu(int x, int y, int nRow);
  // The same for a symbol.
  void ShowSymbolMenu(int x, int y, const CString& strSymbol);
  // An alert row's: the main frame's menu of the symbol's type and sub-type,
  // which needs no quote key; the symbol becomes the frame's typed command
  // text, which the menu's entries open.
  void ShowSymbolTypeMenu(int x, int y, int nType, int nSubType, const CString* pSymbol);
  int GetMenuRow() const { return m_nMenuRow; }

  // ---- building
  BOOL BuildView();
  BOOL CreateView();
  void DestroyView(int nUIType, int nType);
  BOOL ApplySettings(ZEVModeData* pCurrent, ZEVModeData* pChanged);
  int SuspendView(int nState);
  void Reload();
  void ReloadWhenVisible();
  // The locked list's ids joined with "," (no trailing comma).
  CString SymbolText() const;
  static int ColumnCount(const ZEVModeData* p);
  static BOOL NeedsStockList(ZEVModeData* p);

  ITSListView* GetView() const { return m_pView; }
  BOOL IsSubscribed() const { return m_bSubscribed; }
  const std::map<int, CString>& GetListTexts() const { return m_mapListText; }
  const CString& GetMenuSymbol() const { return m_strMenuSymbol; }

  LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);
  // The alert list's title toggles and tabs are the pane's children.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The alert grid's header notices: a border drag begins or ends, a column
  // resized, a border double-clicked.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg LRESULT OnListEvent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetList(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg void OnToggleTitle();
  afx_msg void OnUpdateToggleTitle(CCmdUI* pCmdUI);
  afx_msg void OnColumns(UINT nID);
  afx_msg void OnUpdateColumns(CCmdUI* pCmdUI);
  afx_msg void OnMarquee(UINT nID);
  afx_msg void OnUpdateMarquee(CCmdUI* pCmdUI);
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnSettings();
  afx_msg void OnAddToList();
  afx_msg void OnAddToGroup();
  afx_msg void OnRefPrice();
  afx_msg void OnResetSystemFiles();
  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseStockList();
  void Subscribe();
  void Withdraw();
  CFontRef* TitleFont();
  COLORREF Color(int n);

  ITSListView* m_pView = nullptr;
  CString m_strMenuSymbol;
  CString m_strSelectedSymbols;  // the view's, for 9294
  CStockkeyPoolMgr m_menuKeys{0};  // the row menu's symbol
  CLockedStockList* m_pStockList = nullptr;
  int m_nPauseState = 0;
  CString m_strSelSymbol;
  int m_nMenuRow = -1;
  CColorScheme* m_pScheme = nullptr;
  CBrush m_brBack;
  std::map<int, CString> m_mapListText;
  BOOL m_bClosingPane = FALSE;
  CRect m_rcLink;
  ZEVArrowButton m_btnNext, m_btnPrev;
  BYTE m_bSubscribed = FALSE;
  CString m_strSubscribed;  // the text registered, withdrawn as it was
};
