#pragma once
// Windows command lines: one string that the C runtime splits into arguments.
#include <string>
#include <string_view>
#include <vector>

namespace zwin {

// Splits as the C runtime builds argv: the program token ends at the closing
// quote or the first blank; in later arguments 2n backslashes before a quote
// give n and the quote opens or closes, 2n+1 give n and a literal quote, and
// "" inside quotes is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view line);
// The argument quoted so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(std::string_view arg);

}  // namespace zwin
