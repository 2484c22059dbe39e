#pragma once
// The maker's symbol library: symbol lists and symbol tables.
#include "ListID.h"
#include "SymbolTableMgr.h"
#include "ZephSymbolListMgr.h"
