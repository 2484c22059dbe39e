#include <cstdio>
#include <cstdlib>

#include "XTPReportControl.h"

IMPLEMENT_SERIAL(CXTPReportRecordItem, CCmdTarget, 0)
IMPLEMENT_SERIAL(CXTPReportRecordItemText, CXTPReportRecordItem, 0)
IMPLEMENT_SERIAL(CXTPReportRecordItemNumber, CXTPReportRecordItem, 0)
IMPLEMENT_SERIAL(CXTPReportRecordItemDateTime, CXTPReportRecordItem, 0)
IMPLEMENT_SERIAL(CXTPReportRecordItemPreview, CXTPReportRecordItem, 0)

XTP_REPORTRECORDITEM_ARGS::XTP_REPORTRECORDITEM_ARGS(CXTPReportControl* control, CXTPReportRow* row,
                                                     CXTPReportColumn* column)
    : pControl(control), pRow(row), pColumn(column) {
  if (row && column && row->GetRecord()) pItem = row->GetRecord()->GetItem(column);
  if (row && pItem) rcItem = row->GetItemRect(pItem);
}

// ---- links, choices, options

void CXTPReportHyperlinks::RemoveAll() {
  for (int i = 0; i < GetSize(); i++) delete m_arr[i];
  m_arr.RemoveAll();
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::Add(LPCSTR lpszConstraint, DWORD_PTR dwData) {
  auto* p = new CXTPReportRecordItemConstraint;
  p->m_strConstraint = lpszConstraint;
  p->m_dwData = dwData;
  p->m_nIndex = (int)m_arr.Add(p);
  return p;
}

void CXTPReportRecordItemConstraints::RemoveAll() {
  for (int i = 0; i < GetCount(); i++) delete m_arr[i];
  m_arr.RemoveAll();
}

CXTPReportRecordItemEditOptions::CXTPReportRecordItemEditOptions() = default;

CXTPReportRecordItemEditOptions::~CXTPReportRecordItemEditOptions() { RemoveButtons(); }

CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::AddConstraint(LPCSTR lpszConstraint, DWORD_PTR dwData) {
  return m_constraints.Add(lpszConstraint, dwData);
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::FindConstraint(DWORD_PTR dwData) {
  for (int i = 0; i < m_constraints.GetCount(); i++)
    if (m_constraints.GetAt(i)->m_dwData == dwData) return m_constraints.GetAt(i);
  return nullptr;
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::FindConstraint(LPCSTR lpszConstraint) {
  for (int i = 0; i < m_constraints.GetCount(); i++)
    if (m_constraints.GetAt(i)->m_strConstraint == lpszConstraint) return m_constraints.GetAt(i);
  return nullptr;
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddComboButton(BOOL bInside) {
  auto* p = new CXTPReportInplaceButton(XTP_ID_REPORT_COMBOBUTTON);
  p->SetInsideCellButton(bInside);
  arrInplaceButtons.Add(p);
  return p;
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddExpandButton(BOOL bInside) {
  auto* p = new CXTPReportInplaceButton(XTP_ID_REPORT_EXPANDBUTTON);
  p->SetInsideCellButton(bInside);
  arrInplaceButtons.Add(p);
  return p;
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::GetButton(int nIndex) {
  return nIndex >= 0 && nIndex < GetButtonCount() ? arrInplaceButtons[nIndex] : nullptr;
}

void CXTPReportRecordItemEditOptions::RemoveButtons() {
  for (int i = 0; i < GetButtonCount(); i++) {
    CXTPReportInplaceButton* p = arrInplaceButtons[i];
    if (p->pControl) {
      CXTPReportInplaceButtons* shown = p->pControl->GetInplaceButtons();
      for (INT_PTR j = shown->GetSize() - 1; j >= 0; j--)
        if (shown->GetAt(j) == p) shown->RemoveAt(j);
    }
    if (p->GetSafeHwnd()) p->DestroyWindow();
    delete p;
  }
  arrInplaceButtons.RemoveAll();
}

// ---- item

CXTPReportRecordItem::CXTPReportRecordItem() = default;

CXTPReportRecordItem::~CXTPReportRecordItem() {
  delete m_pEditOptions;
  delete m_pHyperlinks;
}

int CXTPReportRecordItem::GetIndex() const { return m_pRecord ? m_pRecord->IndexOf(this) : -1; }

CString CXTPReportRecordItem::GetCaption(CXTPReportColumn*) { return m_strCaption; }

int CXTPReportRecordItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  if (!pItem) return 1;
  // Captions compare as the locale's strings do (byte order for CP950 here).
  CString a = GetCaption(pColumn), b = pItem->GetCaption(pColumn);
  int r = a.Compare(b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

BOOL CXTPReportRecordItem::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY*) { return FALSE; }

CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetEditOptions() {
  if (!m_pEditOptions) m_pEditOptions = new CXTPReportRecordItemEditOptions;
  return m_pEditOptions;
}

CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetEditOptions(CXTPReportColumn* pColumn) {
  if (m_pEditOptions) return m_pEditOptions;
  return pColumn ? pColumn->GetEditOptions() : nullptr;
}

CXTPReportHyperlinks* CXTPReportRecordItem::GetHyperlinks() {
  if (!m_pHyperlinks) m_pHyperlinks = new CXTPReportHyperlinks;
  return m_pHyperlinks;
}

int CXTPReportRecordItem::HitTestHyperlink(CPoint ptClient) const {
  for (int i = 0; i < GetHyperlinksCount(); i++)
    if (GetHyperlinkAt(i)->m_rcHyperSpot.PtInRect(ptClient)) return i;
  return -1;
}

void CXTPReportRecordItem::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (m_clrText != XTP_REPORT_COLOR_DEFAULT) pMetrics->clrForeground = m_clrText;
  if (m_clrBackground != XTP_REPORT_COLOR_DEFAULT) pMetrics->clrBackground = m_clrBackground;
  if (m_pFontCaption) pMetrics->pFont = m_pFontCaption;
  if (m_nIconIndex != XTP_REPORT_NOICON) pMetrics->nItemIcon = m_nIconIndex;
}

int CXTPReportRecordItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportControl* control = pDrawArgs->pControl;
  CXTPReportPaintManager* paint = control->GetPaintManager();
  CXTPReportRow* row = pDrawArgs->pRow;
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  row->GetItemMetrics(pDrawArgs, &metrics);
  CRect rcItem = pDrawArgs->rcItem;
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcItem, metrics.clrBackground);

  // The tree column: indent by depth and the expand glyph.
  if (pDrawArgs->pColumn && pDrawArgs->pColumn->IsTreeColumn()) {
    int indent = paint->m_nTreeIndent * row->GetTreeDepth();
    CRect rcBitmap(rcItem.left + indent, rcItem.top, rcItem.left + indent + paint->m_nTreeIndent, rcItem.bottom);
    paint->DrawTreeStructure(pDrawArgs, &metrics, rcItem, rcBitmap);
    if (row->HasChildren()) {
      CSize sz = paint->DrawCollapsedBitmap(pDC, row, rcBitmap);
      row->m_rcCollapse = rcBitmap;
      (void)sz;
    } else {
      row->m_rcCollapse.SetRectEmpty();
    }
    rcItem.left += indent + paint->m_nTreeIndent;
  }
  if (m_bHasCheckbox) DrawCheckBox(pDrawArgs, rcItem);
  if (metrics.nItemIcon != XTP_REPORT_NOICON) {
    int w = paint->DrawBitmap(pDC, control, rcItem, metrics.nItemIcon);
    if (w > 0) rcItem.left += w + 2;
  }
  CFont* font = metrics.pFont ? metrics.pFont : paint->GetTextFont();
  CFont* oldFont = pDC->SelectObject(font);
  pDC->SetTextColor(metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrForeground
                                                                       : (COLORREF)paint->m_clrWindowText);
  pDC->SetBkMode(TRANSPARENT);
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  args.rcItem = rcItem;
  if (metrics.nColumnAlignment != -1) args.nTextAlign = metrics.nColumnAlignment;
  OnDrawCaption(&args, &metrics);
  int width = pDC->GetTextExtent(metrics.strText).cx;
  pDC->SelectObject(oldFont);
  return width;
}

void CXTPReportRecordItem::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (pDrawArgs && pDrawArgs->pControl) pDrawArgs->pControl->GetPaintManager()->DrawItemCaption(pDrawArgs, pMetrics);
}

void CXTPReportRecordItem::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) {
  CXTPReportPaintManager* paint = pDrawArgs->pControl->GetPaintManager();
  BOOL bEnabled = IsEditable() && (!pDrawArgs->pColumn || pDrawArgs->pColumn->IsEditable());
  int glyph = (m_bChecked ? 1 : 0) + 4 - (bEnabled ? 2 : 0);
  CSize sz = paint->DrawGlyph(NULL, CRect(), glyph);
  CRect rc(rcItem.left + 2, rcItem.top + (rcItem.Height() - sz.cy) / 2, rcItem.left + 2 + sz.cx, 0);
  rc.bottom = rc.top + sz.cy;
  paint->DrawGlyph(pDrawArgs->pDC, rc, glyph);
  m_rcGlyph = rc;
  rcItem.left = rc.right + 2;
}

BOOL CXTPReportRecordItem::OnRequestEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!pItemArgs || !pItemArgs->pControl) return FALSE;
  XTP_NM_REPORTREQUESTEDIT nm{};
  nm.pRow = pItemArgs->pRow;
  nm.pItem = this;
  nm.pColumn = pItemArgs->pColumn;
  pItemArgs->pControl->SendNotifyMessage(XTP_NM_REPORT_REQUESTEDIT, (NMHDR*)&nm);
  return !nm.bCancel;
}

void CXTPReportRecordItem::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs || !pClickArgs->pControl) return;
  CXTPReportControl* control = pClickArgs->pControl;
  CPoint pt = pClickArgs->ptClient;
  BOOL bColumnEditable = !pClickArgs->pColumn || pClickArgs->pColumn->IsEditable();
  if (m_bHasCheckbox && m_rcGlyph.PtInRect(pt)) {
    if (IsEditable() && bColumnEditable && OnRequestEdit(pClickArgs)) {
      if (control->IsAutoCheckItems()) SetChecked(!IsChecked());
      control->RedrawControl();
      control->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, XTP_NM_REPORT_CHECKED, &pt);
    }
  } else {
    int link = HitTestHyperlink(pt);
    if (link >= 0) {
      control->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, XTP_NM_REPORT_HYPERLINK, &pt, link);
    } else if (control->IsAllowEdit() && control->IsEditOnClick() && IsEditable() && bColumnEditable) {
      control->EditItem(pClickArgs);
    }
  }
  control->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, NM_CLICK, &pt);
}

void CXTPReportRecordItem::OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs || !pClickArgs->pControl) return;
  CXTPReportControl* control = pClickArgs->pControl;
  CPoint pt = pClickArgs->ptClient;
  BOOL bColumnEditable = !pClickArgs->pColumn || pClickArgs->pColumn->IsEditable();
  if (control->IsAllowEdit() && !control->IsEditOnClick() && IsEditable() && bColumnEditable &&
      !(m_bHasCheckbox && m_rcGlyph.PtInRect(pt)))
    control->EditItem(pClickArgs);
  control->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, NM_DBLCLK, &pt);
}

void CXTPReportRecordItem::OnMouseMove(UINT, CPoint point, CXTPReportControl*) {
  if (HitTestHyperlink(point) >= 0) ::SetCursor(::LoadCursor(NULL, IDC_HAND));
}

void CXTPReportRecordItem::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!pItemArgs || !pItemArgs->pControl || !IsEditable()) return;
  if (!OnRequestEdit(pItemArgs)) return;
  CXTPReportControl* control = pItemArgs->pControl;
  CXTPReportRecordItemEditOptions* options = GetEditOptions(pItemArgs->pColumn);
  CRect rcButtons = pItemArgs->rcItem;
  if (options) {
    for (int i = options->GetButtonCount() - 1; i >= 0; i--) {
      CXTPReportInplaceButton* button = options->GetButton(i);
      button->Create(pItemArgs, rcButtons);
      control->GetInplaceButtons()->Add(button);
    }
  }
  if (!options || options->m_bAllowEdit) {
    XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
    args.rcItem = rcButtons;
    if (CXTPReportInplaceEdit* edit = control->GetInplaceEdit()) {
      edit->SetChoicesOnly(options && options->m_bConstraintEdit);
      edit->Create(&args);
    }
  }
}

void CXTPReportRecordItem::OnCancelEdit(CXTPReportControl* pControl, BOOL bApply) {
  if (!pControl) return;
  CXTPReportInplaceEdit* edit = pControl->GetInplaceEdit();
  if (bApply && edit && edit->GetSafeHwnd() && edit->GetItem() == this) {
    XTP_REPORTRECORDITEM_ARGS args = *edit;
    OnValidateEdit(&args);
  }
  if (edit && edit->GetItem() == this) edit->HideWindow();
  CXTPReportInplaceList* list = pControl->GetInplaceList();
  if (list && list->GetSafeHwnd() && list->GetItem() == this) list->Cancel();
  CXTPReportInplaceButtons* buttons = pControl->GetInplaceButtons();
  for (INT_PTR i = 0; i < buttons->GetSize(); i++) {
    CXTPReportInplaceButton* b = buttons->GetAt(i);
    if (b->GetSafeHwnd()) b->DestroyWindow();
    b->pItem = nullptr;
  }
  buttons->RemoveAll();
}

void CXTPReportRecordItem::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!pItemArgs || !pItemArgs->pControl) return;
  CXTPReportControl* control = pItemArgs->pControl;
  CXTPReportInplaceEdit* edit = control->GetInplaceEdit();
  if (!edit || !edit->GetSafeHwnd() || edit->GetItem() != this) return;
  CString text;
  edit->GetWindowText(text);
  CXTPReportRecordItemEditOptions* options = GetEditOptions(pItemArgs->pColumn);
  // A choices-only column takes no text that is not one of its choices.
  if (options && options->m_bConstraintEdit && !options->FindConstraint((LPCSTR)text)) return;
  if (text == GetCaption(pItemArgs->pColumn)) return;
  OnEditChanged(pItemArgs, text);
  control->SendMessageToParent(pItemArgs->pRow, this, pItemArgs->pColumn, XTP_NM_REPORT_VALUECHANGED, nullptr);
  control->RedrawControl();
}

void CXTPReportRecordItem::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) { m_strCaption = szText; }

void CXTPReportRecordItem::OnConstraintChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                                               CXTPReportRecordItemConstraint* pConstraint) {
  if (!pItemArgs || !pItemArgs->pControl || !pConstraint) return;
  CXTPReportInplaceEdit* edit = pItemArgs->pControl->GetInplaceEdit();
  if (edit && edit->GetSafeHwnd() && edit->GetItem() == this) {
    edit->SetWindowTextQuiet(pConstraint->m_strConstraint);
    return;  // applied with the edit
  }
  if (pConstraint->m_strConstraint == GetCaption(pItemArgs->pColumn)) return;
  OnEditChanged(pItemArgs, pConstraint->m_strConstraint);
  pItemArgs->pControl->SendMessageToParent(pItemArgs->pRow, this, pItemArgs->pColumn, XTP_NM_REPORT_VALUECHANGED,
                                           nullptr);
  pItemArgs->pControl->RedrawControl();
}

void CXTPReportRecordItem::OnInplaceButtonDown(CXTPReportInplaceButton* pButton) {
  if (!pButton || !pButton->pControl) return;
  CXTPReportControl* control = pButton->pControl;
  XTP_NM_REPORTINPLACEBUTTON nm{};
  nm.pButton = pButton;
  nm.pItem = this;
  if (control->SendNotifyMessage(XTP_NM_REPORT_INPLACEBUTTONDOWN, (NMHDR*)&nm) != 0) return;
  if (pButton->GetID() != XTP_ID_REPORT_COMBOBUTTON) return;
  CXTPReportRecordItemEditOptions* options = GetEditOptions(pButton->pColumn);
  if (!options || options->GetConstraints()->GetCount() == 0) return;
  if (CXTPReportInplaceList* list = control->GetInplaceList()) {
    XTP_REPORTRECORDITEM_ARGS args = *pButton;
    list->Create(&args, options->GetConstraints());
  }
}

// ---- text

CXTPReportRecordItemText::CXTPReportRecordItemText(LPCSTR szText) : m_strText(szText ? szText : "") {}

CString CXTPReportRecordItemText::GetCaption(CXTPReportColumn* pColumn) {
  if (!m_strCaption.IsEmpty()) return m_strCaption;
  if (m_strFormatString == "%s") return m_strText;
  CString s;
  s.Format(m_strFormatString, (LPCSTR)m_strText);
  return s;
}

int CXTPReportRecordItemText::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* other = dynamic_cast<CXTPReportRecordItemText*>(pItem);
  if (!other) return CXTPReportRecordItem::Compare(pColumn, pItem);
  int r = m_strText.Compare(other->m_strText);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

BOOL CXTPReportRecordItemText::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  return XTPSortKeyOfClass(this, 0, m_strText.GetString(), pKey);
}

void CXTPReportRecordItemText::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) { SetValue(szText); }

// ---- number

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue) : m_dValue(dValue) { m_strFormatString = "%g"; }

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue, LPCSTR strFormat) : m_dValue(dValue) {
  m_strFormatString = strFormat ? strFormat : "%g";
}

CString CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn*) {
  if (!m_strCaption.IsEmpty()) return m_strCaption;
  CString s;
  s.Format(m_strFormatString, m_dValue);
  return s;
}

int CXTPReportRecordItemNumber::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* other = dynamic_cast<CXTPReportRecordItemNumber*>(pItem);
  if (!other) return CXTPReportRecordItem::Compare(pColumn, pItem);
  return m_dValue < other->m_dValue ? -1 : m_dValue > other->m_dValue ? 1 : 0;
}

BOOL CXTPReportRecordItemNumber::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  return XTPSortKeyOfClass(this, m_dValue, nullptr, pKey);
}

void CXTPReportRecordItemNumber::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  SetValue(strtod(szText ? szText : "", nullptr));
}

// ---- date and time

CXTPReportRecordItemDateTime::CXTPReportRecordItemDateTime(COleDateTime odtValue) : m_odtValue(odtValue) {
  m_strFormatString = "%a %b/%d/%Y %I:%M %p";
}

CString CXTPReportRecordItemDateTime::GetCaption(CXTPReportColumn*) {
  if (!m_strCaption.IsEmpty()) return m_strCaption;
  return m_odtValue.Format((LPCSTR)m_strFormatString);
}

int CXTPReportRecordItemDateTime::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* other = dynamic_cast<CXTPReportRecordItemDateTime*>(pItem);
  if (!other) return CXTPReportRecordItem::Compare(pColumn, pItem);
  DATE a = m_odtValue, b = other->m_odtValue;
  return a < b ? -1 : a > b ? 1 : 0;
}

BOOL CXTPReportRecordItemDateTime::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  return XTPSortKeyOfClass(this, m_odtValue, nullptr, pKey);
}

void CXTPReportRecordItemDateTime::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  COleDateTime value;
  if (value.ParseDateTime(szText ? szText : "")) m_odtValue = value;
}

void CXTPReportInplaceControl::SetItemArgs(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (pItemArgs)
    *static_cast<XTP_REPORTRECORDITEM_ARGS*>(this) = *pItemArgs;
  else
    *static_cast<XTP_REPORTRECORDITEM_ARGS*>(this) = XTP_REPORTRECORDITEM_ARGS();
}

// ---- the preview line

CXTPReportRecordItemPreview::CXTPReportRecordItemPreview(LPCSTR szPreviewText)
    : m_strPreviewText(szPreviewText ? szPreviewText : "") {
  m_bEditable = FALSE;
}

namespace {
int PreviewLines(const CString& text, int nMax) {
  int lines = 1;
  for (int i = 0; i < text.GetLength(); i++)
    if (text[i] == '\n' && i + 1 < text.GetLength()) lines++;
  return nMax > 0 && lines > nMax ? nMax : lines;
}
}  // namespace

int CXTPReportRecordItemPreview::GetPreviewHeight(CXTPReportPaintManager* pPaintManager, int) {
  const CString text = GetPreviewText();
  if (text.IsEmpty() || !pPaintManager) return 0;
  HDC hdc = ::GetDC(NULL);
  HGDIOBJ old = ::SelectObject(hdc, pPaintManager->m_fontPreview.GetSafeHandle());
  TEXTMETRICA tm{};
  ::GetTextMetricsA(hdc, &tm);
  ::SelectObject(hdc, old);
  ::ReleaseDC(NULL, hdc);
  return tm.tmHeight * PreviewLines(text, pPaintManager->m_nMaxPreviewLines) + 4;
}

void CXTPReportRecordItemPreview::DrawPreviewItem(CDC* pDC, CXTPReportPaintManager* pPaintManager, CRect rcPreview) {
  const CString text = GetPreviewText();
  if (text.IsEmpty() || !pDC || !pPaintManager) return;
  CRect rc = rcPreview;
  rc.left += pPaintManager->m_nPreviewIndent;
  rc.DeflateRect(0, 1, 2, 2);
  CFont* old = pDC->SelectObject(&pPaintManager->m_fontPreview);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText != XTP_REPORT_COLOR_DEFAULT ? m_clrText : (COLORREF)pPaintManager->m_clrPreviewText);
  pDC->DrawText(text, &rc, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SelectObject(old);
}
