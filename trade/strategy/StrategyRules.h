#pragma once
// The option strategy templates: each knows one classic option position and
// builds, from a target's option chain, the position it proposes at the
// current price (the default pack) and every position of its kind the chain
// allows (the candidates). Made by run-time class name from the strategy
// list ("ClassRule"); main thread only.
#include <afxwin.h>

#include "StockMgr2.h"
#include "StrategyPack.h"

// What a build reads of the market: the target's price and the strike lists
// (one month: pNear only; two months: near and far), and the futures contract
// of the two futures templates.
struct CRuleChain {
  double dPrice = 0;
  const COptSymbolList* pNear = nullptr;
  const COptSymbolList* pFar = nullptr;
  const CSymbolInfoFutOpt* pFutures = nullptr;
};

using CStrategyPackArray = CArray<CStrategyPack*, CStrategyPack*>;

class CRuleBase : public CCmdTarget {
  DECLARE_DYNCREATE(CRuleBase)

 public:
  CRuleBase() = default;
  ~CRuleBase() override;

  // Moves the target's key in the trading library's pool to the new id; the
  // pool's answer (null when the id has no key).
  CStockKey* SetTargetID(LPCSTR lpszTargetID);
  const CString& GetTargetID() const { return m_strTargetID; }

  // The month's (nMonth 0 the first, 1 the second) strike list, or with
  // ppSecond the pair (first, second) or (second, third); FALSE when a month
  // is missing or empty.
  BOOL GetStrikeLists(int nMonth, const COptSymbolList** ppFirst, const COptSymbolList** ppSecond) const;

  // Nonzero when the candidates are built a strike step apart.
  virtual int NeedStrikeStep() { return 0; }
  // Rebuilds m_pack at the target's price; nonzero when it holds every leg.
  virtual int MakeDefaultPack(int nMonth);
  // Appends new packs (the caller's) for every candidate position; 0 when the
  // chain lacks the months (or the futures contract) the template needs.
  virtual int MakePackList(int nStep, CStrategyPackArray& arrPacks, int nMonth);

  // The two builds over a chain the caller gathered.
  int MakeDefaultPackOn(const CRuleChain& chain);
  int MakePackListOn(const CRuleChain& chain, int nStep, CStrategyPackArray& arrPacks);

  // The template's leg count, month count (1 or 2) and whether a leg is the
  // index future.
  virtual int GetLegCount() const { return 0; }
  virtual int GetMonthCount() const { return 1; }
  virtual bool UsesFutures() const { return false; }

  CStrategyPack m_pack;
  CString m_strTargetID;

 protected:
  // A sink for candidates: a pack is made only when every leg exists, and
  // the first one equal to the default pack carries the default flag.
  class CCandidates {
   public:
    CCandidates(const CStrategyPack& def, CStrategyPackArray& out) : m_def(def), m_out(out) {}
    void Add(std::initializer_list<std::pair<const CSymbolInfoFutOpt*, int>> legs);

   private:
    const CStrategyPack& m_def;
    CStrategyPackArray& m_out;
    bool m_matched = false;
  };

  virtual bool RefusesZeroPrice() const { return false; }
  virtual void BuildDefault(const CRuleChain&, CStrategyPack&) const {}
  virtual void BuildCandidates(const CRuleChain&, int /*nStep*/, CCandidates&) const {}

 private:
  BOOL GetChain(int nMonth, CRuleChain& chain) const;
};

// The 33 templates (see the card list's "ClassRule").
#define ZEPH_DECLARE_RULE(name)                                                      \
  class name : public CRuleBase {                                                    \
    DECLARE_DYNCREATE(name)                                                          \
                                                                                     \
   public:                                                                           \
    int NeedStrikeStep() override;                                                   \
    int GetLegCount() const override;                                                \
    int GetMonthCount() const override;                                              \
    bool UsesFutures() const override;                                               \
                                                                                     \
   protected:                                                                        \
    bool RefusesZeroPrice() const override;                                          \
    void BuildDefault(const CRuleChain& c, CStrategyPack& p) const override;         \
    void BuildCandidates(const CRuleChain& c, int nStep, CCandidates& out) const override; \
  };

ZEPH_DECLARE_RULE(CRule00)
ZEPH_DECLARE_RULE(CRule01)
ZEPH_DECLARE_RULE(CRule02)
ZEPH_DECLARE_RULE(CRule03)
ZEPH_DECLARE_RULE(CRule04)
ZEPH_DECLARE_RULE(CRule05)
ZEPH_DECLARE_RULE(CRule06)
ZEPH_DECLARE_RULE(CRule07)
ZEPH_DECLARE_RULE(CRule08)
ZEPH_DECLARE_RULE(CRule09)
ZEPH_DECLARE_RULE(CRule010)
ZEPH_DECLARE_RULE(CRule10)
ZEPH_DECLARE_RULE(CRule11)
ZEPH_DECLARE_RULE(CRule12)
ZEPH_DECLARE_RULE(CRule13)
ZEPH_DECLARE_RULE(CRule14)
ZEPH_DECLARE_RULE(CRule15)
ZEPH_DECLARE_RULE(CRule16)
ZEPH_DECLARE_RULE(CRule17)
ZEPH_DECLARE_RULE(CRule18)
ZEPH_DECLARE_RULE(CRule19)
ZEPH_DECLARE_RULE(CRule110)
ZEPH_DECLARE_RULE(CRule20)
ZEPH_DECLARE_RULE(CRule21)
ZEPH_DECLARE_RULE(CRule22)
ZEPH_DECLARE_RULE(CRule23)
ZEPH_DECLARE_RULE(CRule24)
ZEPH_DECLARE_RULE(CRule25)
ZEPH_DECLARE_RULE(CRule26)
ZEPH_DECLARE_RULE(CRule27)
ZEPH_DECLARE_RULE(CRule30)
ZEPH_DECLARE_RULE(CRule31)
ZEPH_DECLARE_RULE(CRule32)

#undef ZEPH_DECLARE_RULE

// The target of the templates: the index options' continuous id.
extern const char kStrategyTargetID[];   // "TXO00.TF"
// The futures leg's chain: the mini index futures' continuous id.
extern const char kStrategyFuturesID[];  // "FIMTX00.TF"
