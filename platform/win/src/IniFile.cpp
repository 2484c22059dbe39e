/*
 * Holds INI text as a flat list of raw lines and answers each query or edit by classifying those
 * lines afresh, so no section index can go stale. Lookups find a header first, then walk the
 * half-open range from the line after it to the next header. Edits change that same list, and
 * joining it gives the text to write back. Name comparison works on double-byte text, where a
 * trail byte can look like an ASCII letter or bracket.
 */
#include "IniFile.h"

#include <unordered_set>

#include "zwin/Dbcs.h"

namespace zwin::ini {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The views point into the text handed to Classify, so they die once that line is changed, moved
// or erased.
struct Parsed {
  enum Kind { Blank, Comment, Header, Entry } kind = Blank;
  std::string_view name;   // section name or key
  std::string_view value;  // value of an entry with '='
  // Tells "key=" (an empty value) from a bare "key"; only the former can be matched by Find, Set
  // and DeleteKey.
  bool hasEquals = false;
};

Parsed Classify(std::string_view text) {
  Parsed p;
  std::string_view t = Trim(text);
  if (t.empty()) return p;
  // Only a leading ';' makes a comment: in "a=1 ;x" the value is "1 ;x".
  if (t[0] == ';') {
    p.kind = Parsed::Comment;
    return p;
  }
  if (t[0] == '[') {
    // A trail byte may be 0x5D: look for ']' one character at a time.
    size_t i = 1;
    while (i < t.size() && t[i] != ']')
      i += IsLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size() ? 2 : 1;
    p.kind = Parsed::Header;
    // Text after ']' is ignored, and without a ']' the name runs to the end: both "[ab] x" and
    // "[ab" give "ab".
    p.name = Trim(t.substr(1, i - 1));
    return p;
  }
  p.kind = Parsed::Entry;
  // The first '=' splits the entry, so "a=b=c" is key "a" with value "b=c".
  size_t eq = t.find('=');  // 0x3D is never a trail byte
  if (eq == std::string_view::npos) {
    p.name = t;
  } else {
    p.hasEquals = true;
    p.name = Trim(t.substr(0, eq));
    p.value = Trim(t.substr(eq + 1));
  }
  return p;
}

// The form two names equal but for ASCII case share: single-byte letters
// upper-cased, double-byte characters kept whole.
std::string FoldCase(std::string_view name) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); ++i) {
    // A trail byte may fall in a..z; upper-casing it would merge two different characters. This
    // test has to agree with EqualNoCase, or listings and lookups would disagree on which names
    // are the same.
    if (IsLeadByte(static_cast<unsigned char>(out[i])) && i + 1 < out.size())
      ++i;
    else
      out[i] = Upper(out[i]);
  }
  return out;
}

// Names in the order first met, each once whatever its case: a set of the
// folded forms keeps a long file's listing linear.
void AddOnce(std::vector<std::string>& list, std::unordered_set<std::string>& seen, std::string_view name) {
  if (seen.insert(FoldCase(name)).second) list.emplace_back(name);
}

}  // namespace

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  // A trail byte is 0x40 or above, never a blank.
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Folding ASCII case never changes the length, so unequal sizes settle it.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (Upper(a[i]) != Upper(b[i])) {
      return false;
    }
  }
  return true;
}

void IniFile::Parse(std::string_view bytes) {
  m_lines.clear();
  m_eol = "\r\n";
  bool eolKnown = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    Line line;
    if (nl == std::string_view::npos) {
      line.text = std::string(bytes.substr(pos));
      pos = bytes.size();
    } else {
      // The nl > pos test keeps an empty line from looking at the byte before its own start. For
      // "k=1\r\n", nl is 4 and end is 3: text "k=1", line end "\r\n".
      size_t end = nl > pos && bytes[nl - 1] == '\r' ? nl - 1 : nl;
      line.text = std::string(bytes.substr(pos, end - pos));
      line.eol = std::string(bytes.substr(end, nl + 1 - end));
      pos = nl + 1;
      // The first line end found decides for inserted lines, even in a file that mixes both kinds.
      if (!eolKnown) {
        m_eol = line.eol;
        eolKnown = true;
      }
    }
    m_lines.push_back(std::move(line));
  }
}

std::string IniFile::Text() const {
  std::string out;
  for (const Line& l : m_lines) {
    out += l.text;
    out += l.eol;
  }
  return out;
}

// The search includes `from` itself, which DeleteSection relies on.
size_t IniFile::FindHeader(std::string_view section, size_t from) const {
  for (size_t i = from; i < m_lines.size(); ++i) {
    Parsed p = Classify(m_lines[i].text);
    if (p.kind == Parsed::Header && EqualNoCase(p.name, section)) return i;
  }
  return std::string::npos;
}

// Any header ends the section, even one repeating the same name.
size_t IniFile::SectionEnd(size_t header) const {
  for (size_t i = header + 1; i < m_lines.size(); ++i)
    if (Classify(m_lines[i].text).kind == Parsed::Header) return i;
  return m_lines.size();
}

void IniFile::Insert(size_t at, std::string text) {
  // Only the last line can lack a line end; without this the new text would run on from it.
  if (at > 0 && m_lines[at - 1].eol.empty()) m_lines[at - 1].eol = m_eol;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), m_eol});
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const Line& l : m_lines) {
    Parsed p = Classify(l.text);
    if (p.kind == Parsed::Header) AddOnce(names, seen, p.name);
  }
  return names;
}

bool IniFile::HasSection(std::string_view section) const { return FindHeader(section) != std::string::npos; }

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> keys;
  std::unordered_set<std::string> seen;
  size_t h = FindHeader(section);
  if (h == std::string::npos) return keys;
  for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
    Parsed p = Classify(m_lines[i].text);
    if (p.kind == Parsed::Entry && p.hasEquals) AddOnce(keys, seen, p.name);
  }
  return keys;
}

std::vector<std::string> IniFile::SectionLines(std::string_view section) const {
  std::vector<std::string> lines;
  size_t h = FindHeader(section);
  if (h == std::string::npos) return lines;
  for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
    Parsed p = Classify(m_lines[i].text);
    if (p.kind != Parsed::Entry) continue;
    // Entries are rebuilt without blanks around '=', so " a = 1" is returned as "a=1". Repeated
    // keys are all kept, unlike in KeyNames.
    lines.push_back(p.hasEquals ? std::string(p.name) + "=" + std::string(p.value) : std::string(p.name));
  }
  return lines;
}

bool IniFile::Find(std::string_view section, std::string_view key, std::string* value) const {
  size_t h = FindHeader(section);
  if (h == std::string::npos) return false;
  for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
    Parsed p = Classify(m_lines[i].text);
    // The first match wins; *value is left untouched when none is found.
    if (p.kind == Parsed::Entry && p.hasEquals && EqualNoCase(p.name, key)) {
      *value = std::string(p.value);
      return true;
    }
  }
  return false;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  size_t h = FindHeader(section);
  if (h == std::string::npos) {
    Insert(m_lines.size(), "[" + std::string(section) + "]");
    Insert(m_lines.size(), std::string(key) + "=" + std::string(value));
    return true;
  }
  // A new key goes after the last entry, ahead of trailing blanks and comments; starting at the
  // header covers a section with no entries. With "[a]", "x=1", "", "[b]" it lands at index 2,
  // before the empty line.
  size_t lastEntry = h;
  for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
    Parsed p = Classify(m_lines[i].text);
    if (p.kind != Parsed::Entry) continue;
    lastEntry = i;
    if (p.hasEquals && EqualNoCase(p.name, key)) {
      // The key keeps the spelling it has in the file.
      std::string text = std::string(p.name) + "=" + std::string(value);
      // Compares the raw line, so setting "1" over "k = 1" rewrites it as "k=1" and counts as a
      // change.
      if (text == m_lines[i].text) return false;
      m_lines[i].text = std::move(text);
      return true;
    }
  }
  Insert(lastEntry + 1, std::string(key) + "=" + std::string(value));
  return true;
}

// Removes every repeat of the key in the section, since Find would otherwise return the next one.
bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  size_t h = FindHeader(section);
  if (h == std::string::npos) return false;
  bool changed = false;
  size_t end = SectionEnd(h);
  for (size_t i = h + 1; i < end;) {
    Parsed p = Classify(m_lines[i].text);
    if (p.kind == Parsed::Entry && p.hasEquals && EqualNoCase(p.name, key)) {
      m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
      // The next line has moved into slot i, so i stays and only the end shrinks.
      --end;
      changed = true;
    } else {
      ++i;
    }
  }
  return changed;
}

bool IniFile::DeleteSection(std::string_view section) {
  // Every section of that name goes, or a later one would show through.
  bool changed = false;
  // After the erase, index h holds the following header or the end of the list, so the search
  // resumes there.
  for (size_t h = FindHeader(section); h != std::string::npos; h = FindHeader(section, h)) {
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(h),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)));
    changed = true;
  }
  return changed;
}

bool IniFile::ReplaceSection(std::string_view section, const std::vector<std::string>& lines) {
  std::string before = Text();
  size_t h = FindHeader(section);
  if (h == std::string::npos) {
    Insert(m_lines.size(), "[" + std::string(section) + "]");
    for (const std::string& l : lines) Insert(m_lines.size(), l);
    return true;
  }
  // The old entries go; comments and blank lines of the section stay.
  size_t at = std::string::npos;
  size_t end = SectionEnd(h);
  for (size_t i = h + 1; i < end;) {
    if (Classify(m_lines[i].text).kind == Parsed::Entry) {
      // Only kept lines precede this index, so later erasures don't shift it. In "[s]", ";c",
      // "a=1", "", "b=2" it is 2, and the new lines go between the comment and the empty line.
      if (at == std::string::npos) at = i;
      m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
    } else {
      ++i;
    }
  }
  if (at == std::string::npos) at = h + 1;
  // Advancing the position keeps the caller's order.
  for (const std::string& l : lines) Insert(at++, l);
  // Comparing whole texts also catches line ends: replacing "a=1" by itself counts as a change if
  // it was a last line without one, because Insert adds it.
  return Text() != before;
}

}  // namespace zwin::ini
