#pragma once
// A main frame's colours as the alert libraries ask for them: its colour
// scheme's style and colours, symbol colours and the built-in tables. Each
// main frame makes one with its window; the frame tells the listeners when
// the user picks another scheme.
#include "LumoApp.h"
#include "LumoListenerList.h"

class CColorScheme;
class CMainFrame;

class CHostColorProvider : public ILumoColorProvider {
 public:
  explicit CHostColorProvider(CMainFrame* pFrame) : m_pFrame(pFrame) {}
  ~CHostColorProvider() override = default;

  // Each answers 0 while the frame has no colour scheme.
  int GetStyle() override;
  COLORREF GetIndexedColor(int nIndex) override;
  int HasScheme() override;  // 255 with a scheme
  COLORREF GetSymbolColor(LPCSTR lpszSymbolID) override;
  // 0-618: variant -1 the frame's scheme, 0-2 the built-in tables; else 0.
  COLORREF GetSchemeColor(int nIndex, int nVariant) override;
  int HasSchemeToo() override { return HasScheme(); }
  COLORREF GetSymbolPriceColor(LPCSTR lpszSymbolID, double dValue) override;
  int AddListener(ILumoListener* pListener) override;
  int RemoveListener(ILumoListener* pListener) override;

  // The user picked another colour scheme: every listener is told.
  void OnSchemeChanged();

 private:
  CColorScheme* Scheme() const;
  CMainFrame* m_pFrame;
  CLumoListenerList m_listeners;
};
