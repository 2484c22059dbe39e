#pragma once
// The order basket: a trade view whose bar does not send its orders but adds
// them as rows of a grid under the bar. The user edits the rows (side, trade
// and order type, volume, price), ticks those to send and sends them together
// after a fixed series of checks; single rows are sent or deleted from their
// own buttons. The rows are kept with the page and in basket files of the
// install's User\OrderBucket folder. Each row's order belongs to the view.
#include <afxtempl.h>

#include <memory>
#include <vector>

#include "StockTradeRec.h"
#include "ViewTrade.h"
#include "ZephtReportCtrl.h"

class CStockKey;
class ITSConfig;
class CZephtRepColPrice;
class CXTPPropExchange;
struct CTradeAccountZepht;
struct XTP_NM_REPORTRECORDITEM;

#define IDD_VIEWTRADEM 402
#define IDC_BASKET_KEEP 730
#define IDC_BASKET_TICKALL 750
#define IDC_BASKET_UNTICKALL 751
#define IDC_BASKET_SIDEPRICE 752
#define IDC_BASKET_SEND 753
#define IDC_BASKET_DELETE 754
#define IDC_BASKET_SEND2 755
#define IDC_BASKET_LOAD 758
#define IDC_BASKET_SAVE 759
#define IDC_BASKET_PLACE 665
#define ID_BASKET_ROW_DELETE 6905
#define ID_BASKET_ROW_SEND 6907

// One failed check of a basket order: the text shown, the log key, and
// whether the grid focuses the order's row.
struct BasketCheck {
  UINT nText = 0;  // 0: passed
  const char* pszKey = "";
  BOOL bFocusRow = FALSE;
};

class CViewTradeM : public CViewTrade {
  DECLARE_DYNCREATE(CViewTradeM)

 public:
  CViewTradeM() : CViewTradeM(IDD_VIEWTRADEM) {}
  explicit CViewTradeM(UINT nIDTemplate);
  ~CViewTradeM() override;

  void SetViewID(int nID) override;
  void DoPropExchange(CXTPPropExchangeXMLNode* pNode) override;
  void OnTradeConnChanged(LPCSTR lpszTSID, BOOL bConnected) override;
  LRESULT OnPaintView() override;
  int GetCheckColumn() override { return 0; }
  void OnInitialUpdate() override;

  virtual BOOL AddOrders(const std::vector<COrder>& orders);
  virtual BOOL AddOrderRow(COrder* pOrder);
  virtual void OnLayoutDone() {}
  virtual BOOL IsListAccount(const CTradeAccountZepht* pAccount);
  virtual BOOL RefreshComboPrice(CStockKey* pKey, CStockTradeRec* pRow) { return TRUE; }
  virtual BOOL CreateColumns();
  virtual void ExchangeOrders(CXTPPropExchangeXMLNode* pNode);
  virtual void DeleteRow(CStockTradeRec* pRow);
  // The checks of one ticked order before a send, in their order.
  virtual BasketCheck CheckOrder(COrder& order);
  // The checks shared by the baskets (bBroker: the broker basket's forms of them).
  static BasketCheck CheckBasketOrder(COrder& order, BOOL bBroker);
  // The name its check failures are logged under.
  virtual LPCSTR GetLogName() const { return "CViewTradeM"; }

  void ClearRows();
  // Sends the ticked rows (command 753); nonzero when the library sent them.
  int SendCheckedOrders();
  // Sends one row's order (its send button); nonzero when sent.
  int SendRowOrder(CStockTradeRec* pRow);
  void TickAll(BOOL bTick);
  void RefreshPrices(LPCSTR lpszSymbol);
  void ShowAccountColumn(LPCSTR lpszTSID);
  void ApplyColumnVisibility(const std::vector<std::pair<int, BOOL>>& columns);
  // Moves the button row and the grid's corner by (dx, dy) in one batch.
  virtual void ShiftControls(int dx, int dy);

  // The basket files: the folder (made when missing), and reading and
  // writing one. A file is read and parsed whole before anything changes;
  // only one that parses replaces the rows. FALSE, with the reason in
  // strError, when the file cannot be read or written.
  static CString GetBasketFolder(BOOL bCreate);
  BOOL LoadBasketFile(LPCSTR lpszPath, CString& strError);
  BOOL SaveBasketFile(LPCSTR lpszPath, CString& strError);

  // ---- what the tests and other windows read
  CZephtReportCtrl* GetGrid() const { return m_pGrid.get(); }
  int GetRowCount() const;
  CStockTradeRec* GetRow(int nIndex) const;
  // The rows' orders, in row order.
  std::vector<COrder*> GetRowOrders() const;
  BOOL IsKeepOrders() const;
  void SetKeepOrders(BOOL bKeep);
  int GetPriceColumn() const { return m_nPriceColumn; }

  // ---- the editors' pickers: the kinds a row's order asks of the volume
  // and price columns (kNoPicker: the price column has none)
  static const int kNoPicker = -2;
  static int VolumePickerKind(const COrder& order);
  static int PricePickerKind(const COrder& order);
  // Gives the column item's picker the kind the order asks; TRUE when it changed.
  BOOL UpdateRowPicker(const COrder& order, int nItem);
  // The order types an account may choose (its credit type and the service's credit kind).
  static std::vector<int> OrderTypeChoices(LPCSTR lpszTSID, LPCSTR lpszAccount);
  static std::vector<int> OrderTypeChoicesFor(int nCreditType, ITSConfig* pConfig);
  // The order-type column's choices made anew for the order's account.
  void RebuildOrderTypes(const COrder& order, int nItem);
  virtual int GetOrderTypeColumn() const { return 4; }

  // ---- the rules of the editable cells (also the broker basket's)
  // Trade type old -> new: shares and lots converted, the price and order type disabled where they do not apply.
  static void ApplyTradeTypeChange(COrder& order, int nNewType, double dFitPrice);
  // A volume typed in grid units; FALSE (error code in nError) for one that is no whole number.
  static BOOL ApplyGridVolume(COrder& order, double dValue, int& nError);
  static void SetRowPriceTypeBySide(CStockTradeRec* pRow, int nColumn, BOOL bBuy);
  static void SetRowPriceType(CStockTradeRec* pRow, int nColumn, int nPriceType);
  // A Hong Kong row's market-price toggle (its picker's market entry): on,
  // a market order at no price; off, a limit at the side's suitable price.
  static void ToggleHKMarketPrice(CStockTradeRec* pRow, int nColumn);
  // A price type picked from the price column's choices (nChosen >= 0):
  // 1-4 that type with the price cleared, 0 a limit at the side's suitable
  // price. FALSE for none (the cell holds a number).
  static BOOL ApplyChosenPriceType(CStockTradeRec* pRow, int nColumn, int nChosen);
  // The overseas bar's price column, from the service's order-window
  // settings: none when they say so, otherwise (and without them) the market
  // price alone.
  static void SetUpOverseasPriceTypes(CZephtRepColPrice* pColumn, ITSConfig* pConfig);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTickAll() { TickAll(TRUE); }
  afx_msg void OnUntickAll() { TickAll(FALSE); }
  afx_msg void OnSidePriceAll();
  afx_msg void OnSendChecked() { SendCheckedOrders(); }
  afx_msg void OnDeleteChecked();
  afx_msg void OnLoadBasket();
  afx_msg void OnSaveBasket();
  afx_msg LRESULT OnBasketTradeAction(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  // One bar order checked, copied and added; FALSE when refused or not added.
  BOOL OnBarOrder(COrder* pOrder);
  // The row made for an order (the grid takes it).
  virtual CStockTradeRec* MakeRow(COrder* pOrder);
  virtual void OnRowAction(CStockTradeRec* pRow, int nCommand);
  virtual void OnValueChanged(CStockTradeRec* pRow, CXTPReportRecordItem* pItem, int nItem);
  virtual void OnItemClick(CStockTradeRec* pRow, int nItem);
  // The rows in the order a save writes them (this view: first to last).
  virtual std::vector<CStockTradeRec*> RowsToSave() const;
  // A read order kept for this bar and service, its account taken; FALSE: dropped.
  virtual BOOL AcceptLoadedOrder(COrder& order);
  // The account of the current service a read order fits (its deal kind on
  // this bar, its symbols known, the account by name or id); the order takes
  // the service and the account's other texts. Null: the order is dropped.
  const CTradeAccountZepht* FindLoadAccount(COrder& order, BOOL bById);
  // After a load that read nOrders and kept nKept.
  virtual void OnOrdersLoaded(int nOrders, int nKept) {}
  // After a send: the orders with their answers and their rows.
  virtual void OnOrdersSent(const CArray<COrder*, COrder*>& orders, const std::vector<CStockTradeRec*>& rows) {}
  virtual void OnRowSent(CStockTradeRec* pRow, const COrder& order) {}
  // Hides and disables the side-price button (752), closing its gap.
  void HideSidePrice();
  // The volume and price columns' pickers (made with the columns).
  void InstallPickers();
  // The controls ShiftControls moves.
  virtual std::vector<int> GetShiftedControls() const;
  void LayoutGrid();
  void FitColumns(int nColumn, int nMin);
  void Repopulate();
  BOOL ExchangeFile(CXTPPropExchangeXMLNode* pRoot);
  void PoolSymbols(const COrder& order, BOOL bAdd);
  void RefreshRowPrice(CStockTradeRec* pRow);
  void LogCheck(LPCSTR lpszKey, LPCSTR lpszText);
  void ShowText(LPCSTR lpszText);

  std::unique_ptr<CZephtReportCtrl> m_pGrid;
  int m_nPriceColumn = 8;
  int m_nSymbolColumn = 7;
  int m_nVolumeColumn = 9;
  int m_nPriceEditColumn = 10;
  int m_nResultColumn = -1;
  BOOL m_bKeepOrders = FALSE;
  BOOL m_bShifted = FALSE;
  BOOL m_bGapClosed = FALSE;
  BOOL m_bAddTicked = TRUE;  // the tick of the rows added next
};

// The deal kinds a bar's deal type takes and their account kind; FALSE for none.
BOOL BasketDealKindFits(int nDealType, int nDealKind, int& nAccountKind);
