/*
 * Builds option strategy packs from listed contracts: one default pack placed around the current
 * price, and a list of candidates across the strikes. The base class fetches the month lists, the
 * future and the price into a CRuleChain, then calls the BuildDefault and BuildCandidates of the
 * concrete template. The default is made first, because the candidates are compared with it to
 * flag the one that matches. SetTargetID must come before MakeDefaultPack or MakePackList, which
 * find the chain by the stored target, while the variants ending in On work from a chain the
 * caller supplies.
 */
#include "StrategyRules.h"

#include <cstdlib>
#include <new>
#include <utility>

const char kStrategyTargetID[] = "TXO00.TF";
// GetChain looks futures up under this id, whatever option target the template has.
const char kStrategyFuturesID[] = "FIMTX00.TF";

namespace {

using Opt = const CSymbolInfoFutOpt*;
constexpr int B = 'B', S = 'S';
constexpr bool kCall = true, kPut = false;

// Negating both sides compares truth values, so a nonzero flag other than 1 still counts as a
// call.
bool IsType(const CSymbolInfoFutOpt& e, bool call) { return !e.bCall == !call; }

// The first contract of the type with K <= P walking from the tail.
Opt HighestAtOrBelow(const COptSymbolList* l, double p, bool call) {
  if (!l) return nullptr;
  // The result is the highest such strike only if the list rises by strike. With calls at 17000,
  // 17100 and 17200 and P at 17150 it is 17100, and a P of exactly 17100 gives 17100 too.
  for (int i = l->GetCount() - 1; i >= 0; --i) {
    const CSymbolInfoFutOpt& e = l->m_items[static_cast<size_t>(i)];
    if (IsType(e, call) && e.dStrike <= p) return &e;
  }
  return nullptr;
}

// The first contract of the type with K > P walking from the head.
Opt LowestAbove(const COptSymbolList* l, double p, bool call) {
  if (!l) return nullptr;
  // Equality is left out here, so this and HighestAtOrBelow never return the same strike: P at
  // 17100 gives 17200 here.
  for (const CSymbolInfoFutOpt& e : l->m_items)
    if (IsType(e, call) && e.dStrike > p) return &e;
  return nullptr;
}

// The entry nearest P (distances truncated to whole points, the earlier entry
// on a tie) and the one after it, as (call, put); false when there is none.
bool NearestPair(const COptSymbolList* l, double p, Opt& call, Opt& put) {
  call = put = nullptr;
  if (!l || l->GetCount() == 0) return false;
  int best = -1;
  long long bestDist = 0;
  for (int i = 0; i < l->GetCount(); ++i) {
    // The cast drops the fraction, so strike 17100 is at distance 0 from both 17100.9 and 17099.5.
    const long long d = std::llabs(static_cast<long long>(p - l->m_items[static_cast<size_t>(i)].dStrike));
    // Keeping the earlier entry on a tie matters for the pairing. For 17000 call, 17000 put, 17100
    // call, 17100 put and P at 17060 the distances are 60, 60, 40, 40, so the third entry wins and
    // the fourth is its partner.
    if (best < 0 || d < bestDist) best = i, bestDist = d;
  }
  // The last entry has no follower, so no pair can be formed even though a nearest entry exists.
  if (best + 1 >= l->GetCount()) return false;
  Opt a = &l->m_items[static_cast<size_t>(best)], b = &l->m_items[static_cast<size_t>(best) + 1];
  if (!a->bCall && b->bCall) std::swap(a, b);
  call = a;
  put = b;
  return true;
}

// The other type at the entry's strike in its own list.
Opt Counterpart(const COptSymbolList* l, const CSymbolInfoFutOpt& e) {
  // Year and month are passed along so that the match comes from the same expiry as the entry.
  return l ? l->GetOptSymbolInfo(e.strStrike, e.nYear, e.nMonth, !e.bCall) : nullptr;
}

// The entry's strike and type in the other month.
Opt SameInOther(const COptSymbolList* other, const CSymbolInfoFutOpt& e) {
  // No year or month is passed, because the other list holds a different expiry from the entry's.
  return other ? other->GetOptSymbolInfo(e.strStrike, e.bCall) : nullptr;
}

// The contract of the type at K + step: in the entry's own list, or in the other month.
Opt AtStep(const COptSymbolList* l, const CSymbolInfoFutOpt& e, int step, bool call) {
  // Asks for the strike exactly one step away: 17000 with a step of 100 looks for 17100. A null
  // result makes CCandidates::Add drop the whole candidate.
  return l ? l->GetOptSymbolInfo(e.dStrike + step, e.nYear, e.nMonth, call) : nullptr;
}
Opt AtStepOther(const COptSymbolList* other, const CSymbolInfoFutOpt& e, int step, bool call) {
  return other ? other->GetOptSymbolInfo(e.dStrike + step, call) : nullptr;
}

// Walks the list's contracts of one type from the head.
template <class F>
void ForEach(const COptSymbolList* l, bool call, F f) {
  if (!l) return;
  // The callback gets the list's own entry, not a copy, so the address it takes stays valid after
  // the walk.
  for (const CSymbolInfoFutOpt& e : l->m_items)
    if (IsType(e, call)) f(e);
}

// The first contract of the type from the tail with K < k (strict) or K <= k.
Opt FromTailBelow(const COptSymbolList* l, double k, bool call, bool orEqual) {
  if (!l) return nullptr;
  // For k at 17100 the strict form gives 17000 and the other gives 17100 when both are listed. The
  // strict form keeps a bought wing off the strike of the sold leg.
  for (int i = l->GetCount() - 1; i >= 0; --i) {
    const CSymbolInfoFutOpt& e = l->m_items[static_cast<size_t>(i)];
    if (IsType(e, call) && (orEqual ? e.dStrike <= k : e.dStrike < k)) return &e;
  }
  return nullptr;
}
// The first contract of the type from the head with K > k (strict) or K >= k.
Opt FromHeadAbove(const COptSymbolList* l, double k, bool call, bool orEqual) {
  if (!l) return nullptr;
  for (const CSymbolInfoFutOpt& e : l->m_items)
    if (IsType(e, call) && (orEqual ? e.dStrike >= k : e.dStrike > k)) return &e;
  return nullptr;
}

// Appends the legs that were found (a default pack may come out short).
void AddFound(CStrategyPack& p, std::initializer_list<std::pair<Opt, int>> legs) {
  // If only one of two legs is found, the pack keeps that one and MakeDefaultPackOn returns 0
  // because the count falls short.
  for (const auto& l : legs)
    if (l.first) p.AddLeg(l.first, l.second);
}

}  // namespace

// ---- the base

IMPLEMENT_DYNCREATE(CRuleBase, CCmdTarget)

CRuleBase::~CRuleBase() {
  if (!m_strTargetID.IsEmpty()) StockMgr()->DelPoolStockKey(m_strTargetID);
  m_pack.RemoveAll();
}

CStockKey* CRuleBase::SetTargetID(LPCSTR lpszTargetID) {
  // The old id is released from the pool before it is overwritten, since afterwards nothing would
  // remember it.
  if (!m_strTargetID.IsEmpty()) StockMgr()->DelPoolStockKey(m_strTargetID);
  m_strTargetID = lpszTargetID ? lpszTargetID : "";
  return StockMgr()->AddPoolStockKey(m_strTargetID, 0);
}

BOOL CRuleBase::GetStrikeLists(int nMonth, const COptSymbolList** ppFirst, const COptSymbolList** ppSecond) const {
  // Month 0 pairs lists 0 and 1, and month 1 pairs lists 1 and 2. The outputs are written only
  // after every check has passed, so a failure leaves the caller's pointers as they were.
  if ((nMonth != 0 && nMonth != 1) || !ppFirst) return FALSE;
  const CFutOptTarget* chain = StockMgr()->arrOption.LookupFromTargetID(m_strTargetID);
  if (!chain) return FALSE;
  const COptSymbolList* first = chain->GetMonthList(nMonth);
  const COptSymbolList* second = ppSecond ? chain->GetMonthList(nMonth + 1) : nullptr;
  if (!first || first->GetCount() == 0) return FALSE;
  if (ppSecond && (!second || second->GetCount() == 0)) return FALSE;
  *ppFirst = first;
  if (ppSecond) *ppSecond = second;
  return TRUE;
}

BOOL CRuleBase::GetChain(int nMonth, CRuleChain& chain) const {
  chain = CRuleChain();
  // Asking for the second list only in two-month templates keeps a missing later month from
  // failing the others, whose pFar stays null.
  if (!GetStrikeLists(nMonth, &chain.pNear, GetMonthCount() == 2 ? &chain.pFar : nullptr)) return FALSE;
  if (UsesFutures()) {
    const CFutOptTarget* fut = StockMgr()->arrFutures.LookupFromTargetID(kStrategyFuturesID);
    chain.pFutures = fut ? fut->GetFutures(nMonth) : nullptr;
    // A template with a futures leg can't be built without it, so this fails even though the
    // strike lists were found.
    if (!chain.pFutures) return FALSE;
  }
  return TRUE;
}

int CRuleBase::MakeDefaultPack(int nMonth) {
  // Cleared before the lookups, so a failure leaves an empty pack rather than the one from an
  // earlier call.
  m_pack.RemoveAll();
  m_pack.m_nDefaultMatch = 0;
  CRuleChain chain;
  if (!GetChain(nMonth, chain)) return 0;
  CStockKey* key = StockMgr()->GetPoolStockKey(m_strTargetID);
  if (!key) return 0;
  CString text;
  // GetChain leaves the price unset and only the default needs it; the candidate bodies work from
  // strikes alone.
  chain.dPrice = StockMgr()->GetPriceNow(key, text, "");
  return MakeDefaultPackOn(chain);
}

int CRuleBase::MakeDefaultPackOn(const CRuleChain& chain) {
  m_pack.RemoveAll();
  m_pack.m_nDefaultMatch = 0;
  // A zero price would still yield a leg in CRule10, for example, where LowestAbove would take the
  // first listed put.
  if (RefusesZeroPrice() && chain.dPrice == 0) return 0;
  BuildDefault(chain, m_pack);
  m_pack.m_nDefaultMatch = 1;
  // Nonzero means complete. An incomplete pack still stays in m_pack with its match flag set, so
  // callers need this result to tell the two apart.
  return GetLegCount() > 0 && m_pack.GetLegCount() == GetLegCount();
}

int CRuleBase::MakePackList(int nStep, CStrategyPackArray& arrPacks, int nMonth) {
  CRuleChain chain;
  if (!GetChain(nMonth, chain)) return 0;
  // The result is ignored on purpose of the flow below: candidates are listed even when no default
  // could be made. The return value 1 means that the chain was available, not that any candidate
  // was added.
  MakeDefaultPack(nMonth);
  CCandidates out(m_pack, arrPacks);
  BuildCandidates(chain, nStep, out);
  return 1;
}

int CRuleBase::MakePackListOn(const CRuleChain& chain, int nStep, CStrategyPackArray& arrPacks) {
  // The caller's chain hasn't passed through GetChain, so the same requirements are checked here
  // before a body uses the pointers.
  if (!chain.pNear || (GetMonthCount() == 2 && !chain.pFar) || (UsesFutures() && !chain.pFutures)) return 0;
  MakeDefaultPackOn(chain);
  CCandidates out(m_pack, arrPacks);
  BuildCandidates(chain, nStep, out);
  return 1;
}

void CRuleBase::CCandidates::Add(std::initializer_list<std::pair<const CSymbolInfoFutOpt*, int>> legs) {
  // All legs are checked before anything is allocated, so a candidate is added whole or not at
  // all, unlike a default pack.
  for (const auto& l : legs)
    if (!l.first) return;
  CStrategyPack* pack = new (std::nothrow) CStrategyPack;
  if (!pack) return;
  for (const auto& l : legs) pack->AddLeg(l.first, l.second);
  // Comparison stops at the first match, so one run flags at most one candidate as the default.
  if (!m_matched) {
    m_matched = *pack == m_def;
    pack->m_nDefaultMatch = m_matched ? 1 : 0;
  }
  m_out.Add(pack);
}

// ---- the templates: step, months, legs, futures, refuses a zero price

#define ZEPH_RULE(name, step, months, legs, futures, zero) \
  IMPLEMENT_DYNCREATE(name, CRuleBase)                     \
  int name::NeedStrikeStep() { return step; }              \
  int name::GetLegCount() const { return legs; }           \
  int name::GetMonthCount() const { return months; }       \
  bool name::UsesFutures() const { return futures; }       \
  bool name::RefusesZeroPrice() const { return zero; }

// CRule08, for example, needs a strike step, two months and three legs, takes no future and
// accepts a zero price. A row must agree with its two bodies below: one month leaves pFar null,
// and a wrong leg count makes MakeDefaultPackOn return 0 for a full pack.
ZEPH_RULE(CRule00, 0, 1, 1, false, true)
ZEPH_RULE(CRule01, 0, 1, 1, false, false)
ZEPH_RULE(CRule02, 1, 1, 2, false, false)
ZEPH_RULE(CRule03, 1, 1, 2, false, false)
ZEPH_RULE(CRule04, 0, 1, 2, false, false)
ZEPH_RULE(CRule05, 1, 1, 3, false, false)
ZEPH_RULE(CRule06, 1, 2, 2, false, false)
ZEPH_RULE(CRule07, 1, 2, 2, false, false)
ZEPH_RULE(CRule08, 1, 2, 3, false, false)
ZEPH_RULE(CRule09, 0, 2, 2, false, false)
ZEPH_RULE(CRule010, 0, 1, 2, true, false)
ZEPH_RULE(CRule10, 0, 1, 1, false, true)
ZEPH_RULE(CRule11, 0, 1, 1, false, false)
ZEPH_RULE(CRule12, 1, 1, 2, false, false)
ZEPH_RULE(CRule13, 1, 1, 2, false, false)
ZEPH_RULE(CRule14, 0, 1, 2, false, false)
ZEPH_RULE(CRule15, 1, 1, 3, false, false)
ZEPH_RULE(CRule16, 1, 2, 2, false, false)
ZEPH_RULE(CRule17, 1, 2, 2, false, false)
ZEPH_RULE(CRule18, 1, 2, 3, false, false)
ZEPH_RULE(CRule19, 0, 2, 2, false, false)
ZEPH_RULE(CRule110, 0, 1, 2, true, false)
ZEPH_RULE(CRule20, 0, 1, 2, false, false)
ZEPH_RULE(CRule21, 1, 1, 2, false, false)
ZEPH_RULE(CRule22, 0, 2, 2, false, false)
ZEPH_RULE(CRule23, 0, 2, 2, false, false)
ZEPH_RULE(CRule24, 1, 1, 4, false, false)
ZEPH_RULE(CRule25, 1, 1, 4, false, false)
ZEPH_RULE(CRule26, 1, 1, 3, false, false)
ZEPH_RULE(CRule27, 1, 1, 3, false, false)
ZEPH_RULE(CRule30, 0, 1, 2, false, false)
ZEPH_RULE(CRule31, 1, 1, 2, false, false)
ZEPH_RULE(CRule32, 1, 2, 4, false, false)

#undef ZEPH_RULE

// In the bodies: c the chain (l the one list, n near, f far, P the price), p
// the default pack, out the candidates, step the strike step.
#define ZEPH_DEFAULT(name) void name::BuildDefault(const CRuleChain& c, CStrategyPack& p) const
#define ZEPH_CANDIDATES(name) void name::BuildCandidates(const CRuleChain& c, int step, CCandidates& out) const

// Long call.
ZEPH_DEFAULT(CRule00) { AddFound(p, {{HighestAtOrBelow(c.pNear, c.dPrice, kCall), B}}); }
ZEPH_CANDIDATES(CRule00) {
  (void)step;
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}}); });
}

// Short put.
ZEPH_DEFAULT(CRule01) { AddFound(p, {{HighestAtOrBelow(c.pNear, c.dPrice, kPut), S}}); }
ZEPH_CANDIDATES(CRule01) {
  (void)step;
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, S}}); });
}

// Bull call spread.
ZEPH_DEFAULT(CRule02) {
  AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kCall), S}, {HighestAtOrBelow(c.pNear, c.dPrice, kCall), B}});
}
ZEPH_CANDIDATES(CRule02) {
  // With a step of 100 the 17000 call is bought and the 17100 call sold. The highest strike has no
  // partner above it and yields nothing.
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{AtStep(c.pNear, e, step, kCall), S}, {&e, B}}); });
}

// Bull put spread.
ZEPH_DEFAULT(CRule03) {
  AddFound(p, {{HighestAtOrBelow(c.pNear, c.dPrice, kPut), B}, {LowestAbove(c.pNear, c.dPrice, kPut), S}});
}
ZEPH_CANDIDATES(CRule03) {
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {AtStep(c.pNear, e, step, kPut), S}}); });
}

// Synthetic long.
ZEPH_DEFAULT(CRule04) {
  const COptSymbolList* l = c.pNear;
  // Walks the list itself because both legs must share a strike: if the 17100 call has no put
  // listed, the search goes on down to 17000. A null list starts at -1 and skips the loop.
  for (int i = l ? l->GetCount() - 1 : -1; i >= 0; --i) {
    const CSymbolInfoFutOpt& e = l->m_items[static_cast<size_t>(i)];
    if (!IsType(e, kCall) || e.dStrike > c.dPrice) continue;
    if (Opt put = Counterpart(l, e)) {
      AddFound(p, {{&e, B}, {put, S}});
      return;
    }
  }
}
ZEPH_CANDIDATES(CRule04) {
  (void)step;
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {Counterpart(c.pNear, e), S}}); });
}

// Call back-spread.
ZEPH_DEFAULT(CRule05) {
  Opt up = LowestAbove(c.pNear, c.dPrice, kCall);
  // The upper call appears twice to make up the three legs declared for this template; if it isn't
  // found, only the sold leg remains.
  AddFound(p, {{up, B}, {up, B}, {HighestAtOrBelow(c.pNear, c.dPrice, kCall), S}});
}
ZEPH_CANDIDATES(CRule05) {
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) {
    Opt up = AtStep(c.pNear, e, step, kCall);
    out.Add({{up, B}, {up, B}, {&e, S}});
  });
}

// Two-month bull call spread.
ZEPH_DEFAULT(CRule06) {
  AddFound(p, {{HighestAtOrBelow(c.pFar, c.dPrice, kCall), B}, {LowestAbove(c.pNear, c.dPrice, kCall), S}});
}
ZEPH_CANDIDATES(CRule06) {
  // The walk runs over the far month, so the step leads from the bought far strike up to the sold
  // near one.
  ForEach(c.pFar, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {AtStepOther(c.pNear, e, step, kCall), S}}); });
}

// Two-month call spread, the near leg sold below.
ZEPH_DEFAULT(CRule07) {
  AddFound(p, {{LowestAbove(c.pFar, c.dPrice, kCall), B}, {HighestAtOrBelow(c.pNear, c.dPrice, kCall), S}});
}
ZEPH_CANDIDATES(CRule07) {
  // Here the near month is walked and the far strike lies one step above, the reverse of CRule06.
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, S}, {AtStepOther(c.pFar, e, step, kCall), B}}); });
}

// Two-month call back-spread.
ZEPH_DEFAULT(CRule08) {
  Opt far = LowestAbove(c.pFar, c.dPrice, kCall);
  AddFound(p, {{far, B}, {far, B}, {HighestAtOrBelow(c.pNear, c.dPrice, kCall), S}});
}
ZEPH_CANDIDATES(CRule08) {
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) {
    Opt far = AtStepOther(c.pFar, e, step, kCall);
    out.Add({{far, B}, {far, B}, {&e, S}});
  });
}

namespace {

// Calendar defaults: walking the far month's contracts of a type from the
// head (K > P) or the tail (K <= P), the first one the near month also lists.
bool FirstCalendar(const CRuleChain& c, bool call, bool fromHead, Opt& far, Opt& near) {
  far = near = nullptr;
  const COptSymbolList* l = c.pFar;
  if (!l) return false;
  const int n = l->GetCount();
  for (int k = 0; k < n; ++k) {
    // Both directions start at the end away from the wanted side, so the first entry to pass the
    // test below is the strike closest to P in a rising list.
    const CSymbolInfoFutOpt& e = l->m_items[static_cast<size_t>(fromHead ? k : n - 1 - k)];
    if (!IsType(e, call) || (fromHead ? e.dStrike <= c.dPrice : e.dStrike > c.dPrice)) continue;
    // An unmatched far strike is passed over: with P at 17120 and 17200 missing from the near
    // month, the pair is formed at 17300.
    if (Opt other = SameInOther(c.pNear, e)) {
      far = &e;
      near = other;
      return true;
    }
  }
  return false;
}

}  // namespace

// Call calendar spread.
ZEPH_DEFAULT(CRule09) {
  Opt far, near;
  // On failure the pack stays empty, so a calendar default never holds just one of its two legs.
  if (FirstCalendar(c, kCall, true, far, near)) AddFound(p, {{far, B}, {near, S}});
}
ZEPH_CANDIDATES(CRule09) {
  (void)step;
  ForEach(c.pFar, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {SameInOther(c.pNear, e), S}}); });
}

// Futures bought, call sold.
ZEPH_DEFAULT(CRule010) { AddFound(p, {{c.pFutures, B}, {LowestAbove(c.pNear, c.dPrice, kCall), S}}); }
ZEPH_CANDIDATES(CRule010) {
  (void)step;
  // The same future goes into each candidate; only the sold call varies.
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{c.pFutures, B}, {&e, S}}); });
}

// Long put.
ZEPH_DEFAULT(CRule10) { AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kPut), B}}); }
ZEPH_CANDIDATES(CRule10) {
  (void)step;
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}}); });
}

// Short call.
ZEPH_DEFAULT(CRule11) { AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kCall), S}}); }
ZEPH_CANDIDATES(CRule11) {
  (void)step;
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, S}}); });
}

// Bear put spread.
ZEPH_DEFAULT(CRule12) {
  AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kPut), B}, {HighestAtOrBelow(c.pNear, c.dPrice, kPut), S}});
}
ZEPH_CANDIDATES(CRule12) {
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{AtStep(c.pNear, e, step, kPut), B}, {&e, S}}); });
}

// Bear call spread.
ZEPH_DEFAULT(CRule13) {
  AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kCall), B}, {HighestAtOrBelow(c.pNear, c.dPrice, kCall), S}});
}
ZEPH_CANDIDATES(CRule13) {
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{AtStep(c.pNear, e, step, kCall), B}, {&e, S}}); });
}

// Synthetic short.
ZEPH_DEFAULT(CRule14) {
  // The mirror of CRule04: it climbs from the first put strike above P until one also has a call
  // listed.
  for (int i = 0; c.pNear && i < c.pNear->GetCount(); ++i) {
    const CSymbolInfoFutOpt& e = c.pNear->m_items[static_cast<size_t>(i)];
    if (!IsType(e, kPut) || e.dStrike <= c.dPrice) continue;
    if (Opt call = Counterpart(c.pNear, e)) {
      AddFound(p, {{call, S}, {&e, B}});
      return;
    }
  }
}
ZEPH_CANDIDATES(CRule14) {
  (void)step;
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{Counterpart(c.pNear, e), S}, {&e, B}}); });
}

// Put back-spread.
ZEPH_DEFAULT(CRule15) {
  Opt low = HighestAtOrBelow(c.pNear, c.dPrice, kPut);
  AddFound(p, {{low, B}, {low, B}, {LowestAbove(c.pNear, c.dPrice, kPut), S}});
}
ZEPH_CANDIDATES(CRule15) {
  // The walked put is the lower strike and is bought twice; 17000 with a step of 100 pairs with
  // one sold put at 17100.
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {&e, B}, {AtStep(c.pNear, e, step, kPut), S}}); });
}

// Two-month bear put spread.
ZEPH_DEFAULT(CRule16) {
  AddFound(p, {{LowestAbove(c.pFar, c.dPrice, kPut), B}, {HighestAtOrBelow(c.pNear, c.dPrice, kPut), S}});
}
ZEPH_CANDIDATES(CRule16) {
  // Steps up from the sold near put to the bought far one, so 17000 sold goes with 17100 bought.
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{AtStepOther(c.pFar, e, step, kPut), B}, {&e, S}}); });
}

// Two-month put spread, the near leg sold above.
ZEPH_DEFAULT(CRule17) {
  AddFound(p, {{HighestAtOrBelow(c.pFar, c.dPrice, kPut), B}, {LowestAbove(c.pNear, c.dPrice, kPut), S}});
}
ZEPH_CANDIDATES(CRule17) {
  ForEach(c.pFar, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {AtStepOther(c.pNear, e, step, kPut), S}}); });
}

// Two-month put back-spread.
ZEPH_DEFAULT(CRule18) {
  Opt far = HighestAtOrBelow(c.pFar, c.dPrice, kPut);
  AddFound(p, {{far, B}, {far, B}, {LowestAbove(c.pNear, c.dPrice, kPut), S}});
}
ZEPH_CANDIDATES(CRule18) {
  ForEach(c.pFar, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {&e, B}, {AtStepOther(c.pNear, e, step, kPut), S}}); });
}

// Put calendar spread.
ZEPH_DEFAULT(CRule19) {
  Opt far, near;
  // Searches downward, so the put calendar sits at or below P, while the call calendar of CRule09
  // sits above it.
  if (FirstCalendar(c, kPut, false, far, near)) AddFound(p, {{far, B}, {near, S}});
}
ZEPH_CANDIDATES(CRule19) {
  (void)step;
  ForEach(c.pFar, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {SameInOther(c.pNear, e), S}}); });
}

// Futures sold, put sold.
ZEPH_DEFAULT(CRule110) { AddFound(p, {{c.pFutures, S}, {HighestAtOrBelow(c.pNear, c.dPrice, kPut), S}}); }
ZEPH_CANDIDATES(CRule110) {
  (void)step;
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{c.pFutures, S}, {&e, S}}); });
}

// Short straddle.
ZEPH_DEFAULT(CRule20) {
  Opt call, put;
  if (NearestPair(c.pNear, c.dPrice, call, put)) AddFound(p, {{call, S}, {put, S}});
}
ZEPH_CANDIDATES(CRule20) {
  (void)step;
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, S}, {Counterpart(c.pNear, e), S}}); });
}

// Short strangle.
ZEPH_DEFAULT(CRule21) {
  // With P at 17150 this sells the 17200 call and the 17100 put, one on each side of the price.
  AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kCall), S}, {HighestAtOrBelow(c.pNear, c.dPrice, kPut), S}});
}
ZEPH_CANDIDATES(CRule21) {
  // The step is the distance between the two strikes, measured from the put up to the call.
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{AtStep(c.pNear, e, step, kCall), S}, {&e, S}}); });
}

// Call calendar spread, the sold leg first.
ZEPH_DEFAULT(CRule22) {
  Opt far, near;
  // The search direction is the opposite of CRule09, so the shared strike is at or below P.
  if (FirstCalendar(c, kCall, false, far, near)) AddFound(p, {{near, S}, {far, B}});
}
ZEPH_CANDIDATES(CRule22) {
  (void)step;
  ForEach(c.pFar, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{SameInOther(c.pNear, e), S}, {&e, B}}); });
}

// Put calendar spread, the sold leg first.
ZEPH_DEFAULT(CRule23) {
  Opt far, near;
  // This put calendar takes a strike above P, unlike CRule19, which takes one at or below it.
  if (FirstCalendar(c, kPut, true, far, near)) AddFound(p, {{near, S}, {far, B}});
}
ZEPH_CANDIDATES(CRule23) {
  (void)step;
  ForEach(c.pFar, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{SameInOther(c.pNear, e), S}, {&e, B}}); });
}

// Butterfly around the money: the pair at the nearest strike sold, a call
// below and a put above it bought.
ZEPH_DEFAULT(CRule24) {
  Opt call, put;
  if (!NearestPair(c.pNear, c.dPrice, call, put)) return;
  const double k0 = call->dStrike;
  // Both wings are measured from the call's strike. With k0 at 17100 and neighbours 100 apart, the
  // bought call is at 17000 and the bought put at 17200.
  AddFound(p, {{call, S}, {FromTailBelow(c.pNear, k0, kCall, false), B}, {put, S}, {FromHeadAbove(c.pNear, k0, kPut, false), B}});
}
ZEPH_CANDIDATES(CRule24) {
  const COptSymbolList* l = c.pNear;
  for (int i = 0; l && i + 1 < l->GetCount(); ++i) {
    Opt a = &l->m_items[static_cast<size_t>(i)], b = &l->m_items[static_cast<size_t>(i) + 1];
    // Only neighbours with the same strike text and opposite types form a body, so the step from
    // one strike's pair to the next is skipped.
    if (a->strStrike != b->strStrike || !a->bCall == !b->bCall) continue;
    if (!a->bCall) std::swap(a, b);
    const double k0 = a->dStrike;
    // The step is a minimum distance here: with k0 at 17100, a step of 100 and no 17000 call, the
    // 16900 call is used instead of dropping the candidate.
    out.Add({{a, S}, {FromTailBelow(l, k0 - step, kCall, true), B}, {b, S}, {FromHeadAbove(l, k0 + step, kPut, true), B}});
  }
}

// Condor around the price.
ZEPH_DEFAULT(CRule25) {
  Opt call = HighestAtOrBelow(c.pNear, c.dPrice, kCall), put = LowestAbove(c.pNear, c.dPrice, kPut);
  // With P at 17150 and strikes 100 apart, the calls are 17100 sold and 17000 bought, the puts
  // 17200 sold and 17300 bought. The null tests are needed because a wing is found from its sold
  // leg's strike.
  AddFound(p, {{call, S},
               {call ? FromTailBelow(c.pNear, call->dStrike, kCall, false) : nullptr, B},
               {put, S},
               {put ? FromHeadAbove(c.pNear, put->dStrike, kPut, false) : nullptr, B}});
}
ZEPH_CANDIDATES(CRule25) {
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) {
    Opt put = AtStep(c.pNear, e, step, kPut);
    // The step separates only the two sold strikes. Each wing is the next listed strike outward,
    // however far that is.
    out.Add({{&e, S},
             {FromTailBelow(c.pNear, e.dStrike, kCall, false), B},
             {put, S},
             {put ? FromHeadAbove(c.pNear, put->dStrike, kPut, false) : nullptr, B}});
  });
}

// Call ratio spread.
ZEPH_DEFAULT(CRule26) {
  Opt up = LowestAbove(c.pNear, c.dPrice, kCall);
  AddFound(p, {{HighestAtOrBelow(c.pNear, c.dPrice, kCall), B}, {up, S}, {up, S}});
}
ZEPH_CANDIDATES(CRule26) {
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) {
    // With a step of 100, one 17000 call is bought against two sold at 17100, the reverse sides of
    // CRule05.
    Opt up = AtStep(c.pNear, e, step, kCall);
    out.Add({{&e, B}, {up, S}, {up, S}});
  });
}

// Put ratio spread.
ZEPH_DEFAULT(CRule27) {
  Opt low = HighestAtOrBelow(c.pNear, c.dPrice, kPut);
  AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kPut), B}, {low, S}, {low, S}});
}
ZEPH_CANDIDATES(CRule27) {
  // The walked put is the lower strike and is sold twice; the single bought put lies one step
  // above.
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{AtStep(c.pNear, e, step, kPut), B}, {&e, S}, {&e, S}}); });
}

// Long straddle.
ZEPH_DEFAULT(CRule30) {
  Opt call, put;
  if (NearestPair(c.pNear, c.dPrice, call, put)) AddFound(p, {{call, B}, {put, B}});
}
ZEPH_CANDIDATES(CRule30) {
  (void)step;
  ForEach(c.pNear, kCall, [&](const CSymbolInfoFutOpt& e) { out.Add({{&e, B}, {Counterpart(c.pNear, e), B}}); });
}

// Long strangle.
ZEPH_DEFAULT(CRule31) {
  AddFound(p, {{LowestAbove(c.pNear, c.dPrice, kCall), B}, {HighestAtOrBelow(c.pNear, c.dPrice, kPut), B}});
}
ZEPH_CANDIDATES(CRule31) {
  // Same strikes as the candidates of CRule21, with both legs bought.
  ForEach(c.pNear, kPut, [&](const CSymbolInfoFutOpt& e) { out.Add({{AtStep(c.pNear, e, step, kCall), B}, {&e, B}}); });
}

// Double calendar spread.
ZEPH_DEFAULT(CRule32) {
  Opt farCall, nearCall, farPut, nearPut;
  // The results can be ignored because a failed search leaves both its pointers null and AddFound
  // skips them, so one calendar can stand without the other.
  FirstCalendar(c, kCall, true, farCall, nearCall);
  FirstCalendar(c, kPut, false, farPut, nearPut);
  AddFound(p, {{farCall, B}, {nearCall, S}, {farPut, B}, {nearPut, S}});
}
ZEPH_CANDIDATES(CRule32) {
  ForEach(c.pFar, kPut, [&](const CSymbolInfoFutOpt& e) {
    Opt farCall = AtStep(c.pFar, e, step, kCall);
    // A far put at 17100 with a step of 100 leads to a far call at 17200, and each is matched at
    // its own strike in the near month. The test on farCall guards the dereference; Add then
    // rejects the candidate.
    out.Add({{farCall, B}, {farCall ? SameInOther(c.pNear, *farCall) : nullptr, S}, {&e, B}, {SameInOther(c.pNear, e), S}});
  });
}
