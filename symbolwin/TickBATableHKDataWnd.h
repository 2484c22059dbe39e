#pragma once
// CTickBATableHKDataWnd: the base of the Hong Kong bid/ask and broker queue
// windows. It keeps the pane symbol's parsed queue and, per side, the rows
// the broker queue shows: one per broker (its number as four digits and its
// name from information table 7), an empty row for a level without brokers,
// and a separator ("-1s", "+2s" ...) between levels.
#include "HKQueueBook.h"
#include "TickNoToolChildWnd.h"

class CTickBATableHKDataWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickBATableHKDataWnd)

 public:
  CTickBATableHKDataWnd() { ClearQueue(); }
  ~CTickBATableHKDataWnd() override { ClearQueue(); }

  void OnDraw(CDC*) override {}
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override {}
  void OnColorChange() override { InvalidateIfAlive(); }
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC*, int) override {}

  // The book and both sides' rows again; FALSE without a key or a queue.
  BOOL RebuildQueue();
  // RebuildQueue for a symbol of type 16; FALSE (nothing done) otherwise.
  BOOL ReloadIfHongKong();
  void ClearQueue();
  // Rows of a side: per level its brokers (at least one row), and a separator between levels.
  int GetSideListSize(int nSide) const;
  int GetBestPriceText(CStockKey* pKey, int nSide, CString& strText) { return FormatBestPrice(pKey, nSide, strText); }
  int GetOrderCount(int nLevel, int nSide) const { return m_book.GetOrderCount(nLevel, nSide); }
  // The first entry of table 7 whose range holds the number (padded to four digits); null when none.
  const CStringArray* FindBrokerEntry(const CString& strNumber) const;

  const CHKQueueBook& GetBook() const { return m_book; }
  const CStringArray& GetRows(int nSide) const { return nSide == 0 ? m_bidRows : m_askRows; }
  const CStringArray& GetNames(int nSide) const { return nSide == 0 ? m_bidNames : m_askNames; }
  BOOL IsDirty() const { return m_bDirty; }
  void SetDirty(BOOL b) { m_bDirty = b; }

 protected:
  BOOL LoadQueueBook(CStockKey* pKey);
  void BuildSideList(int nSide);

  CHKQueueBook m_book;
  CPtrArray* m_pBrokerTable = nullptr;  // the shared table 7; not ours
  CStringArray m_bidRows, m_askRows, m_bidNames, m_askNames;
  BOOL m_bDirty = FALSE;
};
