#pragma once
// CTickQuoteExWnd: the quote table with its own rows (the stock table
// without the odd-lot and turnover cells, the index table's averages) and,
// for a mainland stock of exchange 8 whose depth the login grants, the side
// totals and own prices of the ten-level book. Made by its class name only.
#include "TickQuoteWnd.h"

class CTickQuoteExWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CTickQuoteExWnd)

 public:
  // The rows that differ from the quote table's, by symbol type (29: the granted depth's).
  static const std::vector<int>* FindOwnUpper(int nRow);
  static const std::vector<int>* FindOwnLower(int nRow);

  int GetDrawKind(CStockKey* pKey) override;
  const std::vector<int>& GetUpperCellsOf(CStockKey* pKey) override;
  const std::vector<int>& GetLowerCellsOf(CStockKey* pKey) override;
  CString GetLabel(int nCell, int nSymbolType) override;
  int GetValue(CStockKey* pKey, int nCell, CString* pText) override;
  BOOL UsesAltFields() override { return FALSE; }

 protected:
  // Every kind is measured and laid out as it draws.
  BOOL UsesCellRects(int) override { return FALSE; }
  virtual BOOL IsDepthGranted(int nExchange);
};
