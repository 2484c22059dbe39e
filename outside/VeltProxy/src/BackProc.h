#pragma once
// Seams between the proxy's thread (VeltProxy.cpp) and the background
// processing of all items (BackProcVelt.cpp).
#include <windows.h>

#include <memory>
#include <vector>

#include "sim/Market.h"

// The market moves with VeltAttachMarket: jobs and held values are dropped.
void VeltBackProcAttach(std::shared_ptr<sim::Market> market);
// A snapshot of the symbol was handed out: the service holds its values.
void VeltBackProcHeld(int symbol);
// A job waits for its next chunk and the thread may run it.
bool VeltBackProcReady();
// Runs one chunk of every waiting job (on the proxy's thread, no lock held).
void VeltBackProcRound(HWND wnd);

// From VeltProxy.cpp: the notify window, waking its thread, and the id
// splitter the subscriptions use.
// Waits for a market VeltInitData builds beside the start (at once when none
// is being built, and on the building thread itself): every way into the
// proxy's state calls it first.
void VeltAwaitMarket();
HWND VeltNotifyWindow();
void VeltWakeWorker();
std::vector<int> VeltResolveIds(const sim::Universe& u, const char* ids);
