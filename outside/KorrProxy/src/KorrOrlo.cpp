// The login's order-routing information (from the broker's services and the
// logged-in user's accounts) and the trade login's extra values.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "KorrProxy.h"
#include "KorrSim.h"
#include "KorrState.h"
#include "sim/BrokerModel.h"
#include "sim/BrokerServers.h"
#include "zwin/Folders.h"

using korr::GetState;
using korr::Log;
using korr::State;

namespace {

// The whole field is zeroed first, then at most N - 1 bytes are copied, so the text is terminated
// and no old bytes stay behind it. With N = 8, a ten-byte text keeps its first seven bytes.
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::memcpy(dst, s.data(), std::min(s.size(), N - 1));
}

bool SameUser(const std::string& a, const std::string& b) {
  // The cast to unsigned char matters: tolower on a negative char value is undefined, and bytes
  // above 127 can be negative.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The text of the first <key> element of an extra text, its entities read.
std::string ExtraValue(const std::string& text, const std::string& key) {
  // An empty key would look for "<>" and "</>", so it counts as not found.
  if (key.empty()) return std::string();
  const std::string open = "<" + key + ">", close = "</" + key + ">";
  // The search takes the first opening tag wherever it stands, and the closing tag only after it.
  // In "<A>1</A><B>x&amp;y</B>" the key B gives "x&y".
  const size_t a = text.find(open);
  if (a == std::string::npos) return std::string();
  const size_t from = a + open.size(), b = text.find(close, from);
  if (b == std::string::npos) return std::string();
  std::string v = text.substr(from, b - from), out;
  static const std::pair<const char*, char> entities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
  // One pass from left to right, and decoded characters are not read again: "&amp;lt;" becomes
  // "&lt;", not "<". A "&" that starts none of the five entities is copied as it stands.
  for (size_t i = 0; i < v.size();) {
    bool done = false;
    for (const auto& [e, c] : entities)
      if (v.compare(i, std::strlen(e), e) == 0) {
        out += c;
        i += std::strlen(e);
        done = true;
        break;
      }
    if (!done) out += v[i++];
  }
  return out;
}

}  // namespace

// Only the path is stored. The file is read at each LoginService call, so a new path counts from
// the next one.
void KorrSimSetBrokerFile(const char* brokerPath) {
  std::lock_guard<std::mutex> g(GetState().lock);
  GetState().trade.brokerPath = brokerPath ? brokerPath : "";
}

namespace korr {

// Reads the shared state without locking; KorrGetOrloInfo calls it with s.lock held and keeps the
// copy.
std::string BrokerPath(const State& s) {
  return s.trade.brokerPath.empty() ? zwin::ProgramDir() + "/Sim/Broker.xml" : s.trade.brokerPath;
}

// The result points into setup.services, so the caller's setup must outlive it and must not be
// loaded again meanwhile. Null means an unreadable file or a user without an account at any
// service.
const sim::BrokerService* LoginService(const std::string& path, const std::string& user, sim::BrokerSetup& setup) {
  sim::LoadProblems problems;
  if (!setup.Load(path, problems)) {
    Log()(8).Write("Korr: cannot read the broker file %s", path.c_str());
    return nullptr;
  }
  // The first pass takes only services with bit 1 in marketMask, the second takes any. A user with
  // accounts at a service of mask 2 and, later in the file, at one of mask 1 gets the latter; with
  // only the former, the second pass finds it.
  for (int pass = 0; pass < 2; ++pass)
    for (const sim::BrokerService& sv : setup.services) {
      if (pass == 0 && !(sv.marketMask & 1)) continue;
      if (std::any_of(setup.accounts.begin(), setup.accounts.end(), [&](const sim::BrokerAccount& a) {
            return a.service == sv.id && SameUser(a.user, user);
          }))
        return &sv;
    }
  return nullptr;
}

}  // namespace korr

// Copies what it needs from the session under the lock, then reads the broker file without it. The
// caller owns pszIds and pItems and gives each to KorrFreeBuffer. Both stay as the cleared
// structure has them on every FALSE return that follows the clearing.
BOOL KorrGetOrloInfo(KORR_ORLOINFO* pInfo) {
  if (!pInfo) return FALSE;
  *pInfo = KORR_ORLOINFO{};
  State& s = GetState();
  std::string user, path;
  int kind = 1;
  {
    std::lock_guard<std::mutex> g(s.lock);
    // A trade login standing for the data login is not enough here: the user's id and extras come
    // from the session.
    if (!s.session) return FALSE;
    user = s.session->user.id;
    path = korr::BrokerPath(s);
    // The user's order-routing kind (1 the lobby; 2 sales, 3 VIP: the match report modes).
    const auto it = s.session->user.extras.find("OrloKind");
    if (it != s.session->user.extras.end() && !it->second.empty()) kind = std::atoi(it->second.c_str());
  }
  sim::BrokerSetup setup;
  const sim::BrokerService* svc = korr::LoginService(path, user, setup);
  if (!svc) return FALSE;
  std::string ids;
  // The message identities of the login: key 1 each securities branch of
  // its accounts; a service routed through the login's (futures) adds its
  // branches under key 2 and its ready notices ("TDFR") under key 3.
  struct Item {
    std::string name;
    short key;
    const sim::ServerDesc* msg;
  };
  std::vector<Item> items;
  // The items and the routing pointer refer to elements of this list, so it must stay unchanged
  // until the last Put.
  const std::vector<sim::ServerDesc> servers = sim::BrokerServers::Describe(setup);
  auto msgOf = [&](const std::string& service) -> const sim::ServerDesc* {
    for (const sim::ServerDesc& d : servers)
      if (d.service == service && d.kind == sim::ServerKind::Message) return &d;
    return nullptr;
  };
  // Each pair of name and key goes in once: two accounts of one branch make one item, though both
  // ids are listed. The same branch under keys 1 and 2 makes two items.
  auto add = [&](const std::string& name, short key, const sim::ServerDesc* msg) {
    if (!msg || std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.name == name && i.key == key; }))
      return;
    items.push_back({name, key, msg});
  };
  for (const sim::BrokerAccount& a : setup.accounts) {
    if (a.service != svc->id || !SameUser(a.user, user)) continue;
    ids += (ids.empty() ? "" : ",") + a.id;
    add(a.branch, 1, msgOf(svc->id));
  }
  // A second loop, so that the items of key 1 come before those of keys 2 and 3 whatever the order
  // of the accounts in the file.
  for (const sim::BrokerAccount& a : setup.accounts) {
    const sim::BrokerService* own = setup.FindService(a.service);
    if (!own || own->routedBy != svc->id || !SameUser(a.user, user)) continue;
    add(a.branch, 2, msgOf(own->id));
    add("TDFR", 3, msgOf(own->id));
  }
  const sim::ServerDesc* routing = nullptr;
  // There is no break, so with several routing servers for the service the last one described is
  // used.
  for (const sim::ServerDesc& d : servers)
    if (d.service == svc->id && d.kind == sim::ServerKind::Routing) routing = &d;
  // Tested before anything is allocated, so this return leaves the caller nothing to free.
  if (!msgOf(svc->id) || !routing) return FALSE;
  Put(pInfo->szRouting, sim::BrokerServers::RoutingCode(*svc));
  Put(pInfo->szBranch, svc->brokerId);
  pInfo->nKind = kind;
  // For a host "h" and port 80 the text is "h:80/TDS".
  Put(pInfo->szAddress, routing->host + ":" + std::to_string(routing->port) + "/TDS");
  // Allocated as BYTE arrays because KorrFreeBuffer releases with delete[] on BYTE; the extra byte
  // holds the terminator.
  BYTE* text = new BYTE[ids.size() + 1];
  std::memcpy(text, ids.c_str(), ids.size() + 1);
  pInfo->pszIds = reinterpret_cast<char*>(text);
  BYTE* raw = new BYTE[std::max<size_t>(items.size(), 1) * sizeof(KORR_ORLO_ITEM)]();
  pInfo->pItems = reinterpret_cast<KORR_ORLO_ITEM*>(raw);
  for (size_t i = 0; i < items.size(); ++i) {
    KORR_ORLO_ITEM& it = pInfo->pItems[i];
    Put(it.szName, items[i].name);
    it.nKey = items[i].key;
    Put(it.szAddress, items[i].msg->host);
    it.nPort = static_cast<unsigned short>(items[i].msg->port);
  }
  pInfo->nCount = static_cast<int>(items.size());
  return TRUE;
}

// Replaces the whole text. It is not parsed here; KorrGetExtraValue searches it again at each
// call.
BOOL KorrSetExtra(LPCSTR lpszText) {
  std::lock_guard<std::mutex> g(GetState().lock);
  GetState().trade.extra = lpszText ? lpszText : "";
  return TRUE;
}

// Kept apart from the text of KorrSetExtra, so the same key can have a different value in each.
BOOL KorrSetTradeExtra(LPCSTR lpszText) {
  std::lock_guard<std::mutex> g(GetState().lock);
  GetState().trade.tradeExtra = lpszText ? lpszText : "";
  return TRUE;
}

// Merges into the values already set: a key named again is overwritten, the others stay. Values
// are stored as written, with entities left undecoded. The answer is TRUE even when the list
// breaks off early.
BOOL KorrSetUserExtra(LPCSTR lpszText) {
  const std::string t = lpszText ? lpszText : "";
  State& s = GetState();
  std::lock_guard<std::mutex> g(s.lock);
  // "<Key>value</Key>" elements one after the other; anything else ends the list.
  for (size_t at = 0; at < t.size();) {
    if (t[at] != '<') break;
    const size_t nameEnd = t.find('>', at);
    if (nameEnd == std::string::npos) break;
    const std::string key = t.substr(at + 1, nameEnd - at - 1);
    const std::string close = "</" + key + ">";
    const size_t valueEnd = t.find(close, nameEnd + 1);
    // Ends at "<>", at a stray closing tag or at an element that is never closed. From
    // "<A>1</A><B>2" the value of A has been stored by then, and B is dropped.
    if (key.empty() || key[0] == '/' || valueEnd == std::string::npos) break;
    s.userExtra[key] = t.substr(nameEnd + 1, valueEnd - nameEnd - 1);
    at = valueEnd + close.size();
  }
  return TRUE;
}

// Gives 1 when a value was found and 0 when it is missing or empty; in the latter case a usable
// buffer receives an empty text.
int KorrGetExtraValue(LPCSTR lpszKey, LPSTR lpszBuf, int nSize) {
  std::lock_guard<std::mutex> g(GetState().lock);
  return korr::CopyOut(ExtraValue(GetState().trade.extra, lpszKey ? lpszKey : ""), lpszBuf, nSize);
}

int KorrGetTradeExtraValue(LPCSTR lpszKey, LPSTR lpszBuf, int nSize) {
  std::lock_guard<std::mutex> g(GetState().lock);
  return korr::CopyOut(ExtraValue(GetState().trade.tradeExtra, lpszKey ? lpszKey : ""), lpszBuf, nSize);
}
