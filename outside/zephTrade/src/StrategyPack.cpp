/*
 * Holds a strategy as two parallel arrays, the legs and their sides. Nothing here deletes a leg,
 * while the vector owns its packs and deletes them.
 */
#include "StrategyPack.h"

#include "StockMgr2.h"

CStrategyPack& CStrategyPack::operator=(const CStrategyPack& src) {
  if (this != &src) {
    m_arrLegs.Copy(src.m_arrLegs);
    m_arrSides.Copy(src.m_arrSides);
    m_nDefaultMatch = src.m_nDefaultMatch;
  }
  return *this;
}

// The order of the legs counts, and m_nDefaultMatch is not compared. Legs match by pointer, two
// nulls included, or by id without regard to case.
bool CStrategyPack::operator==(const CStrategyPack& other) const {
  if (m_arrLegs.GetSize() != other.m_arrLegs.GetSize() || m_arrSides.GetSize() != other.m_arrSides.GetSize())
    return false;
  for (INT_PTR i = 0; i < m_arrLegs.GetSize(); ++i) {
    const CSymbolInfoFutOpt *a = m_arrLegs[i], *b = other.m_arrLegs[i];
    if (a != b && (!a || !b || a->strID.CompareNoCase(b->strID) != 0)) return false;
  }
  for (INT_PTR i = 0; i < m_arrSides.GetSize(); ++i)
    if (m_arrSides[i] != other.m_arrSides[i]) return false;
  return true;
}

void CStrategyPack::RemoveAll() {
  m_arrLegs.RemoveAll();
  m_arrSides.RemoveAll();
}

// Both arrays grow together, so one index names a leg and its side.
void CStrategyPack::AddLeg(const CSymbolInfoFutOpt* pLeg, int nSide) {
  m_arrLegs.Add(pLeg);
  m_arrSides.Add(nSide);
}

const CSymbolInfoFutOpt* CStrategyPack::GetLeg(int i) const {
  return i >= 0 && i < m_arrLegs.GetSize() ? m_arrLegs[i] : nullptr;
}

CStrategyPackVector::~CStrategyPackVector() { DeleteAll(); }

void CStrategyPackVector::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
  RemoveAll();
}
