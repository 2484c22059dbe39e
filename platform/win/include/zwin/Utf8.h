#pragma once
// The one conversion pair between the program's code-page bytes and UTF-8, used
// at the edges only: file names on disk, Pango/GTK, the console.
#include <string>
#include <string_view>

namespace zwin {

// The program's narrow code page (GetACP): 950, or 936 once the simplified
// edition set it at start-up, before any text is loaded.
unsigned AnsiCodePage();
void SetAnsiCodePage(unsigned codePage);

// Code-page bytes (the program's code page, CP_ACP, by default) to UTF-8.
// Invalid sequences become U+FFFD.
std::string ToUtf8(std::string_view text, unsigned codePage = 0);
// UTF-8 to code-page bytes. Characters the code page lacks become '?'.
// *lossless (when given) tells whether every character had a mapping.
std::string FromUtf8(std::string_view utf8, unsigned codePage = 0, bool* lossless = nullptr);

// Text of another code page (a server's or a table's Big5) in the program's
// code page; as it is when the two are the same.
std::string ToAnsiCodePage(std::string_view text, unsigned fromCodePage);

// A service's text (its Big5, say) as the edition shows it: in the program's
// code page and, in the simplified edition, in simplified characters.
std::string ServerTextToAnsi(std::string_view text, unsigned fromCodePage);
// The same for a fixed field of `field` bytes with its terminating zero: cut
// at a whole character so that it fits.
std::string ServerTextToAnsi(std::string_view text, unsigned fromCodePage, size_t field);
// The same for a fixed-length record of a double-byte code page: every
// character keeps its byte width, so the record's field offsets hold; a
// two-byte character without a two-byte form becomes the full-width "?".
std::string ServerRecordToAnsi(std::string_view record, unsigned fromCodePage);

// The iconv name of a Windows code page ("CP950", "GBK", "UTF-8"); empty if unknown.
const char* IconvName(unsigned codePage);

}  // namespace zwin
