#pragma once
// What the query views and the order detail show of a queried order: its
// times on the exchange's clock and its state in the system's own words.
#include <afx.h>

class COrder;

// Minutes the symbol's exchange runs ahead of UTC (Taipei's 480 when the
// symbol is unknown: the broker's own default).
int ExchangeUtcOffsetMinutes(LPCSTR lpszSymbol);
// Epoch seconds as the exchange's wall clock, with a strftime format; empty
// for no time.
CString FormatExchangeTime(long long tSeconds, int nOffsetMinutes, LPCSTR lpszFormat);
// The exchange's yyyymmdd of epoch seconds; 0 for no time.
int ExchangeDate(long long tSeconds, int nOffsetMinutes);
// The exchange's hhmmss of epoch seconds; 0 for no time.
int ExchangeTimeOfDay(long long tSeconds, int nOffsetMinutes);

// The report status list a deal kind's texts come from: 2 futures and
// options, 4 emerging stocks, 1 the other securities.
int ReportStatusList(int nDealKind);
// The state of a queried order (its broker state number) in the words the
// order reports use: the service's report status text where the state has a
// report code, else the system's own text; the broker's text as a last resort.
CString OrderStateText(const COrder& order);
// The text of a fill row: the fill report's.
CString FillStateText(const COrder& order);
