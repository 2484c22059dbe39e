#pragma once
// The trading library: the deal and stock managers, the order record, the
// order helpers, the trade center, the spin controls, the pickers, the
// button face, the colour table and the number texts.
#include "DealConfirmDlg.h"
#include "DealMgr.h"
#include "NumSpinCtrl.h"
#include "Order.h"
#include "OrderHelper.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "TradeCenter.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "TradeUtility.h"
#include "ZephtButtonTheme.h"
#include "ZephtPicker.h"
