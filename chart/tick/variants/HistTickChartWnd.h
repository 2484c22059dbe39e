#pragma once
// CHistTickChartWnd: the intraday chart of one past trading day of the
// pane's symbol, child kind 43. It is the tick chart with its data hooks
// turned to the quote cache's historical-day store; a calendar button at the
// top-left picks the day, a title row shows the day and its quote values.
// It keeps settings of its own (a minute chart without benchmarks, averages
// or CDP lines) and takes no tick lists of the live day.
#include <memory>
#include <vector>

#include "HistDateButton.h"
#include "TickChartWnd.h"

class CHistTickChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CHistTickChartWnd)

 public:
  CHistTickChartWnd();
  ~CHistTickChartWnd() override;

  static constexpr int kKind = 43;

  // ---- the pane's calls
  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  void OnFontChange() override;
  void OnReload() override;
  void OnSettingsChange() override {}
  void OnColorChange() override;
  // A print: the chart, then the date button's picture at its place.
  void DrawTo(CDC* pDC, int nScale) override;
  void DrawContent(CDC* pDC, const CRect& rc) override;
  // A past day shows no status caption.
  CString GetDataStatusText(CStockKey*, COLORREF*) override { return CString(); }
  CTickModeData* GetModeData() override { return m_pModeData.get(); }

  // ---- data hooks: the day of the store
  void GetChartClientRect(CRect* pRect) override;
  int GetTickCurrentIndex(CStockKey* pKey, int nList) override;
  int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) override;
  int GetField(CStockKey* pKey, int nField) override;

  // ---- the day
  static BOOL IsHistSymbol(CStockKey* pKey);
  // "yyyymm,yyyymm": eleven months back and this month of the clock's
  // (year, month); only this month when the window reaches below 201101, "" before.
  static CString BuildMonthRange(int nYear, int nMonth);
  // The first listed day before the reference day; else the weekday before it.
  static int DefaultDateFor(const std::vector<int>& days, int nReference);
  void LoadTradeDates();
  int GetDefaultDate();
  BOOL IsDateAvailable(int nDay) const;
  void PickDefaultDate();
  void LoadDay();
  int GetHistDate() const { return m_nHistDate; }
  BOOL IsDateSet() const { return m_bDateSet; }
  const std::vector<int>& GetTradeDates() const { return m_vecTradeDates; }
  CHistDateButton* GetDateButton() const { return m_pDateButton.get(); }
  // The title row's text as it fits a width (fields dropped from the least wanted).
  CString BuildTitle(CDC* pDC, int nWidth);
  // The clock the chart reads (tests set it); null: the computer's.
  static void SetClockForTest(time_t (*fn)());

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnDateChosen(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void SetUpModeData();
  void SetDateRange();
  void PositionDateButton(BOOL bShow);
  int DateButtonImage() const;
  void SetDateButtonIcon();
  int TitleHeight(CDC* pDC);
  void ReloadDayData();

  int m_nHistDate = 0;
  std::unique_ptr<CTickModeData> m_pModeData;
  std::unique_ptr<CHistDateButton> m_pDateButton;
  std::vector<int> m_vecTradeDates;
  BOOL m_bDateSet = FALSE;
};
