/*
 * Answers numbered-table lookups about a symbol and translates between exchange numbers, codes and
 * names. A lookup takes the shared universe, holds that pointer for the whole call, resolves the
 * caller's text to a symbol and reads one table from it. Plain tables come straight off the
 * symbol, others from DerivedTableValue, and the symbol's extra entries fill in what remains. The
 * string, value and int lookups write their output only on success. Authorization is separate
 * state: InitAuthorizedExch fills the set that both forms of IsAuthorizedExch consult, so it has
 * to run first.
 */
#include "SymbolTableMgr.h"

#include <cstdlib>
#include <cstring>

#include "KorrProxy.h"
#include "SymbolTableValues.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Utf8.h"

namespace {

// Blanks around a piece are trimmed and empty pieces dropped, so " 1, ,2" gives "1" and "2". With
// no separator left, end becomes the text's size and start passes it, which ends the loop.
std::vector<std::string> Split(const std::string& t, char sep) {
  std::vector<std::string> r;
  size_t start = 0;
  while (start <= t.size()) {
    size_t end = t.find(sep, start);
    if (end == std::string::npos) end = t.size();
    std::string part = t.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.erase(0, 1);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (!part.empty()) r.push_back(part);
    start = end + 1;
  }
  return r;
}

// The exchange part of an id: after the last '.' that is not its first character.
size_t ExchangeDot(const std::string& id) {
  // "2330.TW" gives 4, while "2330" and ".TW" both give npos and so count as having no exchange.
  // Taking the last dot splits "A.B.TW" into "A.B" and "TW".
  const size_t dot = id.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string::npos : dot;
}

// Integer tables; false when the table is not an integer one or has no value.
bool IntValue(const sim::Universe& u, const sim::Symbol& s, int table, long& out) {
  switch (table) {
    case 109:
    case 110: out = s.typeCode; return true;
    case 111: out = s.subType; return true;
    case 112:
      if (const sim::Exchange* e = u.FindExchange(s.exchange)) {
        out = e->number;
        return true;
      }
      return false;
    case 128:
    case 186: out = s.multiplier; return true;
    default: break;
  }
  // Derived values win; an extra entry such as "T178" is consulted only when this returns false,
  // which includes the case of no attached market.
  if (zsym::DerivedTableValue(u, s, table, out)) return true;
  auto it = s.extra.find("T" + std::to_string(table));
  if (it == s.extra.end() || it->second.empty()) return false;
  char* end = nullptr;
  out = strtol(it->second.c_str(), &end, 10);
  // The whole text must be a number: "12a" stops at 'a' and fails. By then out has been written,
  // so callers pass a local and discard it on false.
  return end && *end == 0;
}

// Texts come first, then the extra entries, and only then the integer tables printed in decimal.
// Table 112 is the exchange code here but its number in IntValue.
bool StringValue(const sim::Universe& u, const sim::Symbol& s, int table, std::string& out) {
  switch (table) {
    case 1: out = s.id; return true;
    case 2: out = zwin::ServerTextToAnsi(s.name, 950); return true;  // Big5 from the server
    case 112: out = s.exchange; return true;
    default: break;
  }
  auto it = s.extra.find("T" + std::to_string(table));
  if (it != s.extra.end()) {
    out = zwin::ServerTextToAnsi(it->second, 950);  // the other names are the server's Big5 too
    return true;
  }
  long v = 0;
  if (!IntValue(u, s, table, v)) return false;
  out = std::to_string(v);
  return true;
}

}  // namespace

// A key counts only when the id carries no exchange itself: "2330" with key "TW" looks up
// "2330.TW" and nothing else. Without a key the id is tried as written, then with its default
// exchange. Callers keep their universe pointer for as long as they use the result.
const sim::Symbol* CSymbolTableMgr::Resolve(const sim::Universe& u, LPCSTR lpszID, LPCSTR lpszKey) const {
  if (!lpszID || !*lpszID) return nullptr;
  std::string id = lpszID;
  while (!id.empty() && id.back() == ' ') id.pop_back();
  const std::string key = lpszKey ? lpszKey : "";
  if (!key.empty() && ExchangeDot(id) == std::string::npos) return u.FindSymbol(id + "." + key);
  if (const sim::Symbol* s = u.FindSymbol(id)) return s;
  if (ExchangeDot(id) != std::string::npos) return nullptr;
  // When no exchange lists the code, the helper hands the text back unchanged and this lookup
  // fails just as the one above did.
  return u.FindSymbol(std::string(HandleDefaultExchangeSymbol(id.c_str())));
}

BOOL CSymbolTableMgr::LookUpSymbolGetString(int nTable, LPCSTR lpszID, LPCSTR lpszKey, CString& strOut) const {
  auto u = ZephSymbolUniverse();
  const sim::Symbol* s = u ? Resolve(*u, lpszID, lpszKey) : nullptr;
  std::string v;
  if (!s || !StringValue(*u, *s, nTable, v)) return FALSE;
  strOut = v.c_str();
  return TRUE;
}

BOOL CSymbolTableMgr::LookUpSymbolGetValue(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long& lOut) const {
  auto u = ZephSymbolUniverse();
  const sim::Symbol* s = u ? Resolve(*u, lpszID, lpszKey) : nullptr;
  long v = 0;
  if (!s || !IntValue(*u, *s, nTable, v)) return FALSE;
  lOut = v;
  return TRUE;
}

BOOL CSymbolTableMgr::LookUpSymbolGetValue(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long* pOut) const {
  long v = 0;
  if (!pOut || !LookUpSymbolGetValue(nTable, lpszID, lpszKey, v)) return FALSE;
  *pOut = v;
  return TRUE;
}

BOOL CSymbolTableMgr::LookUpSymbolGetInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int& nOut) const {
  long v = 0;
  if (!LookUpSymbolGetValue(nTable, lpszID, lpszKey, v)) return FALSE;
  nOut = static_cast<int>(v);
  return TRUE;
}

BOOL CSymbolTableMgr::LookUpSymbolGetInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int* pOut) const {
  if (!pOut) return FALSE;
  return LookUpSymbolGetInt(nTable, lpszID, lpszKey, *pOut);
}

// A linear scan with an exact, case-sensitive comparison; when several symbols share a name, the
// first in the universe's order is returned.
BOOL CSymbolTableMgr::LookUpNameGetSymbolID(LPCSTR lpszName, CString& strID) const {
  auto u = ZephSymbolUniverse();
  if (!u || !lpszName || !*lpszName) return FALSE;
  for (const sim::Symbol& s : u->Symbols()) {
    if (zwin::ServerTextToAnsi(s.name, 950) != lpszName) continue;  // the name as the program reads it
    strID = s.id.c_str();
    return TRUE;
  }
  return FALSE;
}

// ZephSymbolUniverse applies list changes on each call, so nothing is built here; the result tells
// whether the exchange number is known.
BOOL CSymbolTableMgr::RebuildSymbolTable(LPCSTR, int nExch) {
  auto u = ZephSymbolUniverse();
  return u && u->FindExchange(nExch) ? TRUE : FALSE;
}

// Null means the list comes from KorrGetUserInfo, while an empty string is taken as a list and
// clears the set. The old set is replaced, not extended. Pieces that atoi turns into 0 are
// dropped, so "1,x,2" leaves 1 and 2.
BOOL CSymbolTableMgr::InitAuthorizedExch(LPCSTR lpszExchNumbers) {
  std::string list;
  if (lpszExchNumbers) {
    list = lpszExchNumbers;
  } else {
    char buf[KORR_USERINFO_SIZE];
    KorrGetUserInfo(0, buf, "");
    list = buf;
  }
  m_authorized.clear();
  for (const std::string& n : Split(list, ',')) {
    const int v = atoi(n.c_str());
    if (v > 0) m_authorized.insert(v);
  }
  return m_authorized.empty() ? FALSE : TRUE;
}

BOOL CSymbolTableMgr::IsAuthorizedExch(int nExch) const { return m_authorized.count(nExch) ? TRUE : FALSE; }

BOOL CSymbolTableMgr::IsAuthorizedExch(LPCSTR lpszExchCode) const {
  const int n = FindExchNumber(lpszExchCode);
  // FindExchNumber gives 0 for an unknown code, and InitAuthorizedExch inserts positive numbers
  // only.
  return n && IsAuthorizedExch(n);
}

// The universe's exchange order decides: if two exchanges list the same code, the earlier one is
// the default. An empty result means that none lists it.
CString CSymbolTableMgr::GetDefaultExchange(LPCSTR lpszCode) const {
  auto u = ZephSymbolUniverse();
  if (!u || !lpszCode || !*lpszCode) return CString();
  for (const sim::Exchange& e : u->Exchanges())
    if (u->FindSymbol(std::string(lpszCode) + "." + e.code)) return CString(e.code.c_str());
  return CString();
}

// Text that already has an exchange comes back merely trimmed, and so does a code no exchange
// lists, so a result without a dot is possible.
CString CSymbolTableMgr::HandleDefaultExchangeSymbol(LPCSTR lpszText) const {
  if (!lpszText) return CString();
  std::string t = lpszText;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty() || ExchangeDot(t) != std::string::npos) return CString(t.c_str());
  const CString exch = GetDefaultExchange(t.c_str());
  if (exch.IsEmpty()) return CString(t.c_str());
  return CString((t + "." + std::string(static_cast<LPCSTR>(exch))).c_str());
}

CString CSymbolTableMgr::MapExchIDsToExchName(LPCSTR lpszExchNumbers) const {
  auto u = ZephSymbolUniverse();
  std::string r;
  if (!u || !lpszExchNumbers) return CString();
  for (const std::string& n : Split(lpszExchNumbers, ',')) {
    const sim::Exchange* e = u->FindExchange(atoi(n.c_str()));
    // Unknown numbers are left out, so the result can hold fewer names than the input had numbers.
    if (!e) continue;
    if (!r.empty()) r += ',';
    r += zwin::ServerTextToAnsi(e->name, 950);
  }
  return CString(r.c_str());
}

// "2330.TW" gives "TW" and "2330" with TRUE. Plain "2330" returns FALSE but still sets both
// outputs, an empty exchange and the trimmed text; only null leaves them alone.
BOOL CSymbolTableMgr::GetSymbolAndExchID(LPCSTR lpszText, CString& strExch, CString& strSymbol) const {
  if (!lpszText) return FALSE;
  std::string t = lpszText;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  const size_t dot = ExchangeDot(t);
  if (dot == std::string::npos) {
    strExch.Empty();
    strSymbol = t.c_str();
    return FALSE;
  }
  strExch = t.substr(dot + 1).c_str();
  strSymbol = t.substr(0, dot).c_str();
  return TRUE;
}

CString CSymbolTableMgr::FindExchID(int nExch) const {
  auto u = ZephSymbolUniverse();
  const sim::Exchange* e = u ? u->FindExchange(nExch) : nullptr;
  // An unknown number, or no universe, yields "TW", so the result cannot be used to test whether a
  // number exists.
  return CString(e ? e->code.c_str() : "TW");
}

int CSymbolTableMgr::FindExchNumber(LPCSTR lpszExchCode) const {
  auto u = ZephSymbolUniverse();
  if (!u || !lpszExchCode) return 0;
  // "TE" is the older name of the Taiwan stock exchange.
  const std::string code = strcasecmp(lpszExchCode, "TE") == 0 ? "TW" : lpszExchCode;
  const sim::Exchange* e = u->FindExchange(code);
  return e ? e->number : 0;
}
