/*
 * Keeps a reference to a symbol list as a type number and a text, and converts it to and from two
 * text forms: "type,text" for the bare reference, and a tab-separated line that also carries a
 * name and symbols. GetSymbolList asks the manager according to the type, while GetCarriedList
 * returns what the object itself holds. The carried name and symbols come from SetNameAndList or
 * FromStringForList; SetData does not touch them.
 */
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

// Only the first comma divides, so "5,2330,2317" gives type 5 and the text "2330,2317". A refused
// text leaves the object as it was.
BOOL CListID::FromString(LPCSTR lpszText) {
  if (!lpszText) return FALSE;
  const char* comma = strchr(lpszText, ',');
  if (!comma || comma == lpszText) return FALSE;
  char* end = nullptr;
  const long type = strtol(lpszText, &end, 10);
  // The number must end exactly at the comma: "1x,A" is refused.
  if (end != comma || type < 0) return FALSE;
  SetData(static_cast<int>(type), comma + 1);
  return TRUE;
}

BOOL CListID::IsEqualGroup(const CListID& other) const {
  return (m_type == 2 || m_type == 3) && m_type == other.m_type && m_text.CompareNoCase(other.m_text) == 0;
}

// Takes what follows the first comma: "1,G05" gives "G05". When nothing follows, as in "G05,", the
// part before it is used.
CString GroupKeyOfListText(const CString& strText) {
  const int comma = strText.Find(',');
  CString group = comma < 0 ? strText : strText.Mid(comma + 1);
  if (group.IsEmpty() && comma >= 0) group = strText.Left(comma);
  return group;
}

BOOL CListID::GetSymbolList(const CZephSymbolListMgr& mgr, CStringArray& ids) const {
  ids.RemoveAll();
  switch (m_type) {
    // Type 5 holds the symbols in its own text, so the manager is not asked; empty pieces are
    // skipped.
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
    case 3: return mgr.GetGroupListIDs(GroupKeyOfListText(m_text), ids);
    default: return FALSE;
  }
}

namespace {
// Tabs and commas separate the fields: none is kept inside one.
CString Field(const CString& text, LPCSTR lpszSeparators) {
  CString s = text;
  for (const char* p = lpszSeparators; *p; ++p) s.Remove(*p);
  return s;
}
}  // namespace

void CListID::SetNameAndList(LPCSTR lpszName, const CStringArray& ids) {
  m_name = lpszName ? lpszName : "";
  m_list.clear();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) m_list.push_back(ids[i]);
}

// Clears the carried data first, so a failure leaves none from an earlier call.
BOOL CListID::SetNameAndList(const CZephSymbolListMgr& mgr) {
  m_name.Empty();
  m_list.clear();
  CString name;
  CStringArray ids;
  if (m_type != 1 || !mgr.GetZephSymbolListName(m_text, name, 1) || !mgr.GetSymbolList(m_text, ids)) return FALSE;
  SetNameAndList(name, ids);
  return TRUE;
}

void CListID::GetCarriedList(CStringArray& ids) const {
  ids.RemoveAll();
  for (const CString& s : m_list) ids.Add(s);
}

CString CListID::ToStringForList() const {
  CString text = Field(m_text, "\t") + "\t" + Field(m_name, "\t") + "\t";
  for (size_t i = 0; i < m_list.size(); ++i) text += (i ? "," : "") + Field(m_list[i], "\t,");
  return text;
}

// The line has no type, so type 1 is set. The second tab may be absent: the name then runs to the
// end and no symbols are carried.
BOOL CListID::FromStringForList(LPCSTR lpszText) {
  const std::string t = lpszText ? lpszText : "";
  const size_t a = t.find('\t');
  if (a == 0 || a == std::string::npos) return FALSE;
  const size_t b = t.find('\t', a + 1);
  SetData(1, t.substr(0, a).c_str());
  m_name = t.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1).c_str();
  m_list.clear();
  if (b == std::string::npos) return TRUE;
  const std::string list = t.substr(b + 1);
  for (size_t start = 0; start < list.size();) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) m_list.push_back(CString(list.substr(start, end - start).c_str()));
    start = end + 1;
  }
  return TRUE;
}
