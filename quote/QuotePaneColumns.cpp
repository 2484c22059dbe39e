// The quote board's column commands (delete the clicked column, insert a
// field after it), the entries of the header menu, the export to a
// spreadsheet, and the symbol texts the commands and the background sort
// build from the rows.
#include <StockList.h>
#include <VeltProxy.h>
#include <zephCommon.h>
#include <zephExcelAp.h>

#include <algorithm>
#include <memory>

#include <KorrProxy.h>
#include "ModalGuard.h"
#include "QuoteBoardText.h"
#include "QuotePaneWnd.h"
#include "TitleRef.h"
#include "ZephLog.h"
#include "ZephTitle.h"
#include "ZephTitleMgr.h"

namespace {

// Column commands rewrite the value text of the column set through EditColumnSet, which takes the
// change as a callback, checks the result and saves it. They act on m_nMenuColumn, so that member
// must hold the clicked column before a command arrives. The menu builders use field numbers as
// command ids, which is why the insert handler needs no lookup table. The symbol texts are
// comma-separated id lists read from m_vecRows; the export passes one on, and the underlying text
// is made by looking one up.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The entries of the name-field sub-menu, closed by -1.
const int kNameFields[] = {2, 164, 155, 156, 157, -1};

}  // namespace

// ---- the column commands

BOOL CQuotePaneWnd::RemoveFieldAt(CString& strFields, int nColumn) {
  // The count comes from the column set in use, while the text being edited is the title manager's
  // stored value.
  const int count = m_pTitle ? m_pTitle->GetColumnCount() : 0;
  return quoteboard::RemoveColumnAt(strFields, count, nColumn);
}

BOOL CQuotePaneWnd::InsertFieldAt(CString& strFields, int nField, int nColumn) {
  const int count = m_pTitle ? m_pTitle->GetColumnCount() : 0;
  // Field numbers start at 1, so zero or a negative number leaves the text as it was.
  if (nField < 1) return FALSE;
  return quoteboard::InsertColumnAfter(strFields, static_cast<UINT>(nField), count, nColumn);
}

// Runs one edit on a copy of the set's text and gives up with FALSE at the first step that fails.
// Nothing is written before the edited copy has accepted the new text.
BOOL CQuotePaneWnd::EditColumnSet(std::function<BOOL(CString& strValue)> edit) {
  CQuoteModeData* pData = GetQuoteModeData();
  CZephTitleMgr* pMgr = m_pTitle ? m_pTitle->GetTitleMgr() : nullptr;
  if (!pData || !pMgr) return FALSE;
  const CString id = pData->GetTitleListID();
  if (id.IsEmpty()) return FALSE;
  CZephTitleArray titles;
  // The whole list is fetched because SaveTitleList takes all the sets, not just the edited one.
  pMgr->GetTitleList(titles);
  CZephTitle* pTitle = pMgr->GetTitle(id);
  if (!pTitle) return FALSE;
  // The whole value text: a column keeps the fields of its other pages.
  CString value = pTitle->GetValue();
  edit(value);  // an edit that changed nothing still saves and tells the set
  // A text edited down to nothing is never saved, so the set keeps its old columns.
  if (value.IsEmpty()) return FALSE;
  // Working on a copy keeps a text that ChangeTitleField refuses away from the manager's own
  // entry.
  CZephTitle edited = *pTitle;
  if (!edited.ChangeTitleField(value)) return FALSE;
  for (INT_PTR i = 0; i < titles.GetSize(); i++)
    if (titles[i].GetID() == edited.GetID()) {
      titles[i] = edited;
      break;
    }
  // A system set is saved alone; any other goes out with the list patched above.
  const BOOL saved = edited.IsSystemTitle() ? pMgr->SaveSysTitleList(edited) : pMgr->SaveTitleList(titles);
  if (!saved) {
    Log()(64).Write("CQuotePaneWnd: the column set %s could not be saved", (LPCSTR)id);
    return FALSE;
  }
  // Reached only after a successful save, so a failed one sends no call.
  KorrCall("", -1, 5, "");
  return TRUE;
}

void CQuotePaneWnd::OnDeleteColumn() {
  // Asked for every column; column 0 is then never deleted.
  CString text;
  text.LoadString(59305);
  // When the hook is set it answers in place of the message box.
  auto& fnAsk = GetQuoteSortHooks().fnAsk;
  const int answer = fnAsk ? fnAsk(this, text, MB_YESNO) : zephShowMessageStr(GetSafeHwnd(), text, MB_YESNO);
  if (answer != IDYES) return;  // a box nobody could answer deletes nothing
  const int column = m_nMenuColumn;
  EditColumnSet([&](CString& v) { return RemoveFieldAt(v, column); });
}

// The command id is the field number itself: entry 164 of the name sub-menu inserts field 164
// after the clicked column.
void CQuotePaneWnd::OnInsertField(UINT nID) {
  const int column = m_nMenuColumn;
  EditColumnSet([&](CString& v) { return InsertFieldAt(v, static_cast<int>(nID), column); });
}

void CQuotePaneWnd::OnUpdateInsertField(CCmdUI*) {}

// ---- the header menu's entries

BOOL CQuotePaneWnd::AppendFieldItems(CMenu* pMenu, const int* pFields, int nCount) {
  if (!pMenu || !pFields || nCount < 0) return FALSE;
  CZephTitleMgr* pMgr = m_pTitle ? m_pTitle->GetTitleMgr() : nullptr;
  // A missing title manager counts as success with the menu unchanged, unlike the bad arguments
  // above.
  if (!pMgr) return TRUE;
  for (int i = 0; i < nCount; i++) {
    // Zeroed so that a name the manager does not fill in reads as an empty string.
    char name[260] = {};
    pMgr->GetFieldName(pFields[i], name, sizeof name);
    pMenu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(pFields[i]), name);
  }
  return TRUE;
}

BOOL CQuotePaneWnd::AppendNameFields(CMenu* pMenu, int nEntry) {
  if (nEntry != 2 || !pMenu) return FALSE;
  return AppendFieldItems(pMenu, kNameFields, CountFieldTable(kNameFields));
}

BOOL CQuotePaneWnd::BuildFieldMenus(CMenu* pMenu) {
  if (!pMenu) return FALSE;
  CString text;
  // In a menu that starts empty, this entry takes position 0 and the name sub-menu position 1.
  // EnableFieldEntries relies on that order when it tests field 1 for position 0 and field 2 for
  // position 1.
  if (text.LoadString(59291) && !text.IsEmpty()) pMenu->AppendMenu(MF_STRING, 1, text);
  if (text.LoadString(59292) && !text.IsEmpty()) {
    CMenu names;
    if (names.CreatePopupMenu()) {
      AppendNameFields(&names, 2);
      // Detach hands the popup to the parent menu; otherwise the CMenu destructor would destroy it
      // at the end of the block.
      pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(names.Detach()), text);
    }
  }
  CZephTitleMgr* pMgr = m_pTitle ? m_pTitle->GetTitleMgr() : nullptr;
  if (!pMgr) return TRUE;
  CStringArray ids, groups;
  pMgr->GetFieldGroupNames(ids, groups);
  // Ids and names are parallel arrays, so the loop ends at the shorter one.
  for (INT_PTR g = 0; g < ids.GetSize() && g < groups.GetSize(); g++) {
    CUIntArray fields;
    if (!pMgr->GetFieldGroupContent(ids[g], fields)) continue;
    CMenu popup;
    if (!popup.CreatePopupMenu()) continue;
    for (INT_PTR i = 0; i < fields.GetSize(); i++) {
      const CString name = pMgr->GetFieldName(static_cast<int>(fields[i]));
      if (!name.IsEmpty()) popup.AppendMenu(MF_STRING, fields[i], name);
    }
    pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), groups[g]);
  }
  return TRUE;
}

// Takes screen coordinates, as GetWindowRect does. PtInRect leaves out the right and bottom edges:
// where two tiles meet at x = 300, that point belongs to the right one. A miss keeps the previous
// m_nMenuTile.
BOOL CQuotePaneWnd::FindTileAt(int x, int y) {
  if (!GetQuoteModeData()) return FALSE;
  for (size_t i = 0; i < m_vecGrids.size(); i++) {
    CQuoteGridWnd* t = m_vecGrids[i];
    if (!t->GetSafeHwnd()) continue;
    CRect rc;
    t->GetWindowRect(&rc);
    if (!rc.IsRectEmpty() && rc.PtInRect(CPoint(x, y))) {
      m_nMenuTile = static_cast<int>(i);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CQuotePaneWnd::GetMenuTileColumn(int& nColumn) {
  // The remembered index is checked against the present tiles, whose number can change with the
  // block columns. nColumn is written only on TRUE.
  if (m_nMenuTile < 0 || m_nMenuTile >= static_cast<int>(m_vecGrids.size())) return FALSE;
  const int c = m_vecGrids[static_cast<size_t>(m_nMenuTile)]->GetClickedColumn();
  if (c < 0) return FALSE;
  nColumn = c;
  return TRUE;
}

BOOL CQuotePaneWnd::EnableColumnEntries(CMenu* pMenu, CQuoteModeData* pData) {
  if (!pMenu || !pData) return FALSE;
  const int fixed = m_vecGrids.empty() ? 0 : m_vecGrids[0]->GetFixedColumns();
  // With 1 fixed column, column 0 gets the field test and column 1 onward enables both entries;
  // with 2 fixed, columns 0 and 1 get the test. With none fixed, the test always applies.
  if ((fixed == 1 && m_nMenuColumn != 0) || (fixed > 1 && m_nMenuColumn > 1)) {
    pMenu->EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED);
    pMenu->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
  } else {
    EnableFieldEntries(pMenu, pData);
  }
  return TRUE;
}

BOOL CQuotePaneWnd::EnableFieldEntries(CMenu* pMenu, CQuoteModeData* pData) {
  CZephTitleMgr* pMgr = m_pTitle ? m_pTitle->GetTitleMgr() : nullptr;
  if (!pMenu || !pData || !pMgr || pData->GetTitleListID().IsEmpty()) return FALSE;
  CZephTitle* pTitle = pMgr->GetTitle(pData->GetTitleListID());
  if (m_nMenuColumn < 0) return FALSE;
  // The -1 values match neither field, so both entries stay enabled when the set is not found.
  ZephTitleField rec = {{-1, -1, -1}};
  if (pTitle) pTitle->GetTitleField(m_nMenuColumn, &rec);
  pMenu->EnableMenuItem(0, MF_BYPOSITION | (rec.nField[0] == 1 ? MF_GRAYED : MF_ENABLED));
  pMenu->EnableMenuItem(1, MF_BYPOSITION | (rec.nField[0] == 2 ? MF_GRAYED : MF_ENABLED));
  return TRUE;
}

void CQuotePaneWnd::EnableListEntries(CMenu* pMenu) {
  CQuoteModeData* pData = GetQuoteModeData();
  CListID* pList = pData ? GetModeDataList(pData, 1) : nullptr;
  if (!pMenu || !pList) return;
  if (pList->GetType() != 0 && pList->GetType() != 1) {
    pMenu->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
    pMenu->EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED);
  } else {
    pMenu->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
    // Position 3 needs the sub-titles shown as well as a list of type 0 or 1.
    pMenu->EnableMenuItem(3, MF_BYPOSITION | (m_bShowSubTitle ? MF_ENABLED : MF_GRAYED));
  }
}

// ---- export and the symbol texts

CString CQuotePaneWnd::GetColumnSetFieldList() {
  CQuoteModeData* pData = GetQuoteModeData();
  CZephTitleMgr* pMgr = m_pTitle ? m_pTitle->GetTitleMgr() : nullptr;
  if (!pData || !pMgr) return CString();
  CZephTitle* pTitle = pMgr->GetTitle(pData->GetTitleListID());
  return pTitle ? pTitle->GetFieldList() : CString();
}

void CQuotePaneWnd::StripExportFields(CString& strFields) { quoteboard::StripExportFields(strFields); }

void CQuotePaneWnd::OnExportToSheet(UINT nID) {
  CString fields = GetColumnSetFieldList();
  if (fields.IsEmpty()) return;
  StripExportFields(fields);
  CString title;
  title.LoadString(47300);
  CString symbols;
  if (nID == kCmdExportAll)
    symbols = BuildRowSymbolText(0, m_nRowCount, m_pStockList);
  else
    GetCurrentSymbol(&symbols);
  // The guard lives to the end of the method and so spans the export call.
  CModalGuard guard(this);
  if (!guard) return;
  ddeQuoteSeltitle(GetSafeHwnd(), title, symbols, fields, 1);
}

// nCount counts display rows, captions included: 5 rows with one caption among them give 4 ids.
// Each id is followed by a comma, the last one too.
CString CQuotePaneWnd::BuildRowSymbolText(int nFirst, int nCount, CStockList* pList) {
  CString text;
  if (!pList) return text;
  const int entries = pList->GetCount();
  for (int r = std::max(nFirst, 0), n = 0; n < nCount && r < m_nRowCount && r < static_cast<int>(m_vecRows.size());
       r++, n++) {
    const int idx = m_vecRows[static_cast<size_t>(r)].nIndex;
    // Skips unset rows, captions (100,000 and up) and indexes past the end of the list given.
    if (idx < 0 || idx >= kSubTitleBase || idx >= entries) continue;
    CString id;
    pList->GetSymbolID(idx, id);
    text += id + ",";
  }
  return text;
}

CString CQuotePaneWnd::BuildSpotSymbolText(BOOL bOnScreen) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pStockList) return CString();
  const CString rows = bOnScreen ? BuildRowSymbolText(pData->GetScreenStart(), GetVisibleRowCount(), m_pStockList)
                                 : BuildRowSymbolText(0, m_nRowCount, m_pStockList);
  if (rows.IsEmpty()) return CString();
  BaseAttr* pAttrs = nullptr;
  int count = 0;
  if (!VeltGetBaseAttrs(rows, &pAttrs, &count, 1) || !pAttrs) return CString();
  // Takes over the returned array, so each later return frees it.
  std::unique_ptr<BaseAttr[]> hold(pAttrs);
  CString text;
  for (int i = 0; i < count; i++) {
    // strnlen stops at the field's size, so an underlying that fills it without a terminator is
    // still read correctly.
    const CString spot(pAttrs[i].underlying, static_cast<int>(strnlen(pAttrs[i].underlying, sizeof pAttrs[i].underlying)));
    if (spot.IsEmpty()) continue;
    // Commas on both sides make the match whole: with "AB," collected, ",B," is not found in
    // ",AB,", so B is still added.
    if (("," + text).Find("," + spot + ",") >= 0) continue;
    text += spot + ",";
  }
  text.TrimRight(',');
  return text;
}

void CQuotePaneWnd::SetMenuSymbol(int nIndex) { m_nMenuSymbol = nIndex; }

int CQuotePaneWnd::GetMenuSymbol() { return m_nMenuSymbol; }
