/*
 * Flattens an execution item into the plain record the marquee draws, and picks a field's colour
 * number from the field and the side. Both work with sides reduced to 1, 2 or 0.
 */
#include "MatchReportRec.h"

#include "ColorScheme.h"
#include "MatchReportItem.h"

CMatchReportRec CMatchReportRec::FromItem(const CMatchReportItem& item) {
  CMatchReportRec r;
  item.GetTime(r.m_strTime);
  item.GetAccount(r.m_strAccount);
  item.GetMarket(r.m_strMarket);
  const int side = item.GetSide(r.m_strSide);
  // The item's side also tells the market group; here 1 and 3 become 1, 2 and 4 become 2.
  r.m_nSide = side == 1 || side == 3 ? 1 : side == 2 || side == 4 ? 2 : 0;
  r.m_strSymbolID = item.GetSymbol();
  r.m_strSymbolName = item.GetName();
  r.m_strPrice = item.GetPriceText();
  r.m_nPrice = item.GetPrice();
  r.m_strQuantity = item.GetQtyText();
  r.m_strNote = item.GetNote();
  r.m_nReference1 = item.GetLimitUp();
  r.m_nReference2 = item.GetLimitDown();
  return r;
}

int GetMatchReportFieldColorNumber(int nField, int nSide) {
  if (nField == 6 || nField == 7 || nField == 8) return nSide == 1 ? 28 : nSide == 2 ? 29 : 21;
  return 21;
}

COLORREF GetMatchReportFieldColor(int nStyle, int nField, int nSide) {
  CColorScheme scheme;
  return scheme.GetStyleColor(GetMatchReportFieldColorNumber(nField, nSide), nStyle);
}
