#pragma once
// The toolkit's paint manager: one program-wide theme, its regular font and
// the drawing of the status bar. Main thread only.
#include <afxwin.h>

#include "XTPColorManager.h"


// A colour of a paint manager: the theme's standard value, or a custom value
// (COLORREF_NULL when unset) that takes its place.
class CXTPPaintManagerColor {
 public:
  CXTPPaintManagerColor() = default;
  explicit CXTPPaintManagerColor(COLORREF clr) : m_clrStandardValue(clr) {}
  operator COLORREF() const { return GetValue(); }
  COLORREF GetValue() const { return m_clrCustomValue != COLORREF_NULL ? m_clrCustomValue : m_clrStandardValue; }
  COLORREF GetStandardColor() const { return m_clrStandardValue; }
  void SetStandardValue(COLORREF clr) { m_clrStandardValue = clr; }
  void SetCustomValue(COLORREF clr) { m_clrCustomValue = clr; }
  BOOL IsCustomValue() const { return m_clrCustomValue != COLORREF_NULL; }
  BOOL IsDefaultValue() const { return !IsCustomValue(); }
  void SetDefaultValue() { m_clrCustomValue = COLORREF_NULL; }

 private:
  COLORREF m_clrStandardValue = 0;
  COLORREF m_clrCustomValue = COLORREF_NULL;
};

class CXTPStatusBar;
class CXTPStatusBarPane;

enum XTPPaintTheme {
  xtpThemeOfficeXP = 0,
  xtpThemeOffice2000 = 1,
  xtpThemeOffice2003 = 2,
  xtpThemeNativeWinXP = 3,
  xtpThemeWhidbey = 4,
  xtpThemeOffice2007 = 5,
  xtpThemeRibbon = 6,
  xtpThemeVisualStudio2008 = 7,
  xtpThemeCustom = 8,
};

// The button look of the theme, which other controls (tab colour sets) borrow.
struct XTP_BUTTON_THEME_COLORS {
  COLORREF clrBackground;
  COLORREF clrPushed;
  COLORREF clrHighlight;
  COLORREF clrChecked;
};

class CXTPPaintManager {
 public:
  CXTPPaintManager();
  CXTPPaintManager(const CXTPPaintManager&) = delete;
  CXTPPaintManager& operator=(const CXTPPaintManager&) = delete;
  virtual ~CXTPPaintManager();

  // The program-wide theme number; the drawing stays the one flat look.
  static void AFX_CDECL SetTheme(XTPPaintTheme paintTheme);
  XTPPaintTheme GetCurrentTheme() const { return m_themeCurrent; }
  XTPPaintTheme BaseTheme() const { return m_themeCurrent; }

  // The font of bars and menus (the GUI font unless one was set).
  CFont* GetRegularFont();
  void SetFontHandle(HFONT hFont);

  XTP_BUTTON_THEME_COLORS GetButtonThemeColors() const;
  // Removes the mnemonic marks of a caption ("&&" stays one "&").
  static void AFX_CDECL StripMnemonics(CString& strClear);

  // Status bar: background, a pane's frame, a pane's text and icon, the size grip.
  virtual void FillStatusBar(CDC* pDC, CXTPStatusBar* pBar);
  virtual void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);
  virtual void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);
  virtual void DrawStatusBarGripper(CDC* pDC, CRect rcClient);

 private:
  XTPPaintTheme m_themeCurrent = xtpThemeOfficeXP;
  CFont m_fontRegular;
};

// The program's paint manager (made at the first call).
CXTPPaintManager* AFX_CDECL XTPPaintManager();
