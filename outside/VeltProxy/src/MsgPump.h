#pragma once
// The proxy's push thread for news, signal blocks, message notifications and
// timer events. The market's listener only copies events into the queue;
// the thread turns them into notifications and callbacks, so nothing a
// window or callback does can hold up the market.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "sim/Market.h"

// Seams to VeltProxy.cpp: the market moves with VeltAttachMarket, the
// notify window and thread with VeltSInit / VeltSFini, and records share the
// proxy's notify ring (VeltGetNotify).
void VeltMsgAttach(std::shared_ptr<sim::Market> market);
void VeltMsgStart(HWND wnd);
void VeltMsgStop();
// Lets the push thread end without waiting for it; VeltMsgStop joins it.
void VeltMsgAskStop();
LPARAM VeltMsgStore(int kind, const unsigned char* record);

namespace veltmsg {

// A market event with its records copied (they are valid only during the
// listener call); news items stay valid (the news desk keeps them).
struct Event {
  sim::MarketEvent::Kind kind = sim::MarketEvent::Kind::News;
  std::string exchange;
  int date = 0;
  int64_t timeMs = 0;
  sim::MarketState state = sim::MarketState::Closed;
  const sim::NewsItem* news = nullptr;
  sim::Alert alert;
  sim::ServerMessage message;
};

std::shared_ptr<sim::Market> Market();
// Runs job on the push thread (in order). Jobs queued while the thread is
// not running wait for it.
void Post(std::function<void()> job);
// On the push thread: stores the 472-byte record and posts 1124 with kind to
// the notify window; false without a window.
bool Notify(int kind, const unsigned char* record);
// The notify window of VeltSInit (null when none).
HWND NotifyWindow();
// Waits until every job queued so far has run (tests).
bool Flush(int timeoutMs);

// The features' handlers, called on the push thread.
void NewsOnEvent(const Event& e);
void NewsOnAttach();
void NewsOnPass(int64_t nowMs);      // after each pass of the thread
void NewsOnLinkStatus(int status);  // a link status notice as it is delivered
void SignalOnEvent(const Event& e);
void SignalOnAttach();
void MsgOnEvent(const Event& e);
void MsgOnTick(int64_t nowMs);
// Subscribed HTML data blocks compared once a simulated minute (kind 39 when changed).
void HtmlDataOnPass(int64_t nowMs);

// CP950 fixed fields: copies with a NUL, the rest zeroed.
void CopyField(char* dst, size_t n, const std::string& text);
// A text of the server (Big5: symbols' names, news, group, exchange and
// status words) as CopyField, in the program's code page and the edition's
// script (simplified characters in GBK in the simplified edition), cut at a
// whole character.
void CopyText(char* dst, size_t n, const std::string& text);
// The news and alert dates follow the first exchange's trading date.
int FirstTradingDate(const sim::Market& m);

}  // namespace veltmsg
