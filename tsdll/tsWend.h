#pragma once
// The single export of tsWend: the trading-service object the trading proxy calls.
#include <windows.h>

struct ITSDll;

extern "C" ITSDll* GetTSObject();
