// HTML data blocks of the market-data proxy, made from the simulated market's
// news of the day, and their change notices (kind 39) on the push thread.
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "MsgPump.h"
#include "MsgVeltSim.h"
#include "VeltProxy.h"
#include "zwin/Utf8.h"

namespace {

using Key = std::tuple<std::string, std::string, std::string>;

struct Sub {
  int count = 0;
  std::string told;  // the block as last told (or as it was when subscribed)
};

struct State {
  std::mutex lock;
  std::map<Key, Sub> subs;
  int64_t lastMinute = -1;
  bool held = false;  // tests compare through VeltSimHtmlDataPass only
};

State& S() {
  static State* s = new State;  // the push thread may look at it to the end
  return *s;
}

Key MakeKey(const char* a, const char* b, const char* c) {
  return Key(a ? a : "", b ? b : "", c ? c : "");
}

bool Served(const Key& k) {
  const std::string& t1 = std::get<0>(k);
  return (t1 == "FOCUS" && std::get<1>(k) == "NEWS") || (t1 == "NOTICE" && !std::get<1>(k).empty());
}

// The block's text now; false without market data or for a block not served.
bool Build(const Key& k, std::string& out) {
  out.clear();
  if (!Served(k)) return false;
  std::shared_ptr<sim::Market> m = veltmsg::Market();
  if (!m) return false;
  const bool focus = std::get<0>(k) == "FOCUS";
  const std::string& symbol = std::get<1>(k);
  const std::vector<const sim::NewsItem*> items = m->NewsSoFar();
  int listed = 0;
  for (auto it = items.rbegin(); it != items.rend() && (!focus || listed < 10); ++it) {
    const sim::NewsItem& n = **it;
    if (!focus) {
      bool about = false;
      for (const std::string& s : n.symbols) about |= s == symbol;
      if (!about) continue;
    }
    char at[8];
    std::snprintf(at, sizeof at, "%02d:%02d", n.time / 10000 % 100, n.time / 100 % 100);
    // In the edition's code page and script; no line or field mark inside a
    // headline, where a double-byte character's second byte may be any.
    std::string headline = zwin::ServerTextToAnsi(n.headline, 950);
    for (size_t i = 0; i < headline.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(headline[i]);
      if (c >= 0x81 && c <= 0xFE && i + 1 < headline.size())
        ++i;
      else if (c == '\n' || c == '\r' || c == '|')
        headline[i] = ' ';
    }
    out += std::string(at) + "|" + (n.symbols.empty() ? std::string() : n.symbols.front()) + "|" + headline + "\n";
    ++listed;
  }
  return true;
}

}  // namespace

BOOL VeltAddHtmlData(const char* text1, const char* text2, const char* text3, int) {
  const Key k = MakeKey(text1, text2, text3);
  if (!Served(k)) return FALSE;
  std::string now;
  Build(k, now);
  std::lock_guard<std::mutex> g(S().lock);
  Sub& s = S().subs[k];
  if (s.count++ == 0) s.told = now;
  return TRUE;
}

BOOL VeltRemoveHtmlData(const char* text1, const char* text2, const char* text3) {
  std::lock_guard<std::mutex> g(S().lock);
  auto it = S().subs.find(MakeKey(text1, text2, text3));
  if (it == S().subs.end()) return FALSE;
  if (--it->second.count <= 0) S().subs.erase(it);
  return TRUE;
}

BOOL VeltGetHtmlData(const char* text1, const char* text2, const char* text3, char** data, int* length,
                     const char*) {
  if (!data || !length) return FALSE;
  *data = nullptr;
  *length = 0;
  std::string text;
  if (!Build(MakeKey(text1, text2, text3), text)) return FALSE;
  *data = new char[text.size() + 1];
  std::memcpy(*data, text.c_str(), text.size() + 1);
  *length = static_cast<int>(text.size());
  return TRUE;
}

BOOL VeltClearHtmlData(const char* text1, const char* text2, const char* text3) {
  std::lock_guard<std::mutex> g(S().lock);
  auto it = S().subs.find(MakeKey(text1, text2, text3));
  if (it == S().subs.end()) return FALSE;
  it->second.told.clear();
  return TRUE;
}

namespace {

void ComparePass(int64_t nowMs, bool fromTest) {
  std::map<Key, std::string> changed;
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (S().held && !fromTest) return;
    const int64_t minute = nowMs / 60000;
    if (S().subs.empty() || minute == S().lastMinute) return;
    S().lastMinute = minute;
    for (auto& [k, s] : S().subs) {
      std::string now;
      if (Build(k, now) && now != s.told) {
        s.told = now;
        changed[k] = now;
      }
    }
  }
  for (const auto& [k, text] : changed) {
    unsigned char rec[kVeltNotifySize] = {};
    auto* n = reinterpret_cast<HtmlDataNotice*>(rec);
    veltmsg::CopyField(n->text1, sizeof n->text1, std::get<0>(k));
    veltmsg::CopyField(n->text2, sizeof n->text2, std::get<1>(k));
    veltmsg::CopyField(n->text3, sizeof n->text3, std::get<2>(k));
    veltmsg::Notify(VELTS_HTMLDATA, rec);
  }
}

}  // namespace

namespace veltmsg {
void HtmlDataOnPass(int64_t nowMs) { ComparePass(nowMs, false); }
}  // namespace veltmsg

void VeltSimHoldHtmlData(bool hold) {
  std::lock_guard<std::mutex> g(S().lock);
  S().held = hold;
}

void VeltSimHtmlDataPass(int64_t nowMs) { ComparePass(nowMs, true); }
