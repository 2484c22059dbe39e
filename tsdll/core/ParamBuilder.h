#pragma once
// The form text of a page: the account parameters u0-u9 with the time check
// t0/t1, the signature ca0-ca5 and the page's own p0-pN. Every value is
// form-encoded, so a blank, "&" or "=" in it never splits a pair.
#include <string>
#include <vector>

#include "tsWend.h"

namespace tsw {

class CParamBuilder {
 public:
  void AddParam(const char* name, const char* value, bool encode = true);
  void AddIntParam(const char* name, int value);
  void AddCharParam(const char* name, char value);
  void SetU7Text(const std::string& text) { m_u7 = text; }
  void SetAccountLists(const std::vector<std::string>& userIds, const std::vector<std::string>& accountIds,
                       const std::string& u9) {
    m_userIds = userIds;
    m_accountIds = accountIds;
    m_u9 = u9;
  }
  // accounts: CAccountRec pointers. u4 only with useAccountParams.
  bool AddAccount(const CPtrArray* accounts, bool useAccountParams, bool api);
  // u0 of every account joined with ","; the rest from the last one.
  bool AddAccounts(const CPtrArray* accounts, bool useAccountParams);
  bool AddSignature(const CSignatureRec* signature);
  bool AddRow(const CParamRow* row);
  // One parameter of all fields joined with "|". Refused (nothing added) when
  // a field holds "|" itself: the server would read the rows shifted.
  bool AddNamedRow(const char* name, const CParamRow* row);
  const std::string& GetText() const { return m_text; }

 private:
  void AddAccountParams(const std::string& u0, const CAccountRec& last, bool useAccountParams);

  std::string m_text;
  std::string m_u7;
  std::vector<std::string> m_userIds, m_accountIds;
  std::string m_u9;
};

// Joins items with one separator, or in pairs ("a=1&b=2" from "&", "=").
class CStringJoiner {
 public:
  explicit CStringJoiner(char separator) : m_pairSep(separator), m_valueSep(separator) {}
  CStringJoiner(char pairSeparator, char valueSeparator)
      : m_pairSep(pairSeparator), m_valueSep(valueSeparator), m_pairs(true) {}
  void Add(const std::string& text);
  void AddChar(char c) { Add(std::string(1, c)); }
  void AddInt(int v) { Add(std::to_string(v)); }
  // Any character but 0-9 becomes "0".
  void AddDigit(char c) { AddChar(c >= '0' && c <= '9' ? c : '0'); }
  void AddSecondsAsTime(int seconds);
  // asDate: the local date ("%04d%02d%02d", or the year from 1912 as 1 without
  // fullYear); else the local time "hhmmss", "000000" for time 0.
  void AddTime(time_t t, bool asDate, bool fullYear);
  const std::string& GetText() const { return m_text; }
  void Reset() {
    m_text.clear();
    m_count = 0;
  }

 private:
  char m_pairSep, m_valueSep;
  bool m_pairs = false;
  std::string m_text;
  int m_count = 0;
};

}  // namespace tsw
