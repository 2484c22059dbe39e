#include "ToolDataFile.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Escape(LPCSTR s) {
  std::string out;
  for (; s && *s; ++s) {
    const char c = *s;
    if (c == '%' || c == ',' || c == '|' || c == '[' || c == ']') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02x", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const std::string hex = s.substr(i + 1, 2);
      char* end = nullptr;
      const long v = std::strtol(hex.c_str(), &end, 16);
      if (end && *end == 0) {
        out += static_cast<char>(v);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// The section of the key: [begin, end) of the text after "[key]"; false when
// the key is not there.
bool FindSection(const std::string& text, const std::string& key, size_t& head, size_t& begin, size_t& end) {
  const std::string tag = "[" + key + "]";
  head = text.find(tag);
  if (head == std::string::npos) return false;
  begin = head + tag.size();
  end = text.find('[', begin);
  if (end == std::string::npos) end = text.size();
  return true;
}

bool ParseInt(const std::string& s, long long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtoll(s.c_str(), &end, 10);
  return end && *end == 0;
}

}  // namespace

CToolDataFile& CToolDataFile::Get() {
  static CToolDataFile file;
  return file;
}

CString CToolDataFile::FormatRecord(const CToolDrawAttr& t) {
  CString s;
  s.Format("%d,%s,%d,%d,%d,%d,%d,%d,%d,%lu,%s", t.m_nKind, Escape(t.m_strName).c_str(), t.m_nNumber,
           int(t.m_bShared), t.m_range.m_nIndex1, t.m_range.m_nIndex2, t.m_nFontSize, t.m_nTextStyle, t.m_nTextAlign,
           static_cast<unsigned long>(t.m_clrText), Escape(t.m_strText).c_str());
  return s;
}

BOOL CToolDataFile::ParseRecord(LPCSTR lpszText, CToolDrawAttr& t) {
  std::vector<std::string> f;
  std::string cur;
  for (const char* p = lpszText ? lpszText : ""; ; ++p) {
    if (*p == ',' || *p == 0) {
      f.push_back(cur);
      cur.clear();
      if (*p == 0) break;
    } else {
      cur += *p;
    }
  }
  if (f.size() != 11) return FALSE;
  long long v[9];
  const int idx[9] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 9; i++)
    if (!ParseInt(f[idx[i]], v[i])) return FALSE;
  CToolDrawAttr r;
  r.m_nKind = int(v[0]);
  r.m_strName = Unescape(f[1]).c_str();
  r.m_nNumber = int(v[1]);
  r.m_bShared = BYTE(v[2]);
  r.m_range.m_nIndex1 = int(v[3]);
  r.m_range.m_nIndex2 = int(v[4]);
  r.m_nFontSize = int(v[5]);
  r.m_nTextStyle = int(v[6]);
  r.m_nTextAlign = int(v[7]);
  r.m_clrText = COLORREF(v[8]);
  r.m_strText = Unescape(f[10]).c_str();
  t = r;
  return TRUE;
}

void CToolDataFile::ParseTools(LPCSTR lpszKey, LPCSTR lpszText, CToolDrawAttrList& list) const {
  const std::string text = lpszText ? lpszText : "";
  size_t head, begin, end;
  if (!lpszKey || !FindSection(text, lpszKey, head, begin, end)) return;
  const std::string section = text.substr(begin, end - begin);
  size_t start = 0;
  while (start <= section.size()) {
    size_t bar = section.find('|', start);
    if (bar == std::string::npos) bar = section.size();
    const std::string piece = section.substr(start, bar - start);
    CToolDrawAttr tool;
    if (!piece.empty() && ParseRecord(piece.c_str(), tool)) list.push_back(tool);
    start = bar + 1;
  }
}

CString CToolDataFile::FormatTools(LPCSTR, const CToolDrawAttrList& list) const {
  CString s;
  for (size_t i = 0; i < list.size(); i++) {
    if (i) s += "|";
    s += FormatRecord(list[i]);
  }
  return s;
}

CString CToolDataFile::ReplaceSection(LPCSTR lpszKey, LPCSTR lpszText, LPCSTR lpszSection) const {
  std::string text = lpszText ? lpszText : "";
  const std::string key = lpszKey ? lpszKey : "";
  const std::string section = lpszSection ? lpszSection : "";
  size_t head, begin, end;
  if (FindSection(text, key, head, begin, end)) {
    if (section.empty())
      text.erase(head, end - head);
    else
      text.replace(begin, end - begin, section);
  } else if (!section.empty()) {
    text += "[" + key + "]" + section;
  }
  return CString(text.c_str());
}
