#pragma once
// A strategy's leg pack: the contracts of a position in leg order, the side of
// each ('B' 66 buy, 'S' 83 sell) and whether it is the template's default
// position; and the array of packs that frees the packs it still holds.
#include <afxcoll.h>
#include <afxtempl.h>

struct CSymbolInfoFutOpt;

class CStrategyPack {
 public:
  CStrategyPack() = default;
  CStrategyPack(const CStrategyPack& src) { *this = src; }
  CStrategyPack& operator=(const CStrategyPack& src);
  // Equal when the same contracts stand in the same order with the same sides.
  bool operator==(const CStrategyPack& other) const;
  bool operator!=(const CStrategyPack& other) const { return !(*this == other); }

  void RemoveAll();
  void AddLeg(const CSymbolInfoFutOpt* pLeg, int nSide);
  int GetLegCount() const { return static_cast<int>(m_arrLegs.GetSize()); }
  const CSymbolInfoFutOpt* GetLeg(int i) const;
  int GetSide(int i) const { return i >= 0 && i < m_arrSides.GetSize() ? m_arrSides[i] : 0; }

  CArray<const CSymbolInfoFutOpt*, const CSymbolInfoFutOpt*> m_arrLegs;
  int m_nDefaultMatch = 0;
  CArray<int, int> m_arrSides;
};

class CStrategyPackVector : public CArray<CStrategyPack*, CStrategyPack*> {
 public:
  CStrategyPackVector() = default;
  ~CStrategyPackVector() override;
  // Deletes every pack held and empties the array.
  void DeleteAll();
};
