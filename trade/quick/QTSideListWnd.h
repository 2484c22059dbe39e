#pragma once
// What the quick-trade window's two side lists share: the recent products
// (newest first, saved in the slot's record), the order sums of the product
// per side, its position volumes, average position price and open profit,
// and a refresh button that a warning button replaces when the window's
// position refresh failed. The product list (futures and options) and the
// stock list add how their products are offered.
#include <afxwin.h>

#include <afxcoll.h>
#include <afxtempl.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include <XTButton.h>
#include <XTPReportControl.h>

#include "QTListCells4.h"
#include "QuickTradeHost.h"

class CQTModeData;

class CQTSideListWnd : public CWnd, public IQTProductList {
 public:
  enum {
    kIdRefresh = 1109,
    kIdWarning = 1110,
    kIdSpacer = 1112,
    kIdSummary = 11062,
    kIdAverage = 11072,
    kIdProfit = 11073,
  };
  // Posted to itself on a left-button release: the ladder takes the focus
  // after the click was handled.
  enum { kMsgFocusLadder = 100 };
  struct RecentProduct {
    CString strID;
    int nDealKind = 1;
  };

  CQTSideListWnd();
  ~CQTSideListWnd() override;
  BOOL Create(CWnd* pParent, UINT nID);
  BOOL DestroyWindow() override;

  // ---- IQTProductList
  BOOL SelectProduct(CString strID, int nDealKind, BOOL bForce) override;
  BOOL SetOrders(CPtrArray* pOrders) override;
  BOOL SetPositions(CPtrArray* pPositions) override;
  void ShowWarning() override;
  void SetHost(IQuickTradeHost* pHost) override { m_pHost = pHost; }
  CWnd* GetWnd() override { return this; }
  HWND GetHwnd() override { return m_hWnd; }
  void ClearPositions() override { m_positions.RemoveAll(); }

  const CArray<RecentProduct, const RecentProduct&>& GetRecent() const { return m_recent; }
  const CString& GetCurrentProduct() const { return m_strProduct; }
  int GetDealKind() const { return m_nDealKind; }
  // The text of a summary cell (row 0-5, column 0-2), of the average-price
  // and the profit value; empty for a cell that is not there.
  CString GetSummaryText(int nRow, int nCol) const;
  CString GetAverageText() const { return ValueText(m_average); }
  CString GetProfitText() const { return ValueText(m_profit); }
  int GetSummaryRowCount() const;
  BOOL IsWarningShown() const;
  // The open profit of the positions at the current price, when they are of
  // the symbol.
  void UpdateProfit(const CString& strID);

 protected:
  // ---- what a list adds
  virtual int MaxRecent() const = 0;
  // Its product controls (after the shared ones).
  virtual BOOL CreateProducts(CFont* pFont) = 0;
  // Lays them out along the top of a client w wide (h the header height);
  // the shared part starts at the y it answers.
  virtual int LayoutProducts(int w, int h) = 0;
  virtual void UpdateProductButtons() = 0;
  // The recent ids go to the record.
  virtual void SaveRecentIDs(CQTModeData& mode, const std::vector<CString>& ids) = 0;
  // The stock list's figures have two decimals, its rows 0 and 5 a larger
  // font and its sell values the second trading colour.
  virtual BOOL IsStockStyle() const { return FALSE; }
  // A left-button release on this window asks for the ladder's focus.
  virtual BOOL FocusOnRelease(HWND) const { return TRUE; }
  // Quote notices of kinds 2 and 14 (the market's lists changed).
  virtual void OnListsChanged() {}

  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFocusLadder(WPARAM, LPARAM);
  afx_msg void OnRefresh();
  DECLARE_MESSAGE_MAP()

  void AddRecentProduct(const CString& strID, int nDealKind);
  void FocusLadderInKeyMode();
  void RecalcLayout();
  // A value of the shared quote pool, added for the reading and removed again.
  static CString ReadPoolField(const CString& strID, int nField);
  // Stacks the controls one below the other from (x, y).
  static void Stack(CWnd* pParent, int x, int y, std::initializer_list<UINT> ids);

  IQuickTradeHost* m_pHost = nullptr;
  BOOL m_bNotLoaded = TRUE;
  CArray<RecentProduct, const RecentProduct&> m_recent;
  CMapStringToPtr m_recentIDs{10};
  // The font of the cells and buttons (the toolkit's regular one, or the last
  // WM_SETFONT's).
  CFont m_font;

 private:
  void SaveRecentProducts();
  void ApplyDealKind();
  BOOL CreateGrid(CXTPReportControl& grid, UINT nID);
  // Row 5 of the summary: the position volumes.
  void AddPositionRow(CFont* pFont);
  void SetSummaryText(int nRow, int nCol, LPCSTR text);
  static CString ValueText(const CXTPReportControl& grid);
  static void SetValueText(CXTPReportControl& grid, LPCSTR text);

  CXTButton m_refresh;
  CCustomButton4 m_warning;
  CXTPReportControl m_summary, m_average, m_profit;
  CXTButton m_spacer;
  std::vector<std::unique_ptr<CFont>> m_setFonts;
  CString m_strProduct;
  CPtrArray m_positions;
  int m_nDealKind = 99;
};
