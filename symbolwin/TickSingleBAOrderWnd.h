#pragma once
// CTickSingleBAOrderWnd: the single orders of a mainland stock's one-level
// book (tick list 32), one row an entry in the order of its sort key (field
// 198): time, price and volume under one caption. A run of rows of the same
// time shows the time once, then the run's numbers 2, 3, ... The newest
// entries come with their values; entries scrolled into view without them
// are asked for. Made by class name only.
#include <unordered_map>
#include <vector>

#include "ZEVBaseWnd.h"

class CTickSingleBAOrderWnd : public ZEVBaseWnd {
  DECLARE_DYNCREATE(CTickSingleBAOrderWnd)

 public:
  static constexpr int kList = 32;
  // How far above the page entries without values are looked for.
  static constexpr int kLookBack = 500;

  CTickSingleBAOrderWnd();
  ~CTickSingleBAOrderWnd() override;

  // ---- the pane's calls
  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void DrawTo(CDC* pDC, int nScale) override;
  // Exchanges 8 and 9 with the login's grant; TRUE without a key.
  BOOL IsAvailable() override;

  // ---- the list
  CRect GetHeaderRect(CDC* pDC, BOOL bLeaveRoom) override;
  CRect GetListRect(CDC* pDC, BOOL bLeaveRoom) override;
  CRect GetScrollBarRect(CDC* pDC) override;
  int GetRowHeight(CDC* pDC) override;
  CString GetColumnTitle(int) override { return CString(); }
  int GetColumnSet(int) override { return 0; }
  // The rows: every entry of list 32 by its sort key, ties by entry.
  void MergeExPriceTicks(BOOL bReset) override;
  int GetTickField(int nEntry, int nField) override;
  int GetTickFieldString(int nEntry, int nField, CString& strText, int nFlag = 0) override;
  BOOL IsTickUpdated(int nList) override;
  BOOL RequestTicks(CStockKey* pKey, BOOL bRequest) override;
  BOOL IsSupportedSymbol(CStockKey*) override { return TRUE; }
  void LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) override;
  void DrawHeader(CDC* pDC, const CRect& rcHeader, int nGap) override;
  void DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) override;
  void ScrollRows(int nDelta) override;

  // The running numbers of the rows whose time repeats the row before.
  void BuildRowNumbers();
  // A kind-6 record of list 32: the new entries (start @24, count @28) at
  // the end by their sort keys. 0 for a bad count.
  int AppendEntries(const void* pRecord);
  // The list's bottom above the layout's lower strip (layouts 3, 4), below
  // for tabs at the bottom; never above the top.
  void AdjustListBottom(CDC* pDC, CRect& rc);
  // Asks the key for the entries without values from kLookBack rows above
  // the page down to its last row.
  void RequestVisibleEntries();
  // The first and last entry of list 32 without a price among rows
  // nFirst .. nLast; FALSE when none.
  BOOL FindMissingEntries(int nFirst, int nLast, int& nFirstEntry, int& nLastEntry);
  const std::unordered_map<int, int>& GetRunNumbers() const { return m_runNumbers; }

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;

 private:
  // Entries from..to-1 of list 32 as rows, by sort key then entry.
  std::vector<int> SortedEntries(int nFrom, int nTo);
  void SetRows(std::vector<int> rows);

  std::unordered_map<int, int> m_runNumbers;  // row entry -> its number in a run
  BOOL m_bShown = FALSE;                      // rows are built only once shown
};
