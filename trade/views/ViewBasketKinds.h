#pragma once
// The baskets of the broker edition and of the emerging-stock market.
// CViewBromTradeM: the broker's basket, with a wider row (credit sale, time
// in force, the result of each send) laid out by deal kind (securities,
// futures and options, Hong Kong), accounts matched by id when a basket is
// loaded, and the row order kept across a save and a load.
// CViewTradeMEmerge: the emerging-stock basket, its bar on the emerging order
// form, volumes switching between shares and lots with the trade type.
#include "BasketCells.h"
#include "ViewTradeM.h"

#define IDD_VIEWBROMTRADEM 890

// A row of the broker basket: its cells laid out by the order's deal kind
// (securities, futures and options, Hong Kong) on the basket's 17 items.
class CBromStockTradeRec : public CBasketTradeRec {
  DECLARE_DYNAMIC(CBromStockTradeRec)

 public:
  // Odd lots, Hong Kong, emerging, futures and options in their own units; lots by the symbol's unit.
  int GetGridVolumeUnit() const override {
    const COrder* o = GetOrder();
    if (!o) return 1;
    const BOOL odd = o->m_nTradeType == 1 || o->m_nTradeType == 11;
    if (odd || o->m_nDealKind != 0) return 1;
    return std::max(1, o->GetVolUnit(nullptr));
  }
};

class CStockAttr;

class CViewBromTradeM : public CViewTradeM {
  DECLARE_DYNCREATE(CViewBromTradeM)

 public:
  CViewBromTradeM();
  BOOL CreateColumns() override;
  void SetViewID(int nID) override;
  void OnInitialUpdate() override;
  LPCSTR GetLogName() const override { return "CViewBromTradeM"; }
  int GetOrderTypeColumn() const override { return 5; }
  BasketCheck CheckOrder(COrder& order) override;
  // The columns shown or hidden by the service: (15, time in force) is hidden
  // for a simulated-trading service.
  virtual void GetColumnVisibility(std::vector<std::pair<int, BOOL>>& columns);
  // The result number of a row's last send ("--" for 0).
  CString GetResultText(int nRow) const;

 protected:
  afx_msg void OnSidePriceBrom();
  afx_msg void OnSendBrom() { SendCheckedOrders(); }
  DECLARE_MESSAGE_MAP()

  CStockTradeRec* MakeRow(COrder* pOrder) override;
  std::vector<CStockTradeRec*> RowsToSave() const override;
  BOOL AcceptLoadedOrder(COrder& order) override;
  void OnOrdersLoaded(int nOrders, int nKept) override;
  void OnOrdersSent(const CArray<COrder*, COrder*>& orders, const std::vector<CStockTradeRec*>& rows) override;
  void OnRowSent(CStockTradeRec* pRow, const COrder& order) override;
  void OnValueChanged(CStockTradeRec* pRow, CXTPReportRecordItem* pItem, int nItem) override;
  void ShowResult(CStockTradeRec* pRow, const COrder& order);
};

class CViewTradeMEmerge : public CViewTradeM {
  DECLARE_DYNCREATE(CViewTradeMEmerge)

 public:
  CViewTradeMEmerge();
  BOOL CreateColumns() override;
  void SetViewID(int nID) override;
  BOOL AddOrders(const std::vector<COrder>& orders) override;
  // Emerging stocks trade cash only: the order-type choice stays as made.
  int GetOrderTypeColumn() const override { return -1; }

  // Trade type 1 <-> 9: lots and shares; the volume a typed value means.
  static void ApplyEmergeTradeType(COrder& order, int nNewType);
  static BOOL ApplyEmergeVolume(COrder& order, double dValue, int nTradeTypeItem, int& nError);

 protected:
  CStockTradeRec* MakeRow(COrder* pOrder) override;
  void OnValueChanged(CStockTradeRec* pRow, CXTPReportRecordItem* pItem, int nItem) override;
  void OnRowSent(CStockTradeRec* pRow, const COrder& order) override;
};

// The display helpers of emerging stocks the quote fields use.
void GetEmgFieldFormat(CString& strFormat, int nSymbolType, int nValueKind, int nFieldID, double dValue);
// The volume unit title of an emerging stock's quote key (symbol type 12);
// empty for other symbols and a null key.
void GetEmgStockTitleUnit(CString& strUnit, CStockAttr* pKey);
