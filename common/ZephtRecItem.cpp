/*
 * Implements the cells of the report grid: how each draws itself, reacts to clicks and edits,
 * makes its text and sorts against another cell. Every Compare first hands the pair to
 * ZephtTotalsRowCompare, which settles the order when a totals cell takes part, and goes on to its
 * own rule only if that declines. The cells that sort by trade data reach their COrder through the
 * record that holds them, so they depend on the record type. Check and radio cells tell the grid's
 * parent about clicks through SendMessageToParent. The check cell's click test relies on the glyph
 * rectangle that its drawing stored.
 */
#include "ZephtRecItem.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "OrderUtil.h"
#include "StockTradeRec.h"
#include "StrUtil.h"
#include "TradeColors.h"
#include "ZephtReportCol.h"
#include "ZephtRecItemShared.h"
#include "ZephtReportCtrl.h"

IMPLEMENT_DYNAMIC(CZephtBaseRecItem, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CZephtBaseRecItemText, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(CZephtBaseRecItemNumber, CXTPReportRecordItemNumber)
IMPLEMENT_DYNAMIC(CZephtBaseRecItemDateTime, CXTPReportRecordItemDateTime)
IMPLEMENT_DYNCREATE(CReportRecordItemAmount, CZephtBaseRecItem)
IMPLEMENT_DYNAMIC(CZephtRecItemEdit, CZephtBaseRecItem)
IMPLEMENT_DYNAMIC(CReportRecordItemNumber, CZephtBaseRecItemNumber)
IMPLEMENT_DYNAMIC(CQuickRecordItemNumber, CZephtBaseRecItemNumber)
IMPLEMENT_DYNAMIC(CReportRecordItemProdID, CZephtBaseRecItemText)
IMPLEMENT_DYNAMIC(CQuickRecordItemType, CZephtBaseRecItemText)
IMPLEMENT_DYNAMIC(CReportRecordTypeSortItem, CZephtBaseRecItemText)

// ---- shared helpers

BOOL ZephtTotalsRowCompare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pThis, CXTPReportRecordItem* pOther,
                           int& nResult) {
  // The grid negates results of a descending column, so the signs here flip
  // with the direction to keep the totals row last either way.
  BOOL bDescending = pColumn && pColumn->IsSortedDecreasing();
  // The cell's class is the only mark of a totals row: a CReportRecordItemAmount on either side
  // makes this function decide. On FALSE nResult is left untouched.
  BOOL bThisTotal = dynamic_cast<CReportRecordItemAmount*>(pThis) != nullptr;
  BOOL bOtherTotal = dynamic_cast<CReportRecordItemAmount*>(pOther) != nullptr;
  if (bThisTotal) {
    nResult = bOtherTotal ? 0 : (bDescending ? -1 : 1);
    return TRUE;
  }
  if (bOtherTotal) {
    nResult = bDescending ? 1 : -1;
    return TRUE;
  }
  return FALSE;
}

// Gives NULL for a null item, for a record that is not a CStockTradeRec and for a record without
// an order. Callers must test the result before reading it.
COrder* ZephtRecItemOrder(CXTPReportRecordItem* pItem) {
  if (!pItem) return nullptr;
  auto* rec = dynamic_cast<CStockTradeRec*>(pItem->GetRecord());
  return rec ? rec->GetOrder() : nullptr;
}

// Removes the minus signs from strText in place and tells whether one was dropped. With
// bLeadingMinus a minus at index 0 of the original text stays: "-1-2" becomes "-12" and returns
// TRUE, "--5" becomes "-5", and "-12" stays as it is and returns FALSE.
BOOL ZephtStripMinusSigns(CString& strText, BOOL bLeadingMinus) {
  CString out;
  BOOL bRemoved = FALSE;
  for (int i = 0; i < strText.GetLength(); i++) {
    char c = strText[i];
    if (c == '-' && !(i == 0 && bLeadingMinus)) {
      bRemoved = TRUE;
      continue;
    }
    out += c;
  }
  strText = out;
  return bRemoved;
}

// The decimal point comes from the C locale, the same one that printf-style formatting uses for
// the texts passed in.
CString ZephtTrimDecimalZeros(const CString& strText) {
  const char* point = std::localeconv()->decimal_point;
  char cPoint = point && *point ? *point : '.';
  // Without a point the zeros are part of the whole number, so the text must go back unchanged:
  // "100" would otherwise shrink to "1".
  if (strText.Find(cPoint) < 0) return strText;
  CString s = strText;
  // Zeros go before the point, so that a bare point can be removed as well: "12.500" gives "12.5",
  // and "3.000" gives "3." and then "3". The point stops the first trim, which keeps "10.00" at
  // "10".
  s.TrimRight('0');
  s.TrimRight(cPoint);
  return s;
}

namespace {

using zepht_recitem::ColumnEditable;
using zepht_recitem::CompareInts;

// Ranks of the sorting items (smaller first; trade types: TradeTypeRank).
int SideRank(char bs) { return bs == 'B' ? 0 : bs == 'S' ? 1 : -1; }

// Types 1, 3 and 5 share one rank and 2, 4 and 6 another, so types within a group tie and the
// caller needs a second criterion. Unknown types get -1 and rank ahead of type 0.
int OrderTypeRank(int ot) {
  switch (ot) {
    case 0: return 0;
    case 1:
    case 3:
    case 5: return 1;
    case 2:
    case 4:
    case 6: return 2;
    default: return -1;
  }
}

// The rank differs from the type number: type 2 comes before type 1, and 11 before 9. Just the
// relative order matters, so the gap between ranks 3 and 9 has no effect. Unlisted types get -1
// and come first.
int TypeSortTradeTypeRank(int tt) {
  switch (tt) {
    case 0: return 0;
    case 2: return 1;
    case 1: return 2;
    case 11: return 3;
    case 9: return 9;
    default: return -1;
  }
}

}  // namespace

// ---- base classes

int CZephtBaseRecItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  // Stays unset until ZephtTotalsRowCompare returns TRUE, so it may be read only in that case. The
  // same holds for the other Compare methods that declare r without a value.
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  return CXTPReportRecordItem::Compare(pColumn, pItem);
}

int CZephtBaseRecItemText::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  return CXTPReportRecordItemText::Compare(pColumn, pItem);
}

int CZephtBaseRecItemNumber::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  return CXTPReportRecordItemNumber::Compare(pColumn, pItem);
}

int CZephtBaseRecItemDateTime::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  return CXTPReportRecordItemDateTime::Compare(pColumn, pItem);
}

// Two of these compare as their base kind does when neither is a totals item,
// which has no key.
BOOL CZephtBaseRecItemText::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  return XTPSortKeyOfClass(this, 0, m_strText.GetString(), pKey);
}

BOOL CZephtBaseRecItemNumber::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  return XTPSortKeyOfClass(this, m_dValue, nullptr, pKey);
}

BOOL CZephtBaseRecItemDateTime::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  return XTPSortKeyOfClass(this, m_odtValue, nullptr, pKey);
}

// Since this cell is itself a totals cell, ZephtTotalsRowCompare always decides here and its
// return value can be ignored. Two totals cells compare as 0.
int CReportRecordItemAmount::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r = 0;
  ZephtTotalsRowCompare(pColumn, this, pItem, r);
  return r;
}

// ---- check items

namespace {

// Draws the check glyph as both check items do: at the left with a text,
// centred without one; rcItem.left moves past it.
void DrawCheckGlyph(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem,
                    CRect& rcGlyph) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return;
  CXTPReportPaintManager* paint = pDrawArgs->pControl->GetPaintManager();
  BOOL bEnabled = pItem->IsEditable() && ColumnEditable(pDrawArgs->pColumn);
  // Picks the glyph number from two states: 2 and 3 are unchecked and checked when the cell can be
  // edited, 4 and 5 the same when it cannot. Both the item and its column must be editable for the
  // first pair.
  int glyph = (pItem->IsChecked() ? 1 : 0) + 4 - (bEnabled ? 2 : 0);
  // This call has no device context and serves to get the glyph's size, which the placement below
  // needs before the real drawing.
  CSize sz = paint->DrawGlyph(NULL, CRect(), glyph);
  int top = rcItem.top + (rcItem.Height() - sz.cy) / 2;
  int left;
  BOOL bHasText = !pItem->GetCaption(pDrawArgs->pColumn).IsEmpty();
  if (bHasText)
    left = rcItem.left + 2;
  else
    left = (rcItem.left + rcItem.right) / 2 - sz.cx / 2 - 1;
  CRect rc(left, top, left + sz.cx, top + sz.cy);
  paint->DrawGlyph(pDrawArgs->pDC, rc, glyph);
  // Stored for the owner's later use: CZephtRecItemCheck::OnClick tests the mouse point against
  // it. The early return above leaves the previous rectangle in place.
  rcGlyph = rc;
  if (bHasText) rcItem.left = rc.right + 2;
}

}  // namespace

CZephtRecItemCheck::CZephtRecItemCheck(int nChecked, LPCSTR szText) : CZephtBaseRecItemText(szText) {
  HasCheckbox(TRUE);
  SetChecked(nChecked != 0);
}

void CZephtRecItemCheck::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) {
  DrawCheckGlyph(this, pDrawArgs, rcItem, m_rcGlyph);
}

// A click on the glyph of an editable cell sends two messages to the parent, first the check
// notification and then NM_CLICK. Any other click sends NM_CLICK alone, also when the cell is
// read-only or OnRequestEdit refuses.
void CZephtRecItemCheck::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs || !pClickArgs->pControl) return;
  CXTPReportControl* control = pClickArgs->pControl;
  CPoint pt = pClickArgs->ptClient;
  if (IsEditable() && HasCheckbox() && ColumnEditable(pClickArgs->pColumn) && OnRequestEdit(pClickArgs)) {
    if (control->IsVirtualMode()) {
      // The template record stands for every row: the click's row and column lead.
      if (pClickArgs->pRow) control->SetFocusedRow(pClickArgs->pRow);
      if (pClickArgs->pColumn) control->SetFocusedColumn(pClickArgs->pColumn);
    }
    if (m_rcGlyph.PtInRect(pt)) {
      // Without automatic checking the state stays as it was, but the notification below still
      // goes out, so the parent can set the state itself.
      if (control->IsAutoCheckItems()) SetChecked(!IsChecked());
      control->RedrawControl();
      // The code depends on the cell's text: a bare check box reports XTP_NM_REPORT_CHECKED, one
      // with a caption reports ZEPHT_RECITEM_NM_CHOICECHANGED. Adding a caption to a cell
      // therefore changes which message its parent must handle.
      UINT code = GetCaption(pClickArgs->pColumn).IsEmpty() ? (UINT)XTP_NM_REPORT_CHECKED
                                                             : (UINT)ZEPHT_RECITEM_NM_CHOICECHANGED;
      control->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, code, &pt);
    }
  }
  control->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, NM_CLICK, &pt);
}

CZephtRecItemCheckNotify::CZephtRecItemCheckNotify(int nChecked, LPCSTR szText) : CZephtBaseRecItemText(szText) {
  HasCheckbox(TRUE);
  SetChecked(nChecked != 0);
}

void CZephtRecItemCheckNotify::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) {
  if (!pDrawArgs || !pDrawArgs->pControl) return;
  // The owner may set the state before the box is drawn.
  CPoint pt(0, 0);
  pDrawArgs->pControl->SendMessageToParent(pDrawArgs->pRow, this, pDrawArgs->pColumn, ZEPHT_RECITEM_NM_BEFOREDRAW,
                                           &pt);
  DrawCheckGlyph(this, pDrawArgs, rcItem, m_rcGlyph);
}

// Unlike CZephtRecItemCheck, this cell never toggles itself, does not test whether it is editable
// or where the click fell, and sends no NM_CLICK. The parent gets ZEPHT_RECITEM_NM_ACTION and
// decides what happens to the state.
void CZephtRecItemCheckNotify::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs || !pClickArgs->pControl) return;
  CPoint pt = pClickArgs->ptClient;
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, ZEPHT_RECITEM_NM_ACTION,
                                            &pt);
}

// ---- radio item

CZephtRecItemRadio::CZephtRecItemRadio(int nSelected, int nColorMode)
    : m_nSelected(nSelected), m_nColorMode(nColorMode) {}

int CZephtRecItemRadio::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CRect rcCell = pDrawArgs->rcItem;
  // The clip region, font, background mode and text colour set below are undone by RestoreDC, so
  // they do not leak into the next cell.
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCell);

  COLORREF back;
  if (m_bReadOnly)
    back = ::GetSysColor(COLOR_BTNFACE);
  else if (m_nColorMode == 0)
    back = GetColor(m_nSelected == 0 ? 2 : m_nSelected == 1 ? 3 : 6);
  else if (m_nColorMode == 1)
    back = GetColor(79);
  else
    back = GetColor(6);
  pDC->FillSolidRect(&rcCell, back);

  CXTPReportColumn* column = pDrawArgs->pColumn;
  CXTPReportRecordItemEditOptions* options = column ? column->GetEditOptions() : nullptr;
  // The choices belong to the column, not to the item: m_nSelected is an index into the column's
  // constraints. A column without edit options or constraints gets just the background.
  int count = options ? options->GetConstraints()->GetCount() : 0;
  if (count > 0) {
    CFont* oldFont = pDC->SelectObject(pDrawArgs->pControl->GetPaintManager()->GetCaptionFont());
    pDC->SetBkMode(TRANSPARENT);
    // OnClick divides the cell in the same way, and the two must stay in step or a click would
    // select a neighbouring choice. A cell 200 wide with three choices gives parts of 66, with two
    // pixels left over at the right.
    int partWidth = rcCell.Width() / count;
    for (int i = 0; i < count; i++) {
      CRect rcPart(rcCell.left + i * partWidth, rcCell.top, rcCell.left + (i + 1) * partWidth, rcCell.bottom);
      // The button is a square of 14 pixels at the left of its part, centred vertically; the
      // choice's text starts at its right edge.
      CRect rcButton(rcPart.left, rcPart.top + (rcPart.Height() - 14) / 2, rcPart.left + 14, 0);
      rcButton.bottom = rcButton.top + 14;
      UINT state = DFCS_BUTTONRADIO | (i == m_nSelected ? DFCS_CHECKED : 0);
      ::DrawFrameControl(pDC->GetSafeHdc(), &rcButton, DFC_BUTTON, state);
      COLORREF text;
      if (m_bReadOnly || !ColumnEditable(column))
        text = ::GetSysColor(COLOR_GRAYTEXT);
      else if (m_nColorMode == 1 && count == 2)
        text = GetColor(i == 1 ? 17 : 0);
      else
        text = ::GetSysColor(COLOR_BTNTEXT);
      pDC->SetTextColor(text);
      CRect rcText(rcButton.right, rcPart.top, rcPart.right, rcPart.bottom);
      pDC->DrawText(options->GetConstraints()->GetAt(i)->m_strConstraint, &rcText,
                    DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    pDC->SelectObject(oldFont);
  }
  pDC->RestoreDC(saved);
  return 0;
}

void CZephtRecItemRadio::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (m_bReadOnly || !pClickArgs || !pClickArgs->pControl || !pClickArgs->pColumn) return;
  CXTPReportColumn* column = pClickArgs->pColumn;
  CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
  int count = options ? options->GetConstraints()->GetCount() : 0;
  if (!column->IsEditable() || count == 0) return;
  CRect rc = pClickArgs->rcItem;
  int partWidth = rc.Width() / count;
  // A cell narrower than its number of choices gives a width of 0, which must not reach the
  // division below.
  if (partWidth <= 0) return;
  int x = pClickArgs->ptClient.x - rc.left;
  if (x < 0 || pClickArgs->ptClient.x >= rc.right) return;
  int index = x / partWidth;
  // The remainder of the integer division belongs to the last choice: with a width of 200 and
  // three choices, x = 199 gives 199 / 66 = 3, which is brought back to 2.
  if (index >= count) index = count - 1;
  // Clicking the current choice is no change, so nothing is redrawn or sent. After a real change
  // the new index is stored before the message, so the parent's handler already sees it.
  if (index == m_nSelected) return;
  m_nSelected = index;
  pClickArgs->pControl->RedrawControl();
  CPoint pt = pClickArgs->ptClient;
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, column, ZEPHT_RECITEM_NM_CHOICECHANGED, &pt);
}

int CZephtRecItemRadio::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  auto* other = dynamic_cast<CZephtRecItemRadio*>(pItem);
  if (!other) return CXTPReportRecordItem::Compare(pColumn, pItem);
  // An item with no selection holds -1 and so ranks below the first choice.
  return CompareInts(m_nSelected, other->m_nSelected);
}

// A side other than 0 or 1 becomes -1, which matches no choice, so no button is drawn as checked
// and GetCaption gives the third text.
CZephtRecItemSide::CZephtRecItemSide(int nSide, int nColorMode)
    : CZephtRecItemRadio(nSide == 0 || nSide == 1 ? nSide : -1, nColorMode) {}

CString CZephtRecItemSide::GetCaption(CXTPReportColumn*) {
  return CStrUtil::LoadResourceString(m_nSelected == 0 ? 37143 : m_nSelected == 1 ? 37144 : 37142);
}

// ---- numeric edit item

CZephtRecItemEdit::CZephtRecItemEdit(double dValue) : m_dValue(dValue) { m_strFormatString = "%f"; }

// Sets two things that must agree: m_bEnabled steers how Draw shows the text, and the editable
// flag is what OnBeginEdit tests. Calling SetEditable alone would leave the look unchanged.
void CZephtRecItemEdit::SetEnabled(BOOL bEnabled) {
  m_bEnabled = bEnabled;
  SetEditable(bEnabled);
}

// The format must take exactly one double. With the default "%f" the value 12.5 is written as
// "12.500000" and trimmed to "12.5".
CString CZephtRecItemEdit::GetCaption(CXTPReportColumn*) {
  CString s;
  s.Format(m_strFormatString, m_dValue);
  return ZephtTrimDecimalZeros(s);
}

int CZephtRecItemEdit::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&pDrawArgs->rcItem);
  int width = zepht_recitem::DrawRowCaption(this, pDrawArgs, m_bEnabled);
  pDC->RestoreDC(saved);
  return width;
}

void CZephtRecItemEdit::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  // OnRequestEdit comes last in the test, so it is not asked about a cell that is not editable.
  if (!pItemArgs || !pItemArgs->pControl || !IsEditable() || !OnRequestEdit(pItemArgs)) return;
  CXTPReportRecordItemEditOptions* options = GetEditOptions(pItemArgs->pColumn);
  if (options && !options->m_bAllowEdit) return;
  auto* grid = dynamic_cast<CZephtReportCtrl*>(pItemArgs->pControl);
  CZephtNumInplaceEdit* numEdit = grid ? grid->GetNumInplaceEdit() : nullptr;
  // The numeric editor belongs to the grid, not to this item, so the item's number of decimals has
  // to be set for each edit. It is set again after Create, so the item's value holds whatever
  // Create does to it. Another kind of grid gives no numeric editor and the step is skipped.
  if (numEdit) numEdit->SetDecimals(m_nDecimals);
  CXTPReportInplaceEdit* edit = pItemArgs->pControl->GetInplaceEdit();
  if (!edit) return;
  edit->SetChoicesOnly(FALSE);
  edit->Create(pItemArgs);
  if (numEdit) numEdit->SetDecimals(m_nDecimals);
}

void CZephtRecItemEdit::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  // strtod stops at the first character it cannot use: "12x" gives 12, and an empty, null or
  // non-numeric text gives 0.
  m_dValue = strtod(szText ? szText : "", nullptr);
}

void CZephtRecItemEdit::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  zepht_recitem::ValidateNumericEdit(this, pItemArgs, m_bMinusAllowed, [](CString&, CXTPReportInplaceEdit*) {});
}

// ---- number items

CReportRecordItemNumber::CReportRecordItemNumber(double dValue, int nDigits, LPCSTR szTrailing, LPCSTR szLeading,
                                                 int nExtra)
    : CZephtBaseRecItemNumber(dValue),
      m_nDigits(nDigits),
      m_strTrailing(szTrailing ? szTrailing : ""),
      m_strLeading(szLeading ? szLeading : ""),
      m_nExtra(nExtra) {}

CReportRecordItemNumber::CReportRecordItemNumber(double dValue, LPCSTR strFormat, int nDigits, LPCSTR szTrailing,
                                                 LPCSTR szLeading, int nExtra)
    : CZephtBaseRecItemNumber(dValue, strFormat),
      m_nDigits(nDigits),
      m_strTrailing(szTrailing ? szTrailing : ""),
      m_strLeading(szLeading ? szLeading : ""),
      m_nExtra(nExtra) {}

CReportRecordItemNumber::CReportRecordItemNumber(LPCSTR szValue, int nDigits, LPCSTR szTrailing, LPCSTR szLeading,
                                                 int nExtra)
    : CZephtBaseRecItemNumber(atof(szValue ? szValue : "")),
      m_nDigits(nDigits),
      m_strTrailing(szTrailing ? szTrailing : ""),
      m_strLeading(szLeading ? szLeading : ""),
      m_nExtra(nExtra) {
  // The given text stays as the caption, while the number parsed from it serves the zero test in
  // GetCaption and the sort key. A text that does not start with a number counts as 0.
  SetCaption(szValue ? szValue : "");
}

CString CReportRecordItemNumber::GetCaption(CXTPReportColumn* pColumn) {
  // Comes before everything else, so a blank zero also loses its leading and trailing texts.
  if (m_bBlankIfZero && m_dValue == 0) return CString();
  // Without a caption or a format of its own the value itself is shown: the
  // toolkit's "%g" writes an amount of a million as "1e+06".
  if (m_strCaption.IsEmpty() && m_strFormatString == "%g")
    return m_strLeading + COrderUtil::ConvertNumber(m_dValue, m_nDigits) + m_strTrailing;
  CString number = CZephtBaseRecItemNumber::GetCaption(pColumn);
  // The cast passes the finished text rather than m_dValue to ConvertNumber, so a caption or a
  // format set on the item is kept as the starting point.
  return m_strLeading + COrderUtil::ConvertNumber((LPCSTR)number, m_nDigits) + m_strTrailing;
}

CQuickRecordItemNumber::CQuickRecordItemNumber(double dValue, BOOL bTrim)
    : CZephtBaseRecItemNumber(dValue), m_bTrimZeros((BYTE)(bTrim ? 1 : 0)) {}

CQuickRecordItemNumber::CQuickRecordItemNumber(double dValue, LPCSTR strFormat, BOOL bTrim)
    : CZephtBaseRecItemNumber(dValue, strFormat), m_bTrimZeros((BYTE)(bTrim ? 1 : 0)) {}

CQuickRecordItemNumber::CQuickRecordItemNumber(LPCSTR szValue, BOOL bTrim)
    : CZephtBaseRecItemNumber(atof(szValue ? szValue : "")), m_bTrimZeros((BYTE)(bTrim ? 1 : 0)) {
  SetCaption(szValue ? szValue : "");
}

CString CQuickRecordItemNumber::GetCaption(CXTPReportColumn* pColumn) {
  CString s = CZephtBaseRecItemNumber::GetCaption(pColumn);
  // The test for a point protects whole numbers: "100" stays, while "7.00" becomes "7" and "12.50"
  // becomes "12.5".
  if (m_bTrimZeros && s.Find('.') >= 0) {
    s.TrimRight('0');
    s.TrimRight('.');
  }
  return s;
}

// ---- order-sorted items

CReportRecordItemProdID::CReportRecordItemProdID(LPCSTR szText, LPCSTR szProdID)
    : CZephtBaseRecItemText(szText), m_strProdID(szProdID ? szProdID : "") {}

int CReportRecordItemProdID::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  COrder* a = ZephtRecItemOrder(this);
  COrder* b = ZephtRecItemOrder(pItem);
  // The orders' symbol ids count only when both cells have an order. Otherwise the ids given to
  // the constructors are compared, and a cell of another class counts as having an empty one.
  if (a && b) {
    // Multibyte symbol texts compare by their bytes, lead bytes first.
    r = strcmp((LPCSTR)a->m_strSymbolID, (LPCSTR)b->m_strSymbolID);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  }
  auto* other = dynamic_cast<CReportRecordItemProdID*>(pItem);
  CString otherID = other ? other->m_strProdID : CString();
  r = m_strProdID.Compare(otherID);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CQuickRecordItemType::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  COrder* a = ZephtRecItemOrder(this);
  COrder* b = ZephtRecItemOrder(pItem);
  // Without both orders there is nothing to rank, so the cells count as equal.
  if (!a || !b) return 0;
  r = CompareInts(zepht_recitem::TradeTypeRank(a->m_nTradeType), zepht_recitem::TradeTypeRank(b->m_nTradeType));
  if (r != 0) return r;
  // The side breaks ties within a trade type: 'B' has rank 0 and comes before 'S' with rank 1,
  // while any other value has -1 and comes before both.
  return CompareInts(SideRank(a->m_cBS), SideRank(b->m_cBS));
}

int CReportRecordTypeSortItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  auto* column = dynamic_cast<CZephtReportCol*>(pColumn);
  // The column chooses the rule. Mode 1 sorts by order type and then side, mode 2 by trade type
  // alone; any other mode, or a column of another class, leaves the order to the toolkit's
  // comparison.
  int mode = column ? column->GetTypeSort() : 0;
  if (mode != 1 && mode != 2) return CXTPReportRecordItem::Compare(pColumn, pItem);
  COrder* a = ZephtRecItemOrder(this);
  COrder* b = ZephtRecItemOrder(pItem);
  if (!a || !b) return 0;
  if (mode == 2) return CompareInts(TypeSortTradeTypeRank(a->m_nTradeType), TypeSortTradeTypeRank(b->m_nTradeType));
  r = CompareInts(OrderTypeRank(a->m_nOrderType), OrderTypeRank(b->m_nOrderType));
  if (r != 0) return r;
  // Reached when the order types share a rank, such as 3 and 5. The side bytes are compared
  // directly, so 'B' (66) precedes 'S' (83); the cast keeps bytes above 127 from turning negative.
  return CompareInts((unsigned char)a->m_cBS, (unsigned char)b->m_cBS);
}
