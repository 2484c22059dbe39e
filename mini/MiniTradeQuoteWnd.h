#pragma once
// The compact trade-quote window. Windows inside it take their colours from
// the scheme it hands out (the application's GetColorScheme looks for the
// nearest one among a window's parents when the window has no main frame).
#include <afxwin.h>

#include "ColorScheme.h"

class CMiniTradeQuoteWnd : public CWnd {
  DECLARE_DYNAMIC(CMiniTradeQuoteWnd)

 public:
  CMiniTradeQuoteWnd() = default;
  ~CMiniTradeQuoteWnd() override = default;

  // The window's own scheme; a compact window without one answers none.
  virtual IColorScheme* GetColorScheme() { return m_pColorScheme; }
  void SetColorScheme(IColorScheme* pScheme) { m_pColorScheme = pScheme; }

 private:
  IColorScheme* m_pColorScheme = nullptr;  // not owned
};
