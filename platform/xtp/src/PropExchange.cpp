/*
 * Reads and writes settings as an XML tree that is held in UTF-8, while callers pass and receive
 * strings in the code page of the exchange object. Loading turns bytes into strict UTF-8, parses
 * them into a fresh document and puts that in place of the old one only when all checks pass;
 * saving prints the tree and converts it back. The objects for nested sections share one document
 * and differ in the element they stand on. The PX_ functions turn typed values into text and pass
 * it to ExchangeText, where the loading or storing mode decides the direction.
 */
#include "XTPPropExchange.h"

#include <windows.h>
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "XtpDiag.h"
#include "zwin/AtomicFile.h"
#include "zwin/Path.h"

namespace {

struct EncodingName {
  const char* name;
  UINT codePage;
};
// Names are matched without regard to case, and two spellings may share a code page. No entry may
// use code page 0, because CodePageOf returns 0 for an unknown name.
const EncodingName kEncodings[] = {{"big5", 950},  {"cp950", 950},   {"gb2312", 936},
                                   {"gbk", 936},   {"utf-8", CP_UTF8}, {"utf8", CP_UTF8}};

UINT CodePageOf(const char* name) {
  for (const EncodingName& e : kEncodings)
    if (strcasecmp(e.name, name) == 0) return e.codePage;
  // Windows reads code page 0 as the system ANSI page, so a caller has to test for 0 before
  // converting, or an unknown name would quietly pass as ANSI.
  return 0;
}

// One piece of text from one code page to another through wide text; false
// when strict and a sequence is not valid in the source code page.
bool ConvertPiece(const char* text, int length, UINT from, UINT to, bool strict, std::string& out) {
  // One pass each way into room for the longest result: a byte gives at most
  // one wide character, a wide character at most four bytes.
  thread_local std::wstring wide;
  // The buffer stays with the thread, so a document with many short runs does not allocate for
  // each one. Its content is overwritten by the next call. The length must be above zero, since
  // the Windows call fails on an empty piece.
  wide.resize(static_cast<size_t>(length));
  // Without the strict flag an invalid sequence is replaced or dropped by Windows rather than
  // making the call fail.
  const int n = MultiByteToWideChar(from, strict ? MB_ERR_INVALID_CHARS : 0, text, length, wide.data(), length);
  if (n <= 0) return false;
  const size_t at = out.size();
  // The result is appended to what out already holds, then cut to the real size. Four GBK bytes
  // holding two Chinese characters give n = 2, so 8 bytes are added, 6 are filled with UTF-8 and
  // the second resize drops the other 2.
  out.resize(at + static_cast<size_t>(n) * 4);
  // Characters that the target code page lacks become its default character without any report.
  // The last two arguments have to be NULL when the target is UTF-8, or Windows refuses the call.
  const int m = WideCharToMultiByte(to, 0, wide.data(), n, out.data() + at, n * 4, NULL, NULL);
  out.resize(at + static_cast<size_t>(m > 0 ? m : 0));
  return m > 0;
}

// Text from one code page to another. ASCII, which the code pages here (950,
// 936, UTF-8) all spell alike, is copied as it stands: a document is mostly
// names and markup, so only the runs of other characters are converted. A
// double-byte lead takes its trail byte into the run even when that is ASCII.
bool ConvertRuns(const char* text, int length, UINT from, UINT to, bool strict, std::string& out) {
  // Whatever out held is replaced. After a failure it keeps the part converted so far, which the
  // callers discard.
  out.clear();
  const size_t n = static_cast<size_t>(length);
  // A double-byte character of two bytes commonly becomes three in UTF-8, so half as much again
  // usually spares a second allocation.
  out.reserve(n + n / 2);
  size_t i = 0;
  while (i < n) {
    const size_t ascii = i;
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    out.append(text + ascii, i - ascii);
    if (i == n) break;
    const size_t run = i;
    while (i < n && static_cast<unsigned char>(text[i]) >= 0x80) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      // In GBK the pair 0x81 0x40 is one character although 0x40 alone is '@', so a lead byte
      // moves the index by 2. A lead byte that ends the text moves it by 1, which keeps the index
      // within the text. UTF-8 needs no such step, because its trailing bytes are 0x80 or above
      // themselves.
      i += from != CP_UTF8 && c >= 0x81 && c <= 0xFE && i + 1 < n ? 2 : 1;
    }
    if (!ConvertPiece(text + run, static_cast<int>(i - run), from, to, strict, out)) return false;
  }
  return true;
}

// Code-page bytes to UTF-8; false when a sequence is not valid in the code page.
bool ToUtf8Strict(const char* text, int length, UINT cp, std::string& out) {
  out.clear();
  // An empty text is valid, but the Windows call below returns 0 for it, which would look like a
  // bad sequence.
  if (length == 0) return true;
  if (cp == CP_UTF8) {
    // With no output buffer the call only counts, which is enough to validate. The bytes are
    // already UTF-8 and are then copied unchanged.
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, NULL, 0) <= 0) return false;
    out.assign(text, static_cast<size_t>(length));
    return true;
  }
  return ConvertRuns(text, length, cp, CP_UTF8, true, out);
}

// The lenient direction: bad sequences do not stop it, and equal code pages give a plain copy with
// no validation. An empty result can mean an empty input or a failed conversion, and the caller
// cannot tell which.
std::string Convert(const char* text, int length, UINT from, UINT to) {
  if (length == 0 || from == to) return std::string(text, static_cast<size_t>(length));
  std::string out;
  if (!ConvertRuns(text, length, from, to, false, out)) return std::string();
  return out;
}

// The encoding a declaration at the start of the text names; empty without one.
std::string DeclaredEncoding(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  if (std::strncmp(p, "<?xml", 5) != 0) return std::string();
  const char* end = std::strstr(p, "?>");
  const char* enc = std::strstr(p, "encoding");
  // The word "encoding" may also occur in the document's content. A hit beyond the closing "?>"
  // does not belong to the declaration and counts as none.
  if (!end || !enc || enc > end) return std::string();
  enc += 8;
  while (*enc == ' ' || *enc == '=') ++enc;
  if (*enc != '"' && *enc != '\'') return std::string();
  const char quote = *enc++;
  const char* close = std::strchr(enc, quote);
  if (!close || close > end) return std::string();
  // For <?xml version="1.0" encoding="gb2312"?> this gives gb2312. A result that is not empty
  // implies that "?>" was found, and LoadFromString relies on that when it steps past the
  // declaration.
  return std::string(enc, close);
}

// How deep a settings document's elements may nest: a deeper one is refused
// as damaged. Written back indented, each level would add a tab to every line
// below it, so a deep file would grow by the square of its depth.
constexpr int kMaxDepth = 256;
// Deeper than this, a document is written without indentation.
constexpr int kIndentDepth = 32;

// True when no element lies deeper than depth levels below the document.
bool NestsWithin(pugi::xml_document& doc, int depth) {
  // The walker's depth is 0 for the root element, and text nodes are visited as well as elements,
  // so a limit of 32 admits nodes at depths 0 to 31. Returning false ends the walk at the first
  // node beyond the limit.
  struct Walker : pugi::xml_tree_walker {
    int limit = 0;
    bool within = true;
    bool for_each(pugi::xml_node&) override {
      if (this->depth() < limit) return true;
      within = false;
      return false;
    }
  } walker;
  walker.limit = depth;
  doc.traverse(walker);
  return walker.within;
}

}  // namespace

// The tree shared by an exchange object and the sections taken from it. A pugi::xml_node is only a
// handle into the tree, so each object that keeps one also holds a shared pointer to this.
struct CXTPPropExchangeXMLNode::Doc {
  pugi::xml_document doc;
};

// With a parent, the object stands on the parent's first child of the given name. A missing child
// is created when storing; when loading the handle stays null and IsLoaded reports FALSE. Without
// a parent, it begins a new document.
CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, CXTPPropExchangeXMLNode* pParent,
                                                 LPCSTR lpszSection)
    : CXTPPropExchange(bLoading), m_node(new pugi::xml_node), m_strSection(lpszSection ? lpszSection : "") {
  if (pParent) {
    m_doc = pParent->m_doc;
    m_strEncoding = pParent->m_strEncoding;
    m_nCodePage = pParent->m_nCodePage;
    m_bCompactMode = pParent->m_bCompactMode;
    pugi::xml_node parent = pParent->Node();
    const std::string name = ToDoc(m_strSection);
    *m_node = parent.child(name.c_str());
    if (!*m_node && IsStoring() && parent) *m_node = parent.append_child(name.c_str());
    return;
  }
  m_doc = std::make_shared<Doc>();
  // A new document reads and writes the program's code page (GBK in the simplified edition).
  if (::GetACP() == 936) m_strEncoding = "gb2312", m_nCodePage = 936;
  // When storing, the root element exists from the start. When loading, the document stays empty
  // until one of the Load functions succeeds.
  if (IsStoring()) *m_node = m_doc->doc.append_child(ToDoc(m_strSection).c_str());
}

// Stands on the node exactly as given, without a search or a new element, and the node may be
// null. Compact mode is not among the arguments, so SectionOn copies it afterwards.
CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, std::shared_ptr<Doc> doc, LPCSTR lpszSection,
                                                 const pugi::xml_node& node, UINT nCodePage, LPCSTR lpszEncoding)
    : CXTPPropExchange(bLoading),
      m_doc(std::move(doc)),
      m_node(new pugi::xml_node(node)),
      m_strSection(lpszSection),
      m_strEncoding(lpszEncoding),
      m_nCodePage(nCodePage) {}

CXTPPropExchangeXMLNode::~CXTPPropExchangeXMLNode() = default;

pugi::xml_node CXTPPropExchangeXMLNode::Node() const { return *m_node; }

BOOL CXTPPropExchangeXMLNode::IsLoaded() const { return *m_node ? TRUE : FALSE; }

// Sets both the name written in the declaration and the code page of the strings exchanged. The
// tree needs no change because it is held in UTF-8. Sections made earlier keep their own copy of
// the old setting, and an unknown name changes nothing.
BOOL CXTPPropExchangeXMLNode::SetEncoding(LPCSTR lpszEncoding) {
  const UINT cp = CodePageOf(lpszEncoding ? lpszEncoding : "");
  if (!cp) {
    zxtp::diag::kXml.Unsupported("CXTPPropExchangeXMLNode: encoding \"%s\" is not known",
                                    lpszEncoding ? lpszEncoding : "");
    return FALSE;
  }
  m_strEncoding = lpszEncoding;
  m_nCodePage = cp;
  return TRUE;
}

// Characters missing from the object's code page come out as its default character, so reading a
// value does not fail because of them.
CString CXTPPropExchangeXMLNode::FromDoc(const char* utf8) const {
  const std::string s = Convert(utf8, static_cast<int>(std::strlen(utf8)), CP_UTF8, m_nCodePage);
  return CString(s.c_str());
}

std::string CXTPPropExchangeXMLNode::ToDoc(LPCSTR text) const {
  if (!text) return std::string();
  return Convert(text, static_cast<int>(std::strlen(text)), m_nCodePage, CP_UTF8);
}

// Parses into a new document and installs it as the last step, so a failed load leaves the
// previous tree and element in place.
BOOL CXTPPropExchangeXMLNode::LoadUtf8(const std::string& utf8) {
  auto doc = std::make_shared<Doc>();
  const pugi::xml_parse_result r = doc->doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default,
                                                        pugi::encoding_utf8);
  if (!r) return FALSE;
  if (!NestsWithin(doc->doc, kMaxDepth)) {
    zxtp::diag::kXml.Error("CXTPPropExchangeXMLNode: a document nesting deeper than %d levels is refused", kMaxDepth);
    return FALSE;
  }
  pugi::xml_node root = doc->doc.document_element();
  // The root element must bear the name this object was made with. Both sides are compared in
  // UTF-8, so a name outside ASCII matches too.
  if (!root || ToDoc(m_strSection) != root.name()) return FALSE;
  // Moving the pointer does not move the document, so root stays valid. Sections of the previous
  // document still hold that one and go on working on it, cut off from the new tree.
  m_doc = std::move(doc);
  *m_node = root;
  return TRUE;
}

BOOL CXTPPropExchangeXMLNode::LoadFromString(LPCSTR lpszState) {
  if (!lpszState) return FALSE;
  const std::string declared = DeclaredEncoding(lpszState);
  // Undeclared, it is an ANSI text: the program's code page.
  UINT cp = declared.empty() ? ::GetACP() : CodePageOf(declared.c_str());
  // A declared but unknown encoding refuses the load instead of falling back to ANSI. The code
  // page found here applies to the incoming bytes only: an object set to gb2312 that loads a UTF-8
  // text still hands its values out in GBK.
  if (!cp) return FALSE;
  // The declaration named the bytes' code page; the UTF-8 copy has none.
  const char* text = lpszState;
  if (!declared.empty()) text = std::strstr(lpszState, "?>") + 2;
  std::string utf8;
  // The conversion is strict, so a text with damaged bytes is refused rather than loaded with
  // replaced characters that a later save would make permanent.
  if (!ToUtf8Strict(text, static_cast<int>(std::strlen(text)), cp, utf8)) return FALSE;
  return LoadUtf8(utf8);
}

// Wide text needs no code page, so a declaration in it is not consulted; LoadUtf8 tells the parser
// outright that the bytes are UTF-8. An empty text ends in FALSE because it has no root element.
BOOL CXTPPropExchangeXMLNode::LoadFromString(LPCWSTR lpszState) {
  if (!lpszState) return FALSE;
  const int n = static_cast<int>(std::wcslen(lpszState));
  // The first call measures and the second fills. The length leaves out the terminator, so none
  // ends up in the string.
  const int m = WideCharToMultiByte(CP_UTF8, 0, lpszState, n, NULL, 0, NULL, NULL);
  std::string utf8(static_cast<size_t>(m > 0 ? m : 0), '\0');
  if (m > 0) WideCharToMultiByte(CP_UTF8, 0, lpszState, n, utf8.data(), m, NULL, NULL);
  return LoadUtf8(utf8);
}

std::string CXTPPropExchangeXMLNode::Serialize(bool bIndent) const {
  std::ostringstream s;
  // The declaration names the code page of the final bytes, not the UTF-8 of the stream at this
  // point. It is written by hand for that reason, and format_no_declaration keeps pugixml from
  // adding a second one.
  s << "<?xml version=\"1.0\" encoding=\"" << static_cast<LPCSTR>(m_strEncoding) << "\"?>";
  // Indentation is given up for a deeply nested tree even when asked for, because each level adds
  // one more tab to the lines within it.
  const bool indent = bIndent && NestsWithin(m_doc->doc, kIndentDepth);
  if (indent) s << "\n";
  m_doc->doc.save(s, "\t", (indent ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration,
                  pugi::encoding_utf8);
  const std::string utf8 = s.str();
  return Convert(utf8.data(), static_cast<int>(utf8.size()), CP_UTF8, m_nCodePage);
}

CString CXTPPropExchangeXMLNode::GetXML() const { return CString(Serialize(false).c_str()); }

// Prints this element and what lies below it, on one line and without a declaration. The text
// therefore does not say which code page it is in. Without an element the result is empty.
CString CXTPPropExchangeXMLNode::GetSectionXML() const {
  const pugi::xml_node node = Node();
  if (!node) return CString();
  std::ostringstream s;
  node.print(s, "", pugi::format_raw, pugi::encoding_utf8);
  const std::string utf8 = s.str();
  return CString(Convert(utf8.data(), static_cast<int>(utf8.size()), CP_UTF8, m_nCodePage).c_str());
}

BOOL CXTPPropExchangeXMLNode::LoadFromFile(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  HANDLE h = ::CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  // A file that cannot be opened is reported by the return value alone, so a settings file that
  // does not exist yet leaves no log entry. A failure during reading is logged below.
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  std::string bytes;
  char piece[16384];
  // ReadFile reports the end of the file as success with zero bytes, so the loop can end in two
  // ways: ok still set means the whole file was read, ok cleared means an error.
  DWORD got = 0;
  BOOL ok = TRUE;
  while ((ok = ::ReadFile(h, piece, sizeof piece, &got, NULL)) && got > 0) bytes.append(piece, got);
  // Fetched before the handle is closed, since CloseHandle may replace the error value.
  const DWORD error = ::GetLastError();
  ::CloseHandle(h);
  if (!ok) {
    zxtp::diag::kXml.Error("CXTPPropExchangeXMLNode: %s could not be read (%lu)", lpszPath, (unsigned long)error);
    return FALSE;
  }
  // A zero byte inside is no text.
  if (bytes.find('\0') != std::string::npos) return FALSE;
  // The string version measures with strlen, so a zero byte would have cut the text short there;
  // that is why such a file was refused above.
  return LoadFromString(bytes.c_str());
}

BOOL CXTPPropExchangeXMLNode::SaveToFile(LPCSTR lpszPath, BOOL bSyncFolder) const {
  if (!lpszPath || !*lpszPath || !m_doc) return FALSE;
  const std::string path = zwin::ToPosixPath(lpszPath);
  // The result is 0 or an errno value, not a Win32 error. The text is indented here, unlike in
  // GetXML, unless the tree is too deep for it.
  const int error = zwin::WriteFileBeside(path, Serialize(true), 0644, false, bSyncFolder != FALSE);
  if (error != 0) {
    // The errno value is also translated for callers that use GetLastError: ENOENT becomes
    // ERROR_PATH_NOT_FOUND, EACCES becomes ERROR_ACCESS_DENIED and the rest ERROR_WRITE_FAULT.
    // That is set after the log call, so logging cannot overwrite it.
    zxtp::diag::kXml.Error("CXTPPropExchangeXMLNode: %s not written: %s", lpszPath, std::strerror(error));
    ::SetLastError(error == ENOENT ? ERROR_PATH_NOT_FOUND : error == EACCES ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

// The caller owns the result. It is not null even when the section is missing from a loaded
// document; IsLoaded tells the two cases apart.
CXTPPropExchangeXMLNode* CXTPPropExchangeXMLNode::GetSection(LPCSTR lpszSection) {
  return new CXTPPropExchangeXMLNode(m_bLoading, this, lpszSection);
}

// Collects the handles in document order. A null element gives an empty list, as pugixml answers
// null for the children of a null node.
std::vector<pugi::xml_node> CXTPPropExchangeXMLNode::Children(LPCSTR lpszSection) const {
  std::vector<pugi::xml_node> out;
  const std::string name = ToDoc(lpszSection);
  for (pugi::xml_node c = Node().child(name.c_str()); c; c = c.next_sibling(name.c_str())) out.push_back(c);
  return out;
}

// Wraps one particular element, which is how several children of the same name are told apart;
// GetSection would find the first of them each time. The caller owns the result.
CXTPPropExchangeXMLNode* CXTPPropExchangeXMLNode::SectionOn(const pugi::xml_node& node, LPCSTR lpszSection) {
  auto* p = new CXTPPropExchangeXMLNode(m_bLoading, m_doc, lpszSection, node, m_nCodePage, m_strEncoding);
  p->m_bCompactMode = m_bCompactMode;
  return p;
}

// The enumerator keeps a plain pointer to this object, so it must not be used after the object is
// gone. The caller deletes it.
CXTPPropExchangeEnumerator* CXTPPropExchangeXMLNode::GetEnumerator(LPCSTR lpszSection) {
  return new CXTPPropExchangeEnumerator(this, lpszSection);
}

BOOL CXTPPropExchangeXMLNode::PutSection(CXTPPropExchangeXMLNode* pNode) {
  if (!pNode || !Node() || !pNode->Node()) return FALSE;
  // The copy is deep and may come from another document. Later changes to pNode do not reach it.
  // An existing child of the same name is kept, so putting twice gives two elements.
  return Node().append_copy(pNode->Node()) ? TRUE : FALSE;
}

// The element itself stays in its place in the tree, so handles to it remain valid while handles
// to its former children do not.
BOOL CXTPPropExchangeXMLNode::EmptySection() {
  pugi::xml_node node = Node();
  if (!node) return FALSE;
  while (node.first_child()) node.remove_child(node.first_child());
  while (node.first_attribute()) node.remove_attribute(node.first_attribute());
  return TRUE;
}

BOOL CXTPPropExchangeXMLNode::OnBeforeExchange() {
  if (!m_doc) return FALSE;
  // Loading without an element reads the defaults.
  if (Node() || IsLoading()) return TRUE;
  // An XML document has one root element. When the document already has one that this object does
  // not stand on, storing is refused instead of adding a second root.
  if (m_doc->doc.document_element()) return FALSE;
  *m_node = m_doc->doc.append_child(ToDoc(m_strSection).c_str());
  return Node() ? TRUE : FALSE;
}

CXTPPropExchangeEnumerator::CXTPPropExchangeEnumerator(CXTPPropExchangeXMLNode* pContainer, LPCSTR lpszSection)
    : m_pContainer(pContainer), m_strSection(lpszSection ? lpszSection : "") {}

CXTPPropExchangeEnumerator::~CXTPPropExchangeEnumerator() = default;

// Starts an enumeration and has to run before GetNext, which uses the list and count set here.
// When loading, the number comes from the matching children and dwCount is ignored; when storing,
// dwCount says how many elements will be written.
POSITION CXTPPropExchangeEnumerator::GetPosition(DWORD dwCount) {
  m_children.clear();
  if (!m_pContainer || !m_pContainer->Node()) return NULL;
  if (m_pContainer->IsLoading()) m_children = m_pContainer->Children(m_strSection);
  m_nCount = m_pContainer->IsLoading() ? m_children.size() : dwCount;
  // The position is the index plus one, so that the first entry is not mistaken for NULL, which
  // marks the end.
  return m_nCount ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(1)) : NULL;
}

// With a count of 2, position 1 gives index 0 and moves on to 2, and position 2 gives index 1 and
// becomes NULL. Each returned object belongs to the caller. The position passed in must not be
// NULL.
CXTPPropExchangeXMLNode* CXTPPropExchangeEnumerator::GetNext(POSITION& pos) {
  const size_t i = static_cast<size_t>(reinterpret_cast<INT_PTR>(pos)) - 1;
  pos = i + 1 < m_nCount ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(i + 2)) : NULL;
  CXTPPropExchangeXMLNode* c = m_pContainer;
  if (c->IsLoading()) return c->SectionOn(i < m_children.size() ? m_children[i] : pugi::xml_node(), m_strSection);
  // Storing appends a new element on each call, so equal names form a list. GetSection would reuse
  // the first one instead.
  return c->SectionOn(c->Node().append_child(c->ToDoc(m_strSection).c_str()), m_strSection);
}

BOOL CXTPPropExchangeXMLNode::IsSectionExists(LPCSTR lpszSection) const {
  return Node().child(ToDoc(lpszSection).c_str()) ? TRUE : FALSE;
}

// Keeps a value as a child element, or as an attribute in compact mode, so a document must be read
// in the mode it was written in. Storing the same name again overwrites the value. The default
// applies only to a missing element; an empty one gives an empty string and TRUE.
BOOL CXTPPropExchangeXMLNode::ExchangeText(LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault) {
  if (m_bCompactMode) return ExchangeAttribute(lpszName, strValue, lpszDefault);
  const std::string name = ToDoc(lpszName);
  pugi::xml_node node = Node();
  if (IsStoring()) {
    if (!node) return FALSE;
    pugi::xml_node child = node.child(name.c_str());
    if (!child) child = node.append_child(name.c_str());
    return child.text().set(ToDoc(strValue).c_str()) ? TRUE : FALSE;
  }
  // The node may be null when loading a missing section. The lookup then finds nothing and the
  // default is used, with no separate test.
  pugi::xml_node child = node.child(name.c_str());
  if (!child) {
    strValue = lpszDefault ? lpszDefault : "";
    return FALSE;
  }
  strValue = FromDoc(child.text().get());
  return TRUE;
}

// Same contract as ExchangeText, with the value in an attribute of this element. A default is used
// only when the attribute is absent.
BOOL CXTPPropExchangeXMLNode::ExchangeAttribute(LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault) {
  const std::string name = ToDoc(lpszName);
  pugi::xml_node node = Node();
  if (IsStoring()) {
    if (!node) return FALSE;
    pugi::xml_attribute a = node.attribute(name.c_str());
    if (!a) a = node.append_attribute(name.c_str());
    return a.set_value(ToDoc(strValue).c_str()) ? TRUE : FALSE;
  }
  pugi::xml_attribute a = node.attribute(name.c_str());
  if (!a) {
    strValue = lpszDefault ? lpszDefault : "";
    return FALSE;
  }
  strValue = FromDoc(a.value());
  return TRUE;
}

// Exchanges the text of the element itself, so it takes no name. The default is used only if the
// element is missing.
BOOL CXTPPropExchangeXMLNode::ExchangeNodeText(CString& strValue, LPCSTR lpszDefault) {
  pugi::xml_node node = Node();
  if (IsStoring()) return node && node.text().set(ToDoc(strValue).c_str()) ? TRUE : FALSE;
  if (!node) {
    strValue = lpszDefault ? lpszDefault : "";
    return FALSE;
  }
  strValue = FromDoc(node.text().get());
  return TRUE;
}

// ---- the value forms

BOOL PX_String(CXTPPropExchange* pPX, LPCSTR lpszName, CString& strValue, LPCSTR lpszDefault) {
  return pPX ? pPX->ExchangeText(lpszName, strValue, lpszDefault) : FALSE;
}

namespace {
// The format has to match T exactly, because the value passes through a variable argument list.
// When loading, a missing, empty or malformed text yields the default and FALSE, so the caller
// always has a usable value.
template <typename T, typename Parse>
BOOL PX_Number(CXTPPropExchange* pPX, LPCSTR lpszName, T& value, T def, LPCSTR format, Parse parse) {
  if (!pPX) return FALSE;
  CString text;
  if (pPX->IsStoring()) {
    text.Format(format, value);
    return pPX->ExchangeText(lpszName, text, NULL);
  }
  if (!pPX->ExchangeText(lpszName, text, NULL)) {
    value = def;
    return FALSE;
  }
  // The parsers skip leading blanks but stop at trailing ones, which would then look like stray
  // characters in the test below.
  text.Trim();
  char* end = nullptr;
  const T v = parse(text.GetString(), &end);
  // "12px" stops at the p and is rejected as a whole instead of being read as 12. An empty text
  // leaves end on the terminator, so it needs a test of its own.
  if (text.IsEmpty() || (end && *end)) {
    value = def;
    return FALSE;
  }
  value = v;
  return TRUE;
}
}  // namespace

BOOL PX_Int(CXTPPropExchange* pPX, LPCSTR lpszName, int& nValue, int nDefault) {
  // The base is fixed at 10, so a stored 010 reads as ten and not as an octal eight.
  return PX_Number<int>(pPX, lpszName, nValue, nDefault, "%d",
                        [](const char* s, char** e) { return static_cast<int>(std::strtol(s, e, 10)); });
}

BOOL PX_Long(CXTPPropExchange* pPX, LPCSTR lpszName, long& nValue, long nDefault) {
  return PX_Number<long>(pPX, lpszName, nValue, nDefault, "%ld",
                         [](const char* s, char** e) { return std::strtol(s, e, 10); });
}

BOOL PX_DWord(CXTPPropExchange* pPX, LPCSTR lpszName, DWORD& nValue, DWORD nDefault) {
  return PX_Number<DWORD>(pPX, lpszName, nValue, nDefault, "%u",
                          [](const char* s, char** e) { return static_cast<DWORD>(std::strtoul(s, e, 10)); });
}

BOOL PX_Point(CXTPPropExchange* pPX, LPCSTR lpszName, POINT& ptValue, POINT ptDefault) {
  if (!pPX) return FALSE;
  CString text;
  if (pPX->IsStoring()) {
    text.Format("%ld, %ld", static_cast<long>(ptValue.x), static_cast<long>(ptValue.y));
    return pPX->ExchangeText(lpszName, text, NULL);
  }
  long x = 0, y = 0;
  char rest = 0;
  // The %c detects leftovers: "12, 34" fills two fields and is accepted, "12, 34 x" fills three
  // and "12" only one, and both of these give the default. Blanks around the comma do not matter.
  if (!pPX->ExchangeText(lpszName, text, NULL) || std::sscanf(text, " %ld , %ld %c", &x, &y, &rest) != 2) {
    ptValue = ptDefault;
    return FALSE;
  }
  ptValue.x = x;
  ptValue.y = y;
  return TRUE;
}

namespace {

// One whole number as scanf's %d reads it: blanks, a sign, at least one digit.
bool ReadStoredNumber(const char*& p, int& value) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return false;
  // The wide type lets the limit be tested after each digit without overflow. The limit applies
  // before the sign, so the range is -2147483647 to 2147483647. The pointer is left on the first
  // character after the digits.
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if ((v = v * 10 + (*p - '0')) > 2147483647LL) return false;
  value = static_cast<int>(negative ? -v : v);
  return true;
}

// "y-m-d h:mi:s" with nothing after it, as the stores write it: what
// sscanf("%d-%d-%d %d:%d:%d%c") takes with six fields, read without its cost
// (a message history holds tens of thousands of these).
bool ReadStoredDateTime(const char* p, int& y, int& mo, int& d, int& h, int& mi, int& sec) {
  // In "2024-03-05 08:09:10" each '-' is consumed as a separator before the next number is read,
  // so the month is 3 and not -3. The chain of tests stops at the first mismatch, so a text that
  // ends early is not read past its terminator.
  if (!ReadStoredNumber(p, y) || *p++ != '-' || !ReadStoredNumber(p, mo) || *p++ != '-' ||
      !ReadStoredNumber(p, d))
    return false;
  if (!ReadStoredNumber(p, h) || *p++ != ':' || !ReadStoredNumber(p, mi) || *p++ != ':' ||
      !ReadStoredNumber(p, sec))
    return false;
  return *p == 0;
}

}  // namespace

BOOL PX_DateTime(CXTPPropExchange* pPX, LPCSTR lpszName, COleDateTime& dtValue) {
  if (!pPX) return FALSE;
  CString text;
  if (pPX->IsStoring()) {
    // A date that is null or invalid is stored as an empty text, which loads back as null.
    if (dtValue.GetStatus() == COleDateTime::valid)
      text.Format("%04d-%02d-%02d %02d:%02d:%02d", dtValue.GetYear(), dtValue.GetMonth(), dtValue.GetDay(),
                  dtValue.GetHour(), dtValue.GetMinute(), dtValue.GetSecond());
    return pPX->ExchangeText(lpszName, text, NULL);
  }
  const BOOL found = pPX->ExchangeText(lpszName, text, NULL);
  text.Trim();
  // A missing entry and an empty one are treated alike: the status becomes null, while a text that
  // cannot be read becomes invalid below. Callers can thus tell "nothing stored" from "damaged".
  if (!found || text.IsEmpty()) {
    dtValue = COleDateTime(static_cast<DATE>(0));
    dtValue.SetStatus(COleDateTime::null);
    return FALSE;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  // Reading six numbers does not make a date: "2023-02-30 00:00:00" passes the first test and is
  // refused by SetDateTime, whose result is 0 only for a valid date.
  if (!ReadStoredDateTime(text, y, mo, d, h, mi, sec) || dtValue.SetDateTime(y, mo, d, h, mi, sec) != 0) {
    dtValue = COleDateTime(static_cast<DATE>(0));
    dtValue.SetStatus(COleDateTime::invalid);
    return FALSE;
  }
  return TRUE;
}

BOOL PX_RuntimeClass(CXTPPropExchange* pPX, LPCSTR lpszName, CRuntimeClass*& pClass, CRuntimeClass* pDefault) {
  if (!pPX) return FALSE;
  CString text;
  if (pPX->IsStoring()) {
    // Without a class nothing is written, so a later load finds no entry and uses its default.
    if (!pClass) return FALSE;
    text = pClass->m_lpszClassName;
    return pPX->ExchangeText(lpszName, text, NULL);
  }
  // Set before anything can fail, so each early return below leaves the default in place. A
  // missing entry returns quietly, while a name that matches no registered class is also logged.
  pClass = pDefault;
  if (!pPX->ExchangeText(lpszName, text, NULL)) return FALSE;
  text.Trim();
  CRuntimeClass* found = text.IsEmpty() ? nullptr : CRuntimeClass::FromName(text);
  if (!found) {
    zxtp::diag::kXml.Error("PX_RuntimeClass: \"%s\" names no registered class", (LPCSTR)text);
    return FALSE;
  }
  pClass = found;
  return TRUE;
}
