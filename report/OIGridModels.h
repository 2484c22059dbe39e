#pragma once
// The open-interest windows' grid models: positions summed by contract, by
// opening fill (detail), offsets (closed fills), and the second window's
// real-time summary and detail. One row per order of the helper's pairs;
// the quote column follows the market on the visible page.
#include "ReportGridModel.h"

class COrder;
class CXTPReportRecord;
class CStockKey;

// What the five models differ in.
struct COIModelSpec {
  enum Family { kSummary, kDetail, kOffset };
  Family family;
  UINT nTitleID;
  LPCSTR setName;
  std::vector<UINT> captions;    // one per key of the set, in its order
  std::vector<int> alignments;   // 0 left, 2 right
  std::vector<int> salesHidden;  // columns that start hidden with sales-menu kind 1
  int nContractColumn;           // where the contract item sits
};

class COIGridModel : public CReportGridModel {
 public:
  COIGridModel(const COIModelSpec& spec, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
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

  const COIModelSpec& GetSpec() const { return m_spec; }

 private:
  BOOL AddRow(COrder& order, BOOL bFirst, CStockkeyPoolMgr* pPool, int nSet);
  // The records a quote looks at: the visible page (all records without a page size).
  void VisibleRange(int& nFirst, int& nEnd) const;
  void SetQuoteCell(CXTPReportRecord* pRecord, CStockKey* pKey);
  int QuoteColumn() const;

  const COIModelSpec& m_spec;
};

class CFXOPTOICollectGridModel : public COIGridModel {
 public:
  CFXOPTOICollectGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
};
class CFXOPTOIClassificationGridModel : public COIGridModel {
 public:
  CFXOPTOIClassificationGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
};
class CFXOPTOffsetGridModel : public COIGridModel {
 public:
  CFXOPTOffsetGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
};
class CFXOPTOIRealTimeGridModel : public COIGridModel {
 public:
  CFXOPTOIRealTimeGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
};
class CFXOPTOIClassificationGridModel2 : public COIGridModel {
 public:
  CFXOPTOIClassificationGridModel2(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
};

// The first window's model of an open-interest kind (0 summary, 1 detail,
// 2 offsets); null for any other kind.
std::shared_ptr<CReportGridModel> CreateOIGridModel(int nKind, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
