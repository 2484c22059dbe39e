/*
 * Text and lookup helpers for the symbol dialogs: typed text is trimmed or split, resolved against
 * the universe, and turned into the lines and status messages the dialogs show. ResolveSymbol
 * trims its own input, so callers can pass raw text.
 */
#include "SymbolDialogs.h"

#include <cctype>

#include "SymbolTableMgr.h"
#include "sim/Universe.h"
#include "zwin/Utf8.h"

namespace zsym {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return s.substr(b, e - b);
}

std::vector<std::string> SplitSymbols(const std::string& text) {
  std::vector<std::string> r;
  std::string cur;
  for (char c : text) {
    if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!cur.empty()) r.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) r.push_back(cur);
  return r;
}

// The text is tried as a full id first; only when that fails do the tables propose an id with an
// exchange, which must exist in the universe too.
const sim::Symbol* ResolveSymbol(const sim::Universe& u, CSymbolTableMgr* pTables, const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return nullptr;
  if (const sim::Symbol* s = u.FindSymbol(t)) return s;
  if (!pTables) return nullptr;
  const CString id = pTables->HandleDefaultExchangeSymbol(t.c_str());
  return id.IsEmpty() ? nullptr : u.FindSymbol(static_cast<LPCSTR>(id));
}

std::string SymbolLine(const sim::Universe& u, const std::string& id) {
  const sim::Symbol* s = u.FindSymbol(id);
  // An id the universe lacks is shown bare, so each symbol still gets its row.
  return s ? s->id + "  " + zwin::ServerTextToAnsi(s->name, 950) : id;
}

CString SymbolText(UINT nID) {
  CString text;
  text.LoadString(nID);
  return text;
}

void SetStatus(CWnd* pDlg, LPCSTR lpszText) {
  if (pDlg && pDlg->m_hWnd) ::SetDlgItemTextA(pDlg->m_hWnd, kIdStatus, lpszText ? lpszText : "");
}

}  // namespace zsym
