#pragma once
// CTimeSalesGrid: the time-and-sales pane's marquee: the ticks of the pane's
// symbols run by, coloured by their state against the reference and limit
// prices. Ticks arrive on the quote service's thread through the program's
// time-and-sales hub and wait in a bounded buffer under the marquee's lock.
#include <afxmt.h>

#include <deque>
#include <vector>

#include "PaneMarquee.h"
#include "TSEventHub.h"
#include "TradeHistory.h"

class ZEVModeData;

#define IDC_TIMESALES_MARQUEE 9031
#define IDS_MARQUEE_NO_TICK 47246
#define IDS_MARQUEE_NOT_LOGGED_IN 47247
#define MARQUEE_TICK_CAPACITY 400

// The fields of one tick as an item shows them.
struct TimeSalesTick {
  int nPosition = -1;  // in the pane's symbol list; -1 for the placeholder
  CString strSymbol, strName, strTime, strPrice, strVolume;
  int nPrice = 0, nChange = 0, nUpLimit = 0, nDownLimit = 0;
};

// An item is a row of the trade history too.
class CTimeSalesMarqueeItem : public CMarqueeItem, public ITradeRow {
 public:
  enum { kName, kTime, kPrice, kVolume, kParts };
  CTimeSalesMarqueeItem();
  void SetTick(const TimeSalesTick& tick);
  // ITradeRow: an item is drawn by the marquee's window, so it always shows.
  BOOL HasRowWindow() const override { return TRUE; }
  void SetTradeRecord(const CTradeRecord& record) override;
  const TimeSalesTick& GetTick() const { return m_tick; }

  void Draw(CDC* pDC, CColorScheme* pScheme, const CRect& rcClip, int x, int y, int nHover, CFont* pMain,
            CFont* pSecond) override;
  void Measure(CDC* pDC, HFONT hMain, HFONT hSecond) override;
  int HitTest(int x, int y) override;
  int GetWidth() override;
  CRect GetPartRect(int nKind) override;
  int GetTooltipText(NMHDR* pNMHDR, LRESULT* pResult) override;
  void Assign(const CMarqueeItem& other) override;
  void OnContextMenu(CWnd* pWnd, int x, int y) override;

  // The tick's state: 0 flat, 1 up, 2 down, 3 limit up, 4 limit down.
  int GetState() const;

 private:
  TimeSalesTick m_tick;
  std::vector<MarqueePart> m_parts;
  int m_nHeight = 0;
  BOOL m_bMeasured = FALSE;
};

// The bounded queue of ticks waiting to be shown; the marquee guards it.
class CTimeSalesTickBuffer {
 public:
  void Clear() { m_ticks.clear(); }
  void SetCapacity(int nCapacity);
  // The oldest tick goes when the buffer is full.
  void AddTick(int nPosition, const TimeSalesTick& tick, int nFlag);
  void RemovePosition(int nPosition);
  // The next tick into the item; 0 when there is none.
  int TakeInto(CTimeSalesMarqueeItem& item);
  // The placeholder shown while no tick waits.
  static void FillPlaceholder(CTimeSalesMarqueeItem& item);
  int GetCount() const { return int(m_ticks.size()); }

 private:
  std::deque<TimeSalesTick> m_ticks;
  size_t m_nCapacity = MARQUEE_TICK_CAPACITY;
};

class CTimeSalesGrid : public CPaneMarqueeWnd, public ITickSink {
  DECLARE_DYNAMIC(CTimeSalesGrid)

 public:
  CTimeSalesGrid() = default;
  ~CTimeSalesGrid() override;

  // ---- the pane's child-window operations
  // Control 9031; registers the tick sink with the hub.
  BOOL CreateGrid(CWnd* pParent, ZEVModeData* pSettings);
  // Unregisters the sink, then destroys the window.
  void DestroyGrid();
  // Empties the buffer (capacity 400), clears the items and takes the speed settings.
  void ApplySettings();
  void Refresh() { Remeasure(); }
  void RefreshAll() { Remeasure(); }
  void Repaint();
  void OnSymbolListChanged() { Remeasure(); }
  void Print(CDC* pDC, CPoint ptOffset);
  void MoveGrid(const CRect& rect);
  void SetSpeedIndex(int nSpeed) { m_data.SetSpeed(nSpeed); }
  // The texts of the buffered ticks, one line each.
  CString GetBufferedText();
  int QuerySymbol(const CString& strSymbol);

  void Remeasure();

  // ITickSink: the quote service's thread.
  void OnTick(const TSTickRecord& tick) override;

  BOOL CreateItems(CMarqueeItemArray& list, int nCount) override;
  BOOL LoadItems(CMarqueeItemArray& list) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  int GetBufferedCount();
  // The items as the trade history's rows.
  static std::vector<ITradeRow*> RowsOf(CMarqueeItemArray& list);

 protected:
  CMarqueeItem* NextItem() override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL ClickSymbol(CPoint point, int nClick);

  IMarqueePane* m_pPane = nullptr;     // the parent given to CreateGrid
  CCriticalSection m_lock;             // guards the buffer
  CTimeSalesTickBuffer m_buffer;
  BOOL m_bEnabled = FALSE;             // created through CreateGrid
  BOOL m_bRegistered = FALSE;
};
