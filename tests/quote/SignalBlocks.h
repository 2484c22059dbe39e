#pragma once
// Alert blocks as the market-data proxy pushes them: a packed header, then
// the records back to back.
#include <cstring>
#include <vector>

#include "SignalVelt.h"

namespace signaltest {

struct BlockSpec {
  const char* code = "AL000001";
  uint16_t market = 1;
  uint32_t date = 20260114;
  uint32_t firstSeq = 1;
  uint16_t dataKind = kSignalDataKind;
  uint32_t recordSize = sizeof(SignalRecord);
  uint32_t type = kSignalData;
  uint32_t content = kSignalContentAlerts;
  const char* symbol = "2330.TW";
};

// One record per (seconds, price); count overrides the records' number in
// the header only (for sizes no block of these bytes could hold).
inline std::vector<unsigned char> MakeBlock(const BlockSpec& s, const std::vector<std::pair<int, int>>& alerts,
                                            long countInHeader = -1) {
  SignalBlockHeader h{};
  h.type = s.type;
  h.market = s.market;
  std::strncpy(h.alertCode, s.code, sizeof h.alertCode - 1);
  h.tradeDate = s.date;
  h.dataKind = s.dataKind;
  h.contentKind = s.content;
  h.recordSize = s.recordSize;
  h.firstSeq = s.firstSeq;
  h.count = countInHeader >= 0 ? static_cast<uint32_t>(countInHeader) : static_cast<uint32_t>(alerts.size());
  const size_t size = s.recordSize < sizeof(SignalRecord) ? sizeof(SignalRecord) : s.recordSize;
  std::vector<unsigned char> out(sizeof h + alerts.size() * size + sizeof(SignalRecord));
  std::memcpy(out.data(), &h, sizeof h);
  for (size_t i = 0; i < alerts.size(); i++) {
    SignalRecord r{};
    r.time = alerts[i].first;
    r.price = alerts[i].second;
    r.tickVolume = 5;
    r.totalVolume = 1200;
    r.side = '2';
    std::strncpy(r.symbol, s.symbol, sizeof r.symbol - 1);
    r.reference = 60000;
    std::memcpy(out.data() + sizeof h + i * s.recordSize, &r, s.recordSize < sizeof r ? s.recordSize : sizeof r);
  }
  return out;
}

// n records from firstSeq, a second apart from start.
inline std::vector<unsigned char> RunOfBlocks(BlockSpec s, int n, int start = 36000) {
  std::vector<std::pair<int, int>> a;
  for (int i = 0; i < n; i++) a.push_back({start + i, 60000 + i});
  return MakeBlock(s, a);
}

}  // namespace signaltest
