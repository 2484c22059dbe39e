/*
 * Reads a source file and its includes line by line into one flat token list, obeying directives
 * and replacing macros on the way. ProcessFile blanks the comments, gives lines starting with # to
 * HandleDirective and sends the rest through the lexer and Expand. An #include calls ProcessFile
 * again with the same output, so the tokens land where the directive stood. Macros, the list of
 * files marked once and the dependencies are shared by all files, while the stack of conditionals
 * belongs to a single file. Order matters, as a line sees only the macros defined before it.
 */
#include "Preprocessor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Expression.h"
#include "Lexer.h"
#include "WindowSymbols.h"

namespace fs = std::filesystem;

namespace zephrc {

namespace {

// The main file has depth 0, so 32 nested includes are allowed and the next one is an error. This
// stops a file that includes itself without a guard.
constexpr int kMaxIncludeDepth = 32;

// ok tells an empty file from one that could not be opened, as both return an empty string.
std::string ReadWholeFile(const std::string& path, const SourceLocation& from, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *ok = false;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  *ok = true;
  std::string s = text.str();
  // Drops a UTF-8 byte order mark. Left in, it would hide a # at the start of the first line.
  // Shorter texts are fine, since compare looks only at what is there.
  if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
  return s;
}

// Replaces comments by blanks (keeping line breaks) so that line numbers stay.
std::string StripComments(const std::string& s) {
  std::string out = s;
  enum { Code, Str, Line, Block } state = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    char c = out[i];
    char n = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '"')
          state = Str;
        else if (c == '/' && n == '/')
          state = Line, out[i] = ' ';
        else if (c == '/' && n == '*')
          state = Block, out[i] = ' ', out[++i] = ' ';
        break;
      case Str:
        if (c == '\\' && n != '\n' && n != '\0')
          ++i;
        else if (c == '"' && n == '"')
          ++i;
        else if (c == '"' || c == '\n')
          state = Code;
        break;
      case Line:
        if (c == '\n')
          state = Code;
        else
          out[i] = ' ';
        break;
      // Line breaks are left in place, and an unclosed comment blanks everything to the end of the
      // file.
      case Block:
        if (c == '*' && n == '/')
          state = Code, out[i] = ' ', out[++i] = ' ';
        else if (c != '\n')
          out[i] = ' ';
        break;
    }
  }
  return out;
}

// Files with these extensions, in any case, contribute their directives but no tokens, since C
// declarations would not parse as resource statements. Each file is judged by its own name, not by
// that of the file including it.
bool IsHeaderOnly(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".h" || ext == ".hpp" || ext == ".hh" || ext == ".c" || ext == ".cpp";
}

// Carriage returns count as blanks, so a directive's trailing backslash is still found in files
// with CRLF line ends.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits "word rest" at the first blank.
std::string TakeWord(std::string& s) {
  // The word ends at the first character that is not a letter, digit or underscore, and s keeps
  // everything from there on, including a leading blank. Define depends on that. The word is empty
  // if s starts with some other character.
  s = Trim(s);
  size_t i = 0;
  while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
  std::string word = s.substr(0, i);
  s = s.substr(i);
  return word;
}

// Locations are left out of the comparison, so the same #define may appear in two places.
bool SameBody(const std::vector<Token>& a, const std::vector<Token>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].pieces.size() != b[i].pieces.size()) return false;
    for (size_t j = 0; j < a[i].pieces.size(); ++j)
      if (a[i].pieces[j].bytes != b[i].pieces[j].bytes || a[i].pieces[j].raw != b[i].pieces[j].raw) return false;
  }
  return true;
}

std::string Where(const SourceLocation& w) { return w.file + ":" + std::to_string(w.line); }

}  // namespace

Preprocessor::Preprocessor(std::vector<std::string> includeDirs) : m_includeDirs(std::move(includeDirs)) {
  DefineBuiltins();
}

// Each value goes through the lexer just like the body of a #define. The builtin mark lets a
// source define the same name differently without an error.
void Preprocessor::DefineBuiltins() {
  // The few symbols resource sources take from the platform headers.
  static const struct {
    const char* name;
    const char* value;
  } kBuiltins[] = {
      {"VS_VERSION_INFO", "1"},
      {"VS_FFI_FILEFLAGSMASK", "0x3F"},
      {"VS_FF_DEBUG", "0x1"},
      {"VS_FF_PRERELEASE", "0x2"},
      {"VS_FF_PATCHED", "0x4"},
      {"VS_FF_PRIVATEBUILD", "0x8"},
      {"VS_FF_INFOINFERRED", "0x10"},
      {"VS_FF_SPECIALBUILD", "0x20"},
      {"VOS_UNKNOWN", "0x0"},
      {"VOS_NT", "0x40000"},
      {"VOS__WINDOWS32", "0x4"},
      {"VOS_NT_WINDOWS32", "0x40004"},
      {"VFT_UNKNOWN", "0x0"},
      {"VFT_APP", "0x1"},
      {"VFT_DLL", "0x2"},
      {"VFT2_UNKNOWN", "0x0"},
      {"LANG_NEUTRAL", "0x00"},
      {"LANG_CHINESE", "0x04"},
      {"LANG_ENGLISH", "0x09"},
      {"SUBLANG_NEUTRAL", "0x00"},
      {"SUBLANG_DEFAULT", "0x01"},
      {"SUBLANG_CHINESE_TRADITIONAL", "0x01"},
      {"SUBLANG_CHINESE_SIMPLIFIED", "0x02"},
      {"SUBLANG_ENGLISH_US", "0x01"},
  };
  for (const auto& b : kBuiltins) {
    Macro m;
    m.builtin = true;
    TokenizeLine(b.value, {}, m.body);
    m_macros[b.name] = std::move(m);
  }
  // These are entered second, so they would replace an entry of the same name from the table
  // above.
  for (const auto& [name, value] : WindowSymbols()) {
    Macro m;
    m.builtin = true;
    TokenizeLine(value, {}, m.body);
    m_macros[name] = std::move(m);
  }
}

// Paths are made absolute and normalised first, so dir/../a.rc and a.rc count once. The set
// filters duplicates while the vector keeps the order of first use.
void Preprocessor::AddDependency(const std::string& path) {
  std::string abs = fs::absolute(path).lexically_normal().string();
  if (m_depSet.insert(abs).second) m_deps.push_back(abs);
}

// Macros and once marks are not reset here, so a second call starts with those of the first. No
// End token is added, and Parser needs one as the last token of its list.
void Preprocessor::Process(const std::string& path, std::vector<Token>& out) {
  ProcessFile(path, SourceLocation{}, 0, out);
}

// Returns the path found, or an empty string. A quoted name is tried beside the including file
// first and then in the include directories; an angled name is tried the other way round.
// Backslashes become slashes, so paths written for Windows work elsewhere.
std::string Preprocessor::Resolve(const std::string& name, const std::string& fromFile, bool angled) const {
  std::string n = name;
  std::replace(n.begin(), n.end(), '\\', '/');
  if (fs::path(n).is_absolute()) return fs::exists(n) ? n : std::string();
  std::vector<std::string> dirs;
  std::string here = fromFile.empty() ? std::string(".") : fs::path(fromFile).parent_path().string();
  // A path with no directory part has an empty parent, which stands for the current directory.
  if (here.empty()) here = ".";
  if (!angled) dirs.push_back(here);
  dirs.insert(dirs.end(), m_includeDirs.begin(), m_includeDirs.end());
  if (angled) dirs.push_back(here);
  for (const std::string& d : dirs) {
    fs::path candidate = fs::path(d) / n;
    // With an error code the check does not throw, so a directory that cannot be read counts as a
    // miss and the search goes on.
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
  }
  return {};
}

// The search starts beside the file named in from, which may be an include, not beside the main
// source. The file becomes a dependency even though its contents are not read here.
std::string Preprocessor::FindDataFile(const std::string& name, const SourceLocation& from) {
  std::string found = Resolve(name, from.file, false);
  if (found.empty()) throw CompileError(from, "cannot find file '" + name + "'");
  AddDependency(found);
  return found;
}

void Preprocessor::ProcessFile(const std::string& path, const SourceLocation& from, int depth,
                               std::vector<Token>& out) {
  if (depth > kMaxIncludeDepth) throw CompileError(from, "#include nested too deeply (a file includes itself?)");
  std::string key = fs::absolute(path).lexically_normal().string();
  if (m_onceFiles.count(key)) return;
  bool ok = false;
  std::string text = ReadWholeFile(path, from, &ok);
  if (!ok) throw CompileError(from, "cannot open '" + path + "'");
  AddDependency(path);
  // Done on the whole text before it is cut into lines, because a block comment can span several.
  text = StripComments(text);

  const bool headerOnly = IsHeaderOnly(path);
  // Local to this call, so an #if must be closed in the file that opened it. Starting active is
  // right for an include too, since #include is obeyed only in active code.
  std::vector<Conditional> conditions;
  bool active = true;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Taken before continuation lines are joined, so a directive is reported at its first line.
    SourceLocation where{path, lineNo};
    std::string trimmed = Trim(line);
    if (!trimmed.empty() && trimmed[0] == '#') {
      // A directive may continue on the next lines with a trailing backslash.
      while (!trimmed.empty() && trimmed.back() == '\\' && pos < text.size()) {
        // The backslash gives way to a blank and the next line. That line may end in a backslash
        // itself, which keeps the loop going, and lineNo counts each line consumed.
        trimmed.pop_back();
        size_t e = text.find('\n', pos);
        if (e == std::string::npos) e = text.size();
        trimmed += " " + Trim(text.substr(pos, e - pos));
        pos = e + 1;
        ++lineNo;
      }
      // Called in inactive regions too, because nested #if and #endif lines still have to be
      // matched up there.
      HandleDirective(trimmed.substr(1), where, path, depth, conditions, active, out);
      continue;
    }
    if (!active || headerOnly || trimmed.empty()) continue;
    std::vector<Token> raw;
    TokenizeLine(line, where, raw);
    std::set<std::string> expanding;
    Expand(raw, out, expanding);
  }
  if (!conditions.empty()) throw CompileError(conditions.back().where, "unterminated conditional directive");
}

// Replaces macros recursively, at the time of use, so a body may name macros that are defined
// after it. expanding holds the names being replaced at the moment, and these are copied through
// unchanged: with A as B and B as A, the token A ends as A.
void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out,
                          std::set<std::string>& expanding) const {
  for (const Token& t : in) {
    auto it = t.kind == Token::Identifier ? m_macros.find(t.text) : m_macros.end();
    if (it == m_macros.end() || expanding.count(t.text)) {
      out.push_back(t);
      continue;
    }
    // Expanded tokens report the place of use.
    std::vector<Token> body = it->second.body;
    for (Token& b : body) b.where = t.where;
    expanding.insert(t.text);
    Expand(body, out, expanding);
    // Taken out again so that the same macro can be replaced when it comes up later in the line.
    expanding.erase(t.text);
  }
}

void Preprocessor::Define(const std::string& argsIn, const SourceLocation& where) {
  std::string args = argsIn;
  std::string name = TakeWord(args);
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
    throw CompileError(where, "#define needs a name");
  // Only a parenthesis directly after the name marks a function-like macro. For A(x) the rest
  // starts with the parenthesis, while for A (1) it starts with a blank and is an ordinary body.
  if (!args.empty() && args[0] == '(') throw CompileError(where, "function-like macros are not supported");
  Macro m;
  m.where = where;
  TokenizeLine(args, where, m.body);
  auto it = m_macros.find(name);
  // Defining a name again with the same body is accepted, and so is replacing a builtin. Any other
  // change needs an #undef first.
  if (it != m_macros.end() && !it->second.builtin && !SameBody(it->second.body, m.body))
    throw CompileError(where, "'" + name + "' redefined (first defined at " + Where(it->second.where) + ")");
  m_macros[name] = std::move(m);
}

bool Preprocessor::EvaluateCondition(const std::string& args, const SourceLocation& where) {
  std::vector<Token> raw;
  TokenizeLine(args, where, raw);
  // defined X / defined(X) first, before the macros are expanded.
  std::vector<Token> resolved;
  // Expanding first would turn defined X into defined 1 for an X with the value 1, and the name
  // would be lost. Each defined, with or without parentheses, therefore becomes a number token 1
  // or 0 here.
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].kind == Token::Identifier && raw[i].text == "defined") {
      size_t j = i + 1;
      bool paren = j < raw.size() && raw[j].IsPunct("(");
      if (paren) ++j;
      if (j >= raw.size() || raw[j].kind != Token::Identifier) throw CompileError(where, "'defined' needs a name");
      Token v;
      v.kind = Token::Number;
      v.number = m_macros.count(raw[j].text) ? 1 : 0;
      v.text = v.number ? "1" : "0";
      v.where = where;
      resolved.push_back(v);
      if (paren) {
        ++j;
        if (j >= raw.size() || !raw[j].IsPunct(")")) throw CompileError(where, "expected ')' after defined(");
      }
      i = j;
      continue;
    }
    resolved.push_back(raw[i]);
  }
  std::vector<Token> expanded;
  std::set<std::string> expanding;
  Expand(resolved, expanded, expanding);
  if (expanded.empty()) throw CompileError(where, "#if with no expression");
  Token end;
  end.where = where;
  // The End token gives the expression a stop and keeps expanded[pos] in range. If the cursor is
  // not on it afterwards, something is left over, as in 1 2, and that is an error.
  expanded.push_back(end);
  size_t pos = 0;
  ExprValue v = ParseExpression(expanded, pos, true);
  if (expanded[pos].kind != Token::End)
    throw CompileError(where, "unexpected " + Describe(expanded[pos]) + " in #if expression");
  return v.value != 0;
}

void Preprocessor::HandleDirective(const std::string& body, const SourceLocation& where, const std::string& path,
                                   int depth, std::vector<Conditional>& conditions, bool& active,
                                   std::vector<Token>& out) {
  std::string args = body;
  std::string name = TakeWord(args);
  args = Trim(args);

  if (name == "if" || name == "ifdef" || name == "ifndef") {
    Conditional c;
    c.where = where;
    c.parentActive = active;
    bool value = false;
    // Conditions inside an inactive region are not evaluated, so mistakes in them raise no error
    // there.
    if (active) {
      if (name == "if") {
        value = EvaluateCondition(args, where);
      } else {
        std::string rest = args;
        std::string macro = TakeWord(rest);
        if (macro.empty()) throw CompileError(where, "#" + name + " needs a name");
        value = m_macros.count(macro) != 0;
        if (name == "ifndef") value = !value;
      }
    }
    c.active = active && value;
    // anyTaken records that a branch of this group has been used. With #if 0, #elif 1, #else the
    // #elif sets it and the #else then stays off.
    c.anyTaken = c.active;
    conditions.push_back(c);
    active = c.active;
    return;
  }
  if (name == "elif" || name == "else" || name == "endif") {
    if (conditions.empty()) throw CompileError(where, "#" + name + " without #if");
    Conditional& c = conditions.back();
    if (name == "endif") {
      // Goes back to the state before the matching #if, which may itself be inactive.
      active = c.parentActive;
      conditions.pop_back();
      return;
    }
    if (c.sawElse) throw CompileError(where, "#" + name + " after #else");
    if (name == "else") {
      c.sawElse = true;
      c.active = c.parentActive && !c.anyTaken;
    } else {
      // The condition comes last so that it is evaluated only when the branch could still be
      // taken.
      c.active = c.parentActive && !c.anyTaken && EvaluateCondition(args, where);
    }
    c.anyTaken = c.anyTaken || c.active;
    active = c.active;
    return;
  }
  // Everything below is ignored in inactive code, including #error and unknown directives. The
  // conditionals above must be handled before this point.
  if (!active) return;

  if (name == "include") {
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (args.size() < 2 ||
        !((args.front() == '"' && args.back() == '"') || (args.front() == '<' && args.back() == '>')))
      throw CompileError(where, "#include expects \"file\" or <file>");
    std::string file = args.substr(1, args.size() - 2);
    std::string found = Resolve(file, path, args.front() == '<');
    // The search comes first, so a real file of that name is used if there is one, and only a
    // missing platform header is passed over.
    if (found.empty() && IsPlatformHeader(file)) return;  // its symbols are built in
    if (found.empty()) throw CompileError(where, "cannot find include file '" + file + "'");
    ProcessFile(found, where, depth + 1, out);
  } else if (name == "define") {
    Define(args, where);
  } else if (name == "undef") {
    std::string rest = args;
    // Removing a name that is not defined does nothing; builtins can be removed as well.
    m_macros.erase(TakeWord(rest));
  } else if (name == "pragma") {
    std::string rest = args;
    std::string what = TakeWord(rest);
    if (what == "once") {
      // Marks the file being read. The rest of it is still processed; only later includes of it
      // return at once.
      m_onceFiles.insert(fs::absolute(path).lexically_normal().string());
    } else if (what == "code_page") {
      std::string cp = Trim(rest);
      if (cp != "(65001)" && cp != "(utf8)" && cp != "(UTF8)")
        throw CompileError(where, "resource sources are UTF-8: #pragma code_page must be 65001");
    }
    // Other pragmas mean nothing here.
  } else if (name == "error") {
    throw CompileError(where, "#error " + args);
  } else if (name.empty()) {
    // A lone '#' is a null directive.
  } else {
    throw CompileError(where, "unsupported directive #" + name);
  }
}

}  // namespace zephrc
