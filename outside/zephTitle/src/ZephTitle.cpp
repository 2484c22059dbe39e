/*
 * Turns the value text of a column set into columns of up to three field numbers and back again.
 * The constructor and later changes both go through ChangeTitleField, so the same rules decide
 * what counts as a column. Levels are filled from the first without gaps, and the methods that
 * write text rely on this.
 */
#include "ZephTitle.h"

#include "ZephTitleFields.h"

#include <cstdlib>

namespace {

// Empty pieces are kept here; ChangeTitleField discards them.
std::vector<std::string> Split(const std::string& t, char sep) {
  std::vector<std::string> r;
  size_t start = 0;
  while (start <= t.size()) {
    size_t end = t.find(sep, start);
    if (end == std::string::npos) end = t.size();
    r.push_back(t.substr(start, end - start));
    start = end + 1;
  }
  return r;
}

}  // namespace

CZephTitle::CZephTitle(LPCSTR lpszID, LPCSTR lpszName, int nCycleTime, LPCSTR lpszValue, BOOL bSystem)
    : m_id(lpszID ? lpszID : ""), m_name(lpszName ? lpszName : ""), m_cycle(nCycleTime), m_system(bSystem != FALSE) {
  // The result is not checked: a value without columns leaves a set with GetCount() 0, which the
  // manager uses to reject it.
  ChangeTitleField(lpszValue);
}

CString CZephTitle::GetDispName() const {
  const std::string shown = ztitle::ShownSetName(m_id, m_name, m_system);
  return CString((m_system ? "*" + shown : shown).c_str());
}

CString CZephTitle::GetValue() const {
  std::string r;
  for (const ZephTitleField& c : m_columns) {
    if (!r.empty()) r += ',';
    for (int l = 0; l < 3 && c.nField[l] > 0; ++l) {
      if (l) r += '|';
      r += std::to_string(c.nField[l]);
    }
  }
  return CString(r.c_str());
}

BOOL CZephTitle::GetTitleField(int nColumn, ZephTitleField* pRec) const {
  if (!pRec) return FALSE;
  pRec->nField[0] = pRec->nField[1] = pRec->nField[2] = -1;
  if (nColumn < 0 || nColumn >= GetCount()) return FALSE;
  *pRec = m_columns[static_cast<size_t>(nColumn)];
  return TRUE;
}

CString CZephTitle::GetFieldList() const {
  std::string r;
  for (const ZephTitleField& c : m_columns) {
    if (!r.empty()) r += ',';
    r += std::to_string(c.nField[0]);
  }
  return CString(r.c_str());
}

BOOL CZephTitle::ChangeTitleField(LPCSTR lpszValue) {
  std::vector<ZephTitleField> cols;
  for (const std::string& col : Split(lpszValue ? lpszValue : "", ',')) {
    ZephTitleField f = {{-1, -1, -1}};
    int level = 0;
    for (const std::string& part : Split(col, '|')) {
      char* end = nullptr;
      const long v = strtol(part.c_str(), &end, 10);
      // Bad parts are skipped and later ones move up: "48|x|50" gives levels 48, 50, -1. A fourth
      // valid number is dropped.
      if (part.empty() || *end || v < 1 || v > 99999) continue;  // not a field number
      if (level < 3) f.nField[level++] = static_cast<int>(v);
    }
    if (level) cols.push_back(f);
  }
  // The old columns stay when the text yields none.
  if (cols.empty()) return FALSE;
  m_columns = std::move(cols);
  return TRUE;
}
