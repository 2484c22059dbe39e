#pragma once
// Splits one logical source line into tokens.
#include <string_view>
#include <vector>

#include "Token.h"

namespace zephrc {

// Appends the tokens of the line to out. Strings follow rc: "" inside a string
// is one quote, and \n \t \r \a \" \\ \' \0 \xhh and octal escapes work.
void TokenizeLine(std::string_view line, const SourceLocation& where, std::vector<Token>& out);

}  // namespace zephrc
