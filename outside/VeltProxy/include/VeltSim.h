#pragma once
// How the proxy reaches the simulated market: start-up (or a test) attaches
// one; the quote cache reads the day's trades through it.
#include <functional>
#include <memory>
#include <vector>

#include "sim/Market.h"

// Attaches the market the proxy serves (null detaches). Listeners move with it.
void VeltAttachMarket(std::shared_ptr<sim::Market> market);
std::shared_ptr<sim::Market> VeltAttachedMarket();
// Today's trades of a symbol from index 'from' on; false for an unknown id
// or without a market.
bool VeltSimTrades(const char* id, size_t from, bool oddLot, std::vector<sim::Trade>& out);
// Today's simulated matching of a symbol so far; false as VeltSimTrades.
bool VeltSimTrials(const char* id, std::vector<sim::TrialMatch>& out);
// Waits until the proxy's thread has posted everything queued so far (tests).
bool VeltSimFlush(int timeoutMs);
// Called first on the thread that builds the market VeltInitData starts
// (tests hold the build there; null removes it).
void VeltSimSetBuildGate(std::function<void()> gate);
// Called by the refresh calls between their steps, on the caller's thread
// (tests hold a refresh there; null removes it).
void VeltSimSetRefreshGate(std::function<void()> gate);
// Background processing (tests): while held, the proxy's thread leaves the
// jobs alone and VeltSimStepBackProc runs the next chunk of a job on the
// caller's thread and posts its record (false when there is no such job).
void VeltSimHoldBackProc(bool hold);
bool VeltSimStepBackProc(int job);
// Runs load on the proxy's push thread, then posts 1124 with each of kinds
// and the record (kVeltNotifySize bytes). Without a notify window (no
// service) load runs at once on the caller's thread and nothing is posted.
void VeltSimLoadAndNotify(std::function<void()> load, const unsigned char* record, std::vector<int> kinds);
// The service forgets which symbols' values it holds (tests).
void VeltSimForgetHeld();
// A provider's news subscriptions (adds not yet removed) and the news day
// handles not yet released (tests).
int VeltSimNewsSubscriptions(const char* provider);
size_t VeltSimOpenNewsDays();
