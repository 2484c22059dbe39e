#pragma once
// The trading library: the deal manager and the order record.
#include "DealMgr.h"
#include "Order.h"
