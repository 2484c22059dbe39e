/*
 * Skips leading delimiters, then gathers characters up to the next delimiter or the end, so "a,,b"
 * split at "," gives "a", "b" and then empty tokens.
 */
#include "Tokenizer.h"

CTokenizer::CTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters)
    : m_pCur(pBegin), m_pEnd(pBegin ? pEnd : nullptr), m_strDelimiters(pszDelimiters ? pszDelimiters : "") {
  Next();
}

void CTokenizer::Next() {
  m_strToken.clear();
  if (!m_pCur) return;
  while (m_pCur < m_pEnd && IsDelimiter(*m_pCur)) ++m_pCur;
  while (m_pCur < m_pEnd && !IsDelimiter(*m_pCur)) m_strToken += *m_pCur++;
}

std::string CTokenizer::TakeToken() {
  std::string strToken = m_strToken;
  Next();
  return strToken;
}
