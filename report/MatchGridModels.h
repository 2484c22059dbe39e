#pragma once
// The stock match report's five display types, one grid model each: orders
// with their fills by time (0), one line per fill (2), orders with fills
// merged (3), totals by order number (4) and by symbol and side (5).
#include "ReportGridModel.h"

// What the five models differ in.
struct CMatchModelSpec {
  int nType;
  UINT nTitleID;
  LPCSTR setName;
  std::vector<UINT> captions;  // 1 to 4 stand for the sales-dependent captions S1 to S4
  std::vector<int> alignments;  // 0 left, 1 centre, 2 right
  int nColors[6];               // base; pair; single; pair (ApplyColors)
  int nLabels[8];               // 50011-50014; 50015 set/clear; 50016 set/clear
};
const CMatchModelSpec* FindMatchModelSpec(int nType);
// The type a stored "MatchPage" builds (1, negative or above 5: 0).
int NormalizeMatchType(int nStored);
// The display type after nType: the list 0, 2, 2, 3, 4, 5 at the non-negative remainder of (nType + 1) by 6.
int NextMatchType(int nType);
// The caption id of S1 to S4 for a sales-menu kind.
UINT SalesCaptionID(int nSlot, int nSalesMenuKind);

class CMatchGridModel : public CReportGridModel {
 public:
  CMatchGridModel(const CMatchModelSpec& spec, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
      : CReportGridModel(pControl, pFonts), m_spec(spec) {}

  CString GetTitle() override;
  void ApplyColors(CReportColorSelectorPtr selector) override;
  COLORREF GetLabelColor(UINT nLabelID, CReportColorSelectorPtr selector, BOOL bFlag) override;
  void GetColumnKeys(std::vector<LPCSTR>& keys) override;
  BOOL CreatePaintManager() override;
  BOOL CreateColumns() override;
  void SaveColumnLayout() override;
  BOOL BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) override;
  BOOL HasSymbolRow(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) override;
  BOOL UpdateSymbolRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol,
                        CReportColorSelectorPtr selector) override;
  BOOL UpdateAllRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) override;
  int GetType() const { return m_spec.nType; }
  // The caption ids the last build used.
  const std::vector<UINT>& GetBuiltCaptions() const { return m_builtCaptions; }

 private:
  BOOL BuildTotalRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector);

 protected:
  // The quote cells of the rows of one symbol (all pooled symbols, their quotes refreshed, when null).
  virtual BOOL RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol);

 private:
  const CMatchModelSpec& m_spec;
  std::vector<UINT> m_builtCaptions;
};

std::unique_ptr<CReportGridModel> CreateMatchGridModel(int nType, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);

// The futures and options match report's one arrangement: orders with their
// fills; a two-leg order's row follows its first symbol, its first child the second.
class CMatchFutOptQueryGridModel : public CMatchGridModel {
 public:
  CMatchFutOptQueryGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
  BOOL BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) override;
  BOOL HasSymbolRow(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) override;

 protected:
  BOOL RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) override;
};
