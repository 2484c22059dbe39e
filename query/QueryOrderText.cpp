#include "QueryOrderText.h"

#include <ctime>
#include <string>

#include "DealMgr.h"
#include "Order.h"
#include "QuillServiceFacts.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeSvcSettings.h"
#include "zephStock.h"

int ExchangeUtcOffsetMinutes(LPCSTR lpszSymbol) {
  if (!lpszSymbol || !*lpszSymbol) return 480;
  // A key of the pool: the symbol's exchange is all that is read of it.
  CStockKey* key = StockMgr()->AddPoolStockKey(lpszSymbol);
  const int offset = key ? key->GetUtcOffsetMinutes() : 480;
  if (key) StockMgr()->DelPoolStockKey(lpszSymbol);
  return offset;
}

namespace {
bool ExchangeTm(long long tSeconds, int nOffsetMinutes, std::tm& out) {
  if (tSeconds <= 0) return false;
  // The broker's epoch is UTC; the exchange's clock is that plus its offset,
  // whatever zone the machine runs in.
  const std::time_t t = static_cast<std::time_t>(tSeconds + nOffsetMinutes * 60LL);
  return gmtime_r(&t, &out) != nullptr;
}
}  // namespace

CString FormatExchangeTime(long long tSeconds, int nOffsetMinutes, LPCSTR lpszFormat) {
  std::tm tm{};
  if (!lpszFormat || !ExchangeTm(tSeconds, nOffsetMinutes, tm)) return CString();
  char buf[64];
  return std::strftime(buf, sizeof buf, lpszFormat, &tm) ? CString(buf) : CString();
}

int ExchangeDate(long long tSeconds, int nOffsetMinutes) {
  std::tm tm{};
  if (!ExchangeTm(tSeconds, nOffsetMinutes, tm)) return 0;
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

int ExchangeTimeOfDay(long long tSeconds, int nOffsetMinutes) {
  std::tm tm{};
  if (!ExchangeTm(tSeconds, nOffsetMinutes, tm)) return 0;
  return tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
}

int ReportStatusList(int nDealKind) {
  if ((nDealKind >= 1 && nDealKind <= 3) || nDealKind == 6) return 2;
  return nDealKind == 5 ? 4 : 1;
}

namespace {

// A broker state the report codes do not name, in the system's own words.
struct StateWords {
  int nState;
  UINT nOwnText;
};
const StateWords kStates[] = {
    {1, 37492},   // taken in, not checked yet
    {2, 37484},   // a pre-order, entered at the next open
    {5, 37482},   // partly filled
    {6, 37485},   // waiting for its touch price
    {91, 37483},  // filled
    {97, 37486},  // a change in flight
    {98, 37491},  // a cancel in flight
    {99, 37492},  // an answer of the exchange awaited
};

CString ListText(const COrder& o, int nCode) {
  const CString tsid = o.m_strTSID.IsEmpty() ? CDealMgr::GetActServiceTSID() : o.m_strTSID;
  int flags = 0;
  std::string text, key;
  if (tsid.IsEmpty() || !QuillPGetTSReportStatus(tsid, ReportStatusList(o.m_nDealKind), nCode, &flags, text, key))
    return CString();
  return CString(text.c_str());
}

}  // namespace

CString OrderStateText(const COrder& o) {
  if (const int code = ActReportCodeOfState(o.m_nBrokerState)) {
    const CString text = ListText(o, code);
    if (!text.IsEmpty()) return text;
  }
  for (const StateWords& w : kStates)
    if (w.nState == o.m_nBrokerState) return CStrUtil::LoadResourceString(w.nOwnText);
  return o.m_strStateText;
}

CString FillStateText(const COrder& o) {
  const CString text = ListText(o, 50);
  return text.IsEmpty() ? o.m_strStateText : text;
}
