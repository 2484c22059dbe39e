#pragma once
// Helpers the record item sources share (internal to them): the numeric
// items' caption drawing and edit check, and the small tests and frames
// every family of items uses.
#include "ZephtRecItem.h"
#include "ZephtReportCtrl.h"

namespace zepht_recitem {

inline int CompareInts(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

// The trade types in the order the quick and combo items sort them
// (0, 2, then 1 and 11 together); -1 for any other.
inline int TradeTypeRank(int tt) {
  switch (tt) {
    case 0: return 0;
    case 2: return 1;
    case 1:
    case 11: return 2;
    default: return -1;
  }
}

inline BOOL ColumnEditable(CXTPReportColumn* pColumn) { return !pColumn || pColumn->IsEditable(); }

// The grid's in-place edit when it is editing pItem.
inline CXTPReportInplaceEdit* EditingEdit(CXTPReportControl* pControl, CXTPReportRecordItem* pItem) {
  if (!pControl) return nullptr;
  CXTPReportInplaceEdit* edit = pControl->GetInplaceEdit();
  if (!edit || !edit->GetSafeHwnd() || edit->GetItem() != pItem) return nullptr;
  return edit;
}

// The raised 3-D frame of the items' drawn buttons.
inline void DrawRaisedFrame(CDC* pDC, CRect rc) {
  pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_3DDKSHADOW));
  rc.DeflateRect(1, 1);
  pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_BTNSHADOW));
}

// Draws pItem's caption in its row's colours and font, greyed unless bEnabled
// and the column is editable; the DC is the caller's to save and clip.
// Needs a DC, control and row in pDrawArgs. The caption's width.
inline int DrawRowCaption(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, BOOL bEnabled) {
  CDC* pDC = pDrawArgs->pDC;
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = pItem->GetCaption(pDrawArgs->pColumn);
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&pDrawArgs->rcItem, metrics.clrBackground);
  CXTPReportPaintManager* paint = pDrawArgs->pControl->GetPaintManager();
  COLORREF fore = metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrForeground
                                                                    : (COLORREF)paint->m_clrWindowText;
  pDC->SetTextColor(ColumnEditable(pDrawArgs->pColumn) && bEnabled ? fore : ::GetSysColor(COLOR_GRAYTEXT));
  CFont* oldFont = pDC->SelectObject(metrics.pFont ? metrics.pFont : paint->GetTextFont());
  pDC->SetBkMode(TRANSPARENT);
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  if (metrics.nColumnAlignment != -1) args.nTextAlign = metrics.nColumnAlignment;
  pItem->OnDrawCaption(&args, &metrics);
  int width = pDC->GetTextExtent(metrics.strText).cx;
  pDC->SelectObject(oldFont);
  return width;
}

// The numeric items' check of the grid's edit on pItem. A choices-only edit
// is the toolkit's to check; else minus signs go as bMinusAllowed says,
// fnAdjust(text, edit) may rewrite the text, a changed text reaches the
// item, and the owner hears of the change (or of the numeric edit's update).
template <class Adjust>
void ValidateNumericEdit(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_ARGS* pItemArgs, BOOL bMinusAllowed,
                         Adjust fnAdjust) {
  if (!pItemArgs || !pItemArgs->pControl) return;
  CXTPReportControl* control = pItemArgs->pControl;
  CXTPReportInplaceEdit* edit = EditingEdit(control, pItem);
  if (!edit) return;
  CXTPReportRecordItemEditOptions* options = pItem->GetEditOptions(pItemArgs->pColumn);
  if (options && options->m_bConstraintEdit) {
    pItem->CXTPReportRecordItem::OnValidateEdit(pItemArgs);
    return;
  }
  CString text;
  edit->GetWindowText(text);
  if (ZephtStripMinusSigns(text, bMinusAllowed)) {
    edit->SetWindowTextQuiet(text);
    edit->SetSel(text.GetLength(), text.GetLength());
  }
  fnAdjust(text, edit);
  BOOL bChanged = FALSE;
  if (text != pItem->GetCaption(pItemArgs->pColumn)) {
    pItem->OnEditChanged(pItemArgs, text);
    bChanged = TRUE;
  }
  auto* numEdit = dynamic_cast<CZephtNumInplaceEdit*>(edit);
  if (bChanged || (numEdit && numEdit->IsUpdating())) {
    control->SendMessageToParent(pItemArgs->pRow, pItem, pItemArgs->pColumn, XTP_NM_REPORT_VALUECHANGED, nullptr);
    control->RedrawControl();
  }
}

}  // namespace zepht_recitem
