// The quote link's notices (1124 kinds 0, 2, 30, 46) and the server
// messages (WM_RT_MESSAGE), posted from the proxy's thread.
#include <atomic>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MsgPump.h"
#include "ServerMsgPlanVelt.h"
#include "VeltInfoSim.h"
#include "VeltProxy.h"
#include "VeltSim.h"

namespace {

sim::Link& L() {
  static sim::Link* link = new sim::Link;  // the proxy's thread may still drain it
  return *link;
}

// The record holds the status as an i32 at offset 0 and its text in the 64 bytes from offset 4.
void PostStatus(const sim::LinkNotice& n) {
  unsigned char rec[kVeltNotifySize] = {};
  int32_t code = n.status;
  std::memcpy(rec, &code, 4);
  veltmsg::CopyText(reinterpret_cast<char*>(rec) + 4, 64, n.text);
  veltmsg::Notify(VELTS_STATUS, rec);
}

// After a recovery the subscribed symbols' data are sent again: announced
// ten at a time, per exchange.
void PostResent() {
  std::shared_ptr<sim::Market> m = veltmsg::Market();
  if (!m) return;
  const sim::Universe& u = m->GetUniverse();
  std::vector<int> subs = VeltSimSubscribed();
  for (const sim::Exchange& e : u.Exchanges()) {
    VeltSymbolListRecord r{};
    // Sends the collected ids and clears the record, so the closing flush after a full ten finds
    // count 0 and posts nothing. 23 symbols of one exchange go out as 10, 10 and 3.
    auto flush = [&] {
      if (!r.count) return;
      r.exchange = static_cast<int16_t>(e.number);
      unsigned char rec[kVeltNotifySize] = {};
      std::memcpy(rec, &r, sizeof r);
      veltmsg::Notify(VELTS_SYMBOLLIST, rec);
      r = VeltSymbolListRecord{};
    };
    for (int i : subs) {
      const sim::Symbol& s = u.Symbols()[static_cast<size_t>(i)];
      if (s.exchange != e.code) continue;
      // 19 bytes each, blank-padded, no terminator between entries.
      std::string id = s.id.substr(0, 19);
      // A seven-character id gets twelve blanks, so entry k starts at byte 19 * k of the list.
      id.resize(19, ' ');
      std::memcpy(r.ids[r.count], id.data(), 19);
      r.type = static_cast<int16_t>(s.type);
      if (++r.count == 10) flush();
    }
    flush();
  }
}

void Deliver(const std::vector<sim::LinkNotice>& notices) {
  for (const sim::LinkNotice& n : notices) {
    unsigned char rec[kVeltNotifySize] = {};
    switch (n.kind) {
      case sim::LinkNotice::Kind::Status:
        PostStatus(n);
        // The recovery itself is posted first, so the window knows of it before the symbol lists
        // arrive.
        if (n.status == sim::kLinkRecovered) PostResent();
        veltmsg::NewsOnLinkStatus(n.status);
        break;
      case sim::LinkNotice::Kind::Relogin: {
        VeltReloginRecord r{};
        veltmsg::CopyField(r.date, sizeof r.date, n.text);
        veltmsg::CopyField(r.time, sizeof r.time, n.time);
        std::memcpy(rec, &r, sizeof r);
        veltmsg::Notify(VELTS_RELOGIN, rec);
        break;
      }
      case sim::LinkNotice::Kind::Warning: {
        VeltWarningRecord r{};
        r.type = static_cast<int16_t>(n.warningType);
        r.param = n.warningParam;
        r.flag = n.warningFlag ? 1 : 0;
        std::memcpy(rec, &r, sizeof r);
        veltmsg::Notify(VELTS_WARNING, rec);
        break;
      }
      case sim::LinkNotice::Kind::SecondSession:
        veltmsg::Notify(VELTS_DIFFSESSION, rec);
        break;
      case sim::LinkNotice::Kind::Invalid:
        veltmsg::Notify(VELTS_INVALID, rec);
        break;
    }
  }
}

std::mutex& SettingsLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
VeltSimLinkSettings& S() {  // under SettingsLock
  static VeltSimLinkSettings* s = new VeltSimLinkSettings;
  return *s;
}

bool ServesExchange(int number) {
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  if (!m) return false;
  for (const sim::Exchange& e : m->GetUniverse().Exchanges())
    if (e.number == number) return true;
  return false;
}

}  // namespace

sim::Link& VeltSimLink() { return L(); }

// The notices are drained when the posted task runs, not here, so they reach the window from the
// push thread in the order the drain returns them.
void VeltSimLinkChanged() {
  veltmsg::Post([] { Deliver(L().Drain()); });
}

// FALSE means that no attempt was made: no window, no market or a mode outside 0 to 3. A host the
// service does not know is answered TRUE, and the failure comes as a link notice.
BOOL VeltRTConnect(const char* push, const char*, int, int mode, int, int, const char*, int, const char*) {
  if (!veltmsg::NotifyWindow() || !VeltAttachedMarket()) {
    std::fprintf(stderr, "VeltProxy: VeltRTConnect without a notify window or market data\n");
    return FALSE;
  }
  if (mode < 0 || mode > 3) return FALSE;
  const std::string host = push ? push : "";
  std::string group;
  const sim::Universe& u = VeltAttachedMarket()->GetUniverse();
  // The host is checked just when the scenario defines server groups and a host was given;
  // otherwise it goes to the link as it is, with an empty group.
  if (!u.ServerGroups().empty() && !host.empty()) {
    // The service's real-time hosts are its server groups' hosts.
    const sim::ServerGroup* g = u.ServerGroupOfHost(host);
    if (!g) {
      std::fprintf(stderr, "VeltProxy: %s is no real-time host of the service\n", host.c_str());
      L().Fault(sim::kLinkUnknownError);
      VeltSimLinkChanged();
      return TRUE;  // the notice tells
    }
    // The first group is passed on as an empty name, the others by their id.
    if (g != &u.ServerGroups().front()) group = g->id;
  }
  {
    // The settings lock is released before the link is told, so it is not held during the connect.
    std::lock_guard<std::mutex> g(SettingsLock());
    S().lastMode = mode;
    ++S().connects;
  }
  L().Connect(host, group);
  VeltSimLinkChanged();
  // The refused connects above return before this line, so they leave an armed message plan
  // waiting for the next attempt.
  VeltServerMsgPlanLinkUp();
  return TRUE;
}

// A link that is already down gives FALSE and raises no notice.
BOOL VeltRTDisconnect() {
  if (L().GetState() == sim::Link::State::Down) return FALSE;
  L().Disconnect();
  VeltSimLinkChanged();
  return TRUE;
}

// TRUE says that the message was queued, not that a window received it.
BOOL VeltSimSendServerMsg(const sim::ServerMsg& msg, bool utf8) {
  std::string xml;
  if (!msg.ToXml(utf8, xml)) {
    std::fprintf(stderr, "VeltProxy: a server message could not be written\n");
    return FALSE;
  }
  if (!veltmsg::NotifyWindow()) return FALSE;
  veltmsg::Post([xml] {
    // Asked again because the window may have gone between the queuing and this task.
    HWND wnd = veltmsg::NotifyWindow();
    if (!wnd) return;
    // Room for the terminator is included, and the array form of new obliges whoever owns the text
    // to use delete[].
    char* text = new char[xml.size() + 1];
    std::memcpy(text, xml.c_str(), xml.size() + 1);
    // The handler owns the text; a post that fails leaves it with us.
    if (!PostMessageA(wnd, WM_RT_MESSAGE, reinterpret_cast<WPARAM>(text), 0)) delete[] text;
  });
  return TRUE;
}

BOOL VeltSetExch(const char* exchanges) {
  std::lock_guard<std::mutex> g(SettingsLock());
  S().exchRights = exchanges ? exchanges : "";
  return TRUE;
}

BOOL VeltAddExchange(int exchange) {
  if (!ServesExchange(exchange)) {
    std::fprintf(stderr, "VeltProxy: VeltAddExchange(%d): no such exchange in the market data\n", exchange);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(SettingsLock());
  std::vector<int>& v = S().exchanges;
  // Adding an exchange twice keeps one entry, so a single removal takes it out.
  if (std::find(v.begin(), v.end(), exchange) == v.end()) v.push_back(exchange);
  return TRUE;
}

BOOL VeltRemoveExchange(int exchange) {
  std::lock_guard<std::mutex> g(SettingsLock());
  std::vector<int>& v = S().exchanges;
  auto it = std::find(v.begin(), v.end(), exchange);
  if (it == v.end()) return FALSE;
  v.erase(it);
  return TRUE;
}

BOOL VeltSetPullFreq(int exchange, int seconds) {
  // Zero seconds is accepted; an exchange number must be positive.
  if (exchange <= 0 || seconds < 0) return FALSE;
  std::lock_guard<std::mutex> g(SettingsLock());
  S().pullFreq[exchange] = seconds;
  return TRUE;
}

BOOL VeltRTSetEcho(int echo) {
  std::lock_guard<std::mutex> g(SettingsLock());
  S().echo = echo;
  return TRUE;
}

BOOL VeltRTSetNoDelay(int noDelay) {
  std::lock_guard<std::mutex> g(SettingsLock());
  S().noDelay = noDelay;
  return TRUE;
}

BOOL VeltRTSetMonitorSymbol(const char* ids) {
  std::lock_guard<std::mutex> g(SettingsLock());
  S().monitor = ids ? ids : "";
  return TRUE;
}

namespace {
// Date and time share one atomic value, so a reader cannot get the date of one call with the time
// of another. The time takes the lower six digits; 0 means that nothing was told yet.
std::atomic<long long> g_toldServerTime{0};  // date * 1000000 + time
}  // namespace

BOOL VeltSetServerTime(int date, int time) {
  if (date <= 0 || time < 0 || time > 235959) return FALSE;
  g_toldServerTime = static_cast<long long>(date) * 1000000 + time;
  return TRUE;
}

// Both outputs are optional and are written as 0 when no time was told; the result tells the cases
// apart.
BOOL VeltGetToldServerTime(int* date, int* time) {
  const long long v = g_toldServerTime;
  if (date) *date = static_cast<int>(v / 1000000);
  if (time) *time = static_cast<int>(v % 1000000);
  return v != 0;
}

BOOL VeltSetAuth(const char* key, const char* exchIds, const char* newsIds, const char* appIds) {
  std::lock_guard<std::mutex> g(SettingsLock());
  // The key itself is not kept, just whether a non-empty one was given.
  S().keySet = key && *key;
  S().exchIds = exchIds ? exchIds : "";
  S().newsIds = newsIds ? newsIds : "";
  S().appIds = appIds ? appIds : "";
  return TRUE;
}

// Collects switches that start with '/' or '-', in any letter case, as bits: 1 for a start by
// automation, 2 to register, 4 to unregister. "/RegServer -Embedding" gives word 3 and, since a
// registration bit is set, the result 0. Otherwise the result is 1 and keepWaiting is left as it
// was.
int VeltProcessCmdLine(const char* cmdLine, int* keepWaiting, int* word) {
  int w = 0;
  const char* p = cmdLine ? cmdLine : "";
  while (*p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    // Also skips the empty word that blanks at the end of the line leave; the outer loop then ends
    // at the terminator.
    if (p - start < 2 || (*start != '/' && *start != '-')) continue;
    const std::string sw(start + 1, p);
    if (strcasecmp(sw.c_str(), "Embedding") == 0 || strcasecmp(sw.c_str(), "Automation") == 0)
      w |= 1;
    else if (strcasecmp(sw.c_str(), "RegServer") == 0)
      w |= 2;
    else if (strcasecmp(sw.c_str(), "UnregServer") == 0)
      w |= 4;
  }
  if (word) *word = w;
  if (w & 6) {
    // Linked into the program: there is no class entry to write or remove.
    if (keepWaiting) *keepWaiting = 0;
    return 0;
  }
  return 1;
}

// Returns a copy taken under the lock, so the caller may read it while settings change.
VeltSimLinkSettings VeltSimSettings() {
  std::lock_guard<std::mutex> g(SettingsLock());
  return S();
}

void VeltSimResetSettings() {
  std::lock_guard<std::mutex> g(SettingsLock());
  S() = VeltSimLinkSettings();
}
