#pragma once
// The finance and holdings reports' rows and grid models: credit positions
// (9 cells) or their opening fills (10 cells), each with its live price and
// the maintenance ratio at that price, from the order helper's credit
// records; holdings (19 cells under a grouped header) with their live price
// and change.
#include "AuthMatchReportRec.h"
#include "MatchGridModels.h"

// The maintenance ratio of a credit position at price p over nShares shares:
// margin purchase (5) p x shares / collateral, short sale (6) (guarantee +
// collateral) / (p x shares), in percent; 0 for another type or a zero divisor.
double CreditRatio(int nType, double dPrice, double dShares, double dCollateral, double dGuarantee);

// A credit-type text: 5 margin purchase, 6 short sale, else empty.
CString CreditTypeText(int nType);

class CFinanceRecBase : public CAuthMatchReportRec {
  DECLARE_DYNAMIC(CFinanceRecBase)

 public:
  CFinanceRecBase() = default;
  CFinanceRecBase(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector)
      : CAuthMatchReportRec(order, pKey, std::move(selector)) {}
  COLORREF GetItemBackColor(CXTPReportRecordItem*, COLORREF clrDefault) override { return clrDefault; }
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override { return Color(bEven ? 163 : 164); }
  // The ratio at the order's current price.
  double Ratio() const;

 protected:
  // An opening time as its date ("--" without one).
  CXTPReportRecordItem* AddDateCell();
  CXTPReportRecordItem* AddRatioCell(double dRatio, BOOL bBlankIfZero);
  // The cells of a position (9) or, bDetail, of an opening fill (10).
  void BuildCells(BOOL bDetail);
};

class CFinanceQueryPreRec : public CFinanceRecBase {
  DECLARE_DYNCREATE(CFinanceQueryPreRec)

 public:
  CFinanceQueryPreRec() = default;
  CFinanceQueryPreRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector);
};

class CFinanceDetailPreRec : public CFinanceRecBase {
  DECLARE_DYNCREATE(CFinanceDetailPreRec)

 public:
  CFinanceDetailPreRec() = default;
  CFinanceDetailPreRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector);
};

// Sales-menu kind 0 shows the fills ("F024"), any other the positions ("F023").
class CFinanceGridModel : public CMatchGridModel {
 public:
  CFinanceGridModel(BOOL bDetail, CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
  BOOL BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) override;
  BOOL HasSymbolRow(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) override;
  BOOL IsDetail() const { return m_bDetail; }

 protected:
  BOOL RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) override;

 private:
  BOOL m_bDetail;
};

class CFinanceQueryGridModel : public CFinanceGridModel {
 public:
  CFinanceQueryGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
      : CFinanceGridModel(FALSE, pControl, pFonts) {}
};
class CFinanceDetailGridModel : public CFinanceGridModel {
 public:
  CFinanceDetailGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts)
      : CFinanceGridModel(TRUE, pControl, pFonts) {}
};

// A holding: live price and change, then held before, bought, sold, left and
// usable for cash, margin and short holdings, and the shares of a day trade.
class CStoreQueryRec : public CAuthMatchReportRec {
  DECLARE_DYNCREATE(CStoreQueryRec)

 public:
  CStoreQueryRec() = default;
  CStoreQueryRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector);
  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override { return Color(bEven ? 142 : 143); }
  // Quote field 79's text ("--" without one) into the change cell and the order.
  void SetChangeCell(CXTPReportRecordItem* pItem);
};

class CStoreQueryGridModel : public CMatchGridModel {
 public:
  CStoreQueryGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts);
  BOOL CreateHeader() override { return TRUE; }
  // The 19 columns, 60 pixels wide, under the tree of their groups.
  BOOL CreateColumns() override;
  BOOL BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) override;
  // A symbol of a row or of the helper's credit records.
  BOOL HasSymbolRow(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) override;
  BOOL UpdateSymbolRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol,
                        CReportColorSelectorPtr selector) override;

 protected:
  BOOL RefreshRows(CStockkeyPoolMgr* pPool, LPCSTR lpszSymbol) override;

 private:
  COrderHelper* m_pHelper = nullptr;
};
