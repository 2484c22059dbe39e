/*
 * Splits one source line into tokens and appends them to the caller's list, without adding an End
 * token. TokenizeLine picks the token kind from the first character and hands strings and numbers
 * to readers that return the index just after what they used. String contents are kept as pieces,
 * with text apart from raw escape bytes, because CodePageConverter converts the first and copies
 * the second. Malformed input throws a CompileError at the line's location.
 */
#include "Lexer.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace zephrc {

namespace {

bool IsIdentStart(unsigned char c) { return std::isalpha(c) || c == '_'; }
bool IsIdentChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// ReadString passes text one byte at a time. Merging it into the last text piece keeps the bytes
// of a multi-byte UTF-8 character together, since Convert handles each piece separately and would
// reject half a character.
void AppendText(std::vector<StringPiece>& pieces, std::string_view text) {
  if (pieces.empty() || pieces.back().raw) pieces.push_back({false, {}});
  pieces.back().bytes.append(text);
}

void AppendRaw(std::vector<StringPiece>& pieces, char byte, bool wide) {
  if (wide) {
    // In a wide string an escape is a code unit; keep it as text (UTF-8).
    unsigned v = static_cast<unsigned char>(byte);
    // Values from 0x80 to 0xFF take two UTF-8 bytes: 0xE9 becomes C3 A9, which Utf16 later turns
    // into E9 00.
    std::string utf8;
    if (v < 0x80) {
      utf8 += static_cast<char>(v);
    } else {
      utf8 += static_cast<char>(0xC0 | (v >> 6));
      utf8 += static_cast<char>(0x80 | (v & 0x3F));
    }
    AppendText(pieces, utf8);
    return;
  }
  if (pieces.empty() || !pieces.back().raw) pieces.push_back({true, {}});
  pieces.back().bytes += byte;
}

// Reads a string literal whose opening quote is at line[i]; returns the index
// after the closing quote.
size_t ReadString(std::string_view line, size_t i, const SourceLocation& where, Token& token) {
  ++i;
  for (;;) {
    // A string cannot run on past the end of its line.
    if (i >= line.size()) throw CompileError(where, "unterminated string");
    char c = line[i];
    if (c == '"') {
      // A doubled quote stands for one quote, so "a""b" is a single literal with the text a"b.
      if (i + 1 < line.size() && line[i + 1] == '"') {
        AppendText(token.pieces, "\"");
        i += 2;
        continue;
      }
      return i + 1;
    }
    if (c != '\\') {
      AppendText(token.pieces, line.substr(i, 1));
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) throw CompileError(where, "unterminated string");
    char e = line[i + 1];
    i += 2;
    switch (e) {
      case 'n':
        AppendText(token.pieces, "\n");
        break;
      case 't':
        AppendText(token.pieces, "\t");
        break;
      case 'r':
        AppendText(token.pieces, "\r");
        break;
      case 'a':
        AppendText(token.pieces, "\a");
        break;
      case '"':
        AppendText(token.pieces, "\"");
        break;
      case '\'':
        AppendText(token.pieces, "'");
        break;
      case '\\':
        AppendText(token.pieces, "\\");
        break;
      case 'x':
      case 'X': {
        unsigned v = 0;
        int digits = 0;
        // At most two digits are taken: \x41B is the byte 0x41 followed by the letter B.
        while (i < line.size() && digits < 2 && std::isxdigit(static_cast<unsigned char>(line[i]))) {
          char h = line[i++];
          v = v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
          ++digits;
        }
        if (digits == 0) throw CompileError(where, "\\x used with no following hex digits");
        AppendRaw(token.pieces, static_cast<char>(v), token.wide);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // Up to three octal digits: \101 is 65, while \400 would be 256 and is refused below.
          unsigned v = static_cast<unsigned>(e - '0');
          int digits = 1;
          while (i < line.size() && digits < 3 && line[i] >= '0' && line[i] <= '7') {
            v = v * 8 + static_cast<unsigned>(line[i++] - '0');
            ++digits;
          }
          if (v > 0xFF) throw CompileError(where, "octal escape out of range");
          AppendRaw(token.pieces, static_cast<char>(v), token.wide);
        } else {
          throw CompileError(where, std::string("unknown escape sequence \\") + e);
        }
    }
  }
}

// Expects a digit at line[i]. A leading zero without x does not mean octal: 010 is ten.
size_t ReadNumber(std::string_view line, size_t i, const SourceLocation& where, Token& token) {
  size_t start = i;
  uint64_t value = 0;
  bool hex = line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X');
  if (hex) {
    i += 2;
    size_t digitsStart = i;
    while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i]))) {
      char h = line[i++];
      value = value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
      // Checking after every digit keeps the 64-bit value from overflowing, however long the
      // number is.
      if (value > 0xFFFFFFFFull) throw CompileError(where, "number too large");
    }
    if (i == digitsStart) throw CompileError(where, "malformed hexadecimal number");
  } else {
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
      value = value * 10 + static_cast<uint64_t>(line[i++] - '0');
      if (value > 0xFFFFFFFFull) throw CompileError(where, "number too large");
    }
  }
  // The suffix letters may come in any number and order, but only L is remembered.
  while (i < line.size() && std::strchr("lLuU", line[i])) {
    if (line[i] == 'l' || line[i] == 'L') token.isLong = true;
    ++i;
  }
  // Without this check 12ab would split into a number and an identifier; the message quotes it up
  // to the first wrong character, as '12a'.
  if (i < line.size() && IsIdentChar(static_cast<unsigned char>(line[i])))
    throw CompileError(where, "malformed number '" + std::string(line.substr(start, i + 1 - start)) + "'");
  token.kind = Token::Number;
  token.number = static_cast<uint32_t>(value);
  token.text = std::string(line.substr(start, i - start));
  return i;
}

}  // namespace

// The keyword must be given in upper case, because only the token's letters are converted before
// comparing.
bool IsKeyword(const Token& token, const char* keyword) {
  if (token.kind != Token::Identifier || token.text.size() != std::strlen(keyword)) return false;
  for (size_t i = 0; i < token.text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(token.text[i])) != keyword[i]) return false;
  return true;
}

// String tokens keep their contents in pieces rather than in text, so they get a fixed phrase.
std::string Describe(const Token& token) {
  switch (token.kind) {
    case Token::End:
      return "end of input";
    case Token::String:
      return "a string";
    default:
      return "'" + token.text + "'";
  }
}

void TokenizeLine(std::string_view line, const SourceLocation& where, std::vector<Token>& out) {
  static const char* const kTwoCharPuncts[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||"};
  size_t i = 0;
  while (i < line.size()) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    Token token;
    token.where = where;
    // Tested before identifiers, or the L would become a name of its own followed by a narrow
    // string.
    if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
      token.kind = Token::String;
      token.wide = true;
      i = ReadString(line, i + 1, where, token);
    } else if (c == '"') {
      token.kind = Token::String;
      i = ReadString(line, i, where, token);
    } else if (IsIdentStart(c)) {
      size_t start = i;
      while (i < line.size() && IsIdentChar(static_cast<unsigned char>(line[i]))) ++i;
      token.kind = Token::Identifier;
      token.text = std::string(line.substr(start, i - start));
    } else if (std::isdigit(c)) {
      i = ReadNumber(line, i, where, token);
    } else {
      token.kind = Token::Punct;
      // Two-character operators are tried first, so that "<<" does not become two "<" tokens. At
      // the last character substr yields just one, which matches none of them.
      for (const char* p : kTwoCharPuncts) {
        if (line.substr(i, 2) == p) {
          token.text = p;
          break;
        }
      }
      if (token.text.empty()) {
        // strchr also finds the terminating zero of its list, so a zero byte needs its own test. A
        // lone '=' is not in the list and is refused.
        if (!std::strchr(",{}()|&^+-*/%~!<>", static_cast<char>(c)) || c == 0) {
          char shown[8];
          // Bytes that cannot be printed, including parts of UTF-8 characters, are shown in hex,
          // such as \xE4.
          if (c < 0x80 && std::isprint(c))
            std::snprintf(shown, sizeof shown, "%c", c);
          else
            std::snprintf(shown, sizeof shown, "\\x%02X", c);
          throw CompileError(where, std::string("unexpected character '") + shown + "'");
        }
        token.text = std::string(1, static_cast<char>(c));
      }
      i += token.text.size();
    }
    out.push_back(std::move(token));
  }
}

}  // namespace zephrc
