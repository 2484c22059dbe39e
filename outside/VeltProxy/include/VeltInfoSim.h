#pragma once
// Seams of the simulated service's link, server messages and data answers:
// tests and scenarios change the link through them, and the quote cache asks
// the proxy to announce the data it has made ready.
#include <map>
#include <string>
#include <vector>

#include "VeltInfo.h"
#include "sim/ServerMsg.h"
#include "sim/Status.h"

// The link of the attached market. Changes take effect when
// VeltSimLinkChanged hands the queued notices to the proxy's thread.
sim::Link& VeltSimLink();
void VeltSimLinkChanged();
// Posts a server message to the notify window (WM_RT_MESSAGE); FALSE
// without a window or when the message cannot be written.
BOOL VeltSimSendServerMsg(const sim::ServerMsg& msg, bool utf8);
// Announcements of the quote cache's answers (kinds 8 and 11).
BOOL VeltSimNotifyDBData(const char* id, int block);
BOOL VeltSimNotifyInfoTable(int table);
// An information item held back: known to the service, its data not come
// yet, so VeltGetInfoData answers TRUE with no data until it is let go.
void VeltSimHoldInfoData(int id, bool hold);
// Fixed-page watches of the quote cache (counted): while a page of a symbol
// is watched, the proxy's thread posts kind 24 when it changes. FALSE for a
// page the symbol does not have or an unwatch without a watch.
BOOL VeltSimWatchFixPage(const char* id, int page, bool watch);
// Symbol indexes with quote subscriptions now (VeltProxy.cpp).
std::vector<int> VeltSimSubscribed();

// What the client set on the link (the key is not kept here: only whether one was given).
struct VeltSimLinkSettings {
  std::string exchRights;
  std::vector<int> exchanges;  // subscribed, in the order added
  std::map<int, int> pullFreq;
  int echo = -1, noDelay = -1;
  std::string monitor;
  bool keySet = false;
  std::string exchIds, newsIds, appIds;
  int lastMode = -1;  // data mode of the last VeltRTConnect
  int connects = 0;
};
VeltSimLinkSettings VeltSimSettings();
void VeltSimResetSettings();
