#pragma once
// Tokens of a resource source after preprocessing.
#include <cstdint>
#include <string>
#include <vector>

#include "Diagnostic.h"

namespace zephrc {

// A string literal keeps the source text (UTF-8, converted to the target code
// page later) apart from bytes given by \x or octal escapes, which are taken
// as they stand.
struct StringPiece {
  bool raw = false;
  std::string bytes;
};

struct Token {
  enum Kind { Identifier, Number, String, Punct, End };
  Kind kind = End;
  std::string text;  // identifier, punctuator or the number's spelling
  uint32_t number = 0;
  bool isLong = false;  // number with an L suffix: four bytes in inline data
  bool wide = false;    // L"..." string
  std::vector<StringPiece> pieces;
  SourceLocation where;

  bool Is(Kind k, const char* t) const { return kind == k && text == t; }
  bool IsPunct(const char* t) const { return Is(Punct, t); }
};

// Case-insensitive keyword test for identifiers (rc keywords ignore case).
bool IsKeyword(const Token& token, const char* keyword);
std::string Describe(const Token& token);

}  // namespace zephrc
