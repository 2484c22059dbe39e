#pragma once
// The single-symbol pane's HTML information pages: child windows that draw
// nothing themselves and borrow the pane's one HTML view while shown, telling
// it their page number so that it loads that server page for the pane's
// symbol. Only the page shown last holds the view.
#include "TickChildWnd.h"

class CTickHtmlSink;

class CTickHtmlSinkBaseWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickHtmlSinkBaseWnd)

 public:
  CTickHtmlSinkBaseWnd() = default;

  void SetHtmlSink(void* pSink) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;

  int GetPageNumber() const { return m_nPage; }
  CTickHtmlSink* GetHtmlSink() const { return m_pSink; }
  // The view exists and stands under this page.
  BOOL HoldsView() const;

 protected:
  explicit CTickHtmlSinkBaseWnd(int nPage) : m_nPage(nPage) {}
  BOOL HasView() const;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnHtmlActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CTickHtmlSink* m_pSink = nullptr;  // the pane's, not owned
  int m_nPage = -1;
  BOOL m_bNoFocus = TRUE;
  BOOL m_bShown = FALSE;  // the control's setting before this page showed
};

// The pages: each only sets its page number (child kind, page).
#define ZEPH_TICK_HTML_PAGE(Class, Kind, Page)        \
  class Class : public CTickHtmlSinkBaseWnd {         \
    DECLARE_DYNCREATE(Class)                          \
                                                      \
   public:                                            \
    static constexpr int kKind = Kind;                \
    static constexpr int kPage = Page;                \
    Class() : CTickHtmlSinkBaseWnd(Page) {}           \
  };

ZEPH_TICK_HTML_PAGE(CTickInstWnd, 10, 3)
ZEPH_TICK_HTML_PAGE(CTickMarginWnd, 11, 4)
ZEPH_TICK_HTML_PAGE(CTickIncomeWnd, 14, 41)
ZEPH_TICK_HTML_PAGE(CTickMajorWnd, 15, 5)
ZEPH_TICK_HTML_PAGE(CTickReportWnd, 16, 7)
ZEPH_TICK_HTML_PAGE(CTickCalendarWnd, 17, 8)
ZEPH_TICK_HTML_PAGE(CTickHoldingStockWnd, 29, 39)
ZEPH_TICK_HTML_PAGE(CProfitEstimateWnd, 33, 20)
ZEPH_TICK_HTML_PAGE(CRatingAgencyWnd, 34, 18)
ZEPH_TICK_HTML_PAGE(CChipAnysisWnd, 35, 21)
ZEPH_TICK_HTML_PAGE(CTickDividendWnd, 36, 40)
ZEPH_TICK_HTML_PAGE(CPane1NetWnd, 41, 55)
ZEPH_TICK_HTML_PAGE(CTickFundWnd, 20, 10)
ZEPH_TICK_HTML_PAGE(CBenefitsWnd, 23, 12)
ZEPH_TICK_HTML_PAGE(CCapitalWnd, 24, 13)
ZEPH_TICK_HTML_PAGE(CStockPriceWnd, 25, 14)
ZEPH_TICK_HTML_PAGE(CValueAnysisWnd, 32, 19)

// Basic data: no page for the Hong Kong share classes the service keeps none of.
class CTickBasicInfoWnd : public CTickHtmlSinkBaseWnd {
  DECLARE_DYNCREATE(CTickBasicInfoWnd)

 public:
  static constexpr int kKind = 22;
  static constexpr int kPage = 11;
  CTickBasicInfoWnd() : CTickHtmlSinkBaseWnd(kPage) {}
  BOOL IsAvailable() override;
};

// Registers the eighteen pages with the pane's kind table.
void RegisterTickHtmlPages();
