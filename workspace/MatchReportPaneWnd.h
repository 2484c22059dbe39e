#pragma once
// The match report pane (kind 14): the user's executions, as a list under an
// optional title line (ShowType 0) or as the running strip over the whole
// pane (ShowType 1). It subscribes the accounts of its settings to the
// order-routing login item of each display type through the stock manager
// and takes the execution lines of those subscriptions (1144) that belong to
// it: one of its login items, an account allowed in match-report mode and
// one of its accounts.
#include <functional>
#include <utility>
#include <vector>

#include "HookMembers.h"
#include "MatchReportGrid.h"
#include "MatchListWnd.h"
#include "MatchReportList.h"
#include "PaneMarquee.h"
#include "PaneWnd.h"

class CMatchReportModeData;

// What the pane asks of the services; each unset member is the program's own
// (the stock manager, the order-routing login, MatchReport.xml). Tests set their own.
struct MatchReportPaneHooks {
  // The order-routing login item of a display type (key); FALSE without one.
  std::function<BOOL(int nKey, CString& strItem)> fnLoginItem;
  std::function<BOOL(LPCSTR lpszAccount)> fnIsMatchAccount;
  // Adds or removes the accounts' subscriptions under a display type's login item.
  std::function<void(const std::vector<CString>& add, const std::vector<CString>& remove, int nKey, int nFlag)>
      fnChangeAccounts;
  std::function<BOOL()> fnKindAllowed;
  std::function<BOOL()> fnIsLogin;
  // The rows the message manager holds of a login item and account's set.
  std::function<std::vector<CString>(LPCSTR lpszItem, LPCSTR lpszAccount)> fnHeldRows;
  // The message service's buffer of a login item and account's set dropped,
  // and the set asked for again (its rows arrive as 1144).
  std::function<void(LPCSTR lpszItem, LPCSTR lpszAccount)> fnClearBuffer;
  std::function<void(LPCSTR lpszItem, LPCSTR lpszAccount)> fnRequestData;
  // MatchReport.xml of the user: owner and accounts; FALSE when not read.
  std::function<BOOL(CString& strOwner, CStringArray& accounts)> fnLoadFile;
  std::function<BOOL(CStringArray& accounts)> fnSaveFile;
  // The pane's page belongs to a system page set.
  std::function<BOOL(CWnd* pPane)> fnIsSystemPageSet;
  // A report's page (1724): its address opened in the main frame; FALSE when none opened.
  std::function<BOOL(CWnd* pPane, const CString& strUrl)> fnOpenReportUrl;
  // The main frame's trade-view flag set before an order or execution page opens.
  std::function<void(CWnd* pPane, int nFlag)> fnSetTradeViewFlag;
  // A configuration address by its number; FALSE when the maps have none.
  std::function<BOOL(int nNumber, CString& strUrl)> fnConfigUrl;
  std::function<int(CWnd* pOwner, UINT nID)> fnShowMessage;
};
ZEPH_HOOKS(MatchReportPaneHooks, fnLoginItem, fnIsMatchAccount, fnChangeAccounts, fnKindAllowed, fnIsLogin,
           fnHeldRows, fnClearBuffer, fnRequestData, fnLoadFile, fnSaveFile, fnIsSystemPageSet,
           fnOpenReportUrl, fnSetTradeViewFlag, fnConfigUrl, fnShowMessage)
MatchReportPaneHooks& GetMatchReportPaneHooks();

// The pane's list: the pane's settings, printing and copying.
class CMatchPaneListWnd : public CMatchListWnd {
 public:
  CModeData* GetSettings() override;
  // The list and its scroll bar into a print DC at the pane's scale.
  void Print(CDC* pDC, int nFactor);
  void CopyNewest(int n, CMatchReportItemList& target) const { m_items.CopyNewest(n, target); }

 protected:
  UINT QueryMessage() const override { return WM_MATCH_PANE_QUERY; }
};

class CMatchReportPaneWnd : public CPaneWnd, public IMarqueePane {
  DECLARE_DYNCREATE(CMatchReportPaneWnd)

 public:
  enum { kListID = 9191, kGridID = 9194, kMenu = 9220, kIdsTitle = 50260 };
  CMatchReportPaneWnd();
  ~CMatchReportPaneWnd() override;

  CMatchReportModeData* GetMatchReportModeData();
  CMatchPaneListWnd& GetList() { return m_list; }
  CMatchReportGrid& GetGrid() { return m_grid; }
  const std::vector<CString>& GetLoginItems() const { return m_loginItems; }
  int GetTitleHeight();
  // The address of a report's page: the template with its one "%s" filled by a
  // plain token (letters, digits, ".", "_", "-"); FALSE for any other template or text.
  static BOOL FillReportAddress(const CString& strTemplate, const CString& strText, CString& strUrl);
  // An account's query page (kinds 1-3 address 60, 5 and 6 address 61) in
  // the main frame of pFrom; the match report bar opens its pages here too.
  static LRESULT OpenQueryPage(CWnd* pFrom, const MatchQueryRequest& req);

  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  BOOL QueryCommandState(BOOL bDefault) override;
  void FlushPendingUpdate(BOOL bTracking) override;
  void RefreshLayout() override;
  void ApplyModeData(CModeData* pData) override;
  // The sheet's copy taken as the current settings; subscriptions follow the accounts.
  void ApplyMatchReportSettings(const CMatchReportModeData& edited);
  void SubscribeAccounts(BOOL bAdd);

  // IMarqueePane: the strip's menu is the pane's; it shows no symbol list.
  void OnMarqueeContextMenu(int x, int y) override;
  void OnMarqueeSymbolMenu(const CString&, int, int x, int y) override { OnMarqueeContextMenu(x, y); }
  void SendSymbolLink(const CString&, int, int, const CString&) override {}
  int FindSymbol(const CString&, SymbolQuote*) override { return -1; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOpenPage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontCmd(UINT nID);
  afx_msg void OnSettings();
  afx_msg void OnSpeed(UINT nID);
  afx_msg void OnUpdateSpeed(CCmdUI* pCmdUI);
  afx_msg void OnShowTitle();
  afx_msg void OnUpdateShowTitle(CCmdUI* pCmdUI);
  afx_msg void OnShowType(UINT nID);
  afx_msg void OnUpdateShowType(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  void ShowByType();
  void RefreshChildren();
  void RebuildLoginItems(const std::vector<UINT>& types);
  void DropSubscriptions();
  // The held rows of every login item and kept account, again.
  void ReloadHeldRows();
  // The strip runs the list's newest again.
  void ReloadGrid();
  BOOL BelongsToPane(const CString& strItem, const CString& strAccount);
  std::vector<CString> AllowedAccounts(const std::vector<CString>& accounts) const;
  CString CurrentLoginItem() const;
  BOOL KindAllowed() const;

  CMatchPaneListWnd m_list;
  CMatchReportGrid m_grid;
  CString m_strBranch, m_strLoginItem;
  std::vector<CString> m_loginItems;
  std::vector<std::pair<int, std::vector<CString>>> m_subscribed;  // display type, accounts added
  BOOL m_bGridMade = FALSE;
};
