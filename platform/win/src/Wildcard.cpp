/*
 * Turns a file name pattern into tokens and runs them against the name with a memoised recursive
 * matcher. Both entry points share that matcher and differ in the tokens they emit: the
 * FindFirstFile form looks one byte ahead to choose the DOS kinds, the PathMatchSpec form uses
 * plain ones. Tokens and characters are views into the caller's strings, so a Matcher must not
 * outlive the call.
 */
#include "Wildcard.h"

#include <string>
#include <vector>

#include "zwin/Dbcs.h"

namespace zwin::detail {
namespace {

// Pattern tokens after the DOS rewriting.
enum : char { kStar = 1, kDosStar, kQm, kDosQm, kDosDot, kLiteral };

struct Token {
  char kind;
  std::string_view text;  // the character for kLiteral
};

// Needs i < s.size(). A lead byte that ends the string counts as one character, so no view reaches
// past the end.
size_t CharAt(std::string_view s, size_t i) {
  return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Only single bytes fold case: a trail byte can equal an ASCII letter, and folding it would equate
// two different characters.
bool SameChar(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() == 1) {
    char x = a[0], y = b[0];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    return x == y;
  }
  return a == b;
}

class Matcher {
 public:
  Matcher(std::vector<Token> tokens, std::string_view name) : m_tokens(std::move(tokens)) {
    for (size_t i = 0; i < name.size(); i += CharAt(name, i)) m_chars.push_back(name.substr(i, CharAt(name, i)));
    for (size_t i = 0; i < m_chars.size(); ++i)
      if (m_chars[i] == ".") m_lastDot = i;
    m_memo.assign((m_tokens.size() + 1) * (m_chars.size() + 1), 0);
  }
  bool Run() { return Match(0, 0); }

 private:
  bool Match(size_t t, size_t n) {
    // 0 is unknown, 1 a match, 2 none. The reference survives the recursion because the table
    // keeps its size after the constructor.
    char& memo = m_memo[t * (m_chars.size() + 1) + n];
    if (memo) return memo == 1;
    bool r = Step(t, n);
    memo = r ? 1 : 2;
    return r;
  }
  bool Step(size_t t, size_t n) {
    const size_t count = m_chars.size();
    if (t == m_tokens.size()) return n == count;
    const Token& tok = m_tokens[t];
    bool atEnd = n == count;
    switch (tok.kind) {
      case kStar: return Match(t + 1, n) || (!atEnd && Match(t, n + 1));
      case kDosStar:  // anything up to, but not over, the last dot
        // "*.txt" on "a.b.txt": the run covers "a.b" and stops at index 3. Without a dot m_lastDot
        // is npos and nothing stops it.
        return Match(t + 1, n) || (!atEnd && n != m_lastDot && Match(t, n + 1));
      case kQm: return !atEnd && Match(t + 1, n + 1);
      case kDosQm:  // one character, or nothing at a dot or the end
        if (atEnd || m_chars[n] == ".") return Match(t + 1, n);
        return Match(t + 1, n + 1);
      case kDosDot:  // a dot, or nothing past the end
        if (atEnd) return Match(t + 1, n);
        return m_chars[n] == "." && Match(t + 1, n + 1);
      default: return !atEnd && SameChar(tok.text, m_chars[n]) && Match(t + 1, n + 1);
    }
  }

  std::vector<Token> m_tokens;
  std::vector<std::string_view> m_chars;
  size_t m_lastDot = std::string_view::npos;
  std::vector<char> m_memo;
};

}  // namespace

bool MatchFindPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size();) {
    size_t len = CharAt(pattern, i);
    std::string_view c = pattern.substr(i, len);
    char next = i + len < pattern.size() ? pattern[i + len] : 0;
    // "*." becomes kDosStar, kDosDot: "readme" matches with the dot taken as nothing, "a.b" fails
    // with "b" left over.
    if (c == "?")
      tokens.push_back({kDosQm, {}});
    else if (c == "." && (next == '?' || next == '*' || next == 0))
      tokens.push_back({kDosDot, {}});
    else if (c == "*")
      tokens.push_back({next == '.' ? kDosStar : kStar, {}});
    else
      tokens.push_back({kLiteral, c});
    i += len;
  }
  return Matcher(std::move(tokens), name).Run();
}

// The dot is a literal here, so "a.*" refuses "a", which MatchFindPattern accepts.
bool MatchSpecPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size();) {
    size_t len = CharAt(pattern, i);
    std::string_view c = pattern.substr(i, len);
    tokens.push_back({c == "*" ? kStar : c == "?" ? kQm : kLiteral, c});
    i += len;
  }
  return Matcher(std::move(tokens), name).Run();
}

}  // namespace zwin::detail
