#pragma once
// ZEVAlertMatchView: the time-and-sales pane's match list (settings Type 1):
// the alert ticks of the pane's symbols in one to five side-by-side lists.
// New matches are written into a ring of rows that the lists show slot by
// slot (list k shows slots k*R .. k*R+R-1), so the list keeps moving like a
// marquee, the newest row marked and, with more than 3 rows a list, an
// empty gap row after it. Ticks arrive on the quote service's thread through
// the time-and-sales hub; their rows wait in a queue under the view's lock
// and are taken into the ring on the window's thread. The pane makes the
// view by its run-time class name; the lists find it as their pane.
#include <afxwin.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "AlertRowQueue.h"
#include "ITSListView.h"
#include "QuoteRow.h"
#include "QuoteRowGrid.h"
#include "TSEventHub.h"
#include "zephStock.h"

class CLockedStockList;

class ZEVAlertMatchView : public CWnd, public ITSListView, public IAlertTSListener, public IQuoteRowPane {
  DECLARE_DYNCREATE(ZEVAlertMatchView)

 public:
  static constexpr int kMaxRows = 400;  // each queue
  static constexpr int kStartCapacity = 100;
  static constexpr UINT kFirstListID = 9032;
  static constexpr int kMaxLists = 5;
  // The proxy's message-data kind that says alert rows wait.
  static constexpr int kQueuedAlertsNotice = 6;
  static constexpr UINT kIdsTitleTrades = 63830, kIdsDefaultList = 40039, kIdsScreenResult = 46003;

  ZEVAlertMatchView();
  ~ZEVAlertMatchView() override;

  void SetStockList(CLockedStockList* pList) override { m_pList = pList; }

  // ---- ITSListView
  BOOL Create(CWnd* pParent, const RECT* pClient, const RECT* pTitle, int nColumns) override;
  void DestroyView() override;
  void Setup(CListID* pList, ZEVModeData* pSettings) override;
  void ApplyFonts() override;
  void RefreshLayout(int) override { RefreshRows(2); }
  void OnColorChange() override;
  void OnDataReset(const RECT*, const RECT*) override;
  void Print(CDC* pDC, int nScale) override;
  void Move(const RECT* pClient, const RECT* pTitle, int nMode) override;
  void DrawTitle(CDC* pDC, const RECT* pTitle, CFont* pFont) override;
  void SetMarquee(int) override {}
  int SetPaused(int nPaused) override;
  int GetRowCount() override { return m_buffer.GetStoredCount(); }
  BOOL IsPaused() override;
  int GetSelectedSymbols(CString* pSymbols) override;
  int OnDataNotify(int nKind, const void* pRecord) override;
  LRESULT OnListEvent(WPARAM, LPARAM) override { return 0; }
  CWnd* GetViewWnd() override { return this; }

  // ---- the hub's raw record, on the quote service's thread
  void OnAlertTSEvent(const void* pEvent) override;

  // ---- IQuoteRowPane: what the lists ask
  CLockedStockList* GetStockList() override { return m_pList; }
  BOOL HasModeData() override { return m_pSettings != nullptr; }
  BOOL GetShowUpDownSymbol() override;
  CFontRef* GetFontMetrics(int nRole) override;
  int GetColumnFieldID(int nCol) override;
  int GetColumnKind(int nCol) override;
  void SetTextSetting(LPCSTR lpszSymbol) override { m_strSelected = lpszSymbol ? lpszSymbol : ""; }
  void ShowSymbolMenu(int xScreen, int yScreen, int nKey) override;
  void ShowPaneMenu(CWnd* pWnd, int xScreen, int yScreen) override;
  void SyncSymbol(LPCSTR) override {}
  void SendSymbolLink(LPCSTR, int, int, LPCSTR, int) override {}

  // Takes the waiting rows into the ring (the window's thread); how many.
  int TakeWaiting();
  int GetWaitingCount();
  // The rows again for the lists' heights: 1 after a move, 2 after a layout.
  void RefreshRows(int nType);
  // The symbols of the rows held, joined with ","; how many were added.
  int GetSymbolsText(CString& strText);

  const std::vector<int>& GetRing() const { return m_ring; }
  int GetCursor() const { return m_nCursor; }
  const CQuoteRowRing& GetBuffer() const { return m_buffer; }
  int GetListCount() const { return static_cast<int>(m_lists.size()); }
  CQuoteRowGrid* GetList(int k) const { return k >= 0 && k < GetListCount() ? m_lists[size_t(k)].get() : nullptr; }
  int GetRowsPerList() const;
  // The ring slot of the newest row (-1 none).
  int GetNewestSlot() const { return m_nNewest; }
  // The record field a column code shows (kQuoteNoValue: none).
  static int FieldOfCode(int nCode, int nNameField);
  // The watch list's name as the title shows it.
  static CString ListNameOf(const CListID& list);
  // The title: the list's name, two blanks and 成交.
  CString GetTitleText() const;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  struct Known {
    CString strSymbol;
    CAlertRowQuote quote;
  };
  void Unregister();
  COLORREF Color(int n);
  void LayoutLists();
  void SetupColumns();
  // The widths of every column over the ring's rows (a slot: that new row
  // alone, widening only).
  void UpdateColumnWidths(int nOneSlot);
  int MeasureCell(int nSlot, int nCol);
  CString VolumeWidthText(int nSlot, int nField) const;
  void PlaceRecord(int nIndex);
  void MarkNewest();

  ZEVModeData* m_pSettings = nullptr;
  CLockedStockList* m_pList = nullptr;
  int m_nColumns = 1;
  std::vector<std::unique_ptr<CQuoteRowGrid>> m_lists;
  std::vector<int> m_codes;   // the shown columns' codes
  std::vector<int> m_widths;  // their widths
  std::vector<int> m_titleWidths;
  int m_cxWide = 0, m_cxDigit = 0;
  CQuoteRowRing m_buffer;
  std::vector<int> m_ring;
  int m_nCursor = 0;
  int m_nNewest = -1;
  int m_nMarkedList = -1;
  CString m_strSelected;
  BOOL m_bRegistered = FALSE;
  BOOL m_bLoggedFirst = FALSE;
  std::mutex m_lock;  // guards the queues, the symbols and the posted flag
  std::unique_ptr<CAlertRowQueue> m_queues[2];
  std::map<CString, Known> m_known;  // the list's ids ("2330.TW") and their quotes
  bool m_bPosted = false;
  std::mutex m_pauseLock;
  int m_nPaused = 0;
  CStockkeyPoolMgr m_pool;
  BOOL m_bPoolInit = FALSE;
};
