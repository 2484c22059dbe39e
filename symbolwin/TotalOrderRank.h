#pragma once
// CTotalOrderRank: two top-ten lists of the orders entered so far today on
// a mainland market, side by side: the buy side from "01AB.SH" ("01BB.SH"
// for the second market), the sell side from "01AA.SH" ("01BA.SH"). Each row
// is a ranked stock with its order count, shares and value; the rows keep
// the data service's order. A name links to its symbol; the right button
// gives its symbol menu.
#include <vector>

#include "RankBase.h"

struct TotalOrderRow {
  CString strRank = "--";
  CString strName = "--";
  CString strSymbol = "--";
  int nValue1 = static_cast<int>(0x80000000);
  int nValue2 = static_cast<int>(0x80000000);
  int nAmount = static_cast<int>(0x80000000);
  int nAmountFactor = static_cast<int>(0x80000000);
};

class CTotalOrderRank : public CRankBase {
  DECLARE_DYNCREATE(CTotalOrderRank)

 public:
  // The pane kind of the ranking of the orders entered per side.
  static constexpr int kKind = 47;
  static constexpr int kRows = 10;

  CTotalOrderRank();
  ~CTotalOrderRank() override;

  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnReload() override;
  void DrawTitleExtra(CDC* pDC, int nList, RECT* pTitle) override;
  void DrawRows0(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) override;
  void DrawRows1(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) override;
  Widths MeasureRows(int nList) override;
  CString GetColumnTitle(int nId, int nList) override;
  CString GetListTitle(int nList) override;
  void RebuildRows() override;
  void AttachListKeys() override;
  BOOL UpdateKeys() override;

  // The texts of a row's cell by column id; the colour entry it is drawn in.
  CString GetCellText(const TotalOrderRow& row, int nId) const;
  int HitTestRow(CPoint point);

  // ---- what tests read
  const std::vector<TotalOrderRow>& GetRows(int nList) const { return m_rows[nList ? 1 : 0]; }
  const CString& GetListSymbol(int nList) const { return m_strListSymbol[m_nExchChoice + (nList ? 2 : 0)]; }
  CStockKey* GetListKey(int nList) const { return m_pKey[nList ? 1 : 0]; }
  int GetHover() const { return m_nHover; }

 protected:
  void DrawRows(CDC* pDC, int nList, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea);
  CString RowSymbolAt(int nHit) const;

  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CString m_strListSymbol[4];
  CStockKey* m_pKey[2] = {nullptr, nullptr};
  std::vector<TotalOrderRow> m_rows[2];
  int m_nHover = -1;
};
