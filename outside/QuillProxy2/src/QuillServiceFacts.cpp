// The service facts from the direct carrier's broker, on the market the
// quote proxy serves (the one the broker runs on).
#include "QuillServiceFacts.h"

#include "QuillSim.h"
#include "VeltSim.h"
#include "sim/Broker.h"
#include "sim/Clock.h"

BOOL QuillPGetTSFacts(const char* serviceId, QUILLP_TSFACTS* out) {
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  const sim::BrokerService* s = broker && serviceId ? broker->Setup().FindService(serviceId) : nullptr;
  if (!s || !out) return FALSE;
  out->nSimulated = s->simulated ? 1 : 0;
  out->nMarketMask = s->marketMask;
  out->nTypeBits = s->typeBits;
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
