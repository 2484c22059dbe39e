/*
 * Loads XML from a file, string, buffer or resource into a pugixml tree whose texts are in the
 * program's own code page, and writes that tree back out. The loaders hand their bytes to Load,
 * which settles the source encoding, parses either those bytes or a UTF-8 copy, and converts the
 * finished tree where that is needed. Failures pass through Fail, which empties the tree and
 * records and logs the reason. Saving puts the declaration in front of the tree's bytes and
 * replaces the file in one step.
 */
#include "XmlDoc.h"

#include <ZephLog.h>
#include <zwin/Utf8.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "XmlUtil.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr unsigned kUtf8 = 65001;
constexpr unsigned kLatin1 = 28591;  // handed to pugixml, which reads it itself
constexpr unsigned kUnknown = 0;

// The code page named by an encoding declaration.
unsigned CodePageOf(std::string name) {
  // The table holds lower-case names, so "Big5" and "BIG5" both find 950. Plain ASCII is listed as
  // UTF-8, of which it is a subset.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  static const struct {
    const char* name;
    unsigned codePage;
  } names[] = {
      {"big5", 950},        {"big-5", 950},       {"cp950", 950},    {"x-big5", 950},
      {"ms950", 950},       {"windows-950", 950}, {"big5-hkscs", 950},
      {"gbk", 936},         {"gb2312", 936},      {"cp936", 936},    {"x-gbk", 936},
      {"windows-936", 936}, {"utf-8", kUtf8},     {"utf8", kUtf8},   {"us-ascii", kUtf8},
      {"ascii", kUtf8},     {"iso-8859-1", kLatin1}, {"latin1", kLatin1}, {"windows-1252", 1252},
      {"cp1252", 1252},
  };
  for (const auto& n : names)
    if (name == n.name) return n.codePage;
  return kUnknown;
}

// The encoding named in a leading "<?xml ... encoding='x' ?>"; empty when none.
bool DeclaredEncoding(const char* data, size_t size, std::string& encoding) {
  encoding.clear();
  // True means a complete declaration was found, even one that names no encoding, so callers test
  // the string as well.
  size_t i = 0;
  while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
  // The loop stops at size at the latest, so the subtraction cannot wrap round; data need not end
  // in a zero.
  if (size - i < 5 || std::memcmp(data + i, "<?xml", 5) != 0) return false;
  const char* start = data + i;
  const char* end = static_cast<const char*>(std::memchr(start, '>', size - i));
  if (!end) return false;
  const std::string decl(start, end);
  const size_t at = decl.find("encoding");
  if (at == std::string::npos) return true;
  size_t q = decl.find_first_of("'\"", at);
  if (q == std::string::npos) return true;
  // The closing quote must be the same character as the opening one.
  const size_t close = decl.find(decl[q], q + 1);
  if (close == std::string::npos) return true;
  encoding = decl.substr(q + 1, close - q - 1);
  return true;
}

bool IsValidUtf8(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    // The lead byte gives the length: 0xE4 shifted right by 4 is 14, so three bytes. A lead of
    // 0xA4, common in Big5, matches no pattern, gets 0 and fails the check.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (!len || i + len > n) return false;
    for (size_t k = 1; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// Pure ASCII reads the same in UTF-8 and in the program's code page, so TreeToAnsi leaves such
// text as it is.
bool HasHighByte(const char* s) {
  for (; *s; ++s)
    if (static_cast<unsigned char>(*s) >= 0x80) return true;
  return false;
}

// pugixml has turned the bytes into UTF-8; the program reads its own code
// page (CP950, or GBK in the simplified edition).
void TreeToAnsi(pugi::xml_node node, bool& lossless) {
  auto fix = [&](const char* s, auto set) {
    if (!HasHighByte(s)) return;
    bool clean = true;
    // The converted text is a separate string, because setting it replaces the storage s points
    // into.
    const std::string a = zwin::FromUtf8(s, zwin::AnsiCodePage(), &clean);
    lossless = lossless && clean;
    set(a.c_str());
  };
  for (pugi::xml_node n = node; n;) {
    fix(n.name(), [&](const char* v) { n.set_name(v); });
    fix(n.value(), [&](const char* v) { n.set_value(v); });
    for (pugi::xml_attribute a : n.attributes()) {
      fix(a.name(), [&](const char* v) { a.set_name(v); });
      fix(a.value(), [&](const char* v) { a.set_value(v); });
    }
    // Depth first without recursion: deep documents must not use up the stack.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != node && !n.next_sibling()) n = n.parent();
    // Climbing back to the start node, or past the top, ends the walk; siblings of the start node
    // are not touched.
    if (!n || n == node) break;
    n = n.next_sibling();
  }
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

// Returns FALSE in every case, so that a loader can return its result directly. The old tree is
// dropped too, and no document survives a failed load.
BOOL CXmlDoc::Fail(LoadError error, LPCSTR source, LPCSTR reason) {
  m_doc.reset();
  m_error = error;
  m_strError = reason;
  Log()(error == errNoFile ? 64 : 8).Write("CXmlDoc::Load - %s: %s", source, reason);
  return FALSE;
}

BOOL CXmlDoc::LoadFile(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return Fail(errNoFile, "(no path)", "no file named");
  // Sharing for writing lets the file be read while another handle has it open for writing.
  HANDLE h = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    return Fail(err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? errNoFile : errRead, lpszPath,
                "cannot open the file");
  }
  std::vector<char> data;
  char buf[65536];
  DWORD got = 0;
  BOOL ok = TRUE;
  while ((ok = ReadFile(h, buf, sizeof buf, &got, NULL)) && got > 0) data.insert(data.end(), buf, buf + got);
  CloseHandle(h);
  // At the end of the file ReadFile succeeds with zero bytes, so ok is FALSE only after a real
  // read error.
  if (!ok) return Fail(errRead, lpszPath, "cannot read the file");
  // An empty file arrives in Load with size 0 and fails there as a parse error, not as a missing
  // file.
  return Load(data.data(), data.size(), false, lpszPath);
}

BOOL CXmlDoc::LoadStringA(LPCSTR lpszXml) {
  if (!lpszXml) return Fail(errParse, "(text)", "no text");
  // The true tells Load to take text without a declaration as being in the program's code page,
  // instead of guessing from its bytes.
  return Load(lpszXml, std::strlen(lpszXml), true, "(text)");
}

BOOL CXmlDoc::LoadBuffer(const void* pData, size_t nSize) {
  if (!pData && nSize) return Fail(errParse, "(buffer)", "no data");
  return Load(static_cast<const char*>(pData), nSize, false, "(buffer)");
}

BOOL CXmlDoc::LoadRes(UINT nID, LPCSTR lpszType, HMODULE hModule) {
  return LoadRes(MAKEINTRESOURCEA(nID), lpszType, hModule);
}

BOOL CXmlDoc::LoadRes(LPCSTR lpszName, LPCSTR lpszType, HMODULE hModule) {
  if (!hModule) hModule = AfxGetResourceHandle();
  CString source;
  if (IS_INTRESOURCE(lpszName))
    source.Format("resource %u", (unsigned)(ULONG_PTR)lpszName);
  else
    source.Format("resource %s", lpszName);
  HRSRC res = hModule ? FindResourceA(hModule, lpszName, lpszType) : NULL;
  HGLOBAL mem = res ? LoadResource(hModule, res) : NULL;
  const void* data = mem ? LockResource(mem) : nullptr;
  if (!data) return Fail(errNoFile, source, "no such resource");
  // A text resource may end with the zero the resource compiler adds.
  size_t size = SizeofResource(hModule, res);
  const char* bytes = static_cast<const char*>(data);
  while (size && bytes[size - 1] == '\0') --size;
  // load_buffer copies what it parses, so the read-only resource memory is not written to.
  return Load(bytes, size, false, source);
}

BOOL CXmlDoc::Load(const char* data, size_t size, bool ansiWithoutDeclaration, LPCSTR source) {
  m_error = errNone;
  m_strError.Empty();
  const auto* u = reinterpret_cast<const unsigned char*>(data);
  unsigned codePage = kUnknown;
  bool bom = false;  // UTF-16/32 or a UTF-8 byte-order mark: pugixml converts to UTF-8
  // Without a mark, a zero among the first two bytes gives away UTF-16 or UTF-32: '<' is 3C 00 or
  // 00 3C in UTF-16.
  if ((size >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF))) ||
      (size >= 4 && (u[0] == 0 || u[1] == 0))) {
    bom = true;
  } else if (size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
    bom = true;
  } else {
    std::string encoding;
    if (DeclaredEncoding(data, size, encoding) && !encoding.empty()) {
      codePage = CodePageOf(encoding);
      if (codePage == kUnknown) {
        CString why;
        why.Format("the encoding \"%s\" is not supported", encoding.c_str());
        return Fail(errEncoding, source, why);
      }
    } else if (ansiWithoutDeclaration) {
      codePage = zwin::AnsiCodePage();
    } else {
      // Undeclared bytes count as UTF-8 when they are well formed, which covers plain ASCII, and
      // as Big5 otherwise.
      codePage = IsValidUtf8(u, size) ? kUtf8 : 950;
    }
  }

  std::string utf8;  // the bytes pugixml parses when they are not the program's already
  // These point either at the caller's bytes or into utf8, which must therefore stay alive until
  // load_buffer returns.
  const char* parseData = data;
  size_t parseSize = size;
  pugi::xml_encoding encoding = pugi::encoding_utf8;
  bool convertTree = false;
  const bool hasCharRefs = std::search(data, data + size, "&#", "&#" + 2) != data + size;
  if (bom) {
    encoding = pugi::encoding_auto;
    convertTree = true;
  } else if (codePage == kLatin1) {
    encoding = pugi::encoding_latin1;
    convertTree = true;
  } else if (codePage == zwin::AnsiCodePage() && !hasCharRefs) {
    // The common case: the program's own bytes pass through pugixml untouched.
  } else if (codePage == kUtf8) {
    convertTree = true;
  } else {
    // Character references come out of pugixml as UTF-8: parse the whole
    // document as UTF-8, then bring every text back to the program's code page.
    utf8 = zwin::ToUtf8(std::string_view(data, size), codePage);
    parseData = utf8.data();
    parseSize = utf8.size();
    convertTree = true;
  }

  m_doc.reset();
  const pugi::xml_parse_result r =
      m_doc.load_buffer(parseData, parseSize, pugi::parse_default, encoding);
  if (!r) {
    CString why;
    // For a document converted beforehand the offset counts bytes of the UTF-8 copy, not of the
    // source.
    why.Format("%s at offset %ld", r.description(), (long)r.offset);
    return Fail(errParse, source, why);
  }
  if (!m_doc.document_element()) return Fail(errParse, source, "no root element");
  if (convertTree) {
    bool lossless = true;
    TreeToAnsi(m_doc, lossless);
    if (!lossless) Log()(16).Write("CXmlDoc::Load - %s: characters the program's code page lacks became '?'", source);
  }
  return TRUE;
}

BOOL CXmlDoc::GetXml(CString& strXml) const {
  StringWriter w;
  m_doc.save(w, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  strXml = w.text.c_str();
  return TRUE;
}

BOOL CXmlDoc::SaveFile(LPCSTR lpszPath) const {
  // Without a root nothing is written, so an existing file is not replaced by an empty document.
  if (!GetRoot()) return FALSE;
  StringWriter w;
  // The declaration goes in first and the writer appends to it; format_no_declaration stops
  // pugixml from adding a second one.
  w.text = CXmlUtil::GetDeclaration();
  m_doc.save(w, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  if (CXmlUtil::IsSimplifiedEdition()) {
    // The file must hold what its declaration names.
    bool lossless = true;
    w.text = zwin::FromUtf8(zwin::ToUtf8(w.text), 936, &lossless);
    if (!lossless) Log()(16).Write("CXmlDoc::SaveFile - %s: characters without a GB2312 form became '?'", lpszPath);
  }
  return CXmlUtil::WriteFileAtomic(lpszPath, w.text.data(), static_cast<DWORD>(w.text.size()));
}

pugi::xml_node CXmlDoc::SelectSingleNode(LPCSTR lpszXPath) const {
  try {
    // A malformed expression throws and comes back as a null node, the same as no match; only the
    // log tells the two apart.
    return m_doc.select_node(lpszXPath).node();
  } catch (const pugi::xpath_exception& e) {
    Log()(8).Write("CXmlDoc::SelectSingleNode - %s: %s", lpszXPath, e.what());
    return pugi::xml_node();
  }
}

pugi::xpath_node_set CXmlDoc::SelectNodes(LPCSTR lpszXPath) const {
  try {
    // As with a single node, a bad expression gives an empty set and a log line.
    return m_doc.select_nodes(lpszXPath);
  } catch (const pugi::xpath_exception& e) {
    Log()(8).Write("CXmlDoc::SelectNodes - %s: %s", lpszXPath, e.what());
    return pugi::xpath_node_set();
  }
}
