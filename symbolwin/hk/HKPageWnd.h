#pragma once
// CHKPageWnd: the Hong Kong page, ten boxes over one Hong Kong symbol in one
// fixed arrangement (layout 6). A single-symbol pane with its own settings
// and record, a member of the module view (CHKModuleViewWnd) below its title
// strip; two timers step the credit box (5 s) and refresh the time and sales,
// quote table and field tabs (500 ms).
#include <map>
#include <vector>

#include "PaneRecord.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

class CHKModuleViewWnd;
class CzephDoc;

class CHKPageWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CHKPageWnd)

 public:
  static constexpr int kEntries = 10;
  static constexpr int kLayout = 6;
  static constexpr UINT_PTR kCycleTimer = 173, kRefreshTimer = 174;
  static constexpr UINT kCycleElapse = 5000, kRefreshElapse = 500;
  static constexpr UINT kNoChildMsg = 35083;
  // The two tab containers' entries.
  static constexpr int kFieldTabs = 5, kChartTabs = 8;

  CHKPageWnd();
  ~CHKPageWnd() override = default;

  CModeData* GetModeDataOfKind(int nKind) override {
    return nKind == CTickModeData::kPaneKind ? &m_ModeData : nullptr;
  }
  CPaneRecord* GetPaneRecord() override { return &m_record; }
  CRuntimeClass* GetChildClassFor(int nKind) override;
  void InitPane() override;
  void ShowLayout(int nLayout) override;
  void RecalcLayout(CDC* pDC, int nLayout) override;
  void DrawPane(CDC* pDC) override;
  // The drawing tools' window: the shown chart page of the chart tabs.
  CWnd* GetToolHostWnd() override;
  // The page never marks its document: it is no part of the page file.
  void SetDocModified(int, int, int) override {}

  void SetModuleView(CWnd* pView);
  CHKModuleViewWnd* GetModuleView() const { return m_pModuleView; }
  CTickModeData& GetSettings() { return m_ModeData; }
  // FALSE for an empty text, without settings, or locked unless forced; the
  // same symbol without force changes nothing (TRUE).
  BOOL SetSymbol(LPCSTR lpszSymbol, BOOL bForce);
  // The key reads the symbol again; every box reloads.
  void ReloadData();
  // The layout again and every box measures anew (a font change).
  void RelayoutChildren();
  // The box of a table entry (0-9); null without one.
  ITickChild* GetEntry(int nEntry);

  // ---- the tab state: "<count>;<entry>,<tab>#..." of the two tab containers
  CString GetTabState();
  BOOL ApplyTabState(const CString& strText);
  // From the extra part of the history's current record.
  void RestoreTabState();
  const std::map<int, int>& GetTabStateMap() const { return m_TabState; }

  // ---- the document address ("<symbol>|<list>", optionally ";PG,<symbol>|<list>")
  CzephDoc* GetHostDocument();
  // The query up to the first "|".
  CString GetUrlSymbol();
  static CString UrlSymbolOf(const CString& strQuery);

  // The boxes' rectangles for a client rectangle and a character height g.
  static std::vector<CRect> ComputeLayout(const CRect& rcClient, int g);
  // Places the boxes; FALSE when entry 0 has no box.
  BOOL LayoutChildren(CDC* pDC, const CRect& rcClient);

 protected:
  void PostNcDestroy() override {}
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnPageDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolActivateMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The tab containers' pages and captions, before their windows exist.
  void ConfigureTabContainers();

  CTickModeData m_ModeData;
  CPaneRecord m_record;
  CHKModuleViewWnd* m_pModuleView = nullptr;
  std::map<int, int> m_TabState;
  BOOL m_bTimers = FALSE;
};
