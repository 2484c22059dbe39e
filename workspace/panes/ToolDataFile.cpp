/*
 * Turns a pane's drawn figures into one text and back. Reading starts with FindSection, which cuts
 * one key's part out of the text, and goes on through Split at '|' to single records, each tried
 * as the strict comma form first and then read leniently field by field. Writing goes the other
 * way: FormatTool builds a record with CTextJoiner, FormatTools joins the records and
 * ReplaceSection puts them back under their key. The split pieces are views, so the string behind
 * them must outlive them. The shared instance holds no figures; list and text belong to the
 * caller.
 */
#include "ToolDataFile.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "StringUtil.h"

namespace {

// The seventh field of a record has two layouts and this kind picks between them, so FormatTool
// and ParseTool must test the same value.
constexpr int kCommentKind = 19;

// Split at every separator; an empty item between two separators is kept,
// an empty remainder after the last one is not.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // "a;;b" gives a, an empty item and b; "a;" gives only a, and an empty text gives no item at
  // all.
  while (start < s.size()) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) at = s.size();
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  return out;
}

// Blanks, a sign and digits, up to the first other character; 0 without
// digits; saturated at the int range.
int ReadInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; i++) {
    v = v * 10 + (s[i] - '0');
    // The cap is one past INT_MAX so that the lowest int survives: "-2147483648" is negated to
    // INT_MIN, while the same digits without the minus are cut to 2147483647 below. Capping after
    // each digit also keeps v from overflowing on a long run of digits.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (neg) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  return static_cast<int>(v);
}

// A decimal number with an optional fraction and exponent; 0 when none is
// there or it is not finite.
double ReadDouble(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
  // Only characters checked here are copied, so strtod gets a terminated plain decimal and never
  // sees forms such as "inf", "nan" or hexadecimal.
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  size_t digits = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); i++, digits++) num += s[i];
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); i++, digits++) num += s[i];
  }
  if (!digits) return 0.0;
  // The exponent counts only when a digit follows it: "2e3" is 2000, while "2e" and "2e+" are read
  // as 2.
  if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      for (; j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])); j++) exp += s[j];
      num += exp;
    }
  }
  const double d = std::strtod(num.c_str(), nullptr);
  return std::isfinite(d) ? d : 0.0;
}

// A bar index: the decimal number truncated toward zero, saturated.
int ReadIndex(std::string_view s) {
  const double d = std::trunc(ReadDouble(s));
  // The limits are tested on the double, because casting a value outside the int range is
  // undefined.
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

void ReadAnchor(std::string_view text, CToolAnchor& a) {
  const std::vector<std::string_view> items = Split(text, '#');
  // Reset before the count is checked, so a piece without three or four items leaves a default
  // anchor instead of a half-filled one.
  a = CToolAnchor();
  if (items.size() != 3 && items.size() != 4) return;
  a.m_nDate = ReadInt(items[0]);
  a.m_nTime = ReadInt(items[1]);
  a.m_dValue = ReadDouble(items[2]);
  if (items.size() == 4)
    a.m_nBar = ReadIndex(items[3]);
  else  // no index stored: found again by date and time when there is a point
    a.m_nBar = (a.m_dValue != 0.0 && a.m_nDate != 0) ? -1 : 0;
}

std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // "%41" becomes "A". A percent sign without two hexadecimal digits after it is kept as it
    // stands.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::strtol(std::string(s.substr(i + 1, 2)).c_str(), nullptr, 16));
      i += 2;
      continue;
    }
    out += s[i];
  }
  return out;
}

bool ParseStrictInt(std::string_view s, long long& v) {
  if (s.empty()) return false;
  const std::string t(s);
  char* end = nullptr;
  // Unlike ReadInt, this refuses trailing characters: "12x" fails. A number too long for strtoll
  // comes back as the limit of long long, which the caller's range check then refuses.
  v = std::strtoll(t.c_str(), &end, 10);
  return end && *end == 0;
}

// The section of the key: [begin, end) of the text after "[key]"; false when
// the key is not there. The whole key between the brackets is matched.
bool FindSection(const std::string& text, const std::string& key, size_t& head, size_t& begin, size_t& end) {
  // The brackets are part of the search, so key A1 does not match "[A12]".
  const std::string tag = "[" + key + "]";
  head = text.find(tag);
  if (head == std::string::npos) return false;
  begin = head + tag.size();
  // The next '[' ends the section whatever it belongs to, so this character must not occur inside
  // a record.
  end = text.find('[', begin);
  if (end == std::string::npos) end = text.size();
  return true;
}

}  // namespace

void CTextJoiner::Separate() {
  // m_nItems still counts only the items already added, so with '#' and ';' the numbers 1 to 5
  // come out as "1#2#3#4;5".
  if (m_nItems > 0) m_strText += (m_chGroup && m_nItems % 4 == 0) ? m_chGroup : m_chItem;
  m_nItems++;
}

CTextJoiner& CTextJoiner::Add(int n) {
  Separate();
  CString s;
  s.Format("%d", n);
  m_strText += s;
  return *this;
}

CTextJoiner& CTextJoiner::Add(double d) {
  Separate();
  CString s;
  // "%f" writes six decimals: 1.5 is stored as 1.500000.
  s.Format("%f", d);
  m_strText += s;
  return *this;
}

CTextJoiner& CTextJoiner::Add(LPCSTR lpsz) {
  Separate();
  m_strText += lpsz ? lpsz : "";
  return *this;
}

CToolDataFile& CToolDataFile::Get() {
  static CToolDataFile file;
  return file;
}

CString CToolDataFile::FormatTool(const CToolDrawAttr& t) {
  CTextJoiner anchors('#', ';');
  // Missing anchors are filled with default ones, so the field has three groups whatever the size
  // of the vector.
  for (size_t i = 0; i < 3; i++) {
    const CToolAnchor a = i < t.m_anchors.size() ? t.m_anchors[i] : CToolAnchor();
    anchors.Add(a.m_nDate).Add(a.m_nTime).Add(a.m_dValue).Add(a.m_nBar);
  }
  CString tail;
  if (t.m_nKind == kCommentKind) {
    CTextJoiner style('?');
    CString clr;
    const CToolTextStyle& text = t.m_text;
    clr.Format("%ld", static_cast<long>(text.m_crText));
    style.Add(text.m_nStyleFlags).Add(text.m_nAlign).Add(clr).Add(EncodeStoredString(text.m_strText)).Add(text.m_nSize);
    tail = style.GetText();
  } else {
    CTextJoiner range('#', ';');
    range.Add(t.m_range.m_nPenStyle).Add(t.m_range.m_nPenWidth).Add(t.m_range.m_crFill).Add(t.m_range.m_crLine);
    tail = range.GetText();
  }
  CTextJoiner rec(':');
  rec.Add(t.m_nKind).Add(t.m_strName).Add(t.m_nNumber).Add(int(t.m_bShared ? 1 : 0)).Add(anchors.GetText());
  rec.Add(t.m_nValue).Add(tail);
  return rec.GetText();
}

void CToolDataFile::ParseTool(LPCSTR lpszText, CToolDrawAttr& t) {
  const std::vector<std::string_view> f = Split(lpszText ? lpszText : "", ':');
  if (f.empty()) return;
  t.m_nKind = ReadInt(f[0]);
  if (f.size() >= 2) t.m_strName = CString(std::string(f[1]).c_str());
  if (f.size() >= 3) t.m_nNumber = ReadInt(f[2]);
  if (f.size() >= 4) t.m_bShared = ReadInt(f[3]) != 0 ? 1 : 0;
  if (f.size() >= 5) {
    // The loop writes by index, so three anchors must exist first. Those without a piece in the
    // text keep what the caller set.
    t.m_anchors.resize(3);
    const std::vector<std::string_view> anchors = Split(f[4], ';');
    for (size_t i = 0; i < anchors.size() && i < 3; i++) ReadAnchor(anchors[i], t.m_anchors[i]);
  }
  if (f.size() >= 6) t.m_nValue = ReadInt(f[5]);
  if (f.size() >= 7) {
    if (t.m_nKind == kCommentKind) {
      const std::vector<std::string_view> s = Split(f[6], '?');
      CToolTextStyle& text = t.m_text;
      if (s.size() > 0) text.m_nStyleFlags = ReadInt(s[0]);
      if (s.size() > 1) text.m_nAlign = ReadInt(s[1]);
      if (s.size() > 2) text.m_crText = static_cast<COLORREF>(ReadInt(s[2]));
      if (s.size() > 3) text.m_strText = DecodeStoredString(std::string(s[3]).c_str());
      if (s.size() > 4) text.m_nSize = ReadInt(s[4]);
    } else {
      const std::vector<std::string_view> r = Split(f[6], '#');
      int* const v[4] = {&t.m_range.m_nPenStyle, &t.m_range.m_nPenWidth, &t.m_range.m_crFill, &t.m_range.m_crLine};
      for (size_t i = 0; i < r.size() && i < 4; i++) *v[i] = ReadInt(r[i]);
    }
  }
}

BOOL CToolDataFile::ParseOlderRecord(LPCSTR lpszText, CToolDrawAttr& t) {
  const std::vector<std::string_view> all = Split(lpszText ? lpszText : "", ',');
  std::vector<std::string_view> f(all);
  // A trailing empty text field is dropped by the split.
  if (f.size() == 10 && lpszText && *lpszText && lpszText[std::strlen(lpszText) - 1] == ',') f.emplace_back();
  if (f.size() != 11) return FALSE;
  long long v[9];
  // Fields 1 and 10 are text; the other nine must be whole numbers. The range reaches up to
  // UINT_MAX, so an unsigned 4294967295 passes and becomes -1 as an int, the mark for the default
  // colour.
  const int idx[9] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 9; i++)
    if (!ParseStrictInt(f[idx[i]], v[i]) || v[i] < INT_MIN || v[i] > UINT_MAX) return FALSE;
  // Filled apart and copied to the caller's record only at the end. This form carries no anchors
  // and no m_nValue, so both get their defaults.
  CToolDrawAttr r;
  r.m_nKind = int(v[0]);
  r.m_strName = Unescape(f[1]).c_str();
  r.m_nNumber = int(v[1]);
  r.m_bShared = v[2] != 0 ? 1 : 0;
  r.m_range.m_crFill = int(v[3]);
  r.m_range.m_crLine = int(v[4]);
  // Only a comment keeps its text and look in the current form.
  if (r.m_nKind == kCommentKind) {
    r.m_text.m_nSize = int(v[5]);
    r.m_text.m_nStyleFlags = int(v[6]);
    r.m_text.m_nAlign = int(v[7]);
    r.m_text.m_crText = COLORREF(v[8]);
    r.m_text.m_strText = Unescape(f[10]).c_str();
  }
  t = r;
  return TRUE;
}

void CToolDataFile::ParseTools(LPCSTR lpszKey, LPCSTR lpszText, CToolDrawAttrList& list, BOOL* pOlder) const {
  const std::string text = lpszText ? lpszText : "";
  size_t head, begin, end;
  if (!lpszKey || !FindSection(text, lpszKey, head, begin, end)) return;
  // The pieces are views into this string, so it needs a name that lives through the loop.
  const std::string body = text.substr(begin, end - begin);
  for (std::string_view piece : Split(body, '|')) {
    const std::string item(piece);
    CToolDrawAttr tool;
    // The strict form has to be tried first, since ParseTool accepts any text. A record in the
    // current form fails here because its first field is followed by ':' and is no whole number up
    // to a comma.
    if (ParseOlderRecord(item.c_str(), tool)) {
      // Set but never cleared here, so the caller starts it at FALSE.
      if (pOlder) *pOlder = TRUE;
    } else {
      ParseTool(item.c_str(), tool);
    }
    list.push_back(tool);
  }
}

CString CToolDataFile::FormatTools(const CToolDrawAttrList& list) const {
  CString s;
  bool first = true;
  for (const CToolDrawAttr& tool : list) {
    const CString rec = FormatTool(tool);
    if (rec.IsEmpty()) continue;
    if (!first) s += "|";
    s += rec;
    first = false;
  }
  return s;
}

CString CToolDataFile::ReplaceSection(LPCSTR lpszKey, LPCSTR lpszText, LPCSTR lpszSection) const {
  std::string text = lpszText ? lpszText : "";
  const std::string key = lpszKey ? lpszKey : "";
  const std::string section = lpszSection ? lpszSection : "";
  const std::string fresh = section.empty() ? std::string() : "[" + key + "]" + section;
  size_t head, begin, end;
  if (text.empty()) return CString(fresh.c_str());
  if (!FindSection(text, key, head, begin, end)) return CString((text + fresh).c_str());
  // Replaced from the tag on, since fresh brings its own: with key A and section z, "[A]x[B]y"
  // becomes "[A]z[B]y", and with an empty section "[B]y".
  text.replace(head, end - head, fresh);
  return CString(text.c_str());
}
