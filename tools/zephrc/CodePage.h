#pragma once
// Conversion of source texts (UTF-8) to the code page of the module's texts.
// Unlike the program's own conversion, a character the code page lacks is an
// error here: a resource text must never silently change.
#include <string>
#include <vector>

#include "Token.h"

namespace zephrc {

class CodePageConverter {
 public:
  explicit CodePageConverter(unsigned codePage);
  ~CodePageConverter();
  CodePageConverter(const CodePageConverter&) = delete;
  CodePageConverter& operator=(const CodePageConverter&) = delete;

  unsigned codePage() const { return m_codePage; }

  // The bytes of a string literal in the code page (raw escapes as they stand).
  std::string Narrow(const Token& str) const;
  // The literal as UTF-16LE bytes (for L"..." in inline data).
  std::string Utf16(const Token& str) const;
  // A text of a window resource (dialog, menu) as UTF-16LE bytes: a narrow
  // literal goes through the code page, so raw escapes are code-page bytes.
  std::string WindowText(const Token& str) const;

 private:
  std::string Convert(void* cd, const std::string& utf8, const SourceLocation& where, const char* target) const;

  unsigned m_codePage;
  std::string m_iconvName;
  void* m_toCodePage = nullptr;
  void* m_toUtf16 = nullptr;
  void* m_codePageToUtf16 = nullptr;
};

// The iconv name of a Windows code page, or empty when unknown.
std::string IconvNameOf(unsigned codePage);

}  // namespace zephrc
