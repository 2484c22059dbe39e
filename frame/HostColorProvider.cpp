/*
 * Answers colour queries from the main frame's scheme, which is fetched again on each call, so a
 * newly picked scheme shows in the next answer without any refresh here. Indices are checked
 * before the scheme is asked. The fallback 0 is also the value of black, so a caller that must
 * tell them apart asks HasScheme first.
 */
#include "HostColorProvider.h"

#include "ColorScheme.h"
#include "MainFrame.h"
#include "QuoteColor.h"

CColorScheme* CHostColorProvider::Scheme() const { return m_pFrame ? m_pFrame->GetColorSchemeMember() : nullptr; }

int CHostColorProvider::GetStyle() { return Scheme() ? Scheme()->GetStyle() : 0; }

COLORREF CHostColorProvider::GetIndexedColor(int nIndex) {
  CColorScheme* scheme = Scheme();
  return scheme && nIndex >= 0 && nIndex < COLORSCHEME_COUNT ? scheme->GetColor(nIndex) : 0;
}

int CHostColorProvider::HasScheme() { return Scheme() ? 255 : 0; }

COLORREF CHostColorProvider::GetSymbolColor(LPCSTR lpszSymbolID) {
  CColorScheme* scheme = Scheme();
  if (!scheme || !lpszSymbolID || !*lpszSymbolID) return 0;
  // The leading :: is needed: without it the name finds this class's own one-argument method.
  return ::GetSymbolColor(lpszSymbolID, scheme);
}

COLORREF CHostColorProvider::GetSchemeColor(int nIndex, int nVariant) {
  CColorScheme* scheme = Scheme();
  // -1 is a valid variant, so the lower bound is -1 and not 0.
  if (!scheme || nIndex < 0 || nIndex >= COLORSCHEME_COUNT || nVariant < -1 || nVariant > 2) return 0;
  return scheme->GetStyleColor(nIndex, nVariant);
}

COLORREF CHostColorProvider::GetSymbolPriceColor(LPCSTR lpszSymbolID, double) {
  // The symbol's group colour: the alert lists colour a price by its symbol.
  return GetSymbolColor(lpszSymbolID);
}

int CHostColorProvider::AddListener(ILumoListener* pListener) { return m_listeners.Add(pListener); }

int CHostColorProvider::RemoveListener(ILumoListener* pListener) { return m_listeners.Remove(pListener); }

void CHostColorProvider::OnSchemeChanged() { m_listeners.Tell(0); }
