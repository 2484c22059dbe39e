#pragma once
// The row record of the trade and query grids: a report record that points at
// the order behind the row and answers the row's spin steps and picker lists
// from the order's symbol.
#include <XTPReportRecord.h>

#include "NumSpinCtrl.h"
#include "Order.h"
#include "ZephtPicker.h"

class CStockTradeRec : public CXTPReportRecord, public CPickerDataProvider, public CSpinTableProvider {
  DECLARE_DYNAMIC(CStockTradeRec)

 public:
  CStockTradeRec() = default;
  ~CStockTradeRec() override = default;

  // The order behind the row; not owned (the grid that replaces a row frees
  // its order, CZephtReportCtrl::ReplaceRecord). Null clears it.
  void SetOrder(COrder* pOrder) { m_pOrder = pOrder; }
  COrder* GetOrder() const { return m_pOrder; }

  // A child row (taken over) under this one, in the toolkit's child list.
  CStockTradeRec* AddChildRecord(CStockTradeRec* pChild);

  // Cell texts of a virtual-mode grid, by owner: a CViewTitleReport (2), a
  // CTradeReportPane (3) or a CQuickReportPane (4); nRow is the row index,
  // nItemIndex the column's item index. Empty here; the row classes answer.
  virtual CString GetExtraText2(CWnd* pOwner, int nRow, int nItemIndex) { return CString(); }
  virtual CString GetExtraText3(CWnd* pOwner, int nRow, int nItemIndex) { return CString(); }
  virtual CString GetExtraText4(CWnd* pOwner, int nRow, int nItemIndex) { return CString(); }

  // The symbol's prices for the picker and the price steps: the reference
  // price and the day's limits (0 = unknown). The row's owner keeps them
  // current from the quote; without a reference price the picker ladder
  // centres on the current text.
  void SetPriceBase(double dRef, double dLimitUp, double dLimitDown);
  double GetRefPrice() const { return m_dRef; }
  double GetLimitUp() const { return m_dLimitUp; }
  double GetLimitDown() const { return m_dLimitDown; }
  // Lot size of the volume steps (1 = one unit; 0 or less counts 1).
  void SetLotSize(int nLot) { m_nLot = nLot > 0 ? nLot : 1; }
  int GetLotSize() const { return m_nLot; }

  // CPickerDataProvider: a price ladder of ticks around the current price
  // (within the limits when known), or volumes in lot steps up to the order's
  // largest volume.
  BOOL FillPicker(CZephtPicker* pPicker, int nPickKind, LPCSTR lpszCurrent) override;

  // CSpinTableProvider: the next price through the tick table (kept within the
  // limits when known); the next volume in lot steps, 1 lot at least and the
  // order's largest volume at most. FALSE without an order for volumes.
  BOOL GetNextPrice(double dPrice, int nSteps, LPARAM lUserData, double* pResult) override;
  BOOL GetNextVolume(double dVolume, int nSteps, LPARAM lUserData, double* pResult) override;

 protected:
  COrder* m_pOrder = nullptr;
  double m_dRef = 0, m_dLimitUp = 0, m_dLimitDown = 0;
  int m_nLot = 1;
};
