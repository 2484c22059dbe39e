#pragma once
// CAdvPaneWnd: pane kind 3, a chart of one market-wide statistic of the
// exchange (the snapshot chart over "TSEADV.TW") beside the intraday line of
// "TSE.TW" (the day chart), or the minute chart of a mainland index (chart
// kinds 11 and 12). The snapshot history is kept in process-wide stores that
// every pane of kind 3 shares. The class is written in three files: life,
// notifications and commands (AdvPaneWnd.cpp), series and stores
// (AdvPaneSeries.cpp), scales and drawing (AdvPaneDraw.cpp).
#include <afxwin.h>

#include <vector>

#include "PaneWnd.h"
#include "zephStock.h"

class CAdvModeData;
class CFontRef;

// One minute of a mainland index (chart kinds 11 and 12).
struct CAdvMinuteBar {
  double close = 0;
  double close2 = 0;
  double amount = 0;
  double unused = 0;
  int time = 0;
  CString FormatTime() const;
};

// The shared snapshot records and their counts, one store per chart kind
// (kinds 7 and 8 share one; kinds 3, 4 and 5 keep a list each).
struct CAdvSnapshot {
  int time = 0;
  double v1 = 0;
  double v2 = 0;
};
struct CAdvSnapshotStore {
  std::vector<CAdvSnapshot> records;
  int count = 0;
  CAdvSnapshot& At(int i);
};

class CAdvPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CAdvPaneWnd)

 public:
  static constexpr double kMissing = -2147483648.0;
  static constexpr int kStoreSize = 1600;

  CAdvPaneWnd();
  ~CAdvPaneWnd() override;

  // ---- CPaneWnd
  BOOL PreTranslateMessage(MSG* pMsg) override { return CPaneWnd::PreTranslateMessage(pMsg); }
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int nPage, const CRect& rc, int x, int y) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void ApplyModeData(CModeData* pData) override;
  void FlushPendingUpdate(BOOL bFlag) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

  CAdvModeData* GetSettings();

  // ---- life and notifications
  void ReloadAll();
  BOOL OpenSymbols();
  void RefreshTicks(BOOL bIndex, BOOL bStat);
  BOOL ApplySettings(CAdvModeData* pNew);
  void RepaintOrDefer();
  static BOOL IsNotifyForKey(int nKind, const void* record, int nSeriesA, int nSeriesB, CStockKey* pKey);
  LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);

  // ---- series and stores
  BOOL GetSeriesOfKind(int* a, int* b, int* c, int* d);
  static BOOL SeriesOfKind(int nKind, int* a, int* b, int* c, int* d, int* pSeriesCount);
  void LoadSeries(BOOL bDayLines, BOOL bLastSnapshot);
  double GetDayValue1(int i) const { return ValueAt(m_dayValues1, i); }
  double GetDayValue2(int i) const { return ValueAt(m_dayValues2, i); }
  double GetSnapValue1(int i) const { return ValueAt(m_snapValues1, i); }
  double GetSnapValue2(int i) const { return ValueAt(m_snapValues2, i); }
  void SetDayValue1(int i, double v) { SetAt(m_dayValues1, i, v); }
  void SetDayValue2(int i, double v) { SetAt(m_dayValues2, i, v); }
  void SetSnapValue1(int i, double v) { SetAt(m_snapValues1, i, v); }
  void SetSnapValue2(int i, double v) { SetAt(m_snapValues2, i, v); }
  int GetSnapTime(int i) const;
  void SetSnapTime(int i, int t);
  void AppendSnapshot(int nKind);
  void CopySnapshots();
  void CopySnapshot(int nKind, int i);
  void SyncSnapshotCount(int nKind);
  void ResetSnapshotCount(int nKind);
  static int GetSnapshotCount(int nKind);
  void BumpSnapshotCount(int nKind);
  BOOL IsSameSnapshot(int nKind, int nSeriesC);
  void DropOldSnapshots(int nKind, int n);
  void CheckSnapshotDay(int nKind);
  void TrimToCurrentMinute(int nKind);
  void SetSnapshotFromDayLine(int nKind);
  void RebuildFromDayLine(int nKind);
  void ResetAll();
  void ResetDayLines();
  void ResetSnapshots();
  void ResetSnapRange();
  double GetMinuteChange(int i) const;
  // The store of a chart kind (list 0-2 for kinds 3-5); null outside 1 to 10.
  static CAdvSnapshotStore* StoreOf(int nKind);
  static int& SessionDate();
  // Ratio(x, y): x * 100 / (x + y); missing when either is or the sum is 0.
  static double Ratio(int x, int y);

  // ---- scales (the mappings are pure)
  static int XOfValue(int v, int lo, int hi, const RECT& r);
  static int YOfValue(double v, double dMin, double dMax, const RECT& r);
  int GetSessionSeconds(BOOL bStart, BOOL bEnd) const;
  int GetSessionPoints() const;
  void InitRanges(int nKind, BOOL bDayRange, BOOL bSnapRange);
  static int GridLines(int nHeight, int nRowHeight);
  int CalcSnapGrid(int nHeight, int nAxis);
  int CalcDayGrid(int nHeight, int nAxis);
  void CenterSnapRange(int c);
  void RecalcScales();
  int GetRightAxisWidth(CDC* pDC);
  int GetLeftAxisWidth(CDC* pDC);

  // ---- state, for the tests
  const CRect& GetSnapRect() const { return m_rcSnapChart; }
  const CRect& GetDayRect() const { return m_rcDayChart; }
  CStockKey* GetIndexKey() const { return m_pIndexKey; }
  CStockKey* GetStatKey() const { return m_pStatKey; }
  int GetSnapCount() const { return m_nSnapCount; }
  int GetSnapSlots() const { return m_nSnapSlots; }
  int GetDayCount() const { return m_nDayCount; }
  int GetSeriesCount() const { return m_nSeriesCount; }
  const std::vector<CAdvMinuteBar>& GetMinuteBars() const { return m_minuteBars; }
  struct Ranges {
    double dayMax, dayMin, snapMax, snapMin, snapVolMax, snapVolMin, dayVolMax, dayVolMin, dayRef, snapRef;
  };
  Ranges GetRanges() const {
    return {m_dDayMax, m_dDayMin, m_dSnapMax, m_dSnapMin, m_dSnapVolMax, m_dSnapVolMin,
            m_dDayVolMax, m_dDayVolMin, m_dDayRef, m_dSnapRef};
  }
  void SetRanges(const Ranges& r);
  int GetMinutePercent() const { return m_nMinutePercent; }
  // ---- tool tips (AdvPaneTips.cpp)
  // The tool id of a client point (base + index), -1 when nothing is hit.
  int ToolIdAt(CPoint pt, CRect* pHit) const;
  CString TipTextOfId(int id) const;
  CString TipTextAt(CPoint pt) const;
  BOOL DayTipText(int index, int nWhich, CString& out) const;
  BOOL SnapTipText(int index, int nWhich, CString& out) const;
  static BOOL SegmentHits(int x1, int y1, int x2, int y2, const RECT& box);
  // A point of the day chart's line nWhich (0, 1) in the band.
  CPoint DayPoint(int nWhich, int i, const CRect& band) const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg void OnSettings();
  afx_msg void OnToggleTitle();
  afx_msg void OnFontSize(UINT nID);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnUpdateToggleTitle(CCmdUI* pCmdUI);
  afx_msg void OnResetSystemFiles();
  DECLARE_MESSAGE_MAP()

 private:
  static double ValueAt(const std::vector<double>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : kMissing;
  }
  static void SetAt(std::vector<double>& v, int i, double d) {
    if (i < 0) return;
    if (i >= static_cast<int>(v.size())) v.resize(static_cast<size_t>(i) + 1, kMissing);
    v[static_cast<size_t>(i)] = d;
  }
  int AdvID();
  int HitLine(CPoint pt, int nWhich, BOOL bSegments, CRect* pHit) const;
  int HitBars(CPoint pt, BOOL bSnapshot, CRect* pHit) const;
  int HitMinuteLine(CPoint pt, int nWhich, CRect* pHit) const;
  int HitMinuteBars(CPoint pt, CRect* pHit) const;
  void ReplaceMemDC();
  void EnsureBackBuffer();
  void ReleaseKeys();
  BOOL AddKey(LPCSTR lpszSymbol, CStockKey** ppKey);
  int OnIndexKeyNotify(int nKind, const void* record);
  int OnStatKeyNotify(int nKind, const void* record);
  void ReopenAndReload();
  void CommonReload();
  void WidenDay(int nSeries, double v, double up, double down);
  void WidenMinute(const CAdvMinuteBar& bar, double up, double down);
  void LoadMinuteBars(int nSeries, int nList);
  int QuoteDate(CStockKey* pKey) const;
  int IndexField5() const;
  int IndexRef() const;
  // The index's prices are kept in units of 10^-decimals (100 when there is no key).
  int PriceBase() const;
  double PriceScale() const { return 1.0 / PriceBase(); }

  // ---- drawing (AdvPaneDraw.cpp)
  COLORREF Color(int n);
  CFontRef* Font(int nRole);
  int FontHeight(int nRole);
  void FillBackground(CDC* pDC);
  void DrawTitle(CDC* pDC, const CRect& rcTitle);
  void DrawChartFrames(CDC* pDC);
  void DrawMinuteFrame(CDC* pDC);
  void DrawValueAxis(CDC* pDC, int nAxis, const CRect& rc, int nLines, int nSide, BOOL bSnapshot);
  void DrawMinuteAxis(CDC* pDC, int nAxis, const CRect& rc, int nLines, int nSide);
  void DrawHourAxis(CDC* pDC);
  void DrawSeries(CDC* pDC, CStockKey* pKey, const CRect& area, double dMin, double dMax, int nSeriesA, int nSeriesB,
                  int nSeriesCount, BOOL bSnapshot, int nCount);
  void DrawMinuteSeries(CDC* pDC, const CRect& area, double dMin, double dMax, int nCount);
  int ChangeBarLength(double c, double dMin, double dMax, const CRect& area) const;
  void DottedLine(CDC* pDC, int x1, int y1, int x2, int y2);
  void DrawText(CDC* pDC, const CString& s, CRect rc, UINT nFormat, COLORREF clr, CFontRef* pFont);

  CRect m_rcSnapChart;
  CRect m_rcDayChart;
  CStockkeyPoolMgr m_keyPool;
  CStockKey* m_pIndexKey = nullptr;
  CStockKey* m_pStatKey = nullptr;
  std::vector<int> m_snapTimes;
  std::vector<double> m_dayValues1, m_dayValues2;
  std::vector<double> m_snapValues1, m_snapValues2;
  std::vector<CAdvMinuteBar> m_minuteBars;
  double m_dDayMax = 100, m_dDayMin = 0;
  double m_dSnapMax = 55, m_dSnapMin = 45;
  double m_dSnapVolMax = 0, m_dSnapVolMin = 0;
  double m_dDayVolMax = 0, m_dDayVolMin = 0;
  double m_dDayRef = 0;
  double m_dSnapRef = 0;
  int m_nSeriesCount = 0;
  int m_nDayCount = 0;
  int m_nSnapCount = 0;
  int m_nSnapSlots = 80;
  CDC* m_pMemDC = nullptr;
  CBitmap* m_pBackBitmap = nullptr;
  CSize m_szBack{0, 0};
  int m_nMinutePercent = 0;
  BOOL m_bPoolInit = FALSE;
};
