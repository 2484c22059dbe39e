#pragma once
// The trade login dialogs joined to the program: the trade manager opens them
// through its dialog hooks, and they reach the trade manager through theirs.
// The caller gives what only it can reach (the frame manager's part of
// TradeLoginServices); the trade manager's part is filled here.
#include "TradeLoginServices.h"

void WireTradeLoginDialogs(TradeLoginServices frame);
