/*
 * Writes an alert tick into a quote packet so that the row queue can build its row as it does from
 * any packet. Append needs the stock list set first, since rows are keyed by the symbol's id in
 * it; TakeAll passes the finished rows to the caller.
 */
#include "AlertRowQueue.h"

#include <cstring>

#include "LockedStockList.h"
#include "TSEventHub.h"

namespace {

void Put(BYTE* p, int nOffset, int nValue) { std::memcpy(p + nOffset, &nValue, sizeof nValue); }

}  // namespace

BOOL CAlertRowQueue::Append(LPCSTR lpszSymbol, const TSTickRecord& alert, const CAlertRowQuote& quote) {
  int nKey = -1;
  if (!m_pList || !lpszSymbol || !*lpszSymbol || !m_pList->LookupSymbol(lpszSymbol, nKey) || nKey < 0) return FALSE;
  BYTE packet[quotepacket::kSize] = {};
  Put(packet, quotepacket::kRef, quote.nRef);
  Put(packet, quotepacket::kLast, alert.nPrice);
  // The alert's price stands for the bid and ask a trade row shows (type 17 reads its price there).
  Put(packet, quotepacket::kBid, alert.nPrice);
  Put(packet, quotepacket::kAsk, kQuoteNoValue);
  Put(packet, quotepacket::kValueA, alert.nVolume);
  Put(packet, quotepacket::kValueB, kQuoteNoValue);
  Put(packet, quotepacket::kCompareA, kQuoteNoValue);
  // A zero side byte becomes the character '0', not the number.
  packet[quotepacket::kDirection] = static_cast<BYTE>(alert.cSide ? alert.cSide : '0');
  Put(packet, quotepacket::kUpper, quote.nUpper);
  Put(packet, quotepacket::kLower, quote.nLower);
  const int t = alert.nTime;
  // The time is packed as HHMMSS: 93015 gives 9 * 3600 + 30 * 60 + 15 = 34215 seconds.
  Put(packet, quotepacket::kSeconds, t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100);
  return m_rows.AddPacket(nKey, packet, 1);
}

CQuoteRow* CAlertRowQueue::GetAt(int i) const {
  CQuoteRow* p = nullptr;
  return m_rows.GetAt(i, p) ? p : nullptr;
}

std::vector<CQuoteRow*> CAlertRowQueue::TakeAll() {
  std::vector<CQuoteRow*> out;
  for (int i = 0; i < m_rows.GetCount(); i++) out.push_back(GetAt(i));
  // The rows now belong to the caller, so the queue lets go of them without freeing them.
  m_rows.DetachAll();
  return out;
}
