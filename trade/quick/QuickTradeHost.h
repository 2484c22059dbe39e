#pragma once
// The two contracts of the quick-trade window and its children. The ladder,
// the side lists and the quick bar never call each other: they call the
// window through IQuickTradeHost, and the window drives the side lists
// through IQTProductList. Slot order is part of the contract.
#include <afxwin.h>

#include <afxcoll.h>
#include <afxtempl.h>

class CQTModeData;

class IQuickTradeHost {
 public:
  // Every cancellable order of side 'B', 'S', or both for 'N'.
  virtual BOOL CancelSide(int nSide) = 0;
  // The cancellable orders of one side at one ladder price.
  virtual BOOL CancelAtPrice(double dPrice, int nSide) = 0;
  // One new order per price, sent together.
  virtual BOOL TradeAtPrices(int nSide, int nPriceType, const CArray<double, double>& prices) = 0;
  virtual BOOL TradeAtPrice(int nSide, int nPriceType, double dPrice) = 0;
  // Re-query orders and positions soon (the argument is ignored); 1.
  virtual int RequestRefresh(int nUnused) = 0;
  // The window's settings record.
  virtual CQTModeData* GetSetting() = 0;
  // Copies a record into the window's and re-applies it; with bNotify the
  // frame manager is told.
  virtual BOOL ApplySetting(CQTModeData* pMode, BOOL bNotify) = 0;
  virtual BOOL SetProduct(CString strSymbol, int nDealKind, BOOL bReset) = 0;
  // Both reload flags cleared, then RequestRefresh; 1.
  virtual int ResetQueries() = 0;
  // Shows or hides the current side list and resizes the dialog.
  virtual BOOL ToggleSideBar(int nUnused, CWnd* pActiveBar) = 0;
  // The digit to the quick bar's active bar; 1.
  virtual int OnDigit(int nDigit) = 0;
  // With keyboard trading on: FocusChild(1) and 1; else 0.
  virtual BOOL FocusLadderInKeyMode() = 0;
  // 1 gives the ladder grid the focus; other values do nothing. Always 1.
  virtual int FocusChild(int nWhich) = 0;
  // Esc closes the dialog, Home locks the ladder, Insert re-queries; 0 for
  // any other key, so the caller goes on with its own handling.
  virtual BOOL OnHotKey(int nKey) = 0;
  // The trading service's symbol lists of the bar's account; 0 without one.
  virtual BOOL GetAccountSymbolLists(CString& strOut) = 0;
  // The symbols of a system list; 0 without a list manager.
  virtual BOOL GetListSymbols(CString strList, CString& strOut) = 0;

 protected:
  ~IQuickTradeHost() = default;
};

class IQTProductList {
 public:
  virtual BOOL SelectProduct(CString strID, int nDealKind, BOOL bForce) = 0;
  // The sums of the given orders (COrder*); 0 for a null array.
  virtual BOOL SetOrders(CPtrArray* pOrders) = 0;
  // The sums of the given positions (COrder*); 0 for a null array.
  virtual BOOL SetPositions(CPtrArray* pPositions) = 0;
  // The recent products from the settings record, or the defaults.
  virtual void ReloadProducts() = 0;
  // The refresh button hidden, the warning button shown.
  virtual void ShowWarning() = 0;
  // Kept, not owned.
  virtual void SetHost(IQuickTradeHost* pHost) = 0;
  virtual CWnd* GetWnd() = 0;
  virtual HWND GetHwnd() = 0;
  // Forgets the position pointers; the grids keep their texts.
  virtual void ClearPositions() = 0;

 protected:
  ~IQTProductList() = default;
};
