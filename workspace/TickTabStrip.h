#pragma once
// The single-symbol pane's tab strip: one tab per kind the pane offers for
// its chosen place, named by the kind's text (39050 + kind), and the filled
// flag the pane's kind menu reads.
#include <vector>

#include "TabStripCtrl.h"

class CTickPaneWnd;

class CTickTabStripCtrl : public CTabStripCtrl {
  DECLARE_DYNAMIC(CTickTabStripCtrl)

 public:
  static constexpr UINT kID = 9115;
  static constexpr int kHeight = 18;

  // The tabs for the kinds: a chosen kind not among them gives the pane's
  // chosen place nDefault (not stored); tabs only for two kinds or more; the
  // chosen kind's tab selected, else the first.
  void Refill(CTickPaneWnd* pPane, const std::vector<int>& kinds, int nSubchart, int nDefault);
  // The kind of a tab: the kinds' entry at the index, an index beyond them standing for itself; 0 for none.
  static int KindOfTab(const std::vector<int>& kinds, int nIndex);
  // The tab of a kind (-1 none).
  static int TabOfKind(const std::vector<int>& kinds, int nKind);
  // The kind the strip marks as shown: the kind's tab selected, else the
  // first tab's kind; FALSE when that tab is beyond the strip's tabs.
  BOOL SelectKind(const std::vector<int>& kinds, int nKind);
  int GetCurrentKind() const { return m_nCurrentKind; }
  // Tabs only for two kinds or more.
  BOOL HasTabs() const { return GetItemCount() > 1; }
  BOOL IsFilled() const { return m_bFilled; }
  void SetFilled(BOOL bFilled) { m_bFilled = bFilled; }

 private:
  BOOL m_bFilled = FALSE;
  int m_nCurrentKind = 3;
};
