#pragma once
// The trading library: the deal manager, the order record, the spin controls,
// the pickers, the button face, the colour table and the number texts.
#include "DealMgr.h"
#include "NumSpinCtrl.h"
#include "Order.h"
#include "OrderUtil.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "ZephtButtonTheme.h"
#include "ZephtPicker.h"
