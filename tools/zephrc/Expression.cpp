/*
 * Evaluates integer expressions straight from a token list by precedence climbing, without
 * building a tree. Parse reads an operand through Unary, then folds in operators through Apply
 * while they bind tightly enough; parentheses make Unary call Parse again. The position belongs to
 * the caller and ends on the first token not used. Results are wrapped to signed 32 bits at every
 * step.
 */
#include "Expression.h"

#include <cstring>

namespace zephrc {

namespace {

int Precedence(const Token& t) {
  if (t.kind != Token::Punct) return -1;
  static const struct {
    const char* op;
    int prec;
  } kOps[] = {{"||", 1}, {"&&", 2}, {"|", 3},  {"^", 4},  {"&", 5}, {"==", 6}, {"!=", 6}, {"<", 7},  {">", 7},
              {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9}, {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}};
  for (const auto& o : kOps)
    if (t.text == o.op) return o.prec;
  return -1;
}

class ExpressionParser {
 public:
  ExpressionParser(const std::vector<Token>& tokens, size_t& pos, bool identifiersAreZero)
      : m_tokens(tokens), m_pos(pos), m_identifiersAreZero(identifiersAreZero) {}

  // The right side is parsed one level tighter, which makes equal operators group from the left:
  // in 10 - 4 - 3 the inner call returns 4 at the second '-', giving 6 and then 3.
  ExprValue Parse(int minPrec) {
    ExprValue left = Unary();
    for (;;) {
      const Token& op = Peek();
      int prec = Precedence(op);
      if (prec < minPrec || prec < 0) return left;
      ++m_pos;
      ExprValue right = Parse(prec + 1);
      left = Apply(op, left, right);
    }
  }

 private:
  // There is no bounds check, so the list needs a token after the expression, such as one of kind
  // End, to stop the parser.
  const Token& Peek() const { return m_tokens[m_pos]; }

  ExprValue Unary() {
    const Token& t = Peek();
    if (t.IsPunct("-") || t.IsPunct("~") || t.IsPunct("!") || t.IsPunct("+")) {
      ++m_pos;
      ExprValue v = Unary();
      if (t.text == "-") v.value = -v.value;
      if (t.text == "~") v.value = ~v.value;
      if (t.text == "!") v.value = !v.value;
      // Negating -2147483648 gives 2147483648 in 64 bits, which wraps back to -2147483648 here.
      v.value = static_cast<int32_t>(static_cast<uint32_t>(v.value));
      return v;
    }
    if (t.IsPunct("(")) {
      ++m_pos;
      // Starting again at the lowest level lets a '|' inside parentheses through even when
      // ParseOperand stops at one outside.
      ExprValue v = Parse(1);
      if (!Peek().IsPunct(")")) throw CompileError(Peek().where, "expected ')' but found " + Describe(Peek()));
      ++m_pos;
      return v;
    }
    if (t.kind == Token::Number) {
      ++m_pos;
      // Numbers above 0x7FFFFFFF turn negative: 0xFFFFFFFF is held as -1.
      return {static_cast<int32_t>(t.number), t.isLong};
    }
    if (t.kind == Token::Identifier && m_identifiersAreZero) {
      ++m_pos;
      return {};
    }
    if (t.kind == Token::Identifier) throw CompileError(t.where, "undefined symbol '" + t.text + "'");
    throw CompileError(t.where, "expected a number but found " + Describe(t));
  }

  static ExprValue Apply(const Token& op, ExprValue a, ExprValue b) {
    ExprValue r;
    r.isLong = a.isLong || b.isLong;
    // Both operands fit in 32 bits, so sums, products and -2147483648 / -1 cannot overflow these
    // 64-bit values.
    int64_t x = a.value, y = b.value;
    const std::string& o = op.text;
    if ((o == "/" || o == "%") && y == 0) throw CompileError(op.where, "division by zero");
    if (o == "||")
      r.value = x || y;
    else if (o == "&&")
      r.value = x && y;
    else if (o == "|")
      r.value = x | y;
    else if (o == "^")
      r.value = x ^ y;
    else if (o == "&")
      r.value = x & y;
    else if (o == "==")
      r.value = x == y;
    else if (o == "!=")
      r.value = x != y;
    else if (o == "<")
      r.value = x < y;
    else if (o == ">")
      r.value = x > y;
    else if (o == "<=")
      r.value = x <= y;
    else if (o == ">=")
      r.value = x >= y;
    else if (o == "<<")
      r.value = (y < 0 || y > 63) ? 0 : static_cast<int64_t>(static_cast<uint64_t>(x) << y);
    else if (o == ">>")
      r.value = (y < 0 || y > 63) ? 0 : x >> y;
    else if (o == "+")
      r.value = x + y;
    else if (o == "-")
      r.value = x - y;
    else if (o == "*")
      r.value = x * y;
    else if (o == "/")
      r.value = x / y;
    else
      r.value = x % y;
    // Keep values in 32 bits, as rc does, so overflow cannot grow without bound.
    r.value = static_cast<int32_t>(static_cast<uint32_t>(r.value));
    return r;
  }

  const std::vector<Token>& m_tokens;
  size_t& m_pos;
  bool m_identifiersAreZero;
};

}  // namespace

// Identifiers do not count as a start here, although ParseExpression accepts them when
// identifiersAreZero is set.
bool StartsExpression(const Token& t) {
  return t.kind == Token::Number || t.IsPunct("(") || t.IsPunct("-") || t.IsPunct("~") || t.IsPunct("!") ||
         t.IsPunct("+");
}

ExprValue ParseExpression(const std::vector<Token>& tokens, size_t& pos, bool identifiersAreZero) {
  ExpressionParser parser(tokens, pos, identifiersAreZero);
  return parser.Parse(1);
}

ExprValue ParseOperand(const std::vector<Token>& tokens, size_t& pos, int minPrecedence) {
  ExpressionParser parser(tokens, pos, false);
  // With minPrecedence 4, "1 + 2 | 4" returns 3 and leaves pos on the '|'.
  return parser.Parse(minPrecedence);
}

}  // namespace zephrc
