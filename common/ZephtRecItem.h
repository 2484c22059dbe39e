#pragma once
// The general-purpose cells of the report grids: base items with the
// totals-row sorting rule, the totals marker, check and radio items, the
// numeric edit item, formatted numbers and the items that sort by the order
// behind their row. Items never copy the order: they read the row's order
// (CStockTradeRec::GetOrder) when they compare.
#include <XTPReportControl.h>

// Notifications items send to the grid's owner (WM_NOTIFY codes through
// SendMessageToParent), and the question the link item asks its owner window.
#define ZEPHT_RECITEM_NM_ACTION (WM_USER + 352)        // 1376
#define ZEPHT_RECITEM_NM_CHOICECHANGED (WM_USER + 353) // 1377
#define ZEPHT_RECITEM_NM_BEFOREDRAW (WM_USER + 355)    // 1379
#define ZEPHT_RECITEM_WM_ISONLINK (WM_USER + 356)      // 1380, SendMessage

// The totals-row rule every Compare of the record items starts with. TRUE
// when it decided (the result in nResult): a row carrying a totals item sorts
// last whichever way the column sorts.
BOOL ZephtTotalsRowCompare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pThis, CXTPReportRecordItem* pOther,
                           int& nResult);

class CZephtBaseRecItem : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CZephtBaseRecItem)

 public:
  CZephtBaseRecItem() = default;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CZephtBaseRecItemText : public CXTPReportRecordItemText {
  DECLARE_DYNAMIC(CZephtBaseRecItemText)

 public:
  explicit CZephtBaseRecItemText(LPCSTR szText = "") : CXTPReportRecordItemText(szText) {}
  // A text with an int beside it: the check column keeps its check state
  // here (also the item's checked flag), a fixed text the value it stands for.
  CZephtBaseRecItemText(int nValue, LPCSTR szText) : CXTPReportRecordItemText(szText), m_nValue(nValue) {
    SetChecked(nValue != 0);
  }
  int GetValue() const { return m_nValue; }
  void SetValue(int nValue) { m_nValue = nValue; }
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  // The text, for this class itself (a totals item compares through Compare)
  BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey) override;

 protected:
  int m_nValue = 0;
};

class CZephtBaseRecItemNumber : public CXTPReportRecordItemNumber {
  DECLARE_DYNAMIC(CZephtBaseRecItemNumber)

 public:
  explicit CZephtBaseRecItemNumber(double dValue = 0) : CXTPReportRecordItemNumber(dValue) {}
  CZephtBaseRecItemNumber(double dValue, LPCSTR strFormat) : CXTPReportRecordItemNumber(dValue, strFormat) {}
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  // The value, for this class itself (a totals item compares through Compare)
  BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey) override;
};

class CZephtBaseRecItemDateTime : public CXTPReportRecordItemDateTime {
  DECLARE_DYNAMIC(CZephtBaseRecItemDateTime)

 public:
  CZephtBaseRecItemDateTime() = default;
  explicit CZephtBaseRecItemDateTime(COleDateTime odtValue) : CXTPReportRecordItemDateTime(odtValue) {}
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  // The date, for this class itself (a totals item compares through Compare)
  BOOL GetSortKey(CXTPReportColumn* pColumn, XTP_REPORTRECORDITEM_SORTKEY* pKey) override;
};

// Marks the totals row: it stays last in either sort direction.
class CReportRecordItemAmount : public CZephtBaseRecItem {
  DECLARE_DYNCREATE(CReportRecordItemAmount)

 public:
  CReportRecordItemAmount() = default;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// A check box with a text; a click toggles it (when the grid toggles check
// boxes) and tells the owner 1377 (with a text) or -53 (without), then -2.
class CZephtRecItemCheck : public CZephtBaseRecItemText {
 public:
  CZephtRecItemCheck(int nChecked, LPCSTR szText);
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) override;
};

// The same box, but the owner decides: 1379 before drawing, 1376 on a click.
class CZephtRecItemCheckNotify : public CZephtBaseRecItemText {
 public:
  CZephtRecItemCheckNotify(int nChecked, LPCSTR szText);
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) override;
};

// One radio button per choice of the column's edit options.
class CZephtRecItemRadio : public CZephtBaseRecItem {
 public:
  CZephtRecItemRadio(int nSelected, int nColorMode);
  void SetReadOnly(BOOL bReadOnly) { m_bReadOnly = bReadOnly; }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  void SetColorMode(int nMode) { m_nColorMode = nMode; }
  int GetColorMode() const { return m_nColorMode; }
  int GetSelected() const { return m_nSelected; }
  void SetSelected(int nSelected) { m_nSelected = nSelected; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

 protected:
  int m_nSelected;
  BOOL m_bReadOnly = FALSE;
  int m_nColorMode;
};

// An order's side as two radio choices (the side column's 'B' and 'S'):
// 0 buy, 1 sell, -1 neither. A disabled side (the legs of a two-leg order
// keep theirs) is drawn greyed and takes no click.
class CZephtRecItemSide : public CZephtRecItemRadio {
 public:
  CZephtRecItemSide(int nSide, int nColorMode);
  void SetDisabled(BOOL bDisabled) { SetReadOnly(bDisabled); }
  BOOL IsDisabled() const { return IsReadOnly(); }
  // 'B', 'S' or 'N'.
  char GetSideChar() const { return m_nSelected == 0 ? 'B' : m_nSelected == 1 ? 'S' : 'N'; }
  // The side's text (37143, 37144; 37142 for neither), for exports and row texts.
  CString GetCaption(CXTPReportColumn* pColumn) override;
};

// Removes every minus sign of strText but one in the first position when
// bLeadingMinus; TRUE when something was removed.
BOOL ZephtStripMinusSigns(CString& strText, BOOL bLeadingMinus);
// "%f" text without trailing zeros and then a trailing decimal point.
CString ZephtTrimDecimalZeros(const CString& strText);

// A number typed in place in the grid's numeric edit.
class CZephtRecItemEdit : public CZephtBaseRecItem {
  DECLARE_DYNAMIC(CZephtRecItemEdit)

 public:
  explicit CZephtRecItemEdit(double dValue = 0);
  void SetEnabled(BOOL bEnabled);
  BOOL GetEnabled() const { return m_bEnabled; }
  void SetDecimals(int nDecimals) { m_nDecimals = nDecimals; }
  int GetDecimals() const { return m_nDecimals; }
  void SetMinusAllowed(BOOL bAllowed) { m_bMinusAllowed = bAllowed; }
  double GetValue() const { return m_dValue; }
  void SetValue(double dValue) { m_dValue = dValue; }

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  CString GetCaption(CXTPReportColumn* pColumn) override;
  void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;

 protected:
  double m_dValue;
  BOOL m_bEnabled = TRUE;
  int m_nDecimals = -1;
  BOOL m_bMinusAllowed = TRUE;
};

// A number shown through COrderUtil::ConvertNumber with texts around it.
class CReportRecordItemNumber : public CZephtBaseRecItemNumber {
  DECLARE_DYNAMIC(CReportRecordItemNumber)

 public:
  CReportRecordItemNumber(double dValue, int nDigits, LPCSTR szTrailing, LPCSTR szLeading, int nExtra);
  CReportRecordItemNumber(double dValue, LPCSTR strFormat, int nDigits, LPCSTR szTrailing, LPCSTR szLeading,
                          int nExtra);
  // The value is atof of the text; the text itself is the number's caption.
  CReportRecordItemNumber(LPCSTR szValue, int nDigits, LPCSTR szTrailing, LPCSTR szLeading, int nExtra);
  void SetBlankIfZero(BOOL bBlank) { m_bBlankIfZero = (BYTE)(bBlank ? 1 : 0); }
  int GetExtra() const { return m_nExtra; }
  void SetExtra(int nExtra) { m_nExtra = nExtra; }
  CString GetCaption(CXTPReportColumn* pColumn) override;

 protected:
  int m_nDigits;
  CString m_strTrailing;
  CString m_strLeading;
  BYTE m_bBlankIfZero = 0;
  int m_nExtra;
};

class CQuickRecordItemNumber : public CZephtBaseRecItemNumber {
  DECLARE_DYNAMIC(CQuickRecordItemNumber)

 public:
  CQuickRecordItemNumber(double dValue, BOOL bTrim);
  CQuickRecordItemNumber(double dValue, LPCSTR strFormat, BOOL bTrim);
  CQuickRecordItemNumber(LPCSTR szValue, BOOL bTrim);
  void SetTrimZeros(BOOL bTrim) { m_bTrimZeros = (BYTE)(bTrim ? 1 : 0); }
  BOOL GetTrimZeros() const { return m_bTrimZeros != 0; }
  CString GetCaption(CXTPReportColumn* pColumn) override;

 protected:
  BYTE m_bTrimZeros;
};

// Sorts by the rows' order symbols (else by product id).
class CReportRecordItemProdID : public CZephtBaseRecItemText {
  DECLARE_DYNAMIC(CReportRecordItemProdID)

 public:
  CReportRecordItemProdID(LPCSTR szText, LPCSTR szProdID);
  CString GetProdID() const { return m_strProdID; }
  void SetProdID(CString strProdID) { m_strProdID = strProdID; }
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

 protected:
  CString m_strProdID;
};

// Sorts by the order's trade type, then its side.
class CQuickRecordItemType : public CZephtBaseRecItemText {
  DECLARE_DYNAMIC(CQuickRecordItemType)

 public:
  explicit CQuickRecordItemType(LPCSTR szText) : CZephtBaseRecItemText(szText) {}
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// Sorts by the column's type-sort mode (CZephtReportCol::GetTypeSort).
class CReportRecordTypeSortItem : public CZephtBaseRecItemText {
  DECLARE_DYNAMIC(CReportRecordTypeSortItem)

 public:
  CReportRecordTypeSortItem() = default;
  explicit CReportRecordTypeSortItem(LPCSTR szText) : CZephtBaseRecItemText(szText) {}
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class COrder;
// The order behind the item's row (a CStockTradeRec row), or NULL.
COrder* ZephtRecItemOrder(CXTPReportRecordItem* pItem);
