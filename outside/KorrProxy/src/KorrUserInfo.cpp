// Items of the log-in answer, drawn from the logged-in user of the accounts
// file. Values the model does not derive come from the user's extra values:
// "LoginInfo.<item>" (or "LoginInfo.<item>.<key>") for login items.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "KorrProxy.h"
#include "KorrState.h"
#include "NewsAuth.h"
#include "sim/Rights.h"

using korr::CopyOut;
using korr::GetState;
using korr::State;

namespace {

constexpr const char* kGroupId = "SIM";
constexpr const char* kGroupName = "模擬主機";

std::string Extra(const State& s, const std::string& key) {
  auto set = s.userExtra.find(key);
  if (set != s.userExtra.end()) return set->second;
  if (!s.session) return std::string();
  auto it = s.session->user.extras.find(key);
  return it == s.session->user.extras.end() ? std::string() : it->second;
}

// The scenario's server groups (none: the one built-in group at the log-in
// address). The current one is the default (first) unless switched.
const std::vector<sim::ServerGroup>* Groups(State& s) {
  const sim::Universe* u = korr::GetUniverse(s);
  return u && !u->ServerGroups().empty() ? &u->ServerGroups() : nullptr;
}

const sim::ServerGroup* CurrentGroup(State& s) {
  const std::vector<sim::ServerGroup>* gs = Groups(s);
  if (!gs) return nullptr;
  if (s.group.empty()) return &gs->front();
  for (const sim::ServerGroup& g : *gs)
    if (strcasecmp(g.id.c_str(), s.group.c_str()) == 0) return &g;
  return &gs->front();
}

std::string GroupList(State& s, bool names) {
  const std::vector<sim::ServerGroup>* gs = Groups(s);
  if (!gs) return names ? kGroupName : kGroupId;
  std::string out;
  for (const sim::ServerGroup& g : *gs) out += (out.empty() ? "" : ",") + (names ? g.name : g.id);
  return out;
}

std::string XmlAttr(const std::string& v) {
  std::string r;
  for (char c : v) {
    // Safe byte by byte: no Big5 trail byte is below 0x40.
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

// The user's trade ids by kind, as the trade-name loader reads them.
std::string SourceXml(const sim::User& u) {
  std::string stock, future;
  for (const sim::TradeAccount& a : u.accounts) {
    std::string& dst = a.kind == 2 ? future : stock;
    dst += "<Acc TradeID=\"" + XmlAttr(a.id) + "\" TradeName=\"" + XmlAttr(a.name) + "\"/>";
  }
  return "<Source><Stock>" + stock + "</Stock><Future>" + future + "</Future></Source>";
}

// Exchange numbers of the user's exchanges; in the scenario's default order when ordered.
std::string ExchangeNumbers(State& s, bool ordered) {
  const sim::Universe* u = korr::GetUniverse(s);
  if (!u || !s.session) return std::string();
  std::string r;
  auto add = [&r](int n) {
    if (!r.empty()) r += ',';
    r += std::to_string(n);
  };
  if (ordered) {
    for (const sim::Exchange& e : u->Exchanges())
      if (s.session->user.IsEntitled(e.code)) add(e.number);
  } else {
    for (const std::string& code : s.session->user.exchanges)
      if (const sim::Exchange* e = u->FindExchange(code)) add(e->number);
  }
  return r;
}

std::string FormatTime(long long t, const char* fmt) {
  time_t tt = static_cast<time_t>(t);
  struct tm tmv;
  localtime_r(&tt, &tmv);
  char buf[32];
  strftime(buf, sizeof buf, fmt, &tmv);
  return buf;
}

// The fee and tax rates of the login's service unless the user's values say
// otherwise, as "<FeeRate>0.001425</FeeRate>"; other keys are the user's values.
std::string FeeOrExtra(State& s, const std::string& key) {
  std::string v = Extra(s, key);
  if (!v.empty() || (key != "FeeRate" && key != "TaxRate")) return v;
  sim::BrokerSetup setup;
  const sim::BrokerService* svc = korr::LoginService(korr::BrokerPath(s), s.session->user.id, setup);
  if (!svc) return v;
  char buf[64];
  std::snprintf(buf, sizeof buf, "<%s>%.6g</%s>", key.c_str(), key == "FeeRate" ? svc->fees.feeRate : svc->fees.taxRate,
                key.c_str());
  return buf;
}

std::string UserInfo(State& s, int item, const std::string& key) {
  if (!s.session) return std::string();
  const sim::User& u = s.session->user;
  switch (item) {
    case 0: return ExchangeNumbers(s, false);
    case 1: return korr::NewsAuthText(s, Extra(s, "NewsAuth"));
    case 4: return s.session->quoteKey;
    case 6: return ExchangeNumbers(s, true);
    case 9: return u.fullId;
    case 11: return Extra(s, "TopMenu");
    case 12: return FormatTime(s.session->loginTime, "%Y%m%d%H%M%S");
    case 16: return u.id;
    case 18: {
      auto it = s.loginInfo.find(18);
      return it == s.loginInfo.end() ? std::string() : it->second;
    }
    case 23: return Extra(s, "HelpURL");
    case 24: return key == "Source" ? SourceXml(u) : FeeOrExtra(s, key);
    default: return Extra(s, "UserInfo." + std::to_string(item));
  }
}

std::string LoginInfo(State& s, int item, const std::string& key) {
  auto set = s.loginInfo.find(item);
  if (set != s.loginInfo.end() && key.empty()) return set->second;
  if (!s.session) return std::string();
  switch (item) {
    case 13: return FormatTime(s.session->loginTime, "%Y%m%d-%H%M%S");  // as the server messages' frame times
    case 27: {
      const std::string v = Extra(s, "LoginInfo.27");
      return v.empty() ? "0" : v;
    }
    case 28:
      // An entitled exchange code gives its number; a number the user's data
      // does not hold gives the code of the entitled exchange of that number;
      // other keys come from the user's data.
      if (const sim::Universe* u = korr::GetUniverse(s)) {
        const bool number = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
        if (number) {
          const std::string own = Extra(s, "LoginInfo.28." + key);
          if (!own.empty()) return own;
        }
        const sim::Exchange* e = number ? u->FindExchange(std::atoi(key.c_str())) : u->FindExchange(key);
        if (e && s.session->user.IsEntitled(e->code)) return number ? e->code : std::to_string(e->number);
      }
      break;
    case 29: {
      const sim::ServerGroup* g = CurrentGroup(s);
      return g ? g->id : kGroupId;
    }
    case 30: {
      const sim::ServerGroup* g = CurrentGroup(s);
      return g ? g->name : kGroupName;
    }
    case 46: return GroupList(s, false);
    case 47: return GroupList(s, true);
    default: break;
  }
  std::string name = "LoginInfo." + std::to_string(item);
  if (!key.empty()) name += "." + key;
  return Extra(s, name);
}

void FillAuth(KORR_AUTH& a, const sim::RightEntry& r) {
  memset(&a, 0, sizeof a);
  CopyOut(r.id, a.szID, sizeof a.szID);
  CopyOut(r.startDate, a.szStartDate, sizeof a.szStartDate);
  CopyOut(r.endDate, a.szEndDate, sizeof a.szEndDate);
  a.nValid = 1;
  CopyOut(r.title, a.szExchTitle, sizeof a.szExchTitle);
}

}  // namespace

int KorrGetUserInfo(int nItem, LPSTR lpszBuf, LPCSTR lpszKey) {
  if (!lpszBuf) return 0;
  const std::string key = lpszKey ? lpszKey : "";
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  const int size = nItem == 24 && key == "Source" ? KORR_SOURCE_SIZE : KORR_USERINFO_SIZE;
  return CopyOut(UserInfo(s, nItem, key), lpszBuf, size);
}

BOOL KorrSetUserInfo(int nItem, LPCSTR lpszText, LPCSTR) {
  // The profile options are the same store as the login items.
  return KorrSetLoginInfo(nItem, lpszText);
}

int KorrGetLoginInfo(int nItem, LPSTR lpszBuf, int nSize, LPCSTR lpszKey) {
  if (!lpszBuf || nSize <= 0) return 0;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  return CopyOut(LoginInfo(s, nItem, lpszKey ? lpszKey : ""), lpszBuf, nSize);
}

BOOL KorrSetLoginInfo(int nItem, LPCSTR lpszText, LPCSTR lpszKey) {
  // Only the program's own options (18-22) are kept; the rest is the server's.
  if (nItem < 18 || nItem > 22 || !lpszText || (lpszKey && *lpszKey)) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.loginInfo[nItem] = lpszText;
  return TRUE;
}

BOOL KorrGetLoginInfoAuth(int nFlag, BYTE** ppBytes, int* pCount) {
  if (!ppBytes || !pCount || nFlag < 0 || nFlag > 2) return FALSE;
  *ppBytes = nullptr;
  *pCount = 0;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  std::vector<KORR_AUTH> out;
  if (s.tradeAuthSet[nFlag]) {
    // The lists of the trade login that stands for this login (its data login follows it).
    out = s.tradeAuth[nFlag];
  } else if (s.session) {
    for (const sim::RightEntry& r : sim::RightList(s.session->user, nFlag, korr::GetUniverse(s), Extra(s, "NewsAuth"))) {
      out.emplace_back();
      FillAuth(out.back(), r);
    }
  } else {
    return FALSE;
  }
  *pCount = static_cast<int>(out.size());
  if (!out.empty()) {
    *ppBytes = new BYTE[out.size() * sizeof(KORR_AUTH)];
    memcpy(*ppBytes, out.data(), out.size() * sizeof(KORR_AUTH));
  }
  return TRUE;
}

BOOL KorrSetLoginInfoAuth(int nFlag, const KORR_AUTH* pRecords, int nCount) {
  if (nFlag < 0 || nFlag > 2 || nCount < 0 || (nCount > 0 && !pRecords)) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.tradeLoginEdition) {
    korr::Log()(8).Write("KorrSetLoginInfoAuth: not the trade-login edition");
    return FALSE;
  }
  s.tradeAuth[nFlag].assign(pRecords, pRecords + nCount);
  s.tradeAuthSet[nFlag] = true;
  return TRUE;
}

BOOL KorrGetVeltSInfo(KORR_VELTSINFO* pInfo) {
  if (!pInfo) return FALSE;
  memset(pInfo, 0, sizeof *pInfo);
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.session) return FALSE;
  // Texts 0-3 and the port: the current server group's web, database,
  // real-time and pull hosts.
  if (const sim::ServerGroup* g = CurrentGroup(s)) {
    CopyOut(g->html, pInfo->szText[0], 256);
    CopyOut(g->db, pInfo->szText[1], 256);
    CopyOut(g->rt, pInfo->szText[2], 256);
    CopyOut(g->pull, pInfo->szText[3], 256);
    pInfo->nRTPort = g->port;
  } else {
    for (int i = 0; i < 4; ++i) CopyOut(s.session->address, pInfo->szText[i], 256);
  }
  CopyOut(s.session->address, pInfo->szText[6], 256);   // the quote service is the same simulation
  CopyOut(s.session->address, pInfo->szText[12], 256);
  CopyOut(Extra(s, "StrategyStoreHosts"), pInfo->szText[13], 256);
  CopyOut(Extra(s, "ServiceHosts"), pInfo->szText[20], 256);
  return TRUE;
}

int KorrGetUserExtraValue(LPCSTR, LPCSTR lpszKey, LPSTR lpszBuf, int nSize) {
  if (!lpszKey || !lpszBuf || nSize <= 0) return 0;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  std::string v = Extra(s, lpszKey);
  if (v.empty() && s.session && strcmp(lpszKey, "Features") == 0) v = "@LUMO@";
  return CopyOut(v, lpszBuf, nSize);
}

BOOL KorrSetUserExtraValue(LPCSTR, LPCSTR lpszKey, LPCSTR lpszValue) {
  if (!lpszKey || !*lpszKey || !lpszValue) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  s.userExtra[lpszKey] = lpszValue;
  return TRUE;
}

int KorrGetHtmlHost(LPSTR lpszBuf) {
  if (!lpszBuf) return 0;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // The current server group's web host, known before a log-in too.
  if (const sim::ServerGroup* g = CurrentGroup(s)) return CopyOut(g->html, lpszBuf, 260);
  return CopyOut(s.session ? s.session->address : std::string(), lpszBuf, 260);
}

BOOL KorrServerGroupDefault() {
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.session) return FALSE;
  s.group.clear();
  return TRUE;
}

// To the group asked for, or with an empty name to the one after the
// current one. The caller moves its quote link to the group's hosts.
BOOL KorrServerGroupNext(LPCSTR lpszGroup) {
  if (!lpszGroup) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.session) return FALSE;
  const std::vector<sim::ServerGroup>* gs = Groups(s);
  if (!gs) {
    // The one built-in group.
    if (strcasecmp(lpszGroup, kGroupId) != 0) return FALSE;
    s.group = kGroupId;
    return TRUE;
  }
  if (!*lpszGroup) {
    if (gs->size() < 2) return FALSE;
    const sim::ServerGroup* cur = CurrentGroup(s);
    const size_t i = static_cast<size_t>(cur - gs->data());
    s.group = (*gs)[(i + 1) % gs->size()].id;
    return TRUE;
  }
  for (const sim::ServerGroup& sg : *gs)
    if (strcasecmp(sg.id.c_str(), lpszGroup) == 0) {
      s.group = sg.id;
      return TRUE;
    }
  korr::Log()(64).Write("Korr: no server group %s", lpszGroup);
  return FALSE;
}
