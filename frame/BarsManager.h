#pragma once
// The program's command bars class and themes: the context menu and expand
// pop-up of every frame's bars, the application-wide ribbon theme, the two
// themes of the GroupView toolbar, the trade panes' docking theme with its
// tab theme, and the gallery items of the frame manager's galleries. The
// toolkit owns a theme once it is handed over.
#include <XTPCommandBars.h>
#include <XTPControlGallery.h>
#include <XTPDockingPanePaintManager.h>
#include <XTPOffice2007Theme.h>
#include <XTPToolBar.h>

class IFrameModeFlag;

class CZephBarsMgr : public CXTPCommandBars {
  DECLARE_DYNCREATE(CZephBarsMgr)

 public:
  CZephBarsMgr() = default;
  ~CZephBarsMgr() override = default;

  // Where the frame manager's mode flag comes from (none: mode 0).
  static void SetFrameModeFlag(IFrameModeFlag* pSource);
  // The menu at a right click: nothing on the trade view tab (3); menu 21 in
  // mode 1, else 10, items 6262/6263 only where pane kind 14 is allowed.
  int ContextMenu(CXTPCommandBar* pBar, CPoint ptScreen) override;
  // Copies of the controls the toolbar wrapped, groups and hide flags cleared;
  // text below icons when the toolbar has it.
  void GetHiddenControls(CXTPToolBar* pToolBar, CXTPCommandBar* pExpandBar) override;
  // The menu resource the context menu would load now (0: none, trade view tab).
  UINT ContextMenuResource() const;
};

// The application-wide theme (set once as the toolkit's custom theme).
class CZephFrameTheme : public CXTPRibbonTheme {
 public:
  CZephFrameTheme();
  ~CZephFrameTheme() override = default;
  CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
};

// The context-tab colour names by the toolkit's colour number ("" for others).
CString ContextTabColorName(int nColor);

// GroupView with BmpBar 2: context-tab images of the Office 2007 theme.
class CZephContextTabTheme : public CXTPRibbonTheme {
 public:
  CZephContextTabTheme() = default;
  ~CZephContextTabTheme() override = default;
  CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
  void DrawControlEntry(CDC* pDC, CXTPControl* pControl) override;
  CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
  CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;
};

// GroupView otherwise: a striped gradient and the trading button face.
class CZephGradientTheme : public CXTPRibbonTheme {
 public:
  CZephGradientTheme();
  ~CZephGradientTheme() override = default;
  CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
  void DrawControlEntry(CDC* pDC, CXTPControl* pControl) override;
  using CXTPOffice2007Theme::DrawRectangle;
  void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                     BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition) override;
  CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
  CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;
  // A button face over rc in its states; the text colour follows them.
  void DrawButtonFace(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, int nPressed, BOOL bChecked, BOOL bPopped,
                      XTPBarPosition barPosition);

  COLORREF m_clrTop;          // the trading library's colour 4
  COLORREF m_clrBottom;       // its colour 6
  COLORREF m_clrStripeTop = RGB(74, 111, 165);
  COLORREF m_clrStripeBottom = RGB(122, 149, 187);
};

// The trade panes' tab fonts: vertical ones for the side tabs.
class CZephDockingTabTheme : public CXTPTabPaintManager {
 public:
  CZephDockingTabTheme() = default;
  ~CZephDockingTabTheme() override = default;
  void RefreshMetrics() override;
};

// The trade pane manager's docking theme.
class CZephDockingTheme : public CXTPDockingPaneOffice2003Theme {
 public:
  CZephDockingTheme();
  ~CZephDockingTheme() override = default;
  void RefreshMetrics() override;
  void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton) override;
  void DrawSplitter(CDC* pDC, CRect rc, BOOL bHorizontal) override;
};

// An item of the frame manager's galleries: its id and caption (the tooltip too).
class CZephGalleryItem : public CXTPControlGalleryItem {
 public:
  CZephGalleryItem(int nId, LPCSTR lpszCaption);
  ~CZephGalleryItem() override = default;
  void Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
            BOOL bChecked) override;
};
