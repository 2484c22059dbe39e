#pragma once
// CRankBase: the base of the two-list ranking pages of the single-symbol
// pane. It owns the market selector band on top, the two lists' geometry
// (side by side, or stacked when narrow), the shared column widths, the flat
// scroll bars and keys, buffered painting, printing and the refresh cycle;
// what a list holds (its list symbols, columns, rows and cells) is the subclass's.
#include <FlatScrollbar.h>
#include <zephStock.h>

#include <utility>
#include <vector>

#include "DrawHelpers.h"
#include "ExchSelWnd.h"
#include "TickChildWnd.h"

class CRankBase : public CTickChildWnd {
  DECLARE_DYNCREATE(CRankBase)

 public:
  static constexpr UINT kSelectorID = 109;
  static constexpr UINT kScrollID = 8551;
  static constexpr int kColumns = 9;
  static constexpr int kBand = 30;
  // Measured widths of the nine column positions and whether they differ from the current ones.
  using Widths = std::pair<std::vector<int>, BOOL>;

  CRankBase();
  ~CRankBase() override;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int, const void*, BOOL) override {}
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override {}
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL IsAvailable() override;

  virtual void DrawBody(CDC* pDC);
  virtual void DrawTitleExtra(CDC*, int, RECT*) {}
  virtual void DrawRows0(CDC*, CFont*, CFont*, RECT*, RECT*) {}
  virtual void DrawRows1(CDC*, CFont*, CFont*, RECT*, RECT*) {}
  virtual void DrawTitle0(CDC* pDC, CFont* pFont, RECT* pTitle, RECT* pArea) { DrawTitle(pDC, pFont, pTitle, 0, pArea); }
  virtual void DrawTitle1(CDC* pDC, CFont* pFont, RECT* pTitle, RECT* pArea) { DrawTitle(pDC, pFont, pTitle, 1, pArea); }
  virtual void DrawTitle(CDC* pDC, CFont* pFont, RECT* pTitle, int nList, RECT* pArea);
  virtual void DrawHeader0(CDC* pDC, CFont* pFont, RECT rc, RECT* pArea, COLORREF* pBack, COLORREF* pText) {
    DrawHeader(pDC, pFont, rc, pArea, 0, pBack, pText);
  }
  virtual void DrawHeader1(CDC* pDC, CFont* pFont, RECT rc, RECT* pArea, COLORREF* pBack, COLORREF* pText) {
    DrawHeader(pDC, pFont, rc, pArea, 1, pBack, pText);
  }
  virtual void DrawHeader(CDC* pDC, CFont* pFont, RECT rc, RECT* pArea, int nList, COLORREF* pBack, COLORREF* pText);
  virtual void RecalcLayout(CDC* pDC);
  virtual void DrawUnderline(CDC* pDC, CFont* pFont, RECT* pCell, CString strText, COLORREF clr);
  virtual Widths MeasureTitles(int nList);
  virtual Widths MeasureRows(int nList);
  virtual BOOL UpdateColumnWidths(BOOL bTitles, BOOL bRows, int nList);
  virtual int CalcColumnExtra(int nWidth);
  virtual CString GetColumnTitle(int, int) { return "--"; }
  virtual CString GetListTitle(int) { return "--"; }
  virtual BOOL Refresh();
  virtual void RebuildRows() {}
  virtual void AttachListKeys() {}
  virtual BOOL UpdateKeys() { return TRUE; }

  // The client rectangle below the selector band; empty when the client is.
  void GetListRect(RECT* pRect);
  void ChooseArrangement();
  // The first and last data rows of a list in view; FALSE when none is.
  BOOL GetVisibleRows(int nList, int* pFirst, int* pLast);
  void DrawCellBorder(CDC* pDC, CRect* pRect);
  void DrawCellText(CDC* pDC, CFont* pFont, RECT rc, CString* pText, UINT nFormat);
  // The list symbol's key, attached afresh to the page's pool; null when it cannot be.
  CStockKey* AttachKey(CString strSymbol);
  // 1234567 as "1,234,567"; 1234567.5 as "1,234,567.50".
  static void FormatGrouped(int nValue, CString& strText);
  static void FormatGrouped2(double dValue, CString& strText);
  // A tick code as its Shanghai symbol (first six characters); "--" when missing.
  static void FormatListCode(const CString& strCode, CString& strText);
  // The same for the chosen market: the second market's codes are Shenzhen symbols.
  void FormatMarketCode(const CString& strCode, CString& strText) const;
  // A row's symbol clicked in a ranking page: set in the linked panes
  // (nothing in display mode 2 or without an owner pane and settings); TRUE
  // when it was handed on.
  static BOOL LinkRowSymbol(CTickChildWnd* pWnd, const CString& strSymbol);
  // The symbol menu of a row's symbol with "add alert" (6120) appended,
  // tracked at the point (the rankings and the symbol grids); FALSE when
  // there is none to show.
  static BOOL TrackRowMenu(CTickChildWnd* pWnd, const CString& strSymbol, CPoint point);

  // ---- what tests and the layout read
  int GetArrangement() const { return m_nArrange; }
  int GetExchChoice() const { return m_nExchChoice; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetColumnExtra() const { return m_nColumnExtra; }
  BOOL IsHScrollShown() const { return m_bHScroll; }
  BOOL IsVScrollShown() const { return m_bVScroll; }
  const std::vector<int>& GetColumnWidths() const { return m_colWidths; }
  const RECT& GetRowsRect(int nList) const { return nList == 0 ? m_rcRows0 : m_rcRows1; }
  CExchSelWnd& GetSelector() { return m_wndExchSel; }
  CFlatScrollbar& GetScrollBar(BOOL bVertical) { return bVertical ? m_vScroll : m_hScroll; }

 protected:
  // Whether the login grants the exchange's data.
  virtual BOOL IsGranted(int nExchange) { return IsLoginInfoFlagSet(nExchange); }
  // Title, header and data rows: 6 plus the taller of a digit and a CJK character.
  int CalcRowHeight();
  int OneListWidth() const;
  // Whether a row of a list at rc is off the area or would overlap the horizontal bar.
  BOOL IsRowHidden(const RECT& rc, const RECT& area) const;
  void SetBar(CFlatScrollbar& bar, BOOL bShown, const CRect& rc, int nMax, int nPage);
  void RepaintNow();
  // The rows again, both lists' widths, the layout, painted now.
  void RebuildAndRepaint();
  // Scroll bars to their start and the list keys attached again, then RebuildAndRepaint.
  void ReloadLists();
  BOOL HasBody();

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnExchSelChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CExchSelWnd m_wndExchSel;
  CFlatScrollbar m_vScroll;
  CFlatScrollbar m_hScroll;
  int m_nArrange = 0;
  RECT m_rcRows0 = {};
  RECT m_rcRows1 = {};
  int m_nColumnId[2][kColumns] = {};
  int m_nColumnCount[2] = {};
  std::vector<int> m_colWidths;
  CStockkeyPoolMgr m_keyPool;
  int m_nRowCount[2] = {};
  int m_nExchChoice = 0;
  BOOL m_bHScroll = FALSE;
  BOOL m_bVScroll = FALSE;
  int m_nColumnExtra = 4;
  int m_nRowHeight = 0;
  BOOL m_bPoolReady = FALSE;
};
