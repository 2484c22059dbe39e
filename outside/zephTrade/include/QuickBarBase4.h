#pragma once
// The trading library's order bars of the quick-trade window, one per deal
// kind (0 stocks, 1 futures, 2 options), each made from its bar context
// (QTBarCtx4). A bar lists the active service's accounts of its kind and
// holds the symbol, the quantity and the order options that complete an
// order the window builds. It tells its parent of a picked product
// (WM_QTBAR_PICK 0, lParam nonzero: reset), a refresh (WM_QTBAR_PICK 2), its
// side-list button (control 660, WM_QTBAR_SIDEBAR) and its kind buttons
// (WM_COMMAND 30335 to 30338).
#include <afxwin.h>

#include <afxtempl.h>

#include <vector>

#include "Order.h"
#include "QuillProxy2.h"

#define WM_QTBAR_PICK (WM_USER + 460)     // 1484
#define WM_QTBAR_SIDEBAR (WM_USER + 461)  // 1485
#define WM_QTBAR_FOCUS (WM_USER + 462)    // 1486

class CQuickBarBase4 : public CWnd {
  DECLARE_DYNCREATE(CQuickBarBase4)

 public:
  enum {
    kIdKindFirst = 30335,  // 30335 stock, 30336 futures, 30337 options, 30338 none
    kIdSideBar = 660,
    kIdAccount = 30401,
    kIdSymbol,
    kIdVolume,
    kIdCondition,
    kIdOffset,
    kIdRefresh,
    kIdQuickVolume,  // eight buttons from here
  };
  // The bars' templates: stocks (30339 in simulated trading, else 30340),
  // futures 30341, options 30342.
  enum { kTplStockSim = 30339, kTplStock = 30340, kTplFutures = 30341, kTplOptions = 30342 };

  CQuickBarBase4() = default;
  ~CQuickBarBase4() override;

  // The bar's window, a child of pParent, for the template's deal kind.
  BOOL CtxCreate(UINT nTemplate, CWnd* pParent);
  // The active service's accounts of the bar's kind; the first selected.
  BOOL Init();
  int GetDealKind() const { return m_nDealKind; }
  UINT GetTemplate() const { return m_nTemplate; }

  // The symbol shown (the window's product).
  BOOL SetProduct(LPCSTR lpszSymbol);
  // The bar's own product; FALSE when it has none.
  BOOL SupplyProduct(CString* pSymbol, int* pDealKind) const;
  // The product typed into the bar (resolved when it was entered); FALSE
  // when none was picked.
  BOOL GetPickedProduct(CString* pSymbol, int* pDealKind) const;
  // Quantity (units of the trade type; -1 none), open/close, condition
  // (time in force), trade type and order type.
  BOOL GetLastOrderFields(int* pVol, int* pOffset, int* pCond, int* pTradeType, int* pOrderType) const;
  BOOL SetOrderFields(int nVol, int nOffset, int nCond, int nTradeType, int nOrderType);
  // Account, symbol, quantity and options into the order; FALSE (nothing
  // changed) without an account, a symbol or a quantity.
  BOOL FillOrder(COrder* pOrder) const;
  // The selected account's record; FALSE with none.
  BOOL GetAccount(QUILLP_ACCINFO* pInfo) const;
  // The eight quick volumes on their buttons.
  void SetVolArray(const CUIntArray& volumes);
  // The width the bar needs at a font size; 0: it needs none of its own.
  int GetShowReportWidth(int nFontSize) const;
  // Lays the controls out again and repaints them.
  void ChangeFontAndShowHide(int bSideBar, int nFontSize);
  // A digit of keyboard trading: the quick volume of that number (1 to 8).
  BOOL OnDigit(int nDigit);
  int GetVolume() const;

  // Enter in the symbol entry picks the typed product.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  // The typed text as a product of the bar's market; FALSE when unknown.
  BOOL TakeTypedSymbol();

  int m_nDealKind = 0;
  UINT m_nTemplate = 0;
  CString m_strProduct;
  CString m_strPicked;
  int m_nPickedKind = 99;
  int m_nTradeType = 0, m_nOrderType = 0;
  std::vector<QUILLP_ACCINFO> m_accounts;
  CUIntArray m_volumes;
  CComboBox m_account, m_condition, m_offset;
  CEdit m_symbol, m_volume;
  CButton m_kinds[3], m_sideBar, m_refresh, m_quick[8];
  HFONT m_hFont = NULL;  // the parent's, not owned
};

// A bar's context: its template, the class it is made of, and the bar once made.
struct QTBarCtx4 {
  int nDealKind = 0;
  UINT nTemplate = 0;
  CRuntimeClass* pClass = nullptr;
  CQuickBarBase4* pBar = nullptr;  // owned by whoever owns the context
};

class QTBarCtxHelper {
 public:
  // A new context (the caller owns it) for the deal kind's bar.
  static QTBarCtx4* GetQTBarCtx4(int nDealKind, UINT nTemplate);
};
