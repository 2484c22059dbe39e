/*
 * Gives the accumulated cancel rank the list symbols, columns and titles of the single
 * cancellations; the drawing and the links stay with the base class.
 */
#include "SingleOrderCancelRank.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSingleOrderCancelRank, CAccOrderCancelRank)

namespace {

// First index the market choice, second the table; GetListSymbolId takes any nonzero argument as
// 1.
const char* const kSymbols[2][2] = {{"03AB.SH", "03AA.SH"}, {"03BB.SH", "03BA.SH"}};
// Rank, name, when, shares, price: the ids are the tick fields shown.
constexpr int kColumns[5] = {3, 2, 258, 51, 48};

}  // namespace

CSingleOrderCancelRank::CSingleOrderCancelRank() {
  for (int t = 0; t < 2; t++) {
    m_strSymbol[t] = kSymbols[0][t];
    m_nColumns[t] = 5;
    std::copy(std::begin(kColumns), std::end(kColumns), m_aTypes[t]);
  }
}

CString CSingleOrderCancelRank::GetTableTitle(int nTable) const {
  return nTable == 1 ? LoadTickText(62608) : nTable == 2 ? LoadTickText(62609) : CString();
}

CString CSingleOrderCancelRank::GetListSymbolId(int nChoice, int t) const { return kSymbols[nChoice ? 1 : 0][t ? 1 : 0]; }
