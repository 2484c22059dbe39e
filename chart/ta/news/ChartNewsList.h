#pragma once
// The news list beside a technical-analysis chart: for the chart's symbol the
// live headlines of the news store, its stored news of past days, or both
// (headlines first), one row each with a selection marker, the time and the
// title. Hovering underlines an item, a click opens it in the main frame's
// notice window; every click also reaches the chart window.
#include <afxwin.h>

#include <NewsVelt.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridWndBase.h"
#include "HookMembers.h"
#include "NewsCage.h"

class CNewsProviderSet;
class CStockNewsList;

// Where the list's news come from and where an opened item goes; unset
// entries: the stock manager's news store, and nothing is opened.
struct ChartNewsHooks {
  std::function<CNewsHeadlineList*()> createHeadlineList;
  std::function<BOOL(CNewsProviderSet& set)> providerSet;
  // A new stored-news list of (symbol, date yyyymmdd, days); null when the store fails.
  std::function<CStockNewsList*(LPCSTR lpszID, LPCSTR lpszDate, int nDays)> createStockNews;
  // The earliest headline day of the store (yyyymmdd); FALSE without one.
  std::function<BOOL(CString& strStamp)> earliestStamp;
  // The newest news day of the store (yyyymmdd).
  std::function<BOOL(CString& strStamp)> latestStamp;
  // The main frame's notice window, from the window that asks.
  std::function<void(CWnd* pFrom, const NewsHeadlineRec& rec)> showNotice;
  std::function<void(CWnd* pFrom, const StockNewsRec& rec)> showNewsNotice;
};
ZEPH_HOOKS(ChartNewsHooks, createHeadlineList, providerSet, createStockNews, earliestStamp, latestStamp,
           showNotice, showNewsNotice)
ChartNewsHooks& GetChartNewsHooks();
BOOL GetChartLatestNewsStamp(CString& strStamp);

class CChartNewsList : public CGridWndBase {
 public:
  enum { kIdTimer = 9095, kTimerMs = 300, kMaxHotRows = 100, kTipChars = 79 };
  enum { kColMark, kColTime, kColTitle };

  CChartNewsList();
  ~CChartNewsList() override;

  // The three columns (after the window exists).
  void SetupColumns();
  // What the list shows: type 0 live headlines, 1 stored news, 2 both; the
  // date text is the chart position's (yyyymmdd, "0" for none). Nonzero
  // when a load took effect.
  int SetSource(LPCSTR lpszSymbol, LPCSTR lpszDate, int nDays, int nType, BOOL bLoadHeadlines, BOOL bLoadStored);
  // The same source again; nonzero when something changed.
  int Refresh();
  // Asks the store for fresh news; both lists empty until it answers.
  void RequestUpdate();
  // A kind-18 record: one new headline, the selection kept on its item.
  int AddHeadline(const void* pRecord);
  BOOL ShowsHeadlines() const { return m_nType == 0 || m_nType == 2; }
  int GetType() const { return m_nType; }
  int GetRowCount() const;
  // 0 a headline, 1 a stored news item, -1 past the end.
  int GetRowRecord(int nRow, StockNewsRec* pStored, NewsHeadlineRec* pHeadline) const;
  int OpenSelected();
  // 0 up, 1 down, 2 page up, 3 page down, 4 to nPos, 5 the previous row selected, 6 the next.
  void Scroll(int nAction, int nPos = 0);
  BOOL NeedsScrollBar(int cx, int cy);
  void UpdateMetrics();
  // Drops both lists (the panel does before a new source).
  void DropLists();

  int GetFirstRow() const { return m_nFirstRow; }
  int GetSelectedRow() const { return m_nSelected; }
  int GetHoverRow() const { return m_nHoverRow; }
  int GetRowsPerPageNow() { return GetRowsPerPage(0); }
  // The split of a both-kinds request (dates yyyymmdd, E the earliest
  // headline day): stored news from *pStoredStart for *pStoredDays days
  // (0: none), headlines *pFrom..*pTo.
  static void SplitDays(int nDate, int nDays, int nEarliest, int* pStoredStart, int* pStoredDays, int* pFrom,
                        int* pTo);
  // MM/DD HH:MM of a yyyymmdd date and hhmmss time text.
  static CString FormatTime(LPCSTR lpszDate, LPCSTR lpszTime);
  // At most nMax bytes, never cutting a double-byte character.
  static CString CutText(const CString& str, int nMax);
  // The tooltip text of a row ("" for none).
  CString GetTipText(int nRow) const;
  // Clears the hover when the cursor left the list (the timer's check).
  void CheckHoverLeft();

  void DrawBackground(CDC* pDC, RECT* pRect) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  int GetTextHeight() override;
  int GetRowHeight() override;
  void RecalcLayout() override;
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  struct RowKey {
    int kind = -1;  // 0 headline, 1 stored
    NewsHeadlineRec headline{};
    StockNewsRec stored{};
  };
  RowKey SelectedKey() const;
  void RestoreSelection(const RowKey& key);
  BOOL LoadStored(LPCSTR lpszDate, int nDays, bool bChanged);
  BOOL LoadHeadlines(bool bChanged);
  BOOL SymbolIds(const CString& strSymbol, CStringArray& ids) const;
  static void PrepareSet(CNewsProviderSet& set);
  int HeadlineCount() const;
  int StoredCount() const;
  // The visible row and column of a hot area under the point; FALSE for none.
  BOOL HitHot(CPoint point, int* pRow, int* pCol) const;
  void InvalidateAbsRow(int nRow);
  void OpenRow(int nRow);
  void PostToChart(CPoint point);
  CFont* PaneFont() const;
  bool IsDisplayMode2();
  CString CellText(int nRow, int nCol) const;

  std::unique_ptr<CNewsHeadlineList> m_pHeadlines;
  std::unique_ptr<CStockNewsList> m_pStored;
  CString m_strSymbol, m_strDate = "0";
  int m_nDays = -1;
  int m_nType = 0;
  CString m_strStoredStart;
  int m_nStoredDays = 0;
  CString m_strFrom, m_strTo;
  int m_nFirstRow = 0;
  int m_nSelected = 0;
  int m_nHoverRow = -1;
  int m_nHoverCol = -1;
  std::vector<CRect> m_hotTime, m_hotTitle;  // per visible row
  CStringArray m_ids;
};
