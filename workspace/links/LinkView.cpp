/*
 * Turns an address query into a grid of link names and a pick in that grid into a typed command.
 * Refresh takes the query from Query, splits it into members, reads the group through the
 * installed hooks, filters it and fills the panel. OnPick later combines those members with the
 * key of the picked entry, so it depends on an earlier Refresh. Hooks may be unset and are tested
 * before each call.
 */
#include "LinkView.h"

#include <cstdlib>

#include "PageDoc.h"

IMPLEMENT_DYNCREATE(CLinkViewWnd, CChildViewWnd)

namespace {
constexpr UINT kNoGroupTitle = 47262;
constexpr int kDefaultColumns = 4;
constexpr int kInfoTable = 17;
}  // namespace

// The array holds untyped pointers, so each non-null one must point to a CStringArray. Short rows
// are skipped. A row with "ab1" in field 4 and " 1 " in field 5, counted from 0, hides an entry
// whose identifiers include "AB1".
BOOL CLinkViewWnd::IsHiddenByTable(const CStringArray& arrListIDs, const CPtrArray* pRows) {
  if (!pRows) return FALSE;
  for (INT_PTR r = 0; r < pRows->GetSize(); ++r) {
    const auto* row = static_cast<const CStringArray*>(pRows->GetAt(r));
    if (!row || row->GetSize() < 6) continue;
    CString flag = (*row)[5];
    flag.Trim();
    if (flag != "1") continue;
    for (INT_PTR i = 0; i < arrListIDs.GetSize(); ++i)
      if (arrListIDs[i].CompareNoCase((*row)[4]) == 0) return TRUE;
  }
  return FALSE;
}

CString CLinkViewWnd::Query() const {
  // The flag decides, not the text, so an empty override also replaces the document's query.
  if (m_bOverride) return m_strQueryOverride;
  CzephDoc* doc = GetDocument();
  return doc ? doc->GetUrlQuery() : CString();
}

void CLinkViewWnd::Refresh() {
  CLinkGridPanel& panel = Panel();
  int columns = kDefaultColumns;
  int current = 0;
  bool read = false;
  const CString query = Query();
  const int mark = query.Find('?');
  CString head, tail;
  bool parsed = false;
  // Traced for "1,ABC?6,3;x": head is "1,ABC" and tail "6,3;x"; the suffix becomes ";x" with its
  // semicolon, then type 1, group ABC, action 6 and 3 columns.
  if (mark > 0) {
    head = query.Left(mark);
    tail = query.Mid(mark + 1);
    const int semi = tail.Find(';');
    if (semi > 0) {
      m_strSuffix = tail.Mid(semi);
      tail = tail.Left(semi);
    }
    const int comma = head.Find(',');
    // A query with an empty action part, such as "1,ABC?;x", or with no type before the comma is
    // not accepted.
    if (semi != 0 && comma > 0) {
      m_nGroupType = std::atoi(head.Left(comma));
      m_strGroupID = head.Mid(comma + 1);
      // atoi stops at the comma, so "6,3" gives 6.
      m_nAction = std::atoi(tail);
      const int c = tail.Find(',');
      columns = c >= 0 ? std::atoi(tail.Mid(c + 1)) : kDefaultColumns;
      parsed = true;
    }
  }
  if (parsed) {
    CString title;
    CStringArray keys, names;
    const GridViewHooks& hooks = GetGridViewHooks();
    read = hooks.fnReadGroup && hooks.fnReadGroup(m_nGroupType, m_strGroupID, title, keys, names);
    // A nameless entry cannot be shown; its key goes with it, so keys stay beside their names.
    for (INT_PTR i = names.GetSize() - 1; read && i >= 0; --i)
      if (names[i].IsEmpty()) {
        names.RemoveAt(i);
        if (i < keys.GetSize()) keys.RemoveAt(i);
      }
    if (read && m_nGroupType == 5 && hooks.fnGroupListIDs && hooks.fnInfoRows) {
      const CPtrArray* rows = hooks.fnInfoRows(kInfoTable);
      // Runs from the end so that a removal does not shift the entries still to be checked.
      for (INT_PTR i = names.GetSize() - 1; rows && i >= 0; --i) {
        CStringArray ids;
        if (i < keys.GetSize() && hooks.fnGroupListIDs(keys[i], ids) && IsHiddenByTable(ids, rows)) {
          names.RemoveAt(i);
          keys.RemoveAt(i);
        }
      }
    }
    if (read) {
      // Unchanged names keep the panel as it is: scroll position, current entry.
      bool same = panel.GetCount() == names.GetSize();
      for (INT_PTR i = 0; same && i < names.GetSize(); ++i) {
        bool found = false;
        CString name, target;
        for (int k = 0; !found && k < panel.GetCount(); ++k)
          found = panel.GetItem(k, name, target) && name == names[i];
        same = found;
      }
      if (same) return;
      panel.RemoveAll();
      panel.SetTitle(title);
      for (INT_PTR i = 0; i < names.GetSize(); ++i) panel.AddItem(names[i]);
      // Keys go in in the same order as the names, since OnPick gets both back by one index.
      for (INT_PTR i = 0; i < keys.GetSize(); ++i) panel.AddTarget(keys[i]);
    } else {
      CString text;
      text.LoadString(kNoGroupTitle);
      panel.SetTitle(text);
      panel.RemoveAll();
      current = -1;
    }
  } else {
    current = -1;
  }
  if (current >= 0) panel.SetCurSel(current);
  else panel.Grid().SetCurrent(-1);
  panel.SetColumns(columns);
  panel.UpdateRows();
  // Fonts and colours need a window, and Refresh can also run while there is none.
  if (::IsWindow(m_hWnd)) {
    ApplyFontSize();
    ApplyColors();
  }
}

void CLinkViewWnd::OnPick(int nIndex) {
  CString name, key;
  // An entry without a key is shown but posts nothing.
  if (!Panel().GetItem(nIndex, name, key) || key.IsEmpty()) return;
  CString text;
  // Action 6 posts the type raised by one: type 1, group ABC and key K give "2,ABC,K", followed by
  // the suffix.
  text.Format("%d,%s,%s", m_nGroupType + (m_nAction == 6 ? 1 : 0), (LPCSTR)m_strGroupID, (LPCSTR)key);
  if (!m_strSuffix.IsEmpty()) text += m_strSuffix;
  if (GetGridViewHooks().fnPostTypedCommand) GetGridViewHooks().fnPostTypedCommand(this, m_nAction, text);
}
