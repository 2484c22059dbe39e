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
class CXTPControl;
class CXTPImageManagerIcon;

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

  // Command bars. The rectangle of a control (or a list row) in its state:
  // selected (hot) fills with the highlight and frames it, pressed and
  // popped use the pushed look, checked the checked look; otherwise nothing.
  virtual void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                             BOOL bPopuped);
  // A control at its rectangle: background state, icon and/or caption by its
  // style, and a drop-down arrow for pop-up types.
  virtual void DrawControl(CDC* pDC, CXTPControl* pControl);
  // The size a control needs by its style.
  virtual CSize GetControlSize(CXTPControl* pControl, CDC* pDC);
  // An icon in the control's state (a disabled icon is drawn washed out).
  virtual void DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                         BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped);
  // The height of a bar's buttons and of its edit and combo controls.
  int GetButtonHeight() const { return 22; }
  int GetEditHeight() const { return 20; }
  // The font of edits and combo lists on the bars (the regular one).
  CFont* GetIconFont() { return GetRegularFont(); }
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
