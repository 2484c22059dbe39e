#pragma once
// CTickQuoteExWnd: the quote table with its own rows (the stock table
// without the odd-lot and turnover cells, the index table's averages) and,
// for a mainland stock of exchange 8 whose depth the login grants, the side
// totals and own prices of the ten-level book. Made by its class name only.
#include <functional>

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

  // The stock table measured as it draws (kind 4 of types 1, 6 and 9);
  // type 6 logs a slow step while the performance log is on.
  virtual void DoDrawQDT_123(CDC* pDC, const CRect& rc, CStockKey* pKey);

 protected:
  // Every kind is measured and laid out as it draws.
  BOOL UsesCellRects(int) override { return FALSE; }
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawKind1(CDC* pDC, const CRect& rc, CStockKey* pKey);
  void DrawKind2(CDC* pDC, const CRect& rc, CStockKey* pKey);
  void DrawKind3(CDC* pDC, const CRect& rc, CStockKey* pKey);
  void DrawKind5(CDC* pDC, const CRect& rc, CStockKey* pKey);
  // A depth symbol's table (kind 8 with the granted depth's row).
  void DrawKind6(CDC* pDC, const CRect& rc, CStockKey* pKey);
  void DrawKind7(CDC* pDC, const CRect& rc, CStockKey* pKey);
  void DrawKind8(CDC* pDC, const CRect& rc, CStockKey* pKey) { DrawKind6(pDC, rc, pKey); }
  // Measures the cells (labels, then values; the widths start again when
  // dirty) and draws them as two-column rows from rc's top. Returns the
  // bottom of the rows drawn; pStep names each stage when timed.
  int DrawRows(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<int>& cells, int* pWidths,
               const std::function<void(const char*)>& step = nullptr);
  // The bar in the row from nTop; the row's bottom (nTop when it does not fit).
  int DrawBarAt(CDC* pDC, const CRect& rc, int nTop, CStockKey* pKey);
  // The best-price grid measured and fitted into rc (full or compact form).
  void DrawGrid(CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                const std::function<void(const char*)>& step = nullptr);
  virtual BOOL IsDepthGranted(int nExchange);
};
