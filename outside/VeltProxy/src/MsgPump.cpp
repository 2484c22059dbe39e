#include "MsgPump.h"

#include "BackProc.h"
#include "MsgVeltSim.h"
#include "zwin/Utf8.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace veltmsg {
namespace {

struct Pump {
  std::mutex lock;
  std::condition_variable cv;
  std::deque<std::function<void()>> jobs;
  std::thread thread;
  bool stop = false;
  bool busy = false;
  unsigned run = 0;  // the running thread's; one let go at a stop ends when it sees another
  HWND wnd = nullptr;
  std::shared_ptr<sim::Market> market;
  int listener = 0;
};

Pump& P() {
  static Pump* p = new Pump;  // lives to the end: the thread may still look at it
  VeltAwaitMarket();
  return *p;
}

void OnMarket(const sim::MarketEvent& me) {
  using K = sim::MarketEvent::Kind;
  if (me.kind != K::News && me.kind != K::Alert && me.kind != K::ServerMessage && me.kind != K::NewDay &&
      me.kind != K::State)
    return;
  {
    // Nobody to tell before VeltSInit: the events are not kept.
    std::lock_guard<std::mutex> g(P().lock);
    if (!P().thread.joinable()) return;
  }
  Event e;
  e.kind = me.kind;
  e.exchange = me.exchange;
  e.date = me.date;
  e.timeMs = me.timeMs;
  e.state = me.state;
  e.news = me.news;
  if (me.alert) e.alert = *me.alert;
  if (me.message) e.message = *me.message;
  Post([e] {
    NewsOnEvent(e);
    SignalOnEvent(e);
    MsgOnEvent(e);
  });
}

void Loop(unsigned run) {
  Pump& p = P();
  std::unique_lock<std::mutex> g(p.lock);
  for (;;) {
    p.cv.wait_for(g, std::chrono::milliseconds(250), [&] { return p.stop || p.run != run || !p.jobs.empty(); });
    if (p.stop || p.run != run) break;
    std::deque<std::function<void()>> jobs;
    jobs.swap(p.jobs);
    std::shared_ptr<sim::Market> m = p.market;
    p.busy = true;
    g.unlock();
    for (auto& j : jobs) j();
    if (m) {
      NewsOnPass(m->Now());
      MsgOnTick(m->Now());
      HtmlDataOnPass(m->Now());
    }
    g.lock();
    p.busy = false;
    p.cv.notify_all();
  }
}

}  // namespace

std::shared_ptr<sim::Market> Market() {
  std::lock_guard<std::mutex> g(P().lock);
  return P().market;
}

void Post(std::function<void()> job) {
  std::lock_guard<std::mutex> g(P().lock);
  P().jobs.push_back(std::move(job));
  P().cv.notify_all();
}

HWND NotifyWindow() {
  std::lock_guard<std::mutex> g(P().lock);
  return P().wnd;
}

bool Notify(int kind, const unsigned char* record) {
  HWND wnd;
  {
    std::lock_guard<std::mutex> g(P().lock);
    wnd = P().wnd;
  }
  if (!wnd) return false;
  return PostMessageA(wnd, WM_USER + 100, static_cast<WPARAM>(kind), VeltMsgStore(kind, record)) != FALSE;
}

bool Flush(int timeoutMs) {
  Pump& p = P();
  std::unique_lock<std::mutex> g(p.lock);
  if (!p.thread.joinable()) return p.jobs.empty();
  return p.cv.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return p.jobs.empty() && !p.busy; });
}

void CopyField(char* dst, size_t n, const std::string& text) {
  std::memset(dst, 0, n);
  std::memcpy(dst, text.data(), std::min(text.size(), n - 1));
}

void CopyText(char* dst, size_t n, const std::string& text) { CopyField(dst, n, zwin::ServerTextToAnsi(text, 950, n)); }

int FirstTradingDate(const sim::Market& m) {
  const auto& ex = m.GetUniverse().Exchanges();
  return ex.empty() ? 0 : m.TradingDate(ex.front().code);
}

}  // namespace veltmsg

using namespace veltmsg;

void VeltMsgAttach(std::shared_ptr<sim::Market> market) {
  Pump& p = P();
  std::shared_ptr<sim::Market> old;
  int oldListener;
  {
    std::lock_guard<std::mutex> g(p.lock);
    old = p.market;
    oldListener = p.listener;
    p.market = market;
    p.listener = 0;
    p.jobs.clear();  // events of the old market
  }
  if (old && oldListener) old->Unsubscribe(oldListener);
  NewsOnAttach();
  SignalOnAttach();
  if (market) {
    int id = market->Subscribe(OnMarket);
    std::lock_guard<std::mutex> g(p.lock);
    p.listener = id;
  }
}

void VeltMsgStart(HWND wnd) {
  Pump& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  p.wnd = wnd;
  if (p.thread.joinable()) return;
  p.stop = false;
  p.thread = std::thread(Loop, ++p.run);
}

void VeltMsgAskStop() {
  Pump& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  p.stop = true;
  p.cv.notify_all();
}

void VeltMsgStop() {
  Pump& p = P();
  std::thread t;
  {
    std::lock_guard<std::mutex> g(p.lock);
    p.stop = true;
    p.wnd = nullptr;
    t = std::move(p.thread);
    p.cv.notify_all();
    // Between passes the thread touches nothing more once told to stop: it
    // ends on its own.
    if (t.joinable() && !p.busy) t.detach();
  }
  if (t.joinable()) t.join();
}

bool VeltMsgFlush(int timeoutMs) { return veltmsg::Flush(timeoutMs); }
