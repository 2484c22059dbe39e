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
class CXTPCommandBar;
class CXTPImageManagerIcon;
enum XTPBarType : int;
enum XTPBarPosition : int;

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
  // A theme of the program's own becomes the program's paint manager (theme
  // number xtpThemeCustom); the toolkit owns it from then on and deletes the
  // one before. NULL goes back to the toolkit's own.
  static void AFX_CDECL SetCustomTheme(CXTPPaintManager* pTheme);
  // Colours and metrics made again (after a theme or system colour change).
  virtual void RefreshMetrics() {}
  XTPPaintTheme GetCurrentTheme() const { return m_themeCurrent; }
  // Drawing switches kept for the themes and the program.
  BOOL m_bFlatToolBar = FALSE;
  BOOL m_bFlatMenuBar = FALSE;
  BOOL m_bShowShadow = TRUE;
  BOOL m_bThemedStatusBar = FALSE;
  BOOL m_bThemedCheckBox = FALSE;
  BOOL m_bSelectImageInPopupBar = FALSE;
  BOOL m_bEnableAnimation = FALSE;
  // The width of a pop-up menu's gripper column (the icons' column).
  int GetPopupBarGripperWidth() const { return 22; }
  // The toolkit theme the manager draws like (a custom theme keeps its base's).
  XTPPaintTheme BaseTheme() const { return m_themeBase; }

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
  // A control of a toolbar: drawn with bDraw, measured always (the size).
  virtual CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
  // The control's state background (hot, pressed, checked, popped).
  virtual void DrawControlEntry(CDC* pDC, CXTPControl* pControl);
  // The rectangle of a state for a bar of the type and position (the plain
  // DrawRectangle by default).
  virtual void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                             BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition);
  // The text colour over a rectangle drawn in those states.
  virtual COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                         XTPBarType barType, XTPBarPosition barPosition);
  // The background of a command bar.
  virtual void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar);
  // Border room inside a bar (left, top, right, bottom).
  virtual CRect GetCommandBarBorders(CXTPCommandBar* pBar);
  // The gripper: its size, and with bDraw its drawing (no gripper here).
  virtual CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw);
  // A toolbar's expand button at rc.
  virtual void DrawExpandButton(CDC* pDC, CXTPCommandBar* pBar, CRect rc, BOOL bPressed);
  // A control's caption in rc with the bar's keyboard-cue rule.
  void DrawControlText(CDC* pDC, CXTPControl* pControl, CRect rc, UINT nFormat);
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

 protected:
  XTPPaintTheme m_themeBase = xtpThemeOfficeXP;

 private:
  XTPPaintTheme m_themeCurrent = xtpThemeOfficeXP;
  CFont m_fontRegular;
};

// The program's paint manager (made at the first call; a custom theme once set).
CXTPPaintManager* AFX_CDECL XTPPaintManager();
