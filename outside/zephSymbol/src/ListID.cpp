#include "ListID.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "ZephSymbolListMgr.h"

void CListID::SetData(int nType, LPCSTR lpszText, int) {
  m_type = nType;
  m_text = lpszText ? lpszText : "";
}

CString CListID::ToString() const {
  CString r;
  r.Format("%d,%s", m_type, static_cast<LPCSTR>(m_text));
  return r;
}

BOOL CListID::FromString(LPCSTR lpszText) {
  if (!lpszText) return FALSE;
  const char* comma = strchr(lpszText, ',');
  if (!comma || comma == lpszText) return FALSE;
  char* end = nullptr;
  const long type = strtol(lpszText, &end, 10);
  if (end != comma || type < 0) return FALSE;
  SetData(static_cast<int>(type), comma + 1);
  return TRUE;
}

BOOL CListID::IsEqualGroup(const CListID& other) const {
  return (m_type == 2 || m_type == 3) && m_type == other.m_type && m_text.CompareNoCase(other.m_text) == 0;
}

BOOL CListID::GetSymbolList(const CZephSymbolListMgr& mgr, CStringArray& ids) const {
  ids.RemoveAll();
  switch (m_type) {
    case 5: {
      const std::string t = static_cast<LPCSTR>(m_text);
      size_t start = 0;
      while (start < t.size()) {
        size_t end = t.find(',', start);
        if (end == std::string::npos) end = t.size();
        if (end > start) ids.Add(CString(t.substr(start, end - start).c_str()));
        start = end + 1;
      }
      return TRUE;
    }
    case 1:
    case 6: return mgr.GetSymbolList(m_text, ids);
    case 2:
    case 3: {
      // "group,subgroup" (as the help pane sends a group) names the subgroup.
      const int comma = m_text.Find(',');
      CString group = comma < 0 ? m_text : m_text.Mid(comma + 1);
      if (group.IsEmpty() && comma >= 0) group = m_text.Left(comma);
      return mgr.GetGroupListIDs(group, ids);
    }
    default: return FALSE;
  }
}
