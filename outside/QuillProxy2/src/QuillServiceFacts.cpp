// The service facts from the direct carrier's broker, on the market the
// quote proxy serves (the one the broker runs on).
#include "QuillServiceFacts.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "QuillProxyParts.h"  // ProxyLog
#include "QuillSim.h"
#include "VeltSim.h"
#include "sim/Broker.h"
#include "sim/Clock.h"
#include "zwin/Utf8.h"

BOOL QuillPGetTSFacts(const char* serviceId, QUILLP_TSFACTS* out) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  const sim::BrokerService* s = broker && serviceId ? broker->Setup().FindService(serviceId) : nullptr;
  if (!s || !out) return FALSE;
  out->nSimulated = s->simulated ? 1 : 0;
  out->nMarketMask = s->marketMask;
  out->nTypeBits = s->typeBits;
  out->nTradeBarType = s->tradeBarType;
  return TRUE;
}

namespace {

const sim::BrokerService* FindService(const std::shared_ptr<sim::Broker>& broker, const char* serviceId) {
  return broker && serviceId ? broker->Setup().FindService(serviceId) : nullptr;
}

// The service's texts are Big5: they enter the edition here, once.
std::string Text(const std::string& big5) { return zwin::ServerTextToAnsi(big5, 950); }

}  // namespace

BOOL QuillPGetTSDefaults(const char* serviceId, QUILLP_TSDEFAULTS* out) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  const sim::BrokerService* s = FindService(broker, serviceId);
  if (!s || !out) return FALSE;
  const sim::BrokerDefaults& d = s->defaults;
  *out = QUILLP_TSDEFAULTS{};
  out->cSide = d.side;
  out->nFixedOffset = d.fixedOffset ? 1 : 0;
  out->nLogoutOnPwdRefuse = d.logoutOnPwdRefuse ? 1 : 0;
  out->nRowColorMode = d.rowColorMode;
  out->nShowAllItems = d.showAllItems ? 1 : 0;
  out->nCADays = d.caDays;
  d.msgSpecialId.copy(out->msgSpecialId, sizeof out->msgSpecialId - 1);
  out->nMsgSpecialWidth = d.msgSpecialWidth;
  return TRUE;
}

BOOL QuillPGetTSReportStatus(const char* serviceId, int list, int code, int* flags, std::string& text,
                             std::string& key) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  const sim::BrokerService* s = FindService(broker, serviceId);
  if (!s || !flags) return FALSE;
  for (const sim::BrokerReportStatus& r : s->reportStatus)
    if (r.list == list && r.code == code) {
      *flags = r.flags;
      text = Text(r.text);
      key = r.key;
      return TRUE;
    }
  return FALSE;
}

BOOL QuillPGetTSSettings(const char* serviceId, QUILLP_TSSETTINGS* out) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  const sim::BrokerService* s = FindService(broker, serviceId);
  if (!s || !out) return FALSE;
  QUILLP_TSSETTINGS t;
  t.name = Text(s->name);
  t.brokerId = s->brokerId;
  t.webUrl = s->webUrl;
  for (const sim::BrokerReportStatus& r : s->reportStatus)
    t.reportStatus.push_back({r.list, r.code, r.flags, r.notice, Text(r.text), r.key});
  const sim::BrokerSettings& st = s->settings;
  for (const sim::BrokerMarket& m : st.markets)
    t.markets.push_back({m.id, Text(m.name), m.dealKind, m.number, m.value1, m.value2, m.tradeType});
  for (const auto& [id, name] : st.currencies) t.currencies.emplace_back(id, Text(name));
  for (const sim::BrokerExchange& e : st.exchanges) t.exchanges.push_back({e.id, Text(e.name), e.number, e.info});
  for (const sim::BrokerViewSetting& v : st.views)
    t.views.push_back({v.id, v.value0, v.value1, v.value3, v.value5, Text(v.text2), Text(v.text4)});
  // The settings texts (the home layout's titles among them) are the service's words too.
  for (const auto& [name, value] : st.config) t.config.emplace_back(name, Text(value));
  // The service's own pages, where its carrier serves them.
  if (IQuillCarrier* carrier = quill::ProxyCarrier()) {
    const std::string base = carrier->WebPagesBase(serviceId);
    for (const char* action : {"QueryOrder", "MatchOrder", "Logout", "TradeBar", "Home", "Purchase", "Member"}) {
      const bool named = std::any_of(t.config.begin(), t.config.end(), [&](const auto& c) { return c.first == action; });
      if (!base.empty() && !named) t.config.emplace_back(action, base + action + ".aspx");
    }
  }
  for (const sim::BrokerSource& src : st.sources)
    t.sources.push_back({src.kind, src.index, src.key, Text(src.text), src.code, Text(src.text2)});
  for (const auto& [number, text] : st.actions) t.actions.emplace_back(number, Text(text));
  t.nPwdMin = st.pwdMin;
  t.nPwdMax = st.pwdMax;
  t.nPwdConfirm = st.pwdConfirm;
  *out = std::move(t);
  return TRUE;
}

namespace {

HBITMAP LoadBitmapFile(const std::string& path) {
  return static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

// The simplified edition's picture of a logo file, beside it: SIMF.bmp's is SIMFCN.bmp.
std::string EditionLogoPath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  const size_t stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
  return path.substr(0, stem) + "CN" + path.substr(stem);
}

}  // namespace

HBITMAP QuillLoadBitmap(const char* serviceId) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  const sim::BrokerService* s = FindService(broker, serviceId);
  HBITMAP bmp = nullptr;
  // The edition's own picture when one is shipped (its name is in its script), else the service's.
  if (s && !s->logoPath.empty() && zwin::AnsiCodePage() == 936) bmp = LoadBitmapFile(EditionLogoPath(s->logoPath));
  if (!bmp && s && !s->logoPath.empty()) bmp = LoadBitmapFile(s->logoPath);
  // A carrier of its own (tsWend) may carry the service's logo.
  if (!bmp && s && s->logoPath.empty())
    if (IQuillCarrier* c = quill::ProxyCarrier()) bmp = c->LoadLogo(s->id);
  if (!bmp) {
    static std::mutex lock;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> g(lock);
    const std::string id = serviceId ? serviceId : "";
    if (told.insert(id).second)
      quill::ProxyLog(16, "QuillLoadBitmap: " + id + " " +
                              (!s                    ? "is no service"
                               : s->logoPath.empty() ? "has no logo"
                                                     : "has a logo that cannot be read"));
  }
  return bmp;
}

BOOL QuillPGetTSMessage(const char* serviceId, int number, const char* key, std::string& url, std::string& html,
                        int* height, int* width) {
  url.clear();
  html.clear();
  if (height) *height = 0;
  if (width) *width = 0;
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  const sim::BrokerService* s = FindService(broker, serviceId);
  const sim::BrokerHtmlMessage* m = s ? s->Message(number, key ? key : "") : nullptr;
  if (!m) return FALSE;
  url = m->url;
  html = Text(m->html);
  if (height) *height = m->height;
  if (width) *width = m->width;
  return TRUE;
}

int QuillPGetOrderWindow(const char* serviceId, const char* account, const char* symbol, int tradeType, int* date) {
  if (date) *date = 0;
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  std::shared_ptr<sim::Market> market = VeltAttachedMarket();
  if (!broker || !market || !serviceId || !account || !symbol) return -1;
  const sim::BrokerService* s = broker->Setup().FindService(serviceId);
  const sim::BrokerAccount* a = broker->Setup().FindAccount(account);
  const sim::Symbol* sym = market->GetUniverse().FindSymbol(symbol);
  if (!s || !a || a->service != serviceId || !sym) return -1;
  const sim::OrderWindow* win = s->Window(a->Market(), tradeType);
  if (!win) return 0;
  const sim::Exchange* ex = market->GetUniverse().FindExchange(sym->exchange);
  const int off = ex ? ex->utcOffsetMinutes : 480;
  const int64_t now = market->Now();
  return win->Admits(market->GetUniverse().GetCalendar(), sim::Clock::LocalDate(now, off),
                     sim::Clock::LocalTime(now, off) / 100, date);
}

namespace {
// The layouts' types by service; asked from any thread.
std::mutex g_layoutTypesLock;
std::map<std::string, unsigned>& LayoutTypes() {
  static auto* types = new std::map<std::string, unsigned>;  // asked until the process ends
  return *types;
}
}  // namespace

unsigned QuillGetTSServiceType(const char* serviceId) {
  QUILLP_TSFACTS facts{};
  if (!QuillPGetTSFacts(serviceId, &facts)) return 0;
  unsigned type = facts.nMarketMask & 0x3f;
  if (type & 1) type |= 0x80;
  std::lock_guard<std::mutex> g(g_layoutTypesLock);
  auto it = LayoutTypes().find(serviceId);
  return it != LayoutTypes().end() ? type & it->second : type;
}

BOOL QuillSetTSServiceType(const char* serviceId, unsigned type) {
  QUILLP_TSFACTS facts{};
  if (!QuillPGetTSFacts(serviceId, &facts)) return FALSE;
  std::lock_guard<std::mutex> g(g_layoutTypesLock);
  if (type) LayoutTypes()[serviceId] = type;
  else LayoutTypes().erase(serviceId);
  return TRUE;
}

namespace {
std::atomic<IQuillLotSize*> g_lotSize{nullptr};
}  // namespace

void SetIQuillLotSize(IQuillLotSize* pLotSize) { g_lotSize.store(pLotSize); }

int QuillGetLotSize(const char* symbol) {
  IQuillLotSize* p = g_lotSize.load();
  return p && symbol ? p->GetLotSize(symbol) : 0;
}
