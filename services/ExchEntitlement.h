#pragma once
// The exchanges of the quote service the login entitles the user to.

#include <afxcoll.h>

#include <vector>

#include "KorrProxy.h"
#include "VeltProxy.h"

struct EntitledExch {
  ExchInfo exch;
  KORR_AUTH auth;  // the entitlement item naming the exchange
};

// Each exchange the quote service knows, paired with every entitlement item of
// the login whose id begins with that exchange's number, in exchange order and
// then item order. Empty without a login or without exchanges.
std::vector<EntitledExch> GetEntitledExchanges();

// Keeps the option catalogue's groups (ids and names side by side) whose id
// is the number of an entitled exchange: the catalogue's group ids are
// exchange numbers. Without an entitled exchange no group stays.
void KeepEntitledCatalogGroups(CStringArray& ids, CStringArray& names);
