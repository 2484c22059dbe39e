/*
 * Turns a flat list of tokens into resources and adds them to a ResourceSet. Run reads one
 * statement after another: it sets the language, or takes a name and a type and passes control to
 * the reader for that type, which consumes its own body up to the closing END. The readers share
 * one cursor, m_pos, which only moves forward, and m_language, which a LANGUAGE statement outside
 * a resource changes for what follows. Macros must be expanded beforehand, as an identifier found
 * where a number is due is reported as undefined. Fail throws a CompileError, so parsing stops at
 * the first error.
 */
#include "Parser.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "Expression.h"
#include "VersionRecord.h"

namespace zephrc {

namespace {

// The id becomes the resource's type and is read only for supported rows. A row with supported set
// to false ends the parse with an error that shows the keyword.
struct TypeKeyword {
  const char* name;
  uint16_t id;
  bool supported;
};

// Standard resource types by keyword. The unsupported ones are parsed only so
// far as to say so.
const TypeKeyword kTypes[] = {
    {"RCDATA", 10, true},      {"HTML", 23, true},          {"MANIFEST", 24, true},     {"DIALOG", 5, false},
    {"DIALOGEX", 5, false},    {"MENU", 4, false},          {"MENUEX", 4, false},       {"BITMAP", 2, false},
    {"ICON", 14, false},       {"CURSOR", 12, false},       {"ACCELERATORS", 9, false}, {"TOOLBAR", 241, false},
    {"FONT", 8, false},        {"MESSAGETABLE", 11, false}, {"DLGINIT", 240, true},     {"DLGINCLUDE", 17, false},
    {"TEXTINCLUDE", 0, false}, {"ANICURSOR", 21, false},    {"ANIICON", 22, false},     {"PLUGPLAY", 19, false},
    {"VXD", 20, false},
};

// These words are accepted in front of a resource's options and then dropped; no flag reaches the
// Resource.
const char* const kMemoryFlags[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                    "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// True for bytes 0x20 to 0x7E only, so tabs and zero bytes fail too. An empty string passes, which
// is why Key tests for that separately.
bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c >= 0x7F) return false;
  return true;
}

}  // namespace

// The tokens, files and converter are held by reference and must outlive the parser. The token
// list must not be empty and must end with an End token, since the loops here stop on it.
Parser::Parser(const std::vector<Token>& tokens, Preprocessor& files, const CodePageConverter& converter,
               uint16_t defaultLanguage)
    : m_tokens(tokens), m_files(files), m_converter(converter), m_language(defaultLanguage) {}

const Token& Parser::Peek(size_t ahead) const {
  // Looking past the end gives the last token again, so a lookahead near the end sees End rather
  // than reading out of bounds.
  size_t i = m_pos + ahead;
  return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
}

const Token& Parser::Next() {
  const Token& t = Peek();
  // The cursor stays on the last token, so End can be read any number of times. With an empty list
  // size() - 1 would wrap round. The reference returned points into m_tokens and stays valid when
  // the cursor moves on.
  if (m_pos < m_tokens.size() - 1) ++m_pos;
  return t;
}

bool Parser::AcceptPunct(const char* p) {
  if (!Peek().IsPunct(p)) return false;
  Next();
  return true;
}

bool Parser::AcceptKeyword(const char* k) {
  if (!IsKeyword(Peek(), k)) return false;
  Next();
  return true;
}

// Braces and BEGIN/END are interchangeable, and a block opened with one form may be closed with
// the other.
bool Parser::AtBegin() const { return IsKeyword(Peek(), "BEGIN") || Peek().IsPunct("{"); }
bool Parser::AtEnd() const { return IsKeyword(Peek(), "END") || Peek().IsPunct("}"); }

void Parser::ExpectBegin(const char* what) {
  if (!AtBegin()) Fail(Peek(), std::string("expected BEGIN after ") + what + " but found " + Describe(Peek()));
  Next();
}

void Parser::Fail(const Token& at, const std::string& message) const { throw CompileError(at.where, message); }

// Evaluates an expression at the cursor and moves past it. The first token is checked beforehand
// so that the error can say what was expected; what is the noun phrase used in these messages.
uint32_t Parser::Number(const char* what, uint32_t max) {
  const Token& start = Peek();
  if (!StartsExpression(start)) {
    if (start.kind == Token::Identifier) Fail(start, "undefined symbol '" + start.text + "' (" + what + ")");
    Fail(start, std::string("expected ") + what + " but found " + Describe(start));
  }
  ExprValue v = ParseExpression(m_tokens, m_pos, false);
  uint32_t u = static_cast<uint32_t>(v.value);
  // The mask suits only a max whose bits are all ones, such as 0x3F, 0x3FF or 0xFFFF: -2 with
  // 0xFFFF gives 0xFFFE. With the full DWORD range the cast above has already done the work.
  if (v.value < 0 && max < 0xFFFFFFFFu) u = static_cast<uint32_t>(v.value) & max;  // -1 as a WORD is 0xFFFF
  if (u > max) Fail(start, std::string(what) + " " + std::to_string(v.value) + " is out of range");
  return u;
}

// Joins adjacent literals, so "ab" "cd" gives abcd, after converting each to the converter's code
// page. At least one string is required. If wide is given, it is set when any of the joined
// literals was wide.
std::string Parser::Strings(const char* what, bool* wide) {
  if (Peek().kind != Token::String) Fail(Peek(), std::string("expected ") + what + " but found " + Describe(Peek()));
  std::string out;
  bool anyWide = false;
  while (Peek().kind == Token::String) {
    const Token& s = Next();
    anyWide = anyWide || s.wide;
    out += m_converter.Narrow(s);
  }
  if (wide) *wide = anyWide;
  return out;
}

// Reads a name or type as text or as a number from 1 to 0xFFFF. Text is upper-cased, so main and
// MAIN make the same key. An identifier is taken as a name here, so a symbol meant as a number
// must have been replaced by its macro value before.
ResourceKey Parser::Key(const char* what) {
  const Token& t = Peek();
  if (t.kind == Token::Identifier) {
    Next();
    return ResourceKey::Name(Upper(t.text));
  }
  if (t.kind == Token::String) {
    Next();
    std::string name;
    // The bytes are joined without code page conversion, which is enough because the next check
    // refuses anything outside ASCII.
    for (const StringPiece& p : t.pieces) name += p.bytes;
    if (name.empty() || !IsAscii(name)) Fail(t, std::string(what) + " names must be plain ASCII");
    return ResourceKey::Name(Upper(name));
  }
  uint32_t id = Number(what, 0xFFFF);
  if (id == 0) Fail(t, std::string(what) + " 0 is not allowed (it would read as no name)");
  return ResourceKey::Number(static_cast<uint16_t>(id));
}

uint16_t Parser::LanguageStatement() {
  uint32_t primary = Number("a primary language", 0x3FF);
  if (!AcceptPunct(",")) Fail(Peek(), "expected ',' between the language and the sublanguage");
  uint32_t sub = Number("a sublanguage", 0x3F);
  // The sublanguage takes the upper 6 bits and the primary language the lower 10, hence the limits
  // 0x3F and 0x3FF above. For example 0x09, 0x01 gives (1 << 10) | 9 = 0x409.
  return static_cast<uint16_t>((sub << 10) | primary);
}

// Flags may come in any order and repeat, so passes go on until one finds nothing. With PURE
// PRELOAD the first pass takes PURE, having already gone by PRELOAD in the table, and the second
// takes PRELOAD.
void Parser::SkipMemoryFlags() {
  for (;;) {
    bool any = false;
    for (const char* f : kMemoryFlags)
      if (AcceptKeyword(f)) any = true;
    if (!any) return;
  }
}

// Optional statements between a resource's header and its body.
bool Parser::ResourceOptions(uint16_t& language) {
  // The caller's language is changed only if a LANGUAGE statement is present, and the last one
  // wins. The numbers after CHARACTERISTICS and VERSION are parsed, to move past them, and then
  // dropped.
  bool any = false;
  for (;;) {
    if (AcceptKeyword("LANGUAGE")) {
      language = LanguageStatement();
    } else if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
      Number("a number", 0xFFFFFFFFu);
    } else {
      return any;
    }
    any = true;
  }
}

void Parser::Run(ResourceSet& resources) {
  while (Peek().kind != Token::End) {
    // Kept for its location: the resource is reported at its name, even though the cursor has
    // moved on by the time it is added.
    const Token& first = Peek();
    if (AcceptKeyword("LANGUAGE")) {
      m_language = LanguageStatement();
      continue;
    }
    if (AcceptKeyword("STRINGTABLE")) {
      StringTable(resources);
      continue;
    }
    // Key would accept a stray BEGIN or END as a resource name, so it has to be caught before that
    // call. The type position gets the same check below.
    if (first.kind == Token::Identifier && (IsKeyword(first, "BEGIN") || IsKeyword(first, "END")))
      Fail(first, "unexpected " + first.text + " outside a resource");
    ResourceKey name = Key("a resource name");
    const Token& typeToken = Peek();
    if (typeToken.kind == Token::End || IsKeyword(typeToken, "BEGIN") || IsKeyword(typeToken, "END"))
      Fail(typeToken, "expected a resource type after " + name.Describe() + " but found " + Describe(typeToken));
    if (AcceptKeyword("VERSIONINFO")) {
      VersionInfo(name, m_language, first.where, resources);
      continue;
    }
    // This must come before the table lookup: types such as DIALOG have rows marked unsupported
    // there and would be refused if the window reader did not get them first.
    if (WindowResource(typeToken, name, first.where, resources)) continue;
    bool handled = false;
    for (const TypeKeyword& k : kTypes) {
      if (!IsKeyword(typeToken, k.name)) continue;
      if (!k.supported)
        Fail(typeToken, std::string(k.name) + " resources are not supported yet (resource " + name.Describe() + ")");
      Next();
      DataResource(ResourceKey::Number(k.id), name, first.where, resources);
      handled = true;
      break;
    }
    if (handled) continue;
    // A name may be quoted but a type may not. Key would take the string, so it is refused here.
    if (typeToken.kind == Token::String) Fail(typeToken, "expected a resource type after " + name.Describe());
    // What is left is a custom type, given as an identifier or a number. A number is used as it
    // is, so type 10 is the same as RCDATA.
    ResourceKey type = Key("a resource type");
    DataResource(type, name, first.where, resources);
  }
}

void Parser::StringTable(ResourceSet& resources) {
  SkipMemoryFlags();
  // A copy, so a LANGUAGE inside the table holds for this table alone and m_language stays as it
  // was.
  uint16_t language = m_language;
  ResourceOptions(language);
  ExpectBegin("STRINGTABLE");
  while (!AtEnd()) {
    if (Peek().kind == Token::End) Fail(Peek(), "STRINGTABLE is missing its END");
    const Token& idToken = Peek();
    uint32_t id = Number("a string number", 0xFFFF);
    // The comma between the number and the text is optional.
    AcceptPunct(",");
    std::string text = Strings("the string's text");
    resources.AddString(language, static_cast<uint16_t>(id), std::move(text), idToken.where);
  }
  Next();
}

void Parser::VersionInfo(const ResourceKey& name, uint16_t language, const SourceLocation& where,
                         ResourceSet& resources) {
  VersionRecord record;
  SkipMemoryFlags();
  // Reads one to four numbers and leaves the other parts at their earlier values: 1,2 sets only
  // the first two. After 1,2,3,4,5 the loop ends at the fourth comma, and the 5 then fails in
  // ExpectBegin.
  auto versionNumbers = [&](std::array<uint16_t, 4>& parts) {
    for (size_t i = 0; i < 4; ++i) {
      parts[i] = static_cast<uint16_t>(Number("a version number", 0xFFFF));
      if (!AcceptPunct(",")) break;
    }
  };
  // The fixed fields may come in any order or be left out, and a repeated one overwrites the
  // earlier value. LANGUAGE changes only this function's copy of the parameter. The first other
  // token ends the list and must be BEGIN.
  for (;;) {
    if (AcceptKeyword("FILEVERSION"))
      versionNumbers(record.fileVersion);
    else if (AcceptKeyword("PRODUCTVERSION"))
      versionNumbers(record.productVersion);
    else if (AcceptKeyword("FILEFLAGSMASK"))
      record.fileFlagsMask = Number("a flag mask", 0xFFFFFFFFu);
    else if (AcceptKeyword("FILEFLAGS"))
      record.fileFlags = Number("file flags", 0xFFFFFFFFu);
    else if (AcceptKeyword("FILEOS"))
      record.fileOS = Number("a system code", 0xFFFFFFFFu);
    else if (AcceptKeyword("FILETYPE"))
      record.fileType = Number("a file type", 0xFFFFFFFFu);
    else if (AcceptKeyword("FILESUBTYPE"))
      record.fileSubtype = Number("a file subtype", 0xFFFFFFFFu);
    else if (AcceptKeyword("LANGUAGE"))
      language = LanguageStatement();
    else
      break;
  }
  ExpectBegin("VERSIONINFO");
  VersionBlock(record);
  Resource r;
  r.type = ResourceKey::Number(16);  // RT_VERSION
  r.name = name;
  r.language = language;
  r.codePage = static_cast<uint16_t>(m_converter.codePage());
  r.data = record.Serialize();
  r.where = where;
  resources.Add(std::move(r));
}

// Reads the blocks up to and including the END that closes VERSIONINFO. StringFileInfo and
// VarFileInfo may come in either order, at most once each, and their names must match in case.
void Parser::VersionBlock(VersionRecord& record) {
  bool sawStrings = false, sawVars = false;
  while (!AtEnd()) {
    const Token& t = Peek();
    if (t.kind == Token::End) Fail(t, "VERSIONINFO is missing its END");
    if (!AcceptKeyword("BLOCK")) Fail(t, "expected BLOCK in VERSIONINFO but found " + Describe(t));
    const Token& nameToken = Peek();
    std::string blockName = Strings("a block name");
    if (blockName == "StringFileInfo") {
      if (sawStrings) Fail(nameToken, "second StringFileInfo block");
      sawStrings = true;
      ExpectBegin("BLOCK \"StringFileInfo\"");
      // A missing END cannot loop forever here or in the inner loops: at the End token the keyword
      // test fails and Fail throws.
      while (!AtEnd()) {
        if (!AcceptKeyword("BLOCK"))
          Fail(Peek(), "expected a language block in StringFileInfo but found " + Describe(Peek()));
        const Token& keyToken = Peek();
        VersionRecord::Table table;
        table.key = Strings("a language and code page key");
        // The key must be exactly 8 hex digits, as in 040904B0: language 0x0409 and code page
        // 0x04B0, which is 1200.
        bool hex = table.key.size() == 8;
        for (char c : table.key) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
        if (!hex)
          Fail(keyToken,
               "a StringFileInfo block is named by 8 hex digits (language and code page), not \"" + table.key + "\"");
        // Compared without case, so 040904b0 and 040904B0 count as the same block. Value names
        // within a block are compared in the same way.
        for (const auto& other : record.tables)
          if (Upper(other.key) == Upper(table.key)) Fail(keyToken, "second block \"" + table.key + "\"");
        ExpectBegin("the language block");
        while (!AtEnd()) {
          if (!AcceptKeyword("VALUE")) Fail(Peek(), "expected VALUE but found " + Describe(Peek()));
          const Token& valueKey = Peek();
          std::string key = Strings("a value name");
          if (!IsAscii(key)) Fail(valueKey, "value names must be plain ASCII");
          for (const auto& kv : table.values)
            if (Upper(kv.first) == Upper(key)) Fail(valueKey, "second value \"" + key + "\"");
          AcceptPunct(",");
          if (Peek().kind != Token::String) Fail(Peek(), "the value \"" + key + "\" must be a string");
          std::string text = Strings("a string");
          while (!text.empty() && text.back() == '\0') text.pop_back();  // "1.0\0" as rc sources often write
          // Only trailing zeros were removed above, so "1.0\0" has become 1.0, while "a\0b" still
          // holds a zero inside and is refused.
          if (text.find('\0') != std::string::npos) Fail(valueKey, "the value \"" + key + "\" holds a zero byte");
          table.values.emplace_back(std::move(key), std::move(text));
        }
        Next();
        record.tables.push_back(std::move(table));
      }
      Next();
    } else if (blockName == "VarFileInfo") {
      if (sawVars) Fail(nameToken, "second VarFileInfo block");
      sawVars = true;
      ExpectBegin("BLOCK \"VarFileInfo\"");
      while (!AtEnd()) {
        if (!AcceptKeyword("VALUE")) Fail(Peek(), "expected VALUE but found " + Describe(Peek()));
        const Token& valueKey = Peek();
        std::string key = Strings("a value name");
        if (key != "Translation") Fail(valueKey, "VarFileInfo holds only \"Translation\", not \"" + key + "\"");
        AcceptPunct(",");
        // Reads pairs for as long as a comma follows: 0x409, 1200, 0x804, 1200 gives two
        // translations. A comma after a pair therefore demands another pair.
        do {
          uint16_t lang = static_cast<uint16_t>(Number("a language", 0xFFFF));
          if (!AcceptPunct(",")) Fail(Peek(), "a translation is a language and a code page");
          uint16_t cp = static_cast<uint16_t>(Number("a code page", 0xFFFF));
          record.translations.emplace_back(lang, cp);
        } while (AcceptPunct(","));
      }
      Next();
    } else {
      Fail(nameToken, "unknown version block \"" + blockName + "\"");
    }
  }
  Next();
}

void Parser::DataResource(const ResourceKey& type, const ResourceKey& name, const SourceLocation& where,
                          ResourceSet& resources) {
  SkipMemoryFlags();
  Resource r;
  r.type = type;
  r.name = name;
  r.language = m_language;
  r.where = where;
  // Options write to this resource's language only; the default for later resources is untouched.
  ResourceOptions(r.language);
  if (Peek().kind == Token::String) {
    const Token& fileToken = Peek();
    std::string file;
    // The file name is joined from its raw bytes and not converted to the code page, which applies
    // to text stored in resources.
    for (const StringPiece& p : fileToken.pieces) file += p.bytes;
    Next();
    std::string path = m_files.FindDataFile(file, fileToken.where);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Testing the input stream catches a file that could not be opened. An empty file passes:
    // copying no characters sets the fail bit on bytes, not on in, and the resource gets empty
    // data.
    if (!in) Fail(fileToken, "cannot read '" + path + "'");
    r.data = bytes.str();  // taken as it stands
  } else if (AtBegin()) {
    Next();
    // Inline data as rc lays it out: a number is a WORD (a DWORD with an L
    // suffix), a string its bytes without a terminating zero.
    while (!AtEnd()) {
      const Token& t = Peek();
      if (t.kind == Token::End) Fail(t, "resource " + name.Describe() + " is missing its END");
      if (t.kind == Token::String) {
        bool wide = t.wide;
        Next();
        // A wide string is stored as UTF-16, any other in the converter's code page.
        r.data += wide ? m_converter.Utf16(t) : m_converter.Narrow(t);
      } else {
        if (!StartsExpression(t)) Fail(t, "expected a number or a string in the data but found " + Describe(t));
        ExprValue v = ParseExpression(m_tokens, m_pos, false);
        uint32_t u = static_cast<uint32_t>(v.value);
        int bytes = v.isLong ? 4 : 2;
        // Both signed and unsigned WORDs are allowed, so the range runs from -32768 to 65535; -1
        // is stored as FF FF.
        if (!v.isLong && (v.value > 0xFFFF || v.value < -0x8000))
          Fail(t, "value " + std::to_string(v.value) + " does not fit in a WORD (write it with an L suffix)");
        // Bytes go out lowest first: 0x1234 is stored as 34 12, and 0x1234L as 34 12 00 00.
        for (int i = 0; i < bytes; ++i) r.data += static_cast<char>((u >> (8 * i)) & 0xFF);
      }
      AcceptPunct(",");
    }
    Next();
  } else {
    Fail(Peek(), "expected a file name or BEGIN for resource " + name.Describe() + " but found " + Describe(Peek()));
  }
  resources.Add(std::move(r));
}

}  // namespace zephrc
