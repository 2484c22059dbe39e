/*
 * Carries a report grid from set-up to scrolling: Prepare makes header, paint manager and columns,
 * Fill has the derived class build the rows and then populates, repaints and scrolls the control.
 * The layout methods turn column order, visibility and sorting into a text section that the host
 * view keeps. The font set stores faces and sizes and asks the font manager for a font on request.
 * TrackColumnMenu and ApplyColumnChoice work as a pair: the first returns a command id, the second
 * carries it out, so both need the same ids and the same excluded set.
 */
#include "ReportGridModel.h"

#include <FontMgr2.h>
#include <FontRef.h>
#include <FontSet.h>
#include <TreeReportHeader.h>
#include <ZephtReportCtrl.h>

#include <algorithm>

#include "AuthMatchReportCtrl.h"
#include "AuthMatchReportRec.h"
#include "PeloReportPaintManager.h"
#include "ReportHooks.h"
#include "ReportText.h"
#include "ReportViewBase.h"
#include "SysParam.h"

// ---- fonts

CReportFontSet::CReportFontSet() {
  // Without g_pSysParam both faces stay empty, and GetFontRef then passes a null face to the font
  // manager.
  CString text, digit;
  if (g_pSysParam) g_pSysParam->GetFontFaces(text, digit);
  const int size = GetFontMgr2() ? GetFontMgr2()->GetDefaultFontSize() : 15;
  Set(text, digit, size);
}

void CReportFontSet::Set(const CString& strTextFace, const CString& strDigitFace, int nSize) {
  m_faces[0] = m_faces[2] = strTextFace;
  m_faces[1] = m_faces[3] = strDigitFace;
  for (int& s : m_sizes) s = nSize;
}

CFontRef* CReportFontSet::GetFontRef(int n) const {
  // The index check guards m_faces and m_sizes. Callers must expect null, both for a bad index and
  // while there is no font manager.
  if (n < 0 || n > 3 || !GetFontMgr2()) return nullptr;
  CFontRef* ref = nullptr;
  // Even slots are text fonts and odd ones digit fonts, which must match the order in which Set
  // stores the faces.
  const int kind = n % 2 == 0 ? FONTKIND_TEXT : FONTKIND_DIGIT;
  GetFontMgr2()->GetFontRef(kind, m_faces[n].IsEmpty() ? nullptr : (LPCSTR)m_faces[n], m_sizes[n], &ref);
  return ref;
}

CFont* CReportFontSet::GetFont(int n) const {
  CFontRef* ref = GetFontRef(n);
  return ref ? ref->GetFont() : nullptr;
}

int CReportFontSet::LineHeight(int a, int b) const {
  // A null window gives the screen DC, so heights can be measured before a report window exists.
  CWindowDC dc(nullptr);
  int h = 0;
  if (CFont* f = GetFont(a)) {
    CFont* old = dc.SelectObject(f);
    h = std::max(h, int(dc.GetTextExtent("國").cy));
    dc.SelectObject(old);
  }
  if (CFont* f = GetFont(b)) {
    CFont* old = dc.SelectObject(f);
    h = std::max(h, int(dc.GetTextExtent("W").cy));
    dc.SelectObject(old);
  }
  // 16 stands in when neither font could be had, so that layout code does not divide by or stack
  // rows of height 0.
  return h > 0 ? h : 16;
}

// ---- the model base

CWnd* CReportGridModel::HostView() const {
  // The dynamic_casts of LoadSection and SaveSetLayout turn a null from here into a null view, so
  // a control without a window simply has no stored layout.
  CWnd* window = m_pControl && m_pControl->GetSafeHwnd() ? m_pControl->GetParent() : nullptr;
  return window ? window->GetParent() : nullptr;
}

// Uses m_pControl unchecked. Prepare tests the control and its window before it calls
// CreatePaintManager, which is the place to call this from.
BOOL CReportGridModel::MakePeloPaintManager() {
  auto* paint = new CPeloReportPaintManager;
  m_pControl->SetPaintManager(paint);
  if (CFont* font = m_pFonts ? m_pFonts->GetFont(0) : nullptr) {
    LOGFONT lf{};
    font->GetLogFont(&lf);
    paint->SetCaptionFont(lf);
    paint->SetTextFont(lf);
  }
  paint->SetGridStyle(TRUE, xtpReportGridNoLines);
  paint->SetGridStyle(FALSE, xtpReportGridNoLines);
  return TRUE;
}

void CReportGridModel::ApplyPeloColors(const CReportColorSelectorPtr& selector, const int c[6]) {
  // Colours are applied just when the control already has this kind of paint manager, so
  // MakePeloPaintManager has to run first; otherwise the call has no effect.
  auto* paint = m_pControl ? dynamic_cast<CPeloReportPaintManager*>(m_pControl->GetPaintManager()) : nullptr;
  if (!paint || !selector) return;
  paint->m_clrCaptionText.SetCustomValue(selector->GetColor(c[0]));
  paint->SetHeaderGradient(selector->GetColor(c[1]), selector->GetColor(c[2]));
  paint->SetHeaderDividerColor(selector->GetColor(c[3]));
  paint->SetRowColors(selector->GetColor(c[4]), selector->GetColor(c[5]));
}

BOOL CReportGridModel::Prepare() {
  if (!m_pControl || !m_pControl->GetSafeHwnd()) return FALSE;
  // The order matters and the first failure stops the rest: columns are not created unless header
  // and paint manager are in place.
  return CreateHeader() && CreatePaintManager() && CreateColumns();
}

BOOL CReportGridModel::CreateHeader() {
  if (!m_pControl || !m_pControl->GetSafeHwnd()) return FALSE;
  m_pControl->SetReportHeader(new CCustomReportHeader(m_pControl, m_pControl->GetColumns()));
  return TRUE;
}

BOOL CReportGridModel::Fill(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector,
                            int nScrollCode, short nScrollPos, BOOL bRemoveRecords) {
  if (!m_pControl || !m_pControl->GetSafeHwnd()) return FALSE;
  if (bRemoveRecords) m_pControl->ResetContent(FALSE);
  // A failure here returns before Populate. With bRemoveRecords the old records have been dropped
  // by then.
  if (!BuildRows(pHelper, pPool, std::move(selector))) return FALSE;
  // Redrawing is off while rows are populated, expanded and fitted, so the steps between are not
  // painted. It must be on again before RedrawControl.
  m_pControl->SendMessage(WM_SETREDRAW, FALSE);
  m_pControl->Populate();
  m_pControl->ExpandAll();
  m_pControl->FitColumns(TRUE, {-1, 10});
  m_pControl->SendMessage(WM_SETREDRAW, TRUE);
  m_pControl->RedrawControl();
  // Scrolling comes last because the scroll range depends on the populated rows. The thumb codes
  // carry the position in the high word: SB_THUMBPOSITION (4) with position 30 sends 0x001E0004.
  // Codes other than these and SB_BOTTOM leave the position alone.
  if (nScrollCode == SB_THUMBPOSITION || nScrollCode == SB_THUMBTRACK)
    m_pControl->SendMessage(WM_VSCROLL, MAKEWPARAM(nScrollCode, WORD(nScrollPos)));
  else if (nScrollCode == SB_BOTTOM)
    m_pControl->SendMessage(WM_VSCROLL, SB_BOTTOM);
  return TRUE;
}

CString CReportGridModel::GetSortText(const std::vector<LPCSTR>& keys) {
  CXTPReportColumns* columns = m_pControl ? m_pControl->GetColumns() : nullptr;
  if (!columns) return CString();
  // With the group-by box visible the first group column counts as the sort column. Further sort
  // columns are not recorded.
  CXTPReportColumnOrder* order =
      m_pControl->IsGroupByVisible() ? columns->GetGroupsOrder() : columns->GetSortOrder();
  CXTPReportColumn* first = order->GetCount() > 0 ? order->GetAt(0) : nullptr;
  const int index = first ? first->GetItemIndex() : -1;
  if (!first || index < 0 || size_t(index) >= keys.size()) return reportlayout::SortText(0, nullptr);
  // Keys are indexed by item index, not by place on screen. A first sort column with item index 2,
  // sorted decreasing, gives SortText(-1, keys[2]); direction 0 above means unsorted.
  return reportlayout::SortText(first->IsSortedDecreasing() ? -1 : 1, keys[size_t(index)]);
}

CString CReportGridModel::BuildLayoutSection(LPCSTR lpszName, LPCSTR lpszEndName, const std::vector<LPCSTR>& keys) {
  std::vector<reportlayout::Column> cols;
  CXTPReportColumns* columns = m_pControl ? m_pControl->GetColumns() : nullptr;
  if (!columns) {
    // Without columns the section lists the keys in their given order, all visible, with no marker
    // or sort text.
    for (LPCSTR k : keys) cols.push_back({k, TRUE});
    return reportlayout::BuildSection(lpszName, lpszEndName, cols, nullptr, nullptr);
  }
  for (int i = 0; i < columns->GetCount(); ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    const int index = c->GetItemIndex();
    // Walking by place but naming by item index is what records the user's column order: keys A,
    // B, C with item indexes 2, 0, 1 are written as C, A, B. A column without a key keeps its
    // place under an empty name.
    cols.push_back({index >= 0 && size_t(index) < keys.size() ? keys[size_t(index)] : "", c->IsVisible()});
  }
  const CString marker = reporttext::Load(50003);
  return reportlayout::BuildSection(lpszName, lpszEndName, cols, marker, GetSortText(keys));
}

void CReportGridModel::ApplyLayoutSort(int nPosition, int nDirection) {
  CXTPReportColumns* columns = m_pControl ? m_pControl->GetColumns() : nullptr;
  if (!columns) return;
  // Find takes an item index, so nPosition is one too. Position -1, direction 0 or an unknown
  // column clears the sorting; direction 1 sorts ascending and other non-zero values descending.
  CXTPReportColumn* column = nPosition != -1 && nDirection != 0 ? columns->Find(nPosition) : nullptr;
  if (column)
    columns->SetSortColumn(column, nDirection == 1);
  else
    columns->GetSortOrder()->Clear();
}

CString CReportGridModel::LoadSection(LPCSTR lpszName, LPCSTR lpszEndName) {
  auto* view = dynamic_cast<CReportViewBase*>(HostView());
  CString text;
  if (!view || !view->LoadColumnLayoutText(text)) return CString();
  int start = 0, length = 0;
  return reportlayout::FindSection(text, lpszName, lpszEndName, start, length) ? text.Mid(start, length) : CString();
}

void CReportGridModel::SaveColumnLayout() {}

void CReportGridModel::SaveSetLayout(LPCSTR lpszSetName) {
  auto* view = dynamic_cast<CReportViewBase*>(HostView());
  const CReportColumnSet* set = FindReportColumnSet(lpszSetName);
  if (!view || !set) return;
  CString saved;
  view->LoadColumnLayoutText(saved);
  // The whole saved text is read, this set's section replaced and the whole written back, so the
  // sections of other column sets survive.
  const CString section = BuildLayoutSection(set->name, set->endName, set->keys);
  view->SaveColumnLayoutText(reportlayout::ReplaceSection(saved, section, set->name, set->endName));
}

// ---- helpers

CString reporthelper::FormatPageText(CAuthMatchReportCtrl* pControl) {
  if (pControl && pControl->GetSafeHwnd()) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    // The page size is a divisor below, hence the test for more than 0.
    if (::GetScrollInfo(pControl->GetSafeHwnd(), SB_VERT, &si) && si.nPage > 0) {
      const int page = int(si.nPage);
      CString text;
      // The position rounds up to a page and nMax is an inclusive, zero-based end. With nPage 20,
      // nPos 40 and nMax 99 this gives 59 / 20 + 1 = 3 and 99 / 20 + 1 = 5, so "3/5"; position 41
      // already reads "4/5".
      text.Format("%d%s%d", (si.nPos + page - 1) / page + 1, "/", si.nMax / page + 1);
      return text;
    }
  }
  return "1/1";
}

namespace {
void Recolor(CXTPReportRecords* records, int nSet) {
  for (int i = 0; records && i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    auto* rec = dynamic_cast<CAuthMatchReportRec*>(r);
    if (rec && rec->GetColorSelector()) rec->GetColorSelector()->SetValue(nSet);
    for (int k = 0; k < r->GetItemCount(); ++k)
      if (auto* item = dynamic_cast<CAuthMatchReportRecordItemText*>(r->GetItem(k))) item->SetColorIndex(nSet ? 1 : 0);
    // Child records are reached by recursion, whether or not their parent is expanded; a null list
    // ends the loop at once.
    if (r->HasChildren()) Recolor(r->GetChilds(), nSet);
  }
}
}  // namespace

// Changes stored colour values and asks for no repaint itself, so the caller has to see to that.
void reporthelper::OnColorSetChange(CAuthMatchReportCtrl* pControl, int nSet) {
  if (pControl) Recolor(pControl->GetRecords(), nSet);
}

UINT reporthelper::TrackColumnMenu(CAuthMatchReportCtrl* pControl, const std::set<int>& excluded, CPoint pt) {
  CXTPReportColumns* columns = pControl ? pControl->GetColumns() : nullptr;
  if (!columns) return 0;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return 0;
  BOOL all = TRUE;
  for (int i = 0; i < columns->GetCount(); ++i)
    if (!excluded.count(i) && !columns->GetAt(i)->IsVisible()) all = FALSE;
  // Ids of this menu: 499 is the all-columns item, 498 the last item and 500 + i the column at
  // place i. 0 is left free because TrackPopupMenu returns it for a dismissed menu.
  menu.AppendMenu(MF_STRING | (all ? MF_CHECKED : 0), 499, reporttext::Load(50001));
  menu.AppendMenu(MF_SEPARATOR);
  for (int i = 0; i < columns->GetCount(); ++i) {
    if (excluded.count(i)) continue;
    CXTPReportColumn* c = columns->GetAt(i);
    // Under a tree header a column is named with its groups' captions.
    auto* tree = dynamic_cast<CTreeReportHeader*>(pControl->GetReportHeader());
    CString caption = tree ? tree->GetColumnCaption(c->GetItemIndex(), FALSE) : CString();
    if (caption.IsEmpty()) caption = c->GetCaption();
    // The id holds the column's current place, so the order of columns must not change between
    // this menu and ApplyColumnChoice. Excluded indexes are places as well, not item indexes.
    menu.AppendMenu(MF_STRING | (c->IsVisible() ? MF_CHECKED : 0), 500 + UINT(i), caption);
  }
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 498, reporttext::Load(50002));
  return UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, pt.x, pt.y, pControl));
}

BOOL reporthelper::ApplyColumnChoice(CAuthMatchReportCtrl* pControl, const std::set<int>& excluded, UINT nChoice) {
  CXTPReportColumns* columns = pControl ? pControl->GetColumns() : nullptr;
  if (!columns || nChoice == 0) return FALSE;
  if (nChoice == 499) {
    BOOL all = TRUE;
    for (int i = 0; i < columns->GetCount(); ++i)
      if (!excluded.count(i) && !columns->GetAt(i)->IsVisible()) all = FALSE;
    // If one column is hidden, all is FALSE and every offered column is shown; choosing the item
    // again then hides them all. Excluded columns keep their state.
    for (int i = 0; i < columns->GetCount(); ++i)
      if (!excluded.count(i)) columns->GetAt(i)->SetVisible(!all);
  } else if (nChoice >= 500 && int(nChoice - 500) < columns->GetCount()) {
    // Id 503 toggles the column at place 3. Exclusion is not tested here, since the menu offers no
    // excluded column.
    CXTPReportColumn* c = columns->GetAt(int(nChoice - 500));
    c->SetVisible(!c->IsVisible());
  } else if (nChoice != 498) {
    return FALSE;
  }
  // Choice 498 changes no visibility and comes here just for this refit.
  pControl->FitColumns(TRUE, {-1, 10});
  return TRUE;
}

void reporthelper::SendScrollKey(CWnd* pTarget, UINT nChar, BOOL bHomeEnd) {
  if (!pTarget || !pTarget->GetSafeHwnd()) return;
  switch (nChar) {
    case VK_PRIOR: pTarget->SendMessage(WM_VSCROLL, SB_PAGEUP); break;
    case VK_NEXT: pTarget->SendMessage(WM_VSCROLL, SB_PAGEDOWN); break;
    case VK_END:
      if (bHomeEnd) pTarget->SendMessage(WM_VSCROLL, SB_BOTTOM);
      break;
    case VK_HOME:
      if (bHomeEnd) pTarget->SendMessage(WM_VSCROLL, SB_TOP);
      break;
    case VK_LEFT: pTarget->SendMessage(WM_HSCROLL, SB_LINELEFT); break;
    case VK_RIGHT: pTarget->SendMessage(WM_HSCROLL, SB_LINERIGHT); break;
    case VK_UP: pTarget->SendMessage(WM_VSCROLL, SB_LINEUP); break;
    case VK_DOWN: pTarget->SendMessage(WM_VSCROLL, SB_LINEDOWN); break;
    default: break;
  }
}

BOOL reporthelper::IsFutureFinShown(CWnd* pWnd) {
  const ReportHooks& h = GetReportHooks();
  // showFutureFin is asked only after hasFrame has said yes.
  return !h.hasFrame(pWnd) || h.showFutureFin(pWnd);
}

void reporthelper::PrintChildAt(CDC* pDC, CWnd* pParent, CWnd& child, const std::function<void(CDC*)>& draw) {
  // Tests the child's own style bit, not IsWindowVisible, so a hidden parent does not keep the
  // child from being drawn.
  if (!pDC || !pParent || !child.GetSafeHwnd() || !(child.GetStyle() & WS_VISIBLE)) return;
  CRect rc;
  child.GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  if (rc.IsRectEmpty()) return;
  // For a child at (30, 50) the origin moves by (-30, -50), so the child's (0, 0) lands on (30,
  // 50) of the parent. The move is undone below, so draw must leave the origin as it found it.
  pDC->OffsetWindowOrg(-rc.left, -rc.top);
  draw(pDC);
  pDC->OffsetWindowOrg(rc.left, rc.top);
}
