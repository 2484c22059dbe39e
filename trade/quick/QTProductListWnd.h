#pragma once
// The quick-trade window's side list for futures and options: up to six
// buttons of recently used products (a click switches the window to one),
// the order sums of the product per side, its position volumes, average
// position price and open profit, and a refresh button that a warning
// button replaces when the window's position refresh failed.
#include <afxwin.h>

#include <afxcoll.h>
#include <afxtempl.h>

#include <memory>
#include <vector>

#include <XTButton.h>
#include <XTPReportControl.h>

#include "QTListCells4.h"
#include "QuickTradeHost.h"

class COrder;

class CQTProductListWnd : public CWnd, public IQTProductList {
 public:
  enum {
    kIdHiddenProduct = 1101,
    kIdFirstProduct = 1102,
    kIdLastProduct = 1107,
    kIdRefresh = 1109,
    kIdWarning = 1110,
    kIdSpacer = 1112,
    kIdSummary = 11062,
    kIdAverage = 11072,
    kIdProfit = 11073,
    kMaxRecent = 6,
  };
  // Posted to itself on a left-button release: the ladder takes the focus
  // after the click was handled.
  enum { kMsgFocusLadder = 100 };
  struct RecentProduct {
    CString strID;
    int nDealKind = 1;
  };

  CQTProductListWnd();
  ~CQTProductListWnd() override;
  BOOL Create(CWnd* pParent, UINT nID);
  BOOL DestroyWindow() override;

  // ---- IQTProductList
  BOOL SelectProduct(CString strID, int nDealKind, BOOL bForce) override;
  BOOL SetOrders(CPtrArray* pOrders) override;
  BOOL SetPositions(CPtrArray* pPositions) override;
  void ReloadProducts() override;
  void ShowWarning() override;
  void SetHost(IQuickTradeHost* pHost) override { m_pHost = pHost; }
  CWnd* GetWnd() override { return this; }
  HWND GetHwnd() override { return m_hWnd; }
  void ClearPositions() override { m_positions.RemoveAll(); }

  const CArray<RecentProduct, const RecentProduct&>& GetRecent() const { return m_recent; }
  const CStringArray& GetDefaultProducts() const { return m_defaults; }
  const CString& GetCurrentProduct() const { return m_strProduct; }
  int GetDealKind() const { return m_nDealKind; }
  // The text of a summary cell (row 0-5, column 0-2), of the average-price
  // and the profit value; empty for a cell that is not there.
  CString GetSummaryText(int nRow, int nCol) const;
  CString GetAverageText() const { return ValueText(m_average); }
  CString GetProfitText() const { return ValueText(m_profit); }
  int GetSummaryRowCount() const;
  BOOL IsWarningShown() const;

  // The built-in products: five index futures and the option nearest the
  // money of the market's group tree.
  void BuildDefaultProducts();
  // The open profit of the positions at the current price, when they are of
  // the symbol.
  void UpdateProfit(const CString& strID);

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFocusLadder(WPARAM, LPARAM);
  afx_msg void OnProduct(UINT nID);
  afx_msg void OnRefresh();
  DECLARE_MESSAGE_MAP()

 private:
  void LoadDefaultProducts();
  void AddRecentProduct(const CString& strID, int nDealKind);
  void SaveRecentProducts();
  void UpdateProductButtons();
  void FocusLadderInKeyMode();
  void ApplyDealKind();
  void RecalcLayout();
  BOOL CreateGrid(CXTPReportControl& grid, UINT nID);
  // Row 5 of the summary: the position volumes.
  void AddPositionRow(CFont* pFont);
  void SetSummaryText(int nRow, int nCol, LPCSTR text);
  static CString ValueText(const CXTPReportControl& grid);
  static void SetValueText(CXTPReportControl& grid, LPCSTR text);
  // A value of the shared quote pool, added for the reading and removed again.
  CString ReadPoolField(const CString& strID, int nField);

  CXTButton m_products[7];
  CXTButton m_refresh;
  CCustomButton4 m_warning;
  CXTPReportControl m_summary, m_average, m_profit;
  CXTButton m_spacer;
  // The font of the cells and buttons (the toolkit's regular one, or the last
  // WM_SETFONT's).
  CFont m_font;
  std::vector<std::unique_ptr<CFont>> m_setFonts;
  CString m_strProduct;
  IQuickTradeHost* m_pHost = nullptr;
  CPtrArray m_positions;
  BOOL m_bNotLoaded = TRUE;
  CArray<RecentProduct, const RecentProduct&> m_recent;
  CMapStringToPtr m_recentIDs{10};
  CStringArray m_defaults;
  int m_nDealKind = 99;
};
