/*
 * Prices the legs of a strategy over a grid of underlying prices and keeps the curves, ranges and
 * figures for display. A leg's line in m_lines and its engine record in m_items share one index.
 * FillItem loads a record from its order, SetItemPrice and SetMarketPrice change only its price,
 * and Calculate passes the records to the engine and spreads the answer over the leg lines and
 * m_total. Calculate doesn't reread the orders, so a changed order needs FillItem or SetItemPrice
 * first.
 */
#include "StrategyPayoff.h"

#include <cfloat>
#include <cmath>
#include <memory>

#include "StockMgr2.h"
#include "StrategyRules.h"

namespace {

// Shared by all payoff objects, so strategies open side by side draw from the same colour counts.
unsigned char g_paletteUse[CStrategyPayoff::kPaletteSize];

}  // namespace

// A COLORREF keeps red in its low byte, so 0xFF0000 is blue here.
const COLORREF CStrategyPayoff::kPalette[kPaletteSize] = {
    0x01F101, 0xEFAD00, 0xA96EF0, 0x39628C, 0xBF8CBC, 0x50A600, 0xFF0000, 0xFF00FF, 0x6D9CC6, 0x912D66,
    0x3FC68D, 0xB46A00, 0x661FC8, 0x1C9DF9, 0xFB31C1, 0x205E00, 0x9CC600, 0xB4B4F8, 0x1770EC, 0x5D009E,
    0xEF837B, 0xF7D98C, 0x8C00EC, 0x42CBE8, 0xA567CA, 0x3E99B0, 0x999047, 0x5141D0, 0x244C75, 0xF37D39};

COLORREF CStrategyPayoff::NextLegColor() {
  int best = 0;
  for (int i = 0; i < kPaletteSize; ++i) {
    if (g_paletteUse[i] == 0) {
      best = i;
      break;
    }
    // The strict comparison keeps the earliest on a tie: with counts 2, 1, 1 and the rest higher,
    // index 1 wins.
    if (g_paletteUse[i] < g_paletteUse[best]) best = i;
  }
  // Stops at 255, since a byte wrapping to 0 would make the most used colour look unused.
  if (g_paletteUse[best] < 255) ++g_paletteUse[best];
  return kPalette[best];
}

void CStrategyPayoff::ResetPaletteUse() {
  for (unsigned char& u : g_paletteUse) u = 0;
}

void CPayoffLine::RemoveAllPoints() {
  for (CPayoffPoint* p : m_points) delete p;
  m_points.clear();
}

CStrategyPayoff::CStrategyPayoff() : m_total(nullptr, 2, 0x0000FF), m_strUnderlyingID(kStrategyTargetID) {}

// Deleting a line frees its points; the orders the lines refer to are left alone.
CStrategyPayoff::~CStrategyPayoff() {
  for (CPayoffLine* l : m_lines) delete l;
}

CPayoffLine* CStrategyPayoff::AddLine(COrder* pLeg) {
  auto* line = new CPayoffLine(pLeg, 1, NextLegColor());
  m_lines.push_back(line);
  // The record must exist before FillItem runs, because FillItem indexes both vectors.
  m_items.emplace_back();
  FillItem(GetLegCount() - 1);
  return line;
}

int CStrategyPayoff::FindLine(const COrder* pLeg) const {
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (m_lines[i]->m_pLeg == pLeg) return static_cast<int>(i);
  return -1;
}

// Erases the same index from both vectors to keep lines and records paired. The total keeps its
// old points until the next Calculate or ClearResults.
BOOL CStrategyPayoff::RemoveLine(COrder* pLeg) {
  const int i = FindLine(pLeg);
  if (i < 0) return FALSE;
  delete m_lines[static_cast<size_t>(i)];
  m_lines.erase(m_lines.begin() + i);
  m_items.erase(m_items.begin() + i);
  return TRUE;
}

void CStrategyPayoff::FillItem(int i) {
  if (i < 0 || i >= GetLegCount()) return;
  const COrder* leg = m_lines[static_cast<size_t>(i)]->m_pLeg;
  OptionCalcEng::Item& it = m_items[static_cast<size_t>(i)];
  // Starts from a blank record so that no strike or call flag of an earlier contract survives, for
  // example when the leg is now a future.
  it = OptionCalcEng::Item();
  if (!leg) return;
  const bool futures = leg->m_nDealKind == 1;
  const CFutOptTarget* chain = nullptr;
  const CSymbolInfoFutOpt* info =
      (futures ? StockMgr()->arrFutures : StockMgr()->arrOption).GetFutOptSymbolInfo(leg->m_strSymbolID, &chain);
  it.nKind = futures ? 1 : 2;
  it.nBuy = leg->m_cBS == 'B' ? 1 : 0;
  it.nVolume = leg->m_nVol;
  it.nDays = StockMgr()->RemainDay(leg->m_strSymbolID);
  it.dPrice = leg->m_nPriceType == 4 ? leg->m_dRefPrice : leg->m_dPrice;
  if (!futures && info) {
    it.nCall = info->bCall ? 1 : 0;
    // The cast drops any fraction, so a strike of 17850.5 becomes 17850.
    it.nStrike = static_cast<int>(CStockMgr2::Str2Dbl(info->strStrike));
    it.dDPS = StockMgr()->GetOptionDPS("TXO", info->nYear, info->nMonth);
  }
  // A unit of 1 stands in when no chain is found, so the leg still counts in the delta sums of
  // Calculate.
  it.nUnit = chain ? chain->m_nUnit : 1;
}

void CStrategyPayoff::SetItemPrice(int i) {
  if (i < 0 || i >= GetLegCount()) return;
  const COrder* leg = m_lines[static_cast<size_t>(i)]->m_pLeg;
  if (leg) m_items[static_cast<size_t>(i)].dPrice = leg->m_nPriceType == 4 ? leg->m_dRefPrice : leg->m_dPrice;
}

void CStrategyPayoff::SetMarketPrice(LPCSTR lpszID, double dPrice) {
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const COrder* leg = m_lines[i]->m_pLeg;
    if (leg && leg->m_nPriceType == 4 && leg->m_strSymbolID.CompareNoCase(lpszID) == 0) m_items[i].dPrice = dPrice;
  }
}

int CStrategyPayoff::GetMinRemainDays() const {
  int days = 0;
  // The first leg seeds the minimum; otherwise the initial 0 would beat legs of 12 and 5 days.
  for (size_t i = 0; i < m_items.size(); ++i)
    if (i == 0 || m_items[i].nDays < days) days = m_items[i].nDays;
  return days;
}

void CStrategyPayoff::ClearResults() {
  for (CPayoffLine* l : m_lines) l->RemoveAllPoints();
  m_total.RemoveAllPoints();
  for (double& f : m_dFigure) f = 0;
  m_prices.clear();
  for (double& g : m_dGreekNow) g = 0;
  m_dDeltaPos = m_dDeltaNeg = 0;
  m_nCurrentIndex = -1;
}

BOOL CStrategyPayoff::Calculate(double dPrice, double dVola, double dVola2, double dRange) {
  ClearResults();
  for (auto& r : m_dRange) r[0] = r[1] = 0;
  const int legs = GetLegCount();
  if (legs == 0) return FALSE;
  const int days = m_nDays > 0 ? m_nDays : GetMinRemainDays();
  COptionCalcEng::Set_RisklessR(StockMgr()->GetRisklessRData());
  OptionCalcEng::PLSeries* plRaw = nullptr;
  OptionCalcEng::GreekSeries* greekRaw = nullptr;
  std::unique_ptr<OptionCalcEng::StatData> stat(COptionCalcEng::CalcStrategyStat(
      legs, m_items.data(), dPrice, dVola, dVola2, dRange, m_nStep, &m_nGridStart, &m_nGridEnd, m_bEngineFlag,
      days < 0 ? 0 : days, &plRaw, &greekRaw));
  // Ownership is taken before the check below, so a partial answer is freed on the early return.
  std::unique_ptr<OptionCalcEng::PLSeries> pl(plRaw);
  std::unique_ptr<OptionCalcEng::GreekSeries> greek(greekRaw);
  if (!stat || !pl || !greek || pl->nPoints <= 0) return FALSE;

  const int points = pl->nPoints;
  // The grid point nearest the price (the first of equals).
  const long long target = std::llround(dPrice);
  // With a start of 17000, a step of 50 and a price of 17120, the distances to 17100 and 17150 are
  // 20 and 30, so index 2 wins.
  long long best = -1;
  for (int p = 0; p < points; ++p) {
    const long long d = std::llabs(static_cast<long long>(p) * m_nStep + m_nGridStart - target);
    if (best < 0 || d < best) best = d, m_nCurrentIndex = p;
  }
  auto lineAt = [&](int l) -> CPayoffLine& { return l < legs ? *m_lines[static_cast<size_t>(l)] : m_total; };
  // Values lie row by row, with the total after the legs: for 2 legs and 101 points, the total at
  // point 5 is element 2 * 101 + 5 = 207.
  auto at = [&](const double* v, int l, int p) { return v[static_cast<size_t>(l) * points + p]; };

  m_dRange[0][0] = DBL_MAX;
  m_dRange[0][1] = DBL_MIN;
  for (int l = 0; l <= legs; ++l)
    for (int p = 0; p < points; ++p) {
      auto* pt = new CPayoffPoint;
      pt->nIndex = p;
      pt->nPrice = p * m_nStep + m_nGridStart;
      pt->dPL = at(pl->pValues, l, p);
      m_dRange[0][0] = std::min(m_dRange[0][0], pt->dPL);
      m_dRange[0][1] = std::max(m_dRange[0][1], pt->dPL);
      lineAt(l).m_points.push_back(pt);
    }
  // Series 0 is profit and loss, so sensitivity k has its range at k + 1, as in
  // CPayoffPoint::Value. The points made above are in grid order, which lets p index them
  // directly.
  for (int k = 0; k < 5; ++k) {
    m_dRange[k + 1][0] = DBL_MAX;
    m_dRange[k + 1][1] = DBL_MIN;
    for (int l = 0; l <= legs; ++l)
      for (int p = 0; p < points; ++p) {
        const double v = at(greek->pValues[k], l, p);
        lineAt(l).m_points[static_cast<size_t>(p)]->dGreek[k] = v;
        m_dRange[k + 1][0] = std::min(m_dRange[k + 1][0], v);
        m_dRange[k + 1][1] = std::max(m_dRange[k + 1][1], v);
      }
    m_dGreekNow[k] = at(greek->pValues[k], legs, m_nCurrentIndex);
  }
  for (int l = 0; l < legs; ++l) {
    const OptionCalcEng::Item& it = m_items[static_cast<size_t>(l)];
    // A unit of 50, volume 2 and value of 0.5 add 50 to the positive side; a value of -0.25 adds
    // 25 to the negative side, and GetDeltaRatio gives 2.
    const double a = double(it.nUnit) * it.nVolume * at(greek->pValues[0], l, m_nCurrentIndex);
    if (a > 0)
      m_dDeltaPos += a;
    else
      m_dDeltaNeg += std::fabs(a);
  }
  for (int i = 0; i < 7; ++i) m_dFigure[i] = stat->dFigure[i];
  m_prices.assign(stat->pPrices, stat->pPrices + stat->nPriceCount);
  return TRUE;
}

const CPayoffLine* CStrategyPayoff::GetChosenLine() const {
  // With three legs, choice 4 is leg 2, while 0, 1 and 5 fall back to the total.
  const int k = m_nLineChoice - 2;
  return k >= 0 && k < GetLegCount() ? m_lines[static_cast<size_t>(k)] : &m_total;
}

BOOL CStrategyPayoff::GetDeltaRatio(double& dRatio) const {
  if (m_dDeltaPos == 0 || m_dDeltaNeg == 0) return FALSE;
  dRatio = m_dDeltaPos / m_dDeltaNeg;
  return TRUE;
}
