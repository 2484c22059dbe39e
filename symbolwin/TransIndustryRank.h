#pragma once
// CTransIndustryRank: a mainland market's industries by what they traded
// today, as a one-column tree: a click on an industry opens its members
// beneath its row (one industry open at a time per market), a click on a
// member links its symbol, the right button gives its symbol menu. Both
// levels come from the list symbol "02A.SH" ("02B.SH" for the second
// market): tick series 1 the industries, series 28 their members one
// industry after another; the names from information table 25.
#include <afxcoll.h>

#include <vector>

#include "RankBase.h"

struct MemberRow {
  CString strRank = "--";
  CString strName = "--";
  CString strSymbol = "--";
  int nAmount = static_cast<int>(0x80000000);
};

struct IndustryRow {
  CString strRank = "--";
  CString strCode = "--";
  CString strName = "--";
  int nAmount = static_cast<int>(0x80000000);
  std::vector<MemberRow> members;
};

class CTransIndustryRank : public CRankBase {
  DECLARE_DYNCREATE(CTransIndustryRank)

 public:
  // The pane kind of the ranking of the industries by turnover.
  static constexpr int kKind = 48;
  static constexpr UINT kOpenMark = 12000, kClosedMark = 12001;

  CTransIndustryRank();
  ~CTransIndustryRank() override;

  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnReload() override;
  void DrawBody(CDC* pDC) override;
  void DrawTitleExtra(CDC* pDC, int nList, RECT* pBand) override;
  void DrawRows0(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) override;
  void DrawRows1(CDC* pDC, CFont* pFont0, CFont* pFont1, RECT* pRows, RECT* pArea) override;
  void RecalcLayout(CDC* pFlag) override;
  Widths MeasureRows(int nList) override;
  CString GetColumnTitle(int nId, int nList) override;
  void RebuildRows() override;
  void AttachListKeys() override;
  BOOL UpdateKeys() override;

  // Information table 25 into the name map; FALSE when the table is missing or empty.
  BOOL FillIndustryNames();
  // The row of a list under the point: industries (0) or the open industry's members (1); -1 none.
  int HitTest(CPoint point, int nList);
  // The amount column's text: nAmount * 0.01 grouped, "--" when missing.
  static CString FormatAmount(int nAmount);

  // ---- what tests read
  const std::vector<IndustryRow>& GetIndustries() const { return m_industries; }
  int GetOpenIndustry() const { return m_nOpenIndustry[m_nExchChoice]; }
  int GetMemberCount() const { return m_nRowCount[1]; }
  const CString& GetListSymbol() const { return m_strListSymbol[m_nExchChoice]; }
  CStockKey* GetListKey() const { return m_pKey; }

 protected:
  BOOL HasOpenIndustry() const;
  // The member block: the member rows grown upward by their header row.
  CRect MemberBlock() const;
  BOOL OnMemberClick(CPoint point, BOOL bDouble);
  void DrawMark(CDC* pDC, const CRect& rcCell, BOOL bOpen, int* pRight);

  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnExchSelect(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CStockKey* m_pKey = nullptr;
  CString m_strListSymbol[2];
  std::vector<IndustryRow> m_industries;
  int m_nOpenIndustry[2] = {-1, -1};
  int m_nHoverIndustry[2] = {-1, -1};
  int m_nHoverMember[2] = {-1, -1};
  CMapStringToString m_mapIndustryName;
  BOOL m_bInfoSubscribed = FALSE;
  BOOL m_bOpened = FALSE;  // a click opened or closed an industry: its block is brought into view
};
