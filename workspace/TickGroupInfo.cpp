#include "TickGroupInfo.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char kPreferred[] = "G04510:G14510063;G04010:G14010050,G14010070,G14010060,G14010020,G14010045";

std::vector<CString> SplitList(const CString& s) {
  std::vector<CString> out;
  int start = 0;
  while (start <= s.GetLength()) {
    int comma = s.Find(',', start);
    if (comma < 0) comma = s.GetLength();
    if (comma > start) out.push_back(s.Mid(start, comma - start));
    start = comma + 1;
  }
  return out;
}
}  // namespace

LPCSTR CTickGroupInfo::GetCodeList(int nExchID) {
  switch (nExchID) {
    case 1:
    case 2:
      return "G04510,G04510:G14510064,G04510:G14510067,G04010,G00020,G00030,G00040,G04510:G14510065,G04210,G04410,"
             "G05010";
    case 7: return "G04010,G03020,G04210,G04410,G05012";
    case 8:
    case 9: return "G04010,G02030,G04210,G04410,G05011";
    case 10: return "G01420,G04010";
    case 11: return "G01320,G04010";
    case 12: return "G01520,G04010";
    default: return "";
  }
}

CString CTickGroupInfo::Text(const unsigned char* p, int nSize) {
  // The service's texts are zero-terminated within their fields; one filling its field is cut there.
  const char* s = reinterpret_cast<const char*>(p);
  return CString(s, static_cast<int>(strnlen(s, static_cast<size_t>(nSize))));
}

CString CTickGroupInfo::CategoryOf(const CString& strCode) {
  const int colon = strCode.Find(':');
  return colon < 0 ? strCode : strCode.Left(colon);
}

void CTickGroupInfo::Reset(int nExchID) {
  m_strList = GetCodeList(nExchID);
  m_records.clear();
  m_codeMap.clear();
}

void CTickGroupInfo::AddCategory(const unsigned char* pRecord) {
  const CString code = Text(pRecord + 2, 17);
  if (!m_strList.IsEmpty() && m_strList.Find(code) < 0) return;
  for (const auto& e : m_codeMap)
    if (e.first == code) return;
  m_codeMap.emplace_back(code, m_records.size());
  CTickGroupRecord rec;
  rec.strCode = code;
  rec.strName = Text(pRecord + 19, 49);
  m_records.push_back(rec);
}

void CTickGroupInfo::AddItem(const CString& strCategory, const unsigned char* pRecord) {
  for (const auto& e : m_codeMap)
    if (e.first == strCategory && e.second < m_records.size()) {
      m_records[e.second].groups.emplace_back(Text(pRecord + 2, 17), Text(pRecord + 19, 49));
      return;
    }
}

void CTickGroupInfo::Build(const unsigned char* pRecords, int nCount) {
  // A group belongs to the category record above it (the nearest one: a category
  // lists several groups); a group before any category is dropped.
  CString category;
  BOOL bHaveCategory = FALSE;
  for (int i = 0; pRecords && i < nCount; i++) {
    const unsigned char* rec = pRecords + static_cast<size_t>(i) * kRecordSize;
    int flag = 0;
    memcpy(&flag, rec + 68, sizeof flag);
    if (flag) {
      AddCategory(rec);
      category = Text(rec + 2, 17);
      bHaveCategory = TRUE;
    } else if (bHaveCategory) {
      AddItem(category, rec);
    }
  }
  if (!m_strList.IsEmpty()) OrderCategories();
  SortAndNumber();
}

void CTickGroupInfo::OrderCategories() {
  const std::vector<CString> entries = SplitList(m_strList);
  if (m_records.size() == m_codeMap.size()) {
    std::vector<CTickGroupRecord> ordered;
    std::vector<bool> taken(m_records.size(), false);
    for (const CString& entry : entries) {
      const CString code = CategoryOf(entry);
      for (const auto& e : m_codeMap)
        if (e.first == code && e.second < m_records.size() && !taken[e.second]) {
          taken[e.second] = true;
          ordered.push_back(m_records[e.second]);
        }
    }
    for (size_t i = 0; i < m_records.size(); i++)
      if (!taken[i]) ordered.push_back(m_records[i]);
    m_records = std::move(ordered);
  }
  auto findRecord = [this](const CString& code) -> int {
    for (size_t i = 0; i < m_records.size(); i++)
      if (m_records[i].strCode.CompareNoCase(code) == 0) return static_cast<int>(i);
    return -1;
  };
  for (size_t n = 0; n < entries.size(); n++) {
    const CString& entry = entries[n];
    const int colon = entry.Find(':');
    if (colon <= 0 || colon == entry.GetLength() - 1) continue;
    const int cat = findRecord(entry.Left(colon));
    if (cat < 0) continue;
    auto& groups = m_records[static_cast<size_t>(cat)].groups;
    const CString group = entry.Mid(colon + 1);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first.CompareNoCase(group) == 0; });
    if (it == groups.end()) continue;
    CTickGroupRecord split;
    split.strCode = entry;
    split.strName = m_records[static_cast<size_t>(cat)].strName;
    split.groups.push_back(*it);
    groups.erase(it);
    if (n == 0) {
      m_records.insert(m_records.begin(), split);
      continue;
    }
    // After the record of the nearest earlier entry that has one; none: the group is left out.
    for (size_t k = n; k-- > 0;) {
      const int at = findRecord(entries[k]);
      if (at >= 0) {
        m_records.insert(m_records.begin() + at + 1, split);
        break;
      }
    }
  }
}

bool CTickGroupInfo::GroupBefore(const CString& a, const CString& b) {
  const CString pref(kPreferred);
  const int pa = a.IsEmpty() ? -1 : pref.Find(a), pb = b.IsEmpty() ? -1 : pref.Find(b);
  if (pa >= 0 && pb >= 0) return pa < pb;
  if (pa >= 0 || pb >= 0) return pa >= 0;
  return a.CompareNoCase(b) < 0;
}

void CTickGroupInfo::SortAndNumber() {
  int last = -1;
  for (CTickGroupRecord& rec : m_records) {
    std::stable_sort(rec.groups.begin(), rec.groups.end(),
                     [](const auto& x, const auto& y) { return GroupBefore(x.first, y.first); });
    last += static_cast<int>(rec.groups.size());
    rec.nLastCmd = last;
  }
}

BOOL CTickGroupInfo::FindCommand(int nCmd, int* pRecord, int* pGroup) const {
  int first = 0;
  for (size_t i = 0; i < m_records.size(); i++) {
    if (nCmd - 1 <= m_records[i].nLastCmd && nCmd - 1 >= first) {
      *pRecord = static_cast<int>(i);
      *pGroup = nCmd - 1 - first;
      return TRUE;
    }
    first = m_records[i].nLastCmd + 1;
  }
  return FALSE;
}
