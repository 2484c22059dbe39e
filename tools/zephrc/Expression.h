#pragma once
// Integer expressions as rc and the C preprocessor know them: numbers,
// parentheses, unary - ~ !, and the binary operators of C.
#include <cstdint>
#include <vector>

#include "Token.h"

namespace zephrc {

struct ExprValue {
  int64_t value = 0;
  bool isLong = false;  // some number in it had an L suffix
};

bool StartsExpression(const Token& token);

// Parses the expression that starts at tokens[pos] and moves pos past it.
// With identifiersAreZero (#if), a remaining identifier counts as 0; otherwise
// it is an undefined symbol and an error.
ExprValue ParseExpression(const std::vector<Token>& tokens, size_t& pos, bool identifiersAreZero);
// The same, stopping before any binary operator that binds less tightly than
// minPrecedence (4 stops at '|': the operands of a style list).
ExprValue ParseOperand(const std::vector<Token>& tokens, size_t& pos, int minPrecedence);

}  // namespace zephrc
