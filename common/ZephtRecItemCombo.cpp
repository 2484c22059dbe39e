/*
 * Draws and edits grid cells that hold a chosen code or a number, with a drop button and, in the
 * spin family, up and down arrows and a strip of choices. Painting comes first: it records where
 * the drop button lies, and later mouse presses, in-place editing and picker placement use that
 * rectangle. When an edit begins, the column's in-place button and edit box are laid over the
 * cell, and the spin items also bind the grid's shared spin control to the edit and the row.
 * Cancelling the edit releases that control again. The strip variants share one paint and one
 * click routine, which take the measuring and hit-testing as lambdas, so both lambdas must use the
 * same widths.
 */
#include "ZephtRecItemCombo.h"

#include <cstdlib>

#include "NumSpinCtrl.h"
#include "StockTradeRec.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "ZephtPicker.h"
#include "ZephtRecItemShared.h"
#include "ZephtReportCol.h"
#include "ZephtReportCtrl.h"
#include "ZephLog.h"

IMPLEMENT_DYNAMIC(CZephtRecItemCombo, CZephtBaseRecItem)
IMPLEMENT_DYNAMIC(CZephtRecItemComboTT, CZephtRecItemCombo)
IMPLEMENT_DYNAMIC(CZephtRecItemComboSpin, CZephtRecItemCombo)
IMPLEMENT_DYNAMIC(CZephtRecItemComboSpinRadio, CZephtRecItemComboSpin)
IMPLEMENT_DYNAMIC(CZephtRecItemComboSpinButton, CZephtRecItemComboSpin)
IMPLEMENT_DYNAMIC(CZephtRecItemComboSpinButton2, CZephtRecItemComboSpinButton)

namespace {

// Must agree with the rectangle in DrawDropButton, which runs from right - 16 to right + 1 and is
// therefore 17 wide.
const int kDropButtonWidth = 17;
// Space reserved left of the drop button for the arrows; the painted arrows use 21 of these pixels
// and leave one as a gap.
const int kArrowsWidth = 22;
const UINT kSpinCtrlID = 0x7F31;

// The log is constructed on the first call and shared by later ones, so it doesn't depend on the
// start-up order of other globals.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// A missing string id is logged and gives an empty text, so a caption built from it comes out
// blank and the caller needs no check.
CString RegionText(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) Log()(16).Write("Record items - string %u is missing", nID);
  return s;
}

using zepht_recitem::ColumnEditable;
using zepht_recitem::CompareInts;
using zepht_recitem::EditingEdit;

// Returns null for a missing column, missing options and an empty list alike, so callers test one
// pointer to learn whether there is a strip to draw or hit.
CXTPReportRecordItemConstraints* ColumnChoices(CXTPReportColumn* pColumn) {
  CXTPReportRecordItemEditOptions* options = pColumn ? pColumn->GetEditOptions() : nullptr;
  if (!options || options->GetConstraints()->GetCount() == 0) return nullptr;
  return options->GetConstraints();
}

// The spin of a CZephtReportCtrl with its window, else NULL.
CTableNumSpinCtrl* GridSpin(CXTPReportControl* pControl) {
  // The cast gives null for a null control and for a grid of another class. A spin whose window
  // hasn't been created counts as absent too, so the result can be sent messages at once.
  auto* grid = dynamic_cast<CZephtReportCtrl*>(pControl);
  CTableNumSpinCtrl* spin = grid ? grid->GetSpinCtrl() : nullptr;
  return spin && spin->GetSafeHwnd() ? spin : nullptr;
}

void SelectGridText(CXTPReportControl* pControl) {
  if (auto* grid = dynamic_cast<CZephtReportCtrl*>(pControl)) grid->SelectInplaceText();
}

// Ranks of the combo comparisons.
int ComboOrderTypeRank(int ot) { return ot == 0 ? 0 : ot == 5 ? 1 : ot == 6 ? 2 : -1; }

}  // namespace

// ---- combo

CZephtRecItemCombo::CZephtRecItemCombo(int nValue) : m_nValue(nValue) {}

// The value is widened through INT_PTR so that negative codes are sign-extended before they are
// compared with the constraint's data. If the column has no choice for the value, the base class
// supplies the caption.
CString CZephtRecItemCombo::GetCaption(CXTPReportColumn* pColumn) {
  CXTPReportRecordItemEditOptions* options = pColumn ? pColumn->GetEditOptions() : nullptr;
  if (options)
    if (CXTPReportRecordItemConstraint* c = options->FindConstraint((DWORD_PTR)(INT_PTR)m_nValue))
      return c->m_strConstraint;
  return CZephtBaseRecItem::GetCaption(pColumn);
}

// The reverse of GetCaption: the typed or chosen text is looked up among the column's choices
// first, then among the item's own. Text found in neither leaves the old value in place.
void CZephtRecItemCombo::OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) {
  CXTPReportRecordItemConstraint* c = nullptr;
  CXTPReportColumn* column = pItemArgs ? pItemArgs->pColumn : nullptr;
  if (column && column->GetEditOptions()) c = column->GetEditOptions()->FindConstraint(szText ? szText : "");
  if (!c && m_pEditOptions) c = m_pEditOptions->FindConstraint(szText ? szText : "");
  if (c) m_nValue = (int)(INT_PTR)c->m_dwData;
}

// Tracks the pressed look against the rectangle of the last paint. A press outside the button
// clears the state only if m_bReleaseOnOutsidePress is set, while a button-up clears it even on a
// disabled item.
void CZephtRecItemCombo::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl*) {
  if (nFlags & ZEPHT_ITEM_BUTTONDOWN) {
    // m_bClickPosted is set while the click sent by PostButtonClick is under way. Without this
    // test that press could arm the drawn button again; the following button-up lifts the block.
    if (!m_bEnabled || !m_bButtonVisible || m_bClickPosted) return;
    if (m_rcDropButton.PtInRect(point))
      m_bPressed = TRUE;
    else if (m_bReleaseOnOutsidePress)
      m_bPressed = FALSE;
  } else if (nFlags & ZEPHT_ITEM_BUTTONUP) {
    m_bPressed = FALSE;
    m_bClickPosted = FALSE;
  }
}

void CZephtRecItemCombo::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!m_bEnabled || !pClickArgs || !pClickArgs->pControl) return;
  // In a cell that can't be edited, OnBeginEdit won't get as far as using up the press, so the
  // button is released and repainted here.
  if (m_bPressed && (!ColumnEditable(pClickArgs->pColumn) || !IsEditable())) {
    m_bPressed = FALSE;
    pClickArgs->pControl->RedrawControl();
  }
  CZephtBaseRecItem::OnClick(pClickArgs);
}

void CZephtRecItemCombo::PostButtonClick(CXTPReportControl* pControl) {
  // The press the user made on the drawn button goes to the in-place button
  // now lying there; posted to the grid so nothing leaves this window.
  if (!pControl || !pControl->GetSafeHwnd()) return;
  // The rectangle was recorded in the grid's client coordinates, which is what a mouse message
  // sent to the grid has to carry.
  CPoint pt = m_rcDropButton.CenterPoint();
  LPARAM lParam = MAKELPARAM(pt.x, pt.y);
  pControl->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
  pControl->PostMessage(WM_LBUTTONUP, 0, lParam);
  // Posted messages wait in the queue, so the flag is already set when the grid's own thread comes
  // to handle them.
  m_bClickPosted = TRUE;
}

// Sets up the in-place windows in a fixed order: button, then the posted press, then the edit.
// Nothing is created if the item isn't editable or OnRequestEdit refuses.
void CZephtRecItemCombo::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!pItemArgs || !pItemArgs->pControl || !IsEditable() || !OnRequestEdit(pItemArgs)) return;
  CXTPReportControl* control = pItemArgs->pControl;
  CXTPReportRecordItemEditOptions* options = pItemArgs->pColumn ? pItemArgs->pColumn->GetEditOptions() : nullptr;
  // Before the first paint the recorded rectangle is empty, so the whole cell serves as the base.
  CRect rcBase = m_rcDropButton.IsRectEmpty() ? pItemArgs->rcItem : m_rcDropButton;
  if (options && options->GetButtonCount() > 0) {
    CXTPReportInplaceButton* button = options->GetButton(0);
    // The right edge stops one button width short of the base. With a cell ending at 200 the drawn
    // button spans 184 to 201, so 201 - 17 gives 184 and the rectangle has no width at the
    // button's left edge.
    CRect rc(rcBase.left, rcBase.top + 1, rcBase.right - kDropButtonWidth, rcBase.bottom - 1);
    button->Create(pItemArgs, rc);
    // A disabled or invisible button is still created and added to the list, just hidden. Showing
    // it without activation leaves the focus where it is.
    if (button->GetSafeHwnd()) button->ShowWindow(m_bEnabled && m_bButtonVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    control->GetInplaceButtons()->Add(button);
  }
  // This has to follow the button's creation, because the posted press is meant to land on that
  // window. Clearing the flag keeps the next edit from posting the same press again.
  if (m_bPressed) {
    PostButtonClick(control);
    m_bPressed = FALSE;
  }
  if (options && options->m_bAllowEdit) {
    if (CXTPReportInplaceEdit* edit = control->GetInplaceEdit()) {
      // A copy is narrowed so that the edit stays clear of the drop button while the caller's cell
      // rectangle remains whole.
      XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
      args.rcItem.right -= kDropButtonWidth;
      edit->SetChoicesOnly(options->m_bConstraintEdit);
      edit->Create(&args);
    }
  }
}

void CZephtRecItemCombo::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                       XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (!pDrawArgs || !pDrawArgs->pControl) return;
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  // Centred and right-aligned text would run under the drop button, so its area ends 17 pixels
  // earlier: a right edge of 200 becomes 183. Left-aligned text keeps the full rectangle.
  if (args.nTextAlign & (DT_CENTER | DT_RIGHT)) args.rcItem.right -= kDropButtonWidth;
  pDrawArgs->pControl->GetPaintManager()->DrawItemCaption(&args, pMetrics);
}

// Besides painting, this stores m_rcDropButton, on which mouse handling, editing and the arrows of
// the spin items depend. For a cell ending at 200 the button runs from 184 to 201.
void CZephtRecItemCombo::DrawDropButton(CDC* pDC, const CRect& rcCell) {
  CRect rc(rcCell.right - 16, rcCell.top, rcCell.right + 1, rcCell.bottom - 2);
  m_rcDropButton = rc;
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  COLORREF clr = ::GetSysColor(m_bEnabled && m_bButtonVisible ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  CPoint c = rc.CenterPoint();
  POINT tri[3] = {{c.x - 3, c.y - 1}, {c.x + 3, c.y - 1}, {c.x, c.y + 2}};
  CPen pen(PS_SOLID, 1, clr);
  CBrush brush(clr);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Polygon(tri, 3);
  // The old brush and pen go back into the DC before the local objects are destroyed at the end of
  // the function; GDI objects shouldn't be deleted while selected.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  if (m_bPressed)
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_WINDOW));
  else
    zepht_recitem::DrawRaisedFrame(pDC, rc);
}

int CZephtRecItemCombo::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CRect rcCell = pDrawArgs->rcItem;
  int saved = pDC->SaveDC();
  // Clips to the cell plus one pixel row above it. The drop button reaches one pixel past the
  // right edge, and the clip cuts that column off so it doesn't paint over the neighbour.
  pDC->IntersectClipRect(rcCell.left, rcCell.top - 1, rcCell.right, rcCell.bottom);
  int width = zepht_recitem::DrawRowCaption(this, pDrawArgs, m_bEnabled);
  DrawDropButton(pDC, rcCell);
  pDC->RestoreDC(saved);
  return width;
}

// Measures one full-width character and allows for nCharCount of them plus the button. With 5
// characters of 12 pixels that is 60 + 17 = 77; a text width of 90 would be returned as it is, one
// of 70 would give 77.
int CZephtRecItemCombo::CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount) {
  if (!pDC || !pColumn) return 0;
  int wide = nCharCount * pDC->GetTextExtent("國").cx + kDropButtonWidth;
  return nTextWidth > wide ? nTextWidth : wide;
}

// ---- combo variants

CZephtRecItemComboOT::CZephtRecItemComboOT(int nValue) : CZephtRecItemCombo(nValue) { SetReleaseOnOutsidePress(TRUE); }

CString CZephtRecItemComboOT::GetCaption(CXTPReportColumn* pColumn) {
  // The seven texts have consecutive ids, from 37153 for value 0 to 37159 for value 6. The range
  // check keeps other values from loading an unrelated string.
  if (!pColumn || m_nValue < 0 || m_nValue > 6) return CString();
  return RegionText(37153 + m_nValue);
}

// Totals rows are settled first. Other rows are compared by the type stored in their orders, not
// by this cell's m_nValue: types 0, 5 and 6 rank 0, 1 and 2, and the rest share -1. If either row
// has no order, the two count as equal.
int CZephtRecItemComboOT::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  COrder* a = ZephtRecItemOrder(this);
  COrder* b = ZephtRecItemOrder(pItem);
  if (!a || !b) return 0;
  return CompareInts(ComboOrderTypeRank(a->m_nOrderType), ComboOrderTypeRank(b->m_nOrderType));
}

CZephtRecItemComboTT::CZephtRecItemComboTT(int nValue) : CZephtRecItemCombo(nValue) { SetReleaseOnOutsidePress(TRUE); }

CString CZephtRecItemComboTT::GetCaption(CXTPReportColumn* pColumn) {
  if (!pColumn) return CString();
  switch (m_nValue) {
    case 0: return RegionText(37148);
    case 1: return RegionText(38082);
    case 2: return RegionText(37231);
    case 11: return RegionText(38080);
    default: return CString();
  }
}

// Same scheme as the order-type combo: totals rows first, then the ranks of the orders' trade
// types, and equality when an order is missing.
int CZephtRecItemComboTT::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  COrder* a = ZephtRecItemOrder(this);
  COrder* b = ZephtRecItemOrder(pItem);
  if (!a || !b) return 0;
  return CompareInts(zepht_recitem::TradeTypeRank(a->m_nTradeType), zepht_recitem::TradeTypeRank(b->m_nTradeType));
}

CZephtRecItemComboOffset::CZephtRecItemComboOffset(int nValue) : CZephtRecItemCombo(nValue) {
  SetReleaseOnOutsidePress(TRUE);
}

CString CZephtRecItemComboOffset::GetCaption(CXTPReportColumn* pColumn) {
  if (!pColumn) return CString();
  return CTradeFormatUtil::GetOffserString(m_nValue);
}

CZephtRecItemComboTIF::CZephtRecItemComboTIF(int nValue) : CZephtRecItemCombo(nValue) { SetReleaseOnOutsidePress(TRUE); }

CString CZephtRecItemComboTIF::GetCaption(CXTPReportColumn* pColumn) {
  if (!pColumn) return CString();
  // The value is a character code kept in an int, so the cases are letters; a code without a text
  // gives an empty caption.
  switch (m_nValue) {
    case 'R': return RegionText(37279);
    case 'F': return RegionText(37282);
    case 'I': return RegionText(37283);
    default: return CString();
  }
}

// ---- spin

CZephtRecItemComboSpin::CZephtRecItemComboSpin(double dValue, int nKind)
    : CZephtRecItemCombo(0), m_dValue(dValue), m_nKind(nKind) {
  // The format is applied to a double, so any replacement must contain exactly one floating-point
  // conversion. The default writes 12.5 as 12.500000, which SpinCaption then passes to
  // ZephtTrimDecimalZeros.
  m_strFormatString = "%f";
}

CString CZephtRecItemComboSpin::SpinCaption() {
  // A disabled item looks empty, but m_dValue is kept and shows again once the item is enabled.
  if (!m_bEnabled) return CString();
  CString s;
  s.Format(m_strFormatString, m_dValue);
  return ZephtTrimDecimalZeros(s);
}

CString CZephtRecItemComboSpin::GetCaption(CXTPReportColumn*) { return SpinCaption(); }

// Compares the numbers themselves rather than their captions, so 9 sorts before 10. An item of
// another class is left to the library's comparison.
int CZephtRecItemComboSpin::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int r;
  if (ZephtTotalsRowCompare(pColumn, this, pItem, r)) return r;
  auto* other = dynamic_cast<CZephtRecItemComboSpin*>(pItem);
  if (!other) return CXTPReportRecordItem::Compare(pColumn, pItem);
  return m_dValue < other->m_dValue ? -1 : m_dValue > other->m_dValue ? 1 : 0;
}

void CZephtRecItemComboSpin::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!pItemArgs || !pItemArgs->pControl) return;
  CXTPReportControl* control = pItemArgs->pControl;
  auto* grid = dynamic_cast<CZephtReportCtrl*>(control);
  CTableNumSpinCtrl* spin = grid ? grid->GetSpinCtrl() : nullptr;
  // The spin belongs to the grid and is shared by its cells. Its window is created by the first
  // edit that needs it, with no size, and is placed further down.
  if (spin) {
    spin->SetCanZero(m_bZeroAllowed);
    if (!spin->GetSafeHwnd())
      spin->Create(WS_CHILD | UDS_NOTHOUSANDS | UDS_ARROWKEYS, CRect(0, 0, 0, 0), control, kSpinCtrlID);
  }
  // The base call creates the in-place edit, so it must come before anything that binds the spin
  // to it. If the column allows no typing or the edit is refused, the next test leaves the spin
  // unbound.
  CZephtRecItemCombo::OnBeginEdit(pItemArgs);
  CXTPReportInplaceEdit* edit = EditingEdit(control, this);
  if (!edit || !spin || !spin->GetSafeHwnd()) return;
  if (m_nTextLimit > 0) edit->SendMessage(EM_LIMITTEXT, m_nTextLimit);
  spin->SendMessage(UDM_SETBUDDY, (WPARAM)edit->GetSafeHwnd());
  CRect rcDrop = m_rcDropButton.IsRectEmpty()
                     ? CRect(pItemArgs->rcItem.right - 16, pItemArgs->rcItem.top, pItemArgs->rcItem.right + 1,
                             pItemArgs->rcItem.bottom - 2)
                     : m_rcDropButton;
  // Lays edit, arrows and drop button side by side. For a cell ending at 200 the drop button
  // starts at 184, the spin takes 162 to 184, and the edit gets what is left of 162, less a small
  // margin.
  int spinRight = rcDrop.right - kDropButtonWidth;
  CRect rcSpin(spinRight - kArrowsWidth, rcDrop.top, spinRight, rcDrop.bottom);
  spin->SetWindowPos(NULL, rcSpin.left, rcSpin.top, rcSpin.Width(), rcSpin.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  CRect rcEdit(pItemArgs->rcItem.left, pItemArgs->rcItem.top, rcSpin.left, pItemArgs->rcItem.bottom);
  rcEdit.DeflateRect(2, 1);
  rcEdit.bottom -= 1;
  edit->SetWindowPos(NULL, rcEdit.left, rcEdit.top, rcEdit.Width(), rcEdit.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  // AttachSpin is virtual: this is where a derived item chooses its own range, step, provider and
  // user data. It runs before the position is set.
  AttachSpin(spin, dynamic_cast<CStockTradeRec*>(GetRecord()));
  // This message carries a 16-bit whole number, so the fraction is dropped for the spin: 10.75 is
  // sent as 10. m_dValue itself isn't changed.
  spin->SendMessage(UDM_SETPOS, 0, MAKELPARAM((short)(int)m_dValue, 0));
  spin->ShowWindow(ArrowsActive() ? SW_SHOWNOACTIVATE : SW_HIDE);
  SelectGridText(control);
}

// The default binding: the row acts as the table provider and m_nKind is the user data. The
// provider is null if the record isn't a CStockTradeRec. Returns FALSE without touching anything
// if the spin has no window.
BOOL CZephtRecItemComboSpin::AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow) {
  if (!pSpin || !pSpin->GetSafeHwnd()) return FALSE;
  pSpin->SetTableProvider(pRow);
  pSpin->SetUserData(m_nKind);
  pSpin->SetRangeAndDelta(-32767, 32767, 1);
  return TRUE;
}

void CZephtRecItemComboSpin::OnInplaceButtonDown(CXTPReportInplaceButton* pButton) {
  if (!pButton || !pButton->pControl) return;
  CXTPReportControl* control = pButton->pControl;
  XTP_NM_REPORTINPLACEBUTTON nm{};
  nm.pButton = pButton;
  nm.pItem = this;
  // The owner is asked first, and an answer of 1 means it has dealt with the button, so no picker
  // opens. The notification is sent synchronously, so the structure can live on the stack.
  if (control->SendNotifyMessage(XTP_NM_REPORT_INPLACEBUTTONDOWN, (NMHDR*)&nm) == 1) return;
  if (pButton->GetID() != XTP_ID_REPORT_COMBOBUTTON) return;
  m_bPressed = FALSE;
  CString text;
  // While this item isn't being edited the text stays empty, and the picker starts from an empty
  // value.
  if (CXTPReportInplaceEdit* edit = EditingEdit(control, this)) edit->GetWindowText(text);
  auto* column = dynamic_cast<CZephtReportCol*>(pButton->pColumn);
  auto* row = dynamic_cast<CStockTradeRec*>(GetRecord());
  CZephtPicker* picker = column ? column->GetPicker() : nullptr;
  if (!picker || !row) return;
  // Just these two picker classes are given the row as provider; another picker works from the
  // text and the anchor alone.
  if (dynamic_cast<CZephtPricePicker2*>(picker) || dynamic_cast<CZephtVolPicker*>(picker)) picker->SetProvider(row);
  CRect rcAnchor;
  // The picker needs screen coordinates. The button's window gives them directly; without a window
  // the painted rectangle is converted from client coordinates.
  if (pButton->GetSafeHwnd())
    pButton->GetWindowRect(&rcAnchor);
  else {
    rcAnchor = m_rcDropButton;
    control->ClientToScreen(&rcAnchor);
  }
  picker->OnPick(control, rcAnchor, text);
}

void CZephtRecItemComboSpin::OnCancelEdit(CXTPReportControl* pControl, BOOL bApply) {
  if (!pControl) return;
  CXTPReportInplaceEdit* edit = pControl->GetInplaceEdit();
  // Read before the base call, which ends the edit and may take the link to the column with it. It
  // stays null if the edit belongs to another item, and then no picker is closed.
  CXTPReportColumn* column = edit && edit->GetItem() == this ? edit->pColumn : nullptr;
  CZephtRecItemCombo::OnCancelEdit(pControl, bApply);
  if (auto* zcol = dynamic_cast<CZephtReportCol*>(column))
    if (CZephtPicker* picker = zcol->GetPicker())
      if (picker->GetSafeHwnd()) picker->ClosePicker();
  // Unbinds the shared spin from the edit before hiding it. The provider is cleared only if it is
  // still this item's row, so a binding made for another row survives.
  if (CTableNumSpinCtrl* spin = GridSpin(pControl)) {
    spin->SendMessage(UDM_SETBUDDY, 0);
    spin->ShowWindow(SW_HIDE);
    // The row may go before the next edit binds the spin again.
    if (spin->GetTableProvider() == dynamic_cast<CSpinTableProvider*>(dynamic_cast<CStockTradeRec*>(GetRecord())))
      spin->SetTableProvider(nullptr);
  }
}

void CZephtRecItemComboSpin::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  // Reads the leading number: null, empty or non-numeric text gives 0, and "12abc" gives 12.
  m_dValue = strtod(szText ? szText : "", nullptr);
}

void CZephtRecItemComboSpin::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  zepht_recitem::ValidateNumericEdit(this, pItemArgs, m_bMinusAllowed,
                                     [this](CString& text, CXTPReportInplaceEdit* edit) {
                                       // The comparison with == is sound because 999999999 is a
                                       // whole number that a double holds exactly. Other kinds and
                                       // other values pass through unchanged.
                                       if (m_nKind != 1 || text.IsEmpty() || strtod(text, nullptr) != 999999999.0)
                                         return;
                                       // The picker's market-price value shows as the market-price text.
                                       text = RegionText(37229);
                                       // Both the window and the text variable, held by reference,
                                       // get the new wording, so the validating routine and the
                                       // edit agree. The caret then goes to the end.
                                       edit->SetWindowTextQuiet(text);
                                       edit->SetSel(text.GetLength(), text.GetLength());
                                     });
}

void CZephtRecItemComboSpin::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (!pDrawArgs || !pDrawArgs->pControl) return;
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  // Here the arrows need room as well: 17 + 22 = 39 pixels, so a right edge of 200 becomes 161.
  if (args.nTextAlign & (DT_CENTER | DT_RIGHT)) args.rcItem.right -= kDropButtonWidth + kArrowsWidth;
  pDrawArgs->pControl->GetPaintManager()->DrawItemCaption(&args, pMetrics);
}

int CZephtRecItemComboSpin::DrawSpin(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  // The base paint must run first, since it records the drop button from which the arrow positions
  // are derived. With the button at 184 the arrows cover 162 to 183.
  int width = CZephtRecItemCombo::Draw(pDrawArgs);
  if (!pDrawArgs || !pDrawArgs->pDC) return width;
  CRect rcArrows(m_rcDropButton.left - kArrowsWidth, m_rcDropButton.top, m_rcDropButton.left - 1,
                 m_rcDropButton.bottom);
  // Rounding down keeps both arrows the same height: of 19 pixel rows each arrow gets 9 and the
  // last row stays free.
  int half = rcArrows.Height() / 2;
  CRect rcUp(rcArrows.left, rcArrows.top, rcArrows.right, rcArrows.top + half);
  CRect rcDown(rcArrows.left, rcArrows.top + half, rcArrows.right, rcArrows.top + 2 * half);
  UINT inactive = ArrowsActive() ? 0 : DFCS_INACTIVE;
  HDC hdc = pDrawArgs->pDC->GetSafeHdc();
  ::DrawFrameControl(hdc, &rcUp, DFC_SCROLL, DFCS_SCROLLUP | inactive);
  ::DrawFrameControl(hdc, &rcDown, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
  return width;
}

int CZephtRecItemComboSpin::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) { return DrawSpin(pDrawArgs); }

void CZephtRecItemComboSpin::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  CZephtRecItemCombo::OnClick(pClickArgs);
  // Done after the base has handled the click, so that an edit opened by it has its text selected
  // and typing replaces the old number.
  if (pClickArgs) SelectGridText(pClickArgs->pControl);
}

int CZephtRecItemComboSpin::CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount) {
  if (!pDC || !pColumn) return 0;
  return CZephtRecItemCombo::CalcWidth(pDC, pColumn, nTextWidth, nCharCount) + kArrowsWidth;
}

// ---- quantity spin

CZephtRecItemComboSpinQty::CZephtRecItemComboSpinQty(double dHeldQty, int nKind)
    : CZephtRecItemComboSpin(dHeldQty, nKind), m_dHeldQty(dHeldQty) {}

void CZephtRecItemComboSpinQty::OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) {
  CZephtRecItemComboSpin::OnEditChanged(pItemArgs, szText);
  CTableNumSpinCtrl* spin = pItemArgs ? GridSpin(pItemArgs->pControl) : nullptr;
  // A number outside the spin's range isn't clamped but replaced by the held quantity: with a
  // range of 1 to 500 and 300 held, typing 800 gives 300. Without a spin window there is no range
  // to check against.
  if (spin && (m_dValue > spin->GetRangeMax() || m_dValue < spin->GetRangeMin())) m_dValue = m_dHeldQty;
}

// Replaces the default binding entirely and uses no table provider; the limits come from the
// order. Without a row or an order it returns FALSE and leaves the spin as it was.
BOOL CZephtRecItemComboSpinQty::AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!pSpin || !pSpin->GetSafeHwnd() || !order) return FALSE;
  pSpin->SetTableProvider(nullptr);
  // Kind 4 runs up to the held quantity in steps of the lot size. Kind 0 takes the smaller of the
  // held and the maximum volume, so 300 held with a maximum of 200 gives 1 to 200. Other kinds use
  // the maximum alone.
  if (order->m_nDealKind == 4) {
    pSpin->SetRangeAndDelta(1, m_dHeldQty, pRow->GetLotSize());
  } else if (order->m_nDealKind == 0) {
    double maxVol = order->GetMaxVol();
    pSpin->SetRangeAndDelta(1, m_dHeldQty < maxVol ? m_dHeldQty : maxVol, 1);
  } else {
    pSpin->SetRangeAndDelta(1, order->GetMaxVol(), 1);
  }
  return TRUE;
}

// ---- choice strips

namespace {

int StripRadioTextColorEntry(int nValue) { return nValue == 1 ? 0 : nValue == 2 ? 1 : 5; }

}  // namespace

// Paints the strip at the right of the cell and the spin in what remains. fnPaint receives the DC
// with the grid's text font selected and returns the strip's left edge; it isn't called if the
// column has no choices.
template <class Paint>
int CZephtRecItemComboSpin::DrawChoicesAndSpin(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, Paint fnPaint) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CRect rcCell = pDrawArgs->rcItem;
  m_rcCell = rcCell;
  CXTPReportRecordItemConstraints* choices = ColumnChoices(pDrawArgs->pColumn);
  int edge = rcCell.right;
  if (choices) {
    int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcCell);
    CFont* oldFont = pDC->SelectObject(pDrawArgs->pControl->GetPaintManager()->GetTextFont());
    pDC->SetBkMode(TRANSPARENT);
    edge = fnPaint(pDC, rcCell, choices, ColumnEditable(pDrawArgs->pColumn));
    pDC->SelectObject(oldFont);
    pDC->RestoreDC(saved);
    m_rcChoices.SetRect(edge, rcCell.top, rcCell.right, rcCell.bottom);
  } else {
    m_rcChoices.SetRectEmpty();
  }
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  // Narrowing the cell moves the drop button, the arrows and the recorded hit rectangle to the
  // left of the strip. With the strip starting at 200, the button lies at 184 just as in a cell
  // ending there.
  args.rcItem.right = edge;
  return DrawSpin(&args);
}

// fnHit returns a negative number to swallow the click, 0 to hand it on to the spin, and a
// positive one after it has changed the selection. In the last case the owner is told; a non-zero
// answer ends the click with a repaint, while zero lets it go on to the spin.
template <class Hit>
void CZephtRecItemComboSpin::ClickChoicesOrSpin(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, Hit fnHit) {
  if (!pClickArgs || !pClickArgs->pControl) return;
  CXTPReportRecordItemConstraints* choices = ColumnChoices(pClickArgs->pColumn);
  if (m_bEnabled && choices && ColumnEditable(pClickArgs->pColumn)) {
    CClientDC dc(pClickArgs->pControl);
    // The hit-test measures texts, so it needs the font used for painting; another font would
    // shift the hit areas away from the drawn choices.
    CFont* oldFont = dc.SelectObject(pClickArgs->pControl->GetPaintManager()->GetTextFont());
    CPoint pt = pClickArgs->ptClient;
    int hit = fnHit(&dc, CRect(pClickArgs->rcItem), pt, choices);
    dc.SelectObject(oldFont);
    if (hit < 0) return;
    if (hit > 0) {
      LRESULT answer = pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                                                 ZEPHT_RECITEM_NM_CHOICECHANGED, &pt);
      if (answer != 0) {
        pClickArgs->pControl->RedrawControl();
        return;
      }
    }
  }
  CZephtRecItemComboSpin::OnClick(pClickArgs);
}

CZephtRecItemComboSpinRadio::CZephtRecItemComboSpinRadio(double dValue, int nSelKind, int nExclusive, int nKind)
    : CZephtRecItemComboSpin(dValue, nKind), m_nSelKind(nSelKind), m_nExclusive(nExclusive) {}

CString CZephtRecItemComboSpinRadio::GetCaption(CXTPReportColumn* pColumn) {
  // Without m_nExclusive, kind 4 shows nothing. Otherwise kinds 1, 2 and 4 show a fixed text in
  // place of the number, which is still kept in m_dValue.
  if (!m_bEnabled || (!m_nExclusive && m_nSelKind == 4)) return CString();
  switch (m_nSelKind) {
    case 1: return RegionText(37226);
    case 2: return RegionText(37227);
    case 4: return RegionText(37229);
    default: return SpinCaption();
  }
}

int CZephtRecItemComboSpinRadio::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  return DrawChoicesAndSpin(pDrawArgs, [this](CDC* pDC, const CRect& rcCell,
                                              CXTPReportRecordItemConstraints* choices, BOOL bColumnEditable) {
    int edge = rcCell.right - 4;
    CRect rcStrip(rcCell);
    int stripRight = rcCell.right;
    // A first pass only measures, because the background must be filled before the choices are
    // drawn on it. With texts of 20 and 30 pixels in a cell ending at 300, the edge is 300 - 4 -
    // 48 - 38 = 210.
    for (int i = choices->GetCount() - 1; i >= 0; i--) {
      CXTPReportRecordItemConstraint* c = choices->GetAt(i);
      int w = pDC->GetTextExtent(c->m_strConstraint).cx;
      edge -= w + 14 + 4;
    }
    rcStrip.left = edge;
    // Hidden choices are not painted, but the edge is still returned, so their space stays
    // reserved and the spin doesn't move.
    if (!m_nChoicesHidden) {
      pDC->FillSolidRect(&rcStrip, ::GetSysColor(COLOR_BTNFACE));
      int x = stripRight - 4;
      for (int i = choices->GetCount() - 1; i >= 0; i--) {
        CXTPReportRecordItemConstraint* c = choices->GetAt(i);
        int value = (int)(INT_PTR)c->m_dwData;
        int w = pDC->GetTextExtent(c->m_strConstraint).cx;
        CRect rcText(x - w, rcCell.top + 3, x, rcCell.bottom + 3);
        pDC->SetTextColor(bColumnEditable ? GetColor(StripRadioTextColorEntry(value))
                                          : ::GetSysColor(COLOR_GRAYTEXT));
        pDC->DrawText(c->m_strConstraint, &rcText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        CRect rcButton(rcText.left - 14, rcCell.top + (rcCell.Height() - 14) / 2, rcText.left, 0);
        rcButton.bottom = rcButton.top + 14;
        UINT state = (m_nExclusive ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (value == m_nSelKind ? DFCS_CHECKED : 0) |
                     (m_bEnabled ? 0 : DFCS_INACTIVE);
        ::DrawFrameControl(pDC->GetSafeHdc(), &rcButton, DFC_BUTTON, state);
        x = rcButton.left - 4;
      }
    }
    return edge;
  });
}

void CZephtRecItemComboSpinRadio::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  ClickChoicesOrSpin(pClickArgs, [this](CDC* pDC, const CRect& rc, CPoint pt,
                                        CXTPReportRecordItemConstraints* choices) {
    int right = rc.right;
    for (int i = choices->GetCount() - 1; i >= 0; i--) {
      CXTPReportRecordItemConstraint* c = choices->GetAt(i);
      int value = (int)(INT_PTR)c->m_dwData;
      int w = pDC->GetTextExtent(c->m_strConstraint).cx;
      // Follows the painted layout from the right. With texts of 20 and 30 and a right edge of
      // 300, the areas are 248 to 300 and 210 to 252; the shared 4 pixels go to the right-hand
      // choice, which is tested first.
      CRect rcHit(right - w - 22, rc.top, right, rc.bottom);
      if (rcHit.PtInRect(pt)) {
        // Check boxes toggle: clicking the selected one sets the kind back to 0, and the owner is
        // told either way.
        if (!m_nExclusive) {
          m_nSelKind = m_nSelKind == value ? 0 : value;
          return 1;
        }
        // Clicking the radio button that is already on changes nothing, so the owner isn't
        // notified and the click goes to the spin.
        if (value == m_nSelKind) return 0;
        m_nSelKind = value;
        return 1;
      }
      right -= w + 18;
    }
    return 0;
  });
}

int CZephtRecItemComboSpinRadio::CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount) {
  if (!pDC || !pColumn) return 0;
  int width = CZephtRecItemComboSpin::CalcWidth(pDC, pColumn, nTextWidth, nCharCount);
  if (CXTPReportRecordItemConstraints* choices = ColumnChoices(pColumn)) {
    // Matches the strip as painted: 4 pixels of margin, then 18 for the box and gap beside each
    // text. Texts of 20 and 30 add 4 + 38 + 48 = 90.
    width += 4;
    for (int i = 0; i < choices->GetCount(); i++) width += pDC->GetTextExtent(choices->GetAt(i)->m_strConstraint).cx + 18;
  }
  return width;
}

BOOL CZephtRecItemComboSpinRadio::AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow) {
  if (!CZephtRecItemComboSpin::AttachSpin(pSpin, pRow)) return FALSE;
  // Overwrites the kind number stored by the base call, so it has to come after it. Whoever reads
  // the spin's user data finds a pointer to this item here, not a small number.
  pSpin->SetUserData((LPARAM)this);
  return TRUE;
}

CZephtRecItemComboSpinButton::CZephtRecItemComboSpinButton(double dValue, int nSelKind, int nSticky, int nKind)
    : CZephtRecItemComboSpin(dValue, nKind), m_nSelKind(nSelKind), m_nSticky(nSticky) {}

CString CZephtRecItemComboSpinButton::GetCaption(CXTPReportColumn* pColumn) {
  if (!m_bEnabled || (!m_nSticky && m_nSelKind == 4)) return CString();
  switch (m_nSelKind) {
    case 1: return RegionText(37226);
    case 2: return RegionText(37227);
    case 3:
      // Kind 3 has a fixed text only if HasKind3Caption says so; otherwise the number is shown as
      // for an unselected item.
      if (HasKind3Caption()) return RegionText(37228);
      return SpinCaption();
    case 4: return RegionText(37229);
    default: return SpinCaption();
  }
}

// Returns an index for GetColor. A value without an entry of its own hands back nPrevEntry, which
// makes the result depend on the order in which the choices are painted.
int CZephtRecItemComboSpinButton::ChoiceColorEntry(int nValue, BOOL bActive, int nPrevEntry) const {
  if (!bActive) return 41;
  switch (nValue) {
    case 0:
    case 4: return 13;
    case 1: return 0;
    case 2: return 1;
    default: return nPrevEntry;
  }
}

// Changes two cases, inactive choices and value 3, and leaves the rest to the base. Since value 3
// has its own entry here, it no longer inherits a neighbour's colour.
int CZephtRecItemComboSpinButton2::ChoiceColorEntry(int nValue, BOOL bActive, int nPrevEntry) const {
  if (!bActive) return 8;
  if (nValue == 3) return 41;
  return CZephtRecItemComboSpinButton::ChoiceColorEntry(nValue, bActive, nPrevEntry);
}

int CZephtRecItemComboSpinButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  return DrawChoicesAndSpin(pDrawArgs, [this](CDC* pDC, const CRect& rcCell,
                                              CXTPReportRecordItemConstraints* choices, BOOL) {
    int edge = rcCell.right;
    // Painting runs from right to left, so a choice can inherit from its right-hand neighbour. An
    // active value 3 left of an active value 1 takes entry 0; as the rightmost button it keeps -1
    // and gets the system's button text colour.
    int entry = -1;
    for (int i = choices->GetCount() - 1; i >= 0; i--) {
      CXTPReportRecordItemConstraint* c = choices->GetAt(i);
      int value = (int)(INT_PTR)c->m_dwData;
      int w = pDC->GetTextExtent(c->m_strConstraint).cx + m_nButtonPadding;
      // OnClick repeats this width rule, and the two must change together. A text of 20 with
      // padding 10 and a minimum of 40 makes a button 40 wide in both.
      if (w < m_nMinButtonWidth) w = m_nMinButtonWidth;
      CRect rc(edge - w, rcCell.top, edge, rcCell.bottom);
      BOOL bActive = IsChoiceActive(value);
      BOOL bSelected = value == m_nSelKind;
      CRect rcText = rc;
      if (bSelected) {
        pDC->FillSolidRect(&rc, m_bEnabled && m_nButtonsActive ? RGB(255, 203, 3) : ::GetSysColor(COLOR_BTNFACE));
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect rcIn = rc;
        rcIn.DeflateRect(1, 1);
        pDC->Draw3dRect(&rcIn, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
        // The text moves with the sunken frame by one pixel, which gives the selected button its
        // pressed look.
        rcText.OffsetRect(1, 1);
      } else {
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        CRect rcIn = rc;
        rcIn.DeflateRect(1, 1);
        pDC->Draw3dRect(&rcIn, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_3DDKSHADOW));
      }
      // A value without a colour of its own keeps the previous choice's.
      entry = ChoiceColorEntry(value, bActive, entry);
      pDC->SetTextColor(entry >= 0 ? GetColor(entry) : ::GetSysColor(COLOR_BTNTEXT));
      pDC->DrawText(c->m_strConstraint, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      edge -= w;
    }
    return edge;
  });
}

void CZephtRecItemComboSpinButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  ClickChoicesOrSpin(pClickArgs, [this](CDC* pDC, const CRect& rc, CPoint pt,
                                        CXTPReportRecordItemConstraints* choices) {
    int edge = rc.right;
    for (int i = choices->GetCount() - 1; i >= 0; i--) {
      CXTPReportRecordItemConstraint* c = choices->GetAt(i);
      int w = pDC->GetTextExtent(c->m_strConstraint).cx + m_nButtonPadding;
      if (w < m_nMinButtonWidth) w = m_nMinButtonWidth;
      if (CRect(edge - w, rc.top, edge, rc.bottom).PtInRect(pt)) {
        int value = (int)(INT_PTR)c->m_dwData;
        if (!IsChoiceActive(value)) return -1;  // an inactive button takes no click
        // Unlike the exclusive radio strip, a click on the button already selected also returns 1,
        // so the owner is notified again.
        m_nSelKind = value;
        return 1;
      }
      edge -= w;
    }
    return 0;
  });
}

int CZephtRecItemComboSpinButton::CalcWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nCharCount) {
  if (!pDC || !pColumn) return 0;
  int width = CZephtRecItemComboSpin::CalcWidth(pDC, pColumn, nTextWidth, nCharCount);
  if (CXTPReportRecordItemConstraints* choices = ColumnChoices(pColumn))
    for (int i = 0; i < choices->GetCount(); i++)
      width += pDC->GetTextExtent(choices->GetAt(i)->m_strConstraint).cx + m_nButtonPadding;
  return width;
}

BOOL CZephtRecItemComboSpinButton::AttachSpin(CTableNumSpinCtrl* pSpin, CStockTradeRec* pRow) {
  if (!CZephtRecItemComboSpin::AttachSpin(pSpin, pRow)) return FALSE;
  // As in the radio strip, the item's pointer replaces the kind number and must be stored after
  // the base call.
  pSpin->SetUserData((LPARAM)this);
  return TRUE;
}

CZephtRecItemComboSpinButton2::CZephtRecItemComboSpinButton2(double dValue, int nSelKind, int nSticky, int nKind)
    : CZephtRecItemComboSpinButton(dValue, nSelKind, nSticky, nKind) {
  // The table size has to be set while the map is still empty, so the constructor is the place for
  // it.
  m_mapChoiceEnabled.InitHashTable(17);
}

// The map holds exceptions: a value that isn't in it counts as enabled, and a stored 0 switches it
// off.
BOOL CZephtRecItemComboSpinButton2::IsChoiceEnabled(int nChoiceValue) const {
  int enabled = 1;
  if (!m_mapChoiceEnabled.Lookup(nChoiceValue, enabled)) return TRUE;
  return enabled != 0;
}

// Both tests must pass, so enabling a choice in the map can't activate a button that the base
// class holds inactive. Painting and clicking both ask this method.
BOOL CZephtRecItemComboSpinButton2::IsChoiceActive(int nValue) const {
  return CZephtRecItemComboSpinButton::IsChoiceActive(nValue) && IsChoiceEnabled(nValue);
}
