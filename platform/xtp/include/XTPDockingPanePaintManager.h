#pragma once
// The look of docking panes: captions with their buttons, splitters, the
// tabs of a container and of the auto-hide panels (vertical text at the left
// and right). The Office 2003 theme draws captions with a gradient.
#include <afxwin.h>

#include <memory>

#include "XTPTabControl.h"

class CXTPDockingPaneTabbedContainer;
class CXTPDockingPaneCaptionButton;
class CXTPDockingPaneAutoHidePanel;

enum XTPDockingPanePaintTheme {
  xtpPaneThemeDefault = 0,
  xtpPaneThemeFlat = 2,  // drawn as the default
  xtpPaneThemeOffice2003 = 5,
  xtpPaneThemeCustom = 100,
};

// Caption options (SetCaptionOptions).
enum XTPDockingPaneCaptionOptions {
  xtpPaneCaptionHorizontal = 0x01,
  xtpPaneCaptionGradient = 0x02,
  xtpPaneCaptionShowTitle = 0x04,
  xtpPaneCaptionActiveBold = 0x08,
  xtpPaneCaptionFixedHeight = 0x200,  // the caption keeps its height whatever the font
};

// The face of the vertical fonts of panes and tabs.
#define XTP_VERTICAL_FONT_FACE "Sans"

class CXTPDockingPanePaintManager {
 public:
  CXTPDockingPanePaintManager();
  CXTPDockingPanePaintManager(const CXTPDockingPanePaintManager&) = delete;
  CXTPDockingPanePaintManager& operator=(const CXTPDockingPanePaintManager&) = delete;
  virtual ~CXTPDockingPanePaintManager();

  XTPDockingPanePaintTheme GetCurrentTheme() const { return m_theme; }
  void SetCurrentTheme(XTPDockingPanePaintTheme theme) { m_theme = theme; }
  // Fonts, colours and sizes made again from the system's.
  virtual void RefreshMetrics();

  int GetCaptionHeight() const { return m_nCaptionHeight; }
  void SetCaptionHeight(int nHeight) { m_nCaptionHeight = nHeight; }
  int GetSplitterSize() const { return m_nSplitterSize; }
  CFont* GetCaptionFont() { return &m_fntCaption; }
  CFont* GetCaptionFontVertical() { return &m_fntCaptionVertical; }
  // Replaces the vertical caption font (the manager owns it).
  void SetCaptionFontVertical(HFONT hFont);
  void SetCaptionButtonStyle(int nStyle) { m_nCaptionButtonStyle = nStyle; }
  int GetCaptionButtonStyle() const { return m_nCaptionButtonStyle; }
  void SetCaptionOptions(DWORD dwOptions) { m_dwCaptionOptions = dwOptions; }
  DWORD GetCaptionOptions() const { return m_dwCaptionOptions; }
  void SetGradientMode(int nMode) { m_nGradientMode = nMode; }
  int GetGradientMode() const { return m_nGradientMode; }
  // The tabs' paint manager (owned; a new one replaces the old).
  CXTPTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager.get(); }
  void SetTabPaintManager(CXTPTabPaintManager* pManager);

  COLORREF m_clrCaption;        // an inactive caption
  COLORREF m_clrCaptionActive;  // the caption of the focused pane
  COLORREF m_clrCaptionText;
  COLORREF m_clrCaptionTextActive;
  COLORREF m_clrFace;           // containers, panels and splitters
  COLORREF m_clrBorder;
  COLORREF m_clrHot;            // a hot caption button
  COLORREF m_clrPressed;        // a pressed caption button

  // The caption of a container over rc (title, buttons).
  virtual void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pContainer, CRect rc);
  // One caption button in its state, its glyph in clrButton.
  virtual void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton);
  virtual void DrawSplitter(CDC* pDC, CRect rc, BOOL bHorizontal);
  // A container's tabs (its selected pane's raised).
  virtual void DrawPaneTabs(CDC* pDC, CXTPDockingPaneTabbedContainer* pContainer, CRect rcTabs);
  virtual void DrawAutoHidePanel(CDC* pDC, CXTPDockingPaneAutoHidePanel* pPanel);

 protected:
  // The caption's background (a solid fill; a gradient in Office 2003).
  virtual void FillCaption(CDC* pDC, CRect rc, BOOL bActive);
  XTPDockingPanePaintTheme m_theme = xtpPaneThemeDefault;
  int m_nCaptionHeight = 18;
  int m_nSplitterSize = 4;
  int m_nCaptionButtonStyle = 0;
  DWORD m_dwCaptionOptions = xtpPaneCaptionShowTitle;
  int m_nGradientMode = 0;
  CFont m_fntCaption;
  CFont m_fntCaptionVertical;
  std::unique_ptr<CXTPTabPaintManager> m_pTabPaintManager;
};

class CXTPDockingPaneOffice2003Theme : public CXTPDockingPanePaintManager {
 public:
  CXTPDockingPaneOffice2003Theme();
  void RefreshMetrics() override;
  COLORREF m_clrGradientLight;
  COLORREF m_clrGradientDark;

 protected:
  void FillCaption(CDC* pDC, CRect rc, BOOL bActive) override;
};
