#pragma once
// The toolkit's theme manager: one for the program, read by the toolkit's
// controls. The stand-in has one look, so the theme is only kept.
#include <afxwin.h>

class CXTThemeManager {
 public:
  void SetTheme(int nTheme) { m_nTheme = nTheme; }
  int GetTheme() const { return m_nTheme; }

 private:
  int m_nTheme = 0;
};

CXTThemeManager* AFX_CDECL XTThemeManager();
