#pragma once
// Included by zephStock.h between CStockAttr and CStockKey; include
// zephStock.h (or TAStockKey.h) rather than this file.
//
// The technical-analysis side of a quote key: indicator records by data
// kind, today's value of the newest record, and minute bars.
//
// Every CStockKey is a CTAStockKey (the key derives from it), so a caller
// holding a CStockKey* calls key->GetInstant_InOut(...) directly.
//
// Records are the chart's typed records: the date in an 8-byte slot, then
// 1 to 4 doubles. Arrays handed out are new[]'d in their record type for the
// caller to delete[].
#include <afx.h>

#include <cstdint>
#include <memory>
#include <vector>


#pragma pack(push, 4)
struct TAData_1 {
  int32_t date;
  int32_t pad;
  double value[1];
};
struct TAData_2 {
  int32_t date;
  int32_t pad;
  double value[2];
};
struct TAData_3 {
  int32_t date;
  int32_t pad;
  double value[3];
};
struct TAData_4 {
  int32_t date;
  int32_t pad;
  double value[4];
};
// One minute bar: the time is the end of the minute in seconds of the day.
struct ZephMinTick {
  int32_t date;
  int32_t time;
  int32_t open, high, low, close;
  int32_t volume;
  int32_t sequence;  // the index of the bar's first trade in tick list 1
};
#pragma pack(pop)
static_assert(sizeof(TAData_1) == 16 && sizeof(TAData_2) == 24 && sizeof(TAData_3) == 32 && sizeof(TAData_4) == 40,
              "TA records are walked");
static_assert(sizeof(ZephMinTick) == 32, "ZephMinTick is walked");

class CStockKey;

class CTAStockKey : public CStockAttr {
 public:
  // Today's value of a data kind into the newest record; FALSE (record
  // untouched) when the kind has no live value for the symbol. type: 11
  // volumes at the ask / at the bid, 12 the same as trade counts.
  BOOL GetInstant_InOut(TAData_2* rec, int type) const;
  BOOL GetInstant_OpenBidAsk(TAData_2* rec, BOOL market) const;
  BOOL GetInstant_BidAsk(TAData_2* rec) const;
  BOOL GetInstant_AvgBidAsk(TAData_2* rec) const;
  BOOL GetInstant_AvgTrade(TAData_1* rec) const;
  BOOL GetInstant_OI(TAData_1* rec) const;
  BOOL GetInstant_BasDif(TAData_1* rec) const;
  BOOL GetInstant_InnerValue(TAData_1* rec) const;
  BOOL GetInstant_TimeValue(TAData_1* rec) const;
  BOOL GetInstant_Volatility(TAData_1* rec) const;
  BOOL GetInstant_Delta(TAData_1* rec) const;
  BOOL GetInstant_Gamma(TAData_1* rec) const;
  BOOL GetInstant_Theta(TAData_1* rec) const;
  BOOL GetInstant_Vega(TAData_1* rec) const;
  BOOL GetInstant_Rho(TAData_1* rec) const;
  BOOL GetInstant_TheoryPrice(TAData_1* rec) const;
  BOOL GetInstant_ProbVolatility(TAData_1* rec) const;
  BOOL GetInstant_VolatilityImply(TAData_1* rec) const;
  BOOL GetInstant_ProbVolatilityImply(TAData_1* rec) const;
  BOOL GetInstant_RatioVol(TAData_1* rec) const;
  BOOL GetInstant_OIPC(TAData_1* rec) const;
  BOOL GetInstant_StockValue(TAData_1* rec) const;

  // Today's minute bars of a minute frequency (2..7 = 1, 5, 10, 15, 30, 60
  // minutes) over the key's copy of tick list 1. UpdateMinTickData rebuilds
  // them (FALSE for another frequency); GetMinTickData answers the last build.
  BOOL UpdateMinTickData(int freq);
  const std::vector<ZephMinTick>& GetMinTickData(int freq) const;
  // Minute bars of a tick list (1 = trades) as a new[]'d array; the count.
  int GetNewMinTickData(int list, int freq, ZephMinTick** out, BOOL update = TRUE);
  // Intraday indicator records: the model has none, so this only brings the
  // minute bars up to date; no records (0).
  int GetNewTAMinTickData(int type, int count, const int* fields, int fieldCount, int freq, void** out);

 protected:
  CTAStockKey() = default;
  ~CTAStockKey() override = default;
  void CopyTAFrom(const CTAStockKey& o) {
    for (int i = 0; i < 8; ++i) m_minutes[i] = o.m_minutes[i];
  }

 private:
  const CStockKey& Key() const;
  std::vector<ZephMinTick> m_minutes[8];  // by frequency 0..7
};
