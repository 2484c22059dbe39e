#include "ExchEntitlement.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

std::vector<EntitledExch> GetEntitledExchanges() {
  std::vector<EntitledExch> out;
  ExchInfo* exch = nullptr;
  int nExch = 0;
  BYTE* auth = nullptr;
  int nAuth = 0;
  if (!::VeltGetExch(&exch, &nExch, 1)) nExch = 0;
  if (!::KorrGetLoginInfoAuth(0, &auth, &nAuth)) nAuth = 0;
  const auto* items = reinterpret_cast<const KORR_AUTH*>(auth);
  for (int e = 0; e < nExch && exch; e++)
    for (int a = 0; a < nAuth && items; a++) {
      const std::string id(items[a].szID, strnlen(items[a].szID, sizeof items[a].szID));
      // An item that does not begin with a number names no exchange (not exchange 0).
      if (id.empty() || !std::isdigit(static_cast<unsigned char>(id[0]))) continue;
      if (std::atoi(id.c_str()) == exch[e].number) out.push_back({exch[e], items[a]});
    }
  if (exch) ::VeltFreeBuffer(exch);
  if (auth) ::KorrFreeBuffer(auth);
  return out;
}

void KeepEntitledCatalogGroups(CStringArray& ids, CStringArray& names) {
  CStringArray allowed;
  for (const EntitledExch& e : GetEntitledExchanges()) {
    CString code;
    code.Format("%d", e.exch.number);
    allowed.Add(code);
  }
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; i--) {
    BOOL keep = FALSE;
    for (INT_PTR a = 0; a < allowed.GetSize() && !keep; a++) keep = ids[i] == allowed[a];
    if (keep) continue;
    ids.RemoveAt(i);
    if (i < names.GetSize()) names.RemoveAt(i);
  }
}
