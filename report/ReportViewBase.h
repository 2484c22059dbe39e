#pragma once
// The base of the account report views (module pages 8 to 13): the
// verification panel while no report account is set, then the report window
// with two tick panes below it. It keeps its settings in the registry,
// relays the service notifications to the report window, routes picked
// symbols to the focused pane, and lends the report window the account
// texts, message subscriptions, fonts and its column-layout text.
#include <OrloProxy.h>
#include <RegConfig.h>

#include <functional>
#include <utility>
#include <vector>

#include "ChildView.h"
#include "FontSet.h"
#include "LoginChannel.h"
#include "ReportTickWnd.h"

class CReportViewBase : public CChildViewWnd {
  DECLARE_DYNAMIC(CReportViewBase)

 public:
  CReportViewBase();
  ~CReportViewBase() override;

  // The page's open check of every report view class: the application kind
  // (its mode) must offer the report modules.
  static BOOL IsAllowedInApp();

  // ---- the view's own operations
  virtual void NextReportKind() {}
  virtual void RouteSymbol(LPCSTR lpszSymbol, LPARAM lParam);
  // The geometry of every report view (the stock match view also focuses the panel).
  virtual void RecalcLayout() { PlaceChildren(m_bModule8); }
  virtual void ClearVerifyPanel(BOOL bWithAccount);
  // The panel's caption becomes the view's title, and the panel takes the focus.
  virtual void ShowVerifyPanel();
  virtual void ClearReport() {}
  // The report window reloads (1541).
  virtual void ReloadReport();
  // WM_COMMAND to the left pane, the right pane and the report window.
  virtual void PostCommandToChildren(int nID);
  virtual CString GetTitle() { return CString(); }
  // The report window of the concrete view.
  virtual CWnd* GetReportWnd() { return nullptr; }
  // The report window's InitReport.
  virtual void InitReportWindow() {}

  // ---- what the report windows ask of their view
  BOOL IsReportAccountSet();
  BOOL GetAccountTexts(CString& strBranch, CString& strLoginItem, CString& strAccount, CString& strAccount2, int nKey);
  BOOL AddMsgSubscription(int nKey);
  BOOL ReleaseMsgSubscription(int nKey);
  int GetFontSize() const { return m_fontSet.GetFontSize(); }
  void GetFontFaces(CString& strText, CString& strDigit);
  BOOL LoadColumnLayoutText(CString& strText);
  void SaveColumnLayoutText(const CString& strText);
  int ShowQueryError(int nKind, int nStatus);

  // ---- settings and state
  void InitRegistry();
  void OpenReportPage();
  void InitView();
  // The accounts of the page address's query; TRUE when one was taken.
  BOOL TakeUrlAccount();
  // The accounts of a query (split at ','), and the one the view may show
  // without a password: the first, when it is the account verified already
  // or the routing login may see it without one; empty (no accounts) otherwise.
  static CString UrlAccount(const CString& strQuery, const CString& strVerified, BOOL bSet,
                            const std::function<BOOL(const CString&)>& withoutPassword, CStringArray& accounts);
  int GetFocusPane() const { return m_nFocusPane; }
  void SetFocusPane(int nPane);
  CLoginChPanel& GetPanel() { return m_panel; }
  CReportTickWnd& GetLeftPane() { return m_leftPane; }
  CReportTickWnd& GetRightPane() { return m_rightPane; }
  const CRect& GetFrameRect(int i) const { return m_rcFrame[i ? 1 : 0]; }
  const CStringArray& GetUrlAccounts() const { return m_accounts; }
  // The names of the module's font-size and column-layout values and its page code (empty, 0 for another module).
  static void ModuleValues(int nModule, CString& strFont, CString& strLayout, int& nPageCode);
  // Symbol kinds the tick panes take (items 110 and 111 of the symbol information).
  static BOOL AcceptsSymbolKind(int nType, int nSubType);
  // The page after nPage in the list (the first after the last, or when above the last or 13).
  static int NextReportPage(int nPage, const std::vector<int>& pages);
  int GetModule() const;
  // Lays out the panel, window and panes for the tick-pane flag (the geometry of every report view).
  void PlaceChildren(BOOL bFocusPanel);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL GetCurrentSymbol(CString& strSymbol) override;
  // Prints the view as it shows, scaled to the page: the report window and
  // the tick panes with their frames (nothing while only the panel shows).
  // A statement page longer than its window prints whole, over as many
  // printed pages as it takes: the view unrolled, the page's whole length in
  // place of its shown part and the rest of the view below it, cut between
  // the page's lines; the rest is not cut (it starts a printed page when it
  // does not fit below the page's end).
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // The job's pages: more than one for a statement page longer than shown.
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting() override;
  // The unrolled view's rows [from, to) of each printed page (none: the view as it shows).
  const std::vector<std::pair<int, int>>& GetPrintRows() const { return m_printRows; }
  // Characters typed while the panel shows stay in it.
  BOOL AcceptsTypedInput() override { return IsReportAccountSet(); }

 protected:
  // The initial update of every view: the page address's account when
  // bTakeUrlAccount and it gives one, else the settings and panel; then the
  // report window starts when the account is set.
  void InitialUpdate(BOOL bTakeUrlAccount, LPCSTR lpszName);
  // The creation of every view: the base, the stock manager's list, the four children with their ids.
  int CreateView(LPCREATESTRUCT lpCreateStruct, UINT nPanelID, UINT nWindowID, UINT nLeftID, UINT nRightID);
  void OnAccountVerified();
  void ClearAccount();
  void ReportLogout();
  void ToggleTickPanes();
  void NextReportPage();
  void FontCommand(UINT nID);
  int LoadFocus();

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  // The background and pane frames under the children (with the tick panes only).
  void PaintFrames(CDC* pDC);
  // The frames, the report window (bPage FALSE: without the statement's page) and both panes.
  void PrintParts(CDC* pDC, BOOL bPage);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg LRESULT OnAccountSet(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFocusPane(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRelay(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorSetChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCommandRange(UINT nID);
  afx_msg void OnUpdateCommand(CCmdUI* pCmdUI);
  afx_msg void OnLogout();
  DECLARE_MESSAGE_MAP()

  CFontSet m_fontSet;
  CRegConfig m_reg;
  OrloParamOpenPage m_openPage{};
  CStringArray m_accounts;
  int m_nFocusPane = 1;
  CReportTickWnd m_leftPane;
  CReportTickWndR m_rightPane;
  CLoginChPanel m_panel;
  CRect m_rcFrame[2];
  BOOL m_bRegistered = FALSE;
  BOOL m_bModule8 = FALSE;  // the stock match view: drops 1154 once set, focuses the panel
  // A print job's unrolled statement: its printed pages' rows, where the
  // page's place starts in the view, its whole length and the rows it adds.
  std::vector<std::pair<int, int>> m_printRows;
  int m_nPrintPageTop = 0, m_nPrintPageLength = 0, m_nPrintExtra = 0;
};
