/*
 * Runs two dialogs that edit three colours per row in an owner-drawn list. The records in m_rows
 * are the master copy and the list only mirrors them: a pick in the popup arrives as a WM_COMMAND,
 * is read back from the cell and goes into the record that ShownRow finds for the list row. The
 * lists hold no palettes but ask their parent dialog through GetCellDefaults. Rows have to be set
 * before the dialog runs, because OnInitDialog fills the list from them.
 */
#include "ColorRowDlgs.h"

#include <algorithm>

#include "MyXTColorPopup.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "UIntArray2.h"
#include "ZephTitleMgr.h"

namespace {

constexpr UINT kIdsColorCaption = 37012;  // 37012-37014, the three colour columns
constexpr int kMaxColorWidth = 150;

// The classes' built-in colours: 20 rows of three.
const char kSymbolDefaults[] =
    "60,16777215,0,0,11962354,13660670,13660670,9175277,11235819,11235819,6750207,1854066,1854066,"
    "16764057,16308628,16308628,16764006,16632656,16632656,16777215,0,0,16777215,0,0,16777215,0,0,"
    "16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,"
    "16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0";

// Null when the parent is not one of these dialogs; both GetColorTable overrides then return
// FALSE.
CColorRowsDlg* OwnerOf(CWnd* pList) { return pList ? dynamic_cast<CColorRowsDlg*>(pList->GetParent()) : nullptr; }

}  // namespace

// ---- shared

BOOL CColorRowsDlg::SetRows(int nCount, const ColorRowRec* pRows) {
  // A refused call leaves the earlier rows in place, so an empty set cannot clear them.
  if (nCount <= 0 || !pRows) return FALSE;
  m_rows.assign(pRows, pRows + nCount);
  return TRUE;
}

int CColorRowsDlg::GetRows(int nCount, ColorRowRec* pRows) const {
  if (!pRows || nCount <= 0) return 0;
  // Asked for 5 with 3 rows held, it writes 3 records and leaves the caller's other two untouched.
  const int n = std::min(nCount, GetRowCount());
  std::copy(m_rows.begin(), m_rows.begin() + n, pRows);
  return n;
}

BOOL CColorRowsDlg::SetColumnPalette(int nColumn, int nCount, const COLORREF* pColors, COLORREF clrDefault) {
  // Counts columns from 0, while Color() and GetCellDefaults count from 1: list column 1 reads
  // m_palettes[0].
  if (nColumn < 0 || nColumn > 2 || nCount <= 0 || !pColors) return FALSE;
  m_palettes[nColumn].colors.assign(pColors, pColors + nCount);
  m_palettes[nColumn].clrDefault = clrDefault;
  return TRUE;
}

void CColorRowsDlg::SetupColumns(UINT nFirstCaption, int nFirstWidth) {
  // The control must exist by now, so this runs after CDialog::OnInitDialog; the calls below need
  // the attached window.
  m_pList->SubclassDlgItem(kIdList, this);
  // Its cells are drawn by the list: swatches in the colour columns.
  m_pList->ModifyStyle(LVS_TYPEMASK, LVS_REPORT | LVS_OWNERDRAWFIXED);
  CString caption;
  caption.LoadString(nFirstCaption);
  m_pList->InsertColumn(0, caption, LVCFMT_LEFT, 80);
  for (int c = 1; c <= 3; c++) {
    caption.LoadString(kIdsColorCaption + static_cast<UINT>(c - 1));
    m_pList->InsertColumn(c, caption, LVCFMT_CENTER, 60);
    m_pList->SetColorColumn(c);
  }
  m_pList->SetExtendedStyle(m_pList->GetExtendedStyle() | LVS_EX_GRIDLINES);
  m_pList->RelayoutScrollBars();
  FitColumns(nFirstWidth);
}

void CColorRowsDlg::InsertRow(int nIndex, const ColorRowRec& row) {
  m_pList->InsertItem(nIndex, row.strName);
  // Color() returns a writable reference and is not const, so the colours are read through a copy.
  ColorRowRec r = row;
  for (int c = 1; c <= 3; c++) m_pList->SetCellColor(nIndex, c, static_cast<COLORREF>(r.Color(c)));
}

void CColorRowsDlg::FitColumns(int nFirstWidth) {
  CRect rc;
  m_pList->GetClientRect(&rc);
  int width = rc.Width();
  // With more rows than fit and no scroll bar yet, its width is set aside now; once it shows, the
  // client area already excludes it.
  if (m_pList->GetItemCount() > m_pList->GetCountPerPage() && !(m_pList->GetStyle() & WS_VSCROLL))
    width -= ::GetSystemMetrics(SM_CXVSCROLL);
  if (nFirstWidth <= 0) {
    // Autosizing measures the texts in the list, so a fitted width is only meaningful after the
    // rows are in.
    m_pList->SetColumnWidth(0, LVSCW_AUTOSIZE);
    nFirstWidth = m_pList->GetColumnWidth(0);
  }
  // With 500 pixels and a first column of 80, each colour gets 140 and column 0 keeps 80. With 800
  // the share of 240 is cut to 150 and column 0 takes the remaining 350. If the first column alone
  // is too wide, the colours get 0, not a negative width.
  const int each = std::min(kMaxColorWidth, std::max(0, width - nFirstWidth) / 3);
  for (int c = 1; c <= 3; c++) m_pList->SetColumnWidth(c, each);
  m_pList->SetColumnWidth(0, std::max(nFirstWidth, width - 3 * each));
}

BOOL CColorRowsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kIdList && HIWORD(wParam) == WM_ZEPH_COLOR_SELENDOK && m_pList->m_hWnd) {
    // The chosen colour goes into the shown row's record.
    int row = -1, col = -1;
    m_pList->GetChosenCell(row, col);
    COLORREF clr = 0;
    ColorRowRec* rec = ShownRow(row);
    // The colour comes from the cell, not from the message. The cast to int turns 0xFFFFFFFE back
    // into the code -2. A row outside the list or a cell without a colour changes nothing.
    if (rec && col >= 1 && col <= 3 && m_pList->GetCellColor(row, col, clr)) rec->Color(col) = static_cast<int>(clr);
    return TRUE;
  }
  if (LOWORD(wParam) == kIdDefault && HIWORD(wParam) == BN_CLICKED) {
    OnDefault();
    m_pList->Invalidate(FALSE);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---- the lists

BOOL CSymbolColorList::GetColorTable(int nRow, int nCol, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) {
  CColorRowsDlg* dlg = OwnerOf(this);
  return dlg && dlg->GetCellDefaults(nRow, nCol, nCount, pColors, clrDefault);
}

BOOL CFieldColorList::GetColorTable(int nRow, int nCol, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) {
  CColorRowsDlg* dlg = OwnerOf(this);
  return dlg && dlg->GetCellDefaults(nRow, nCol, nCount, pColors, clrDefault);
}

BOOL CFieldColorList::GetCellColor(int nRow, int nCol, COLORREF& clr) {
  // Only an empty cell in a colour column counts as having no colour; "-2" yields 0xFFFFFFFE and
  // TRUE.
  if (!IsColorColumn(nCol)) return FALSE;
  const CString text = GetItemText(nRow, nCol);
  if (text.IsEmpty()) return FALSE;
  // The codes are values here, not "no colour".
  clr = TextToColor(text);
  return TRUE;
}

CString CFieldColorList::ColorToText(COLORREF clr) {
  const int code = static_cast<int>(clr);
  // A real COLORREF is at most 0x00FFFFFF and so never negative as an int; the codes cannot
  // collide with a colour. TextToColor reverses this text.
  if (code >= -3 && code <= -1) {
    CString text;
    text.Format("%d", code);
    return text;
  }
  return CFlagListCtrl::ColorToText(clr);
}

COLORREF CFieldColorList::TextToColor(LPCSTR lpszText) {
  // The whole text has to match, so "-10" is left to the base class, as is a null pointer.
  for (const char* code : {"-1", "-2", "-3"})
    if (lpszText && strcmp(lpszText, code) == 0) return static_cast<COLORREF>(atoi(code));
  return CFlagListCtrl::TextToColor(lpszText);
}

// The codes first, then the column's colours.
CMyXTColorPopup* CFieldColorList::NewColorPopup() { return new CMyXTColorPopup2; }

// ---- the classes' dialog

COLORREF CSymbolColorDlg::RowDefault(int nRow, int nColumn, const COLORREF* pSchemeColors) {
  if (nColumn < 1 || nColumn > 3) return 0;
  // Row 2, column 3 is entry 8; row 5, column 3 is entry 17, the last of the 18.
  if (nRow >= 0 && nRow < 6 && pSchemeColors) return pSchemeColors[nRow * 3 + nColumn - 1];
  return nColumn == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

BOOL CSymbolColorDlg::GetCellDefaults(int nRow, int nColumn, int& nCount, const COLORREF*& pColors,
                                      COLORREF& clrDefault) {
  // On FALSE the output arguments stay as they were. There is no upper limit on the row, since
  // RowDefault answers for rows of any number.
  if (nColumn < 1 || nColumn > 3 || nRow < 0) return FALSE;
  const Palette& p = m_palettes[nColumn - 1];
  if (p.colors.empty()) return FALSE;
  nCount = static_cast<int>(p.colors.size());
  // Points into the dialog's own vector: a later SetColumnPalette for this column can invalidate
  // it.
  pColors = p.colors.data();
  // Until SetSchemeColors has been called m_scheme is empty, and the first six rows get white,
  // black, black too.
  m_clrCellDefault = RowDefault(nRow, nColumn, m_scheme.size() == 18 ? m_scheme.data() : nullptr);
  clrDefault = m_clrCellDefault;
  return TRUE;
}

BOOL CSymbolColorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetupColumns(37011, 0);
  for (size_t i = 0; i < m_rows.size(); i++) InsertRow(static_cast<int>(i), m_rows[i]);
  // The fit in SetupColumns saw an empty list; this one measures the names and knows whether a
  // scroll bar is coming.
  FitColumns(0);
  m_list.Invalidate(FALSE);
  return TRUE;
}

ColorRowRec* CSymbolColorDlg::ShownRow(int nRow) {
  // List rows and records match one to one here, unlike in the fields' dialog.
  return nRow >= 0 && nRow < GetRowCount() ? &m_rows[static_cast<size_t>(nRow)] : nullptr;
}

// The built-in colours for the first 20 rows, the row defaults beyond.
void CSymbolColorDlg::OnDefault() {
  if (!g_pSysParam) return;
  CUIntArray2 builtIn;
  builtIn.FromString(kSymbolDefaults);
  const COLORREF* scheme = m_scheme.size() == 18 ? m_scheme.data() : nullptr;
  for (int r = 0; r < GetRowCount(); r++)
    for (int c = 1; c <= 3; c++) {
      const INT_PTR at = 3 * r + c - 1;
      // Row 19, column 3 is index 59, the last of 60 values. Row 20 starts at index 60 and takes
      // RowDefault, which is white, black, black that far down.
      const COLORREF v = at < builtIn.GetSize() ? static_cast<COLORREF>(builtIn[at]) : RowDefault(r, c, scheme);
      m_rows[static_cast<size_t>(r)].Color(c) = static_cast<int>(v);
      // The record is set even when the list has no window or fewer rows.
      if (m_list.m_hWnd && r < m_list.GetItemCount()) m_list.SetCellColor(r, c, v);
    }
}

// ---- the fields' dialog

BOOL CFieldColorDlg::IsExcludedField(int nField) {
  static const int kNoColour[] = {1,   2,   3,   47,  80,  81,  99,  100, 126, 129, 132, 134,
                                  135, 152, 153, 155, 156, 157, 160, 161, 164, 168, 253};
  // An excluded field is only left out of the list: its record stays in m_rows, and GetRows still
  // returns it.
  return std::find(std::begin(kNoColour), std::end(kNoColour), nField) != std::end(kNoColour);
}

BOOL CFieldColorDlg::GetCellDefaults(int nRow, int nColumn, int& nCount, const COLORREF*& pColors,
                                     COLORREF& clrDefault) {
  // Checks against the rows of the current group, not against all records.
  if (nColumn < 1 || nColumn > 3 || !ShownRow(nRow)) return FALSE;
  const Palette& p = m_palettes[nColumn - 1];
  if (p.colors.empty()) return FALSE;
  nCount = static_cast<int>(p.colors.size());
  pColors = p.colors.data();
  clrDefault = static_cast<COLORREF>(-1);
  return TRUE;
}

BOOL CFieldColorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_groups.SubclassDlgItem(kIdGroups, this);
  CStringArray names;
  if (CZephTitleMgr* titles = g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr)
    titles->GetFieldGroupNames(m_groupIDs, names);
  for (INT_PTR i = 0; i < names.GetSize(); i++) {
    const int item = m_groups.AddString(names[i]);
    // The item data holds the index into m_groupIDs, which OnCommand reads back to find the group.
    if (item >= 0) m_groups.SetItemData(item, static_cast<DWORD_PTR>(i));
  }
  if (m_groups.GetCount() > 0) m_groups.SetCurSel(0);
  CClientDC dc(this);
  // A new DC carries the system font, so the dialog's font is selected for measuring and the old
  // one put back before the DC goes. A width from sample text does not change when ShowGroup swaps
  // the rows.
  CFont* pOld = dc.SelectObject(GetFont());
  const int first = static_cast<int>(dc.GetTextExtent("國國國國國國%").cx);
  dc.SelectObject(pOld);
  SetupColumns(37025, first);
  m_byField.clear();
  // Must be filled before ShowGroup looks fields up. If two rows share a number, the later one
  // wins.
  for (size_t i = 0; i < m_rows.size(); i++) m_byField[m_rows[i].nID] = i;
  ShowGroup(m_groupIDs.GetSize() ? static_cast<LPCSTR>(m_groupIDs[0]) : "");
  FitColumns(first);
  return TRUE;
}

void CFieldColorDlg::ShowGroup(LPCSTR lpszGroupID) {
  m_shown.clear();
  CUIntArray fields;
  CZephTitleMgr* titles = g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr;
  if (titles && lpszGroupID) titles->GetFieldGroupContent(lpszGroupID, fields);
  for (INT_PTR i = 0; i < fields.GetSize(); i++) {
    const int field = static_cast<int>(fields[i]);
    auto it = m_byField.find(field);
    // If a group lists fields 4, 47 and 9, with 4 in record 7 and 9 in record 2, m_shown becomes
    // 7, 2: field 47 is excluded and the group's order is kept.
    if (!IsExcludedField(field) && it != m_byField.end()) m_shown.push_back(it->second);
  }
  if (!m_list.m_hWnd) return;
  // Edits are already in m_rows, so refilling the list on a group change loses none of them.
  m_list.DeleteAllItems();
  for (size_t i = 0; i < m_shown.size(); i++) InsertRow(static_cast<int>(i), m_rows[m_shown[i]]);
}

BOOL CFieldColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kIdGroups && HIWORD(wParam) == CBN_SELENDOK) {
    const int sel = m_groups.GetCurSel();
    // No selection gives -1, which leaves the current group showing.
    const INT_PTR g = sel >= 0 ? static_cast<INT_PTR>(m_groups.GetItemData(sel)) : -1;
    if (g >= 0 && g < m_groupIDs.GetSize()) ShowGroup(m_groupIDs[g]);
    return TRUE;
  }
  return CColorRowsDlg::OnCommand(wParam, lParam);
}

ColorRowRec* CFieldColorDlg::ShownRow(int nRow) {
  // Two steps: the list row picks an entry of m_shown, and that entry picks the record.
  return nRow >= 0 && nRow < GetShownCount() ? &m_rows[m_shown[static_cast<size_t>(nRow)]] : nullptr;
}

void CFieldColorDlg::OnDefault() {
  // Resets the rows of every group, not just the one showing; the loop below then updates the
  // visible cells.
  for (ColorRowRec& r : m_rows) r.nColor1 = r.nColor2 = r.nColor3 = -1;
  if (!m_list.m_hWnd) return;
  for (int i = 0; i < m_list.GetItemCount(); i++)
    for (int c = 1; c <= 3; c++) m_list.SetCellColor(i, c, static_cast<COLORREF>(-1));
}
