/*
 * Converts between raw values and the texts that requests, replies and configuration use: URL and
 * Base64 coding, XML escaping, XPath lookups, date splitting and time stamps. Most functions
 * depend only on their arguments. The exception is the server clock, where an offset set once is
 * shared by all threads and subtracted from Now() for each stamp. Failures are reported by a false
 * return, except in UrlDecode, which stops early.
 */
#include "XmlHelpers.h"

#include <pugixml.hpp>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "TsModule.h"

namespace tsw {
namespace {

// Seconds by which the local clock runs ahead of the server's; atomic because it may be set while
// other threads make stamps.
std::atomic<int> g_offset{0};

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Lower-case digits are refused, so UrlDecode stops at "%2f" but reads "%2F".
int HexUpper(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An empty string passes, so GetNodeInt reads an empty node as 0.
bool AllDigits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Joins text and CDATA at all depths in document order; comments and processing instructions add
// nothing.
void SubtreeText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      out += c.value();
    else if (c.type() == pugi::node_element)
      SubtreeText(c, out);
  }
}

}  // namespace

std::string UrlEncode(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  // The byte must be unsigned: a negative char would make the shift below index outside the hex
  // table. "a b/" becomes "a+b%2F".
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string UrlDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      int hi = i + 1 < text.size() ? HexUpper(text[i + 1]) : -1;
      int lo = i + 2 < text.size() ? HexUpper(text[i + 2]) : -1;
      // A cut or malformed escape, and also %00, ends the decoding; what was read before it is
      // returned, so "a%4" gives "a".
      if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) break;
      out += char(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Base64Encode(const unsigned char* bytes, size_t length) {
  std::string out;
  if (!bytes) return out;
  out.reserve((length + 2) / 3 * 4);
  // Three bytes fill 24 bits and give four characters; missing bytes count as zero bits and their
  // places become "=". The single byte "M" gives "TQ==".
  for (size_t i = 0; i < length; i += 3) {
    unsigned v = unsigned(bytes[i]) << 16;
    if (i + 1 < length) v |= unsigned(bytes[i + 1]) << 8;
    if (i + 2 < length) v |= bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < length ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < length ? kAlphabet[v & 63] : '=';
  }
  return out;
}

bool Base64Decode(const std::string& text, std::vector<unsigned char>& out, size_t capacity) {
  out.clear();
  // Capacity is measured against the text's length, not the decoded size: eight characters need a
  // capacity of 8 though they give at most six bytes. A refusal leaves out empty.
  if (capacity < text.size()) return false;
  unsigned v = 0;
  int n = 0;
  for (char c : text) {
    // strchr would find the alphabet's own terminator for a zero character, hence the test first.
    // Characters outside the alphabet, such as "=" and line breaks, are skipped.
    const char* p = c ? std::strchr(kAlphabet, c) : nullptr;
    if (!p) continue;
    v = (v << 6) | unsigned(p - kAlphabet);
    if (++n == 4) {
      out.push_back((unsigned char)(v >> 16));
      out.push_back((unsigned char)(v >> 8));
      out.push_back((unsigned char)v);
      v = 0;
      n = 0;
    }
  }
  // A last group of two or three characters gives its whole bytes.
  if (n == 2) out.push_back((unsigned char)(v >> 4));
  // Three characters hold 18 bits, and the shifts drop the two spare ones: "TWE=" gives "Ma". A
  // single leftover character is less than a byte and is dropped.
  if (n == 3) {
    out.push_back((unsigned char)(v >> 10));
    out.push_back((unsigned char)(v >> 2));
  }
  return true;
}

void JoinTexts(std::string& out, const std::vector<std::string>& items, char separator) {
  // Cleared before the items are read, so out must not be one of them.
  out.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    out += items[i];
  }
}

namespace {
// The five characters XML text and attribute values escape.
struct EscapeTable {
  bool special[256] = {};
  constexpr EscapeTable() { special['&'] = special['<'] = special['>'] = special['"'] = special['\''] = true; }
};
constexpr EscapeTable kEscape;
}  // namespace

bool XmlNeedsEscape(const std::string& text) {
  for (char c : text)
    if (kEscape.special[static_cast<unsigned char>(c)]) return true;
  return false;
}

// Copies runs of plain characters whole and replaces only the special ones. out and text must be
// different strings, since growing out could move the characters being read.
void XmlAppendEscaped(std::string& out, const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && !kEscape.special[static_cast<unsigned char>(*p)]) ++p;
    out.append(run, size_t(p - run));
    if (p == end) break;
    switch (*p++) {
      case '&': out += "&amp;"; break;
      case '>': out += "&gt;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      // Only the apostrophe is left here, as the run stops at nothing but the five table entries.
      default: out += "&apos;"; break;
    }
  }
}

void XmlEscape(std::string& text) {
  if (text.find_first_of("&<>\"'") == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + 16);
  XmlAppendEscaped(out, text);
  text.swap(out);
}

std::string XmlEscapeCopy(const std::string& text) {
  std::string s = text;
  XmlEscape(s);
  return s;
}

CXmlConfigDoc::CXmlConfigDoc() = default;
CXmlConfigDoc::~CXmlConfigDoc() = default;

bool CXmlConfigDoc::LoadXml(const char* text) {
  if (!text || !*text) return false;
  // Parsed into a fresh document, so a failed load keeps the one already held.
  auto doc = std::make_unique<pugi::xml_document>();
  if (!doc->load_buffer(text, std::strlen(text), pugi::parse_default, pugi::encoding_utf8)) return false;
  if (!doc->document_element()) return false;
  m_doc = std::move(doc);
  return true;
}

bool CXmlConfigDoc::GetNodeText(const char* path, std::string& out) const {
  if (!m_doc || !path || !*path) return false;
  try {
    pugi::xpath_node n = m_doc->select_node(path);
    if (!n) return false;
    out.clear();
    // An XPath match with no node is an attribute, so its value is taken; an element gives the
    // text of its whole subtree. Without a match, out stays unchanged.
    if (!n.node()) {
      out = n.attribute().value();
      return true;
    }
    SubtreeText(n.node(), out);
    return true;
  } catch (const pugi::xpath_exception&) {
    return false;
  }
}

bool CXmlConfigDoc::GetNodeInt(const char* path, int& out) const {
  std::string t;
  if (!GetNodeText(path, t) || !AllDigits(t)) return false;
  long long v = 0;
  for (char c : t) {
    v = v * 10 + (c - '0');
    // Checked at each digit, so a long run of digits is refused before v itself can overflow.
    if (v > 0x7fffffff) return false;
  }
  out = int(v);
  return true;
}

// Takes eight characters, a space and six more, with three optional millisecond digits cut off.
// Only length and space are checked, and a refusal leaves both outputs alone.
bool SplitDateTime(const std::string& text, std::string& date, std::string& time) {
  std::string t = text.size() == 18 ? text.substr(0, 15) : text;
  if (t.size() != 15 || t[8] != ' ') return false;
  date = t.substr(0, 8);
  time = t.substr(9, 6);
  return true;
}

bool SplitDateTimeMs(const std::string& text, std::string& date, std::string& time) {
  // A text without milliseconds gets "000", so "093000" comes out as "093000.000".
  std::string t = text.size() == 15 ? text + "000" : text;
  if (t.size() != 18 || t[8] != ' ') return false;
  date = t.substr(0, 8);
  time = t.substr(9, 6) + "." + t.substr(15, 3);
  return true;
}

int CompareDateTime(int dateA, int timeA, int dateB, int timeB) {
  if (dateA == dateB && timeA == timeB) return 0;
  if (dateA < dateB || (dateA == dateB && timeA < timeB)) return -1;
  return 1;
}

void SetServerTimeOffset(int seconds) { g_offset = seconds; }

// With an offset of 5, a local time of 100 gives 95.
time_t GetServerTimeNow() { return Now() - g_offset.load(); }

// Twelve digits in the local time zone, down to the minute; two calls within the same minute give
// the same stamp.
std::string FormatTimeStamp() {
  time_t t = GetServerTimeNow();
  struct tm lt{};
  localtime_r(&t, &lt);
  char buf[32];
  snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d", lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min);
  return buf;
}

}  // namespace tsw
