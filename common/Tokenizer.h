#pragma once
// Splits a character range into tokens at any of a set of delimiter
// characters; runs of delimiters count as one. Callers stop on an empty token.
#include <string>

class CTokenizer {
 public:
  CTokenizer() = default;
  // The range is not owned; it must outlive the tokenizer. Reads the first token.
  CTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters);

  // The next token; the delimiter that ended it stays for the next call to skip.
  void Next();
  std::string GetToken() const { return m_strToken; }
  // The current token, then Next.
  std::string TakeToken();

 private:
  bool IsDelimiter(char c) const { return m_strDelimiters.find(c) != std::string::npos; }

  const char* m_pCur = nullptr;
  const char* m_pEnd = nullptr;
  std::string m_strToken;
  std::string m_strDelimiters;
};
