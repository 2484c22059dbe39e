#pragma once
// Docking panes: panes by id with their titles and attached windows, laid out
// on the site frame once the manager is installed there. A pane lies in a
// tabbed container that is docked at a side of the frame (the frame's view
// gets what is left), floats in a mini window, or is hidden to the side's
// auto-hide panel (a tab that slides the pane out when clicked); a closed
// pane is in none of them. The manager makes its parts through OnCreatePane,
// so a program may give its own classes. The frame hears what happens as
// XTPWM_DOCKINGPANE_NOTIFY. Without a site only the states are kept and a
// pane's window is shown while the pane is open. Main thread only.
#include <afxwin.h>
#include <afxext.h>

#include <memory>
#include <vector>

#include "XTPDockingPanePaintManager.h"

class CXTPDockingPaneManager;
class CXTPDockingPane;
class CXTPDockingPaneTabbedContainer;
class CXTPDockingPaneMiniWnd;
class CXTPDockingPaneAutoHidePanel;
class CXTPDockingPaneLayout;
class CXTPDockingPaneSite;
class CXTPDockingPaneContext;

enum XTPDockingPaneDirection { xtpPaneDockLeft = 0, xtpPaneDockRight = 1, xtpPaneDockTop = 2, xtpPaneDockBottom = 3 };

// What OnCreatePane is asked to make.
enum XTPDockingPaneType {
  xtpPaneTypeDockingPane = 0,
  xtpPaneTypeTabbedContainer = 1,
  xtpPaneTypeSplitterContainer = 2,
  xtpPaneTypeMiniWnd = 3,
  xtpPaneTypeClient = 4,
  xtpPaneTypeAutoHidePanel = 5,
};

// Pane options (SetOptions).
enum XTPDockingPaneOptions {
  xtpPaneNoCloseable = 0x01,
  xtpPaneNoHideable = 0x02,
  xtpPaneNoFloatable = 0x04,
  xtpPaneNoCaption = 0x08,  // the container draws no caption while the pane is selected
  xtpPaneHasMenuButton = 0x10,
  xtpPaneNoDockable = 0x20,
};

// Caption buttons of a container.
#define XTP_IDS_DOCKINGPANE_AUTOHIDE 9900
#define XTP_IDS_DOCKINGPANE_CLOSE 9901
#define XTP_IDS_DOCKINGPANE_MAXIMIZE 9907
#define XTP_IDS_DOCKINGPANE_RESTORE 9908
#define XTP_IDS_DOCKINGPANE_MENU 9909

// To the site: wParam a code, lParam as the code says.
#define XTPWM_DOCKINGPANE_NOTIFY 10925
#define XTP_DPN_SHOWWINDOW 1  // lParam the pane: it is shown (and may want its window now)
#define XTP_DPN_ACTION 4      // lParam an XTP_DOCKINGPANE_ACTION; set bCancel to stop it
#define XTP_DPN_CONTEXTMENU 6  // lParam the pane: its menu button was clicked

enum XTPDockingPaneAction {
  xtpPaneActionFloating = 0,
  xtpPaneActionFloated = 1,
  xtpPaneActionClosing = 2,
  xtpPaneActionClosed = 3,
  xtpPaneActionDocking = 4,
  xtpPaneActionDocked = 5,
  xtpPaneActionCollapsing = 6,  // hidden to the auto-hide panel
  xtpPaneActionCollapsed = 7,
  xtpPaneActionExpanding = 8,   // slid out of the panel
  xtpPaneActionExpanded = 9,
  xtpPaneActionActivated = 10,
};

struct XTP_DOCKINGPANE_ACTION {
  XTPDockingPaneAction action;
  CXTPDockingPane* pPane;
  BOOL bCancel;
};

// A part of a layout: a pane, a container, a mini window or a panel.
class CXTPDockingPaneBase {
 public:
  CXTPDockingPaneBase(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) : m_type(type), m_pLayout(pLayout) {}
  CXTPDockingPaneBase(const CXTPDockingPaneBase&) = delete;
  CXTPDockingPaneBase& operator=(const CXTPDockingPaneBase&) = delete;
  virtual ~CXTPDockingPaneBase() = default;
  XTPDockingPaneType GetType() const { return m_type; }
  CXTPDockingPaneLayout* GetLayout() const { return m_pLayout; }
  CXTPDockingPaneManager* GetDockingPaneManager() const;

 protected:
  XTPDockingPaneType m_type;
  CXTPDockingPaneLayout* m_pLayout;
};

class CXTPDockingPane : public CCmdTarget, public CXTPDockingPaneBase {
  DECLARE_DYNAMIC(CXTPDockingPane)

 public:
  explicit CXTPDockingPane(CXTPDockingPaneLayout* pLayout = nullptr);
  CXTPDockingPane(CXTPDockingPaneManager* pManager, int nID);
  ~CXTPDockingPane() override = default;

  int GetID() const { return m_nID; }
  void SetID(int nID) { m_nID = nID; }
  CString GetTitle() const { return m_strTitle; }
  void SetTitle(LPCSTR lpszTitle);
  // The window shown in the pane; not owned. It becomes a child of the pane's
  // container while the pane is shown there.
  void Attach(CWnd* pWnd);
  CWnd* GetChild() const { return m_pChild; }
  BOOL IsClosed() const { return m_bClosed; }
  // Hidden to the auto-hide panel (it stays open).
  BOOL IsHidden() const { return m_bHidden; }
  BOOL IsFloating() const;
  // Open and not collapsed.
  BOOL IsShown() const { return !m_bClosed && !m_bHidden; }
  // Its container's selected pane, shown on the frame.
  BOOL IsSelected() const;
  XTPDockingPaneDirection GetDirection() const { return m_direction; }
  CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pManager; }

  void SetOptions(DWORD dwOptions) { m_dwOptions = dwOptions; }
  DWORD GetOptions() const { return m_dwOptions; }
  BOOL IsCloseable() const { return !(m_dwOptions & xtpPaneNoCloseable); }
  BOOL IsHideable() const { return !(m_dwOptions & xtpPaneNoHideable); }
  BOOL IsFloatable() const { return !(m_dwOptions & xtpPaneNoFloatable); }
  BOOL HasCaption() const { return !(m_dwOptions & xtpPaneNoCaption); }
  // Limits of the container's width (left and right) or height (top and
  // bottom) while the pane is selected; 0 no limit.
  void SetMinTrackSize(CSize sz) { m_szMin = sz; }
  void SetMaxTrackSize(CSize sz) { m_szMax = sz; }
  CSize GetMinTrackSize() const { return m_szMin; }
  CSize GetMaxTrackSize() const { return m_szMax; }
  // The size it docks with (the rectangle given at creation).
  CSize GetDockingSize() const { return m_szDocking; }

  CXTPDockingPaneTabbedContainer* GetContainer() const { return m_pContainer; }
  void SetFocus();

 private:
  friend class CXTPDockingPaneManager;
  friend class CXTPDockingPaneTabbedContainer;
  void SyncChild() const;
  CXTPDockingPaneManager* m_pManager = nullptr;
  int m_nID = 0;
  CString m_strTitle;
  CWnd* m_pChild = nullptr;
  BOOL m_bClosed = FALSE;
  BOOL m_bHidden = FALSE;
  DWORD m_dwOptions = 0;
  CSize m_szMin{0, 0};
  CSize m_szMax{0, 0};
  CSize m_szDocking{200, 200};
  XTPDockingPaneDirection m_direction = xtpPaneDockLeft;
  CXTPDockingPaneTabbedContainer* m_pContainer = nullptr;  // borrowed: the layout owns it
};

// A caption button of a container: its id, place and state (bit 0 hot, bit 1 pressed).
class CXTPDockingPaneCaptionButton {
 public:
  CXTPDockingPaneCaptionButton(int nID, CXTPDockingPaneTabbedContainer* pOwner) : m_nID(nID), m_pOwner(pOwner) {}
  int GetID() const { return m_nID; }
  CRect GetRect() const { return m_rcButton; }
  void SetRect(CRect rc) { m_rcButton = rc; }
  DWORD GetState() const { return m_dwState; }
  void SetState(DWORD dwState) { m_dwState = dwState; }
  BOOL IsHot() const { return (m_dwState & 1) != 0; }
  BOOL IsPressed() const { return (m_dwState & 2) != 0; }
  BOOL IsVisible() const { return m_bVisible; }
  CXTPDockingPaneTabbedContainer* GetOwner() const { return m_pOwner; }
  // The pane the button acts on (the container's selected one).
  CXTPDockingPane* GetPane() const;

 private:
  friend class CXTPDockingPaneTabbedContainer;
  int m_nID;
  CXTPDockingPaneTabbedContainer* m_pOwner;
  CRect m_rcButton{0, 0, 0, 0};
  DWORD m_dwState = 0;
  BOOL m_bVisible = FALSE;
};

// The panes of one place as tabs (a tab strip at the bottom when more than
// one), with a caption of the selected pane's title and its buttons, and a
// splitter on the side that faces the frame's view.
class CXTPDockingPaneTabbedContainer : public CWnd, public CXTPDockingPaneBase {
  DECLARE_DYNAMIC(CXTPDockingPaneTabbedContainer)

 public:
  explicit CXTPDockingPaneTabbedContainer(CXTPDockingPaneLayout* pLayout);
  ~CXTPDockingPaneTabbedContainer() override;

  int GetPaneCount() const { return (int)m_arrPanes.size(); }
  CXTPDockingPane* GetPaneAt(int i) const { return i >= 0 && i < GetPaneCount() ? m_arrPanes[(size_t)i] : nullptr; }
  CXTPDockingPane* GetSelected() const { return m_pSelected; }
  void SelectPane(CXTPDockingPane* pPane);
  BOOL IsFloating() const { return m_pMiniWnd != nullptr; }
  CXTPDockingPaneMiniWnd* GetMiniWnd() const { return m_pMiniWnd; }
  XTPDockingPaneDirection GetDirection() const { return m_direction; }
  // The docked width (left, right) or height (top, bottom).
  int GetDockedSize() const { return m_nDockedSize; }
  void SetDockedSize(int nSize) { m_nDockedSize = nSize; }
  // The caption's buttons, by id (NULL for none).
  CXTPDockingPaneCaptionButton* FindCaptionButton(int nID) const;
  int GetCaptionButtonCount() const { return (int)m_arrButtons.size(); }
  CXTPDockingPaneCaptionButton* GetCaptionButtonAt(int i) const { return m_arrButtons[(size_t)i].get(); }
  // Empty (no height) while the selected pane has no caption.
  CRect GetCaptionRect() const;
  // Maximised: the container takes its side's whole length (9907, 9908).
  BOOL IsMaximized() const { return m_bMaximized; }

  // Which caption buttons show: 9900 for a docked hideable pane, 9901 for a
  // closeable pane, 9909 with the menu-button option, 9907/9908 never by default.
  virtual BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton);
  // A click on a caption button: 9901 closes the pane, 9900 hides it to
  // the panel, 9907/9908 maximise and restore.
  virtual void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton);
  // The text of the tooltip over a point of the container.
  virtual CString GetToolTipText(CPoint pt);
  // The caption shows the title only when the container is wider than this.
  virtual BOOL IsTitleVisible() const { return TRUE; }
  // Lays out the caption, buttons, tabs and the selected pane's window.
  void RecalcLayout();
  // The rectangle for the panes' windows (client coordinates).
  CRect GetPaneRect() const;
  // The tab under a point (-1: none), and a tab's place.
  int TabFromPoint(CPoint pt) const;
  CRect GetTabRect(int i) const { return i >= 0 && i < (int)m_arrTabs.size() ? m_arrTabs[(size_t)i] : CRect(0, 0, 0, 0); }
  // Where the tabs lie beside the panes (XTPTabPosition; bottom unless set).
  // Left and right tabs stand one below the other, their titles running down.
  int GetTabPosition() const { return m_nTabPosition; }
  void SetTabPosition(int nPosition) {
    m_nTabPosition = nPosition;
    RecalcLayout();
  }
  // The strip the tabs are drawn in (empty with one pane).
  CRect GetTabStripRect() const;
  // How the tabs take the strip (XTPTabLayoutStyle): each as long as its
  // title (auto size, the default), or all sharing its length evenly (size to fit).
  int GetTabLayout() const { return m_nTabLayout; }
  void SetTabLayout(int nLayout) {
    m_nTabLayout = nLayout;
    RecalcLayout();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {}
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // A program's own caption button, left of the toolkit's (drawn as a ring).
  void AddCaptionButton(int nID) { m_arrButtons.push_back(std::make_unique<CXTPDockingPaneCaptionButton>(nID, this)); }

 private:
  friend class CXTPDockingPaneManager;
  friend class CXTPDockingPaneLayout;
  void Paint(CDC* pDC);
  CRect GetSplitterRect() const;
  BOOL EnsureWindow(CWnd* pParent);
  std::vector<CXTPDockingPane*> m_arrPanes;  // borrowed: the manager owns panes
  std::vector<std::unique_ptr<CXTPDockingPaneCaptionButton>> m_arrButtons;
  std::vector<CRect> m_arrTabs;
  CXTPDockingPane* m_pSelected = nullptr;
  CXTPDockingPaneMiniWnd* m_pMiniWnd = nullptr;  // borrowed: the layout owns it
  XTPDockingPaneDirection m_direction = xtpPaneDockLeft;
  int m_nDockedSize = 200;
  int m_nTabPosition = xtpTabPositionBottom;
  int m_nTabLayout = xtpTabLayoutAutoSize;
  int m_nSlot = 0;  // docking order: lower lies further out
  int m_nStack = 0;  // place along the side among containers of one slot
  int m_nTier = 0;   // place across the slot (top to bottom, left to right) among containers of one stack
  BOOL m_bMaximized = FALSE;
  int m_nPressedButton = 0;
  BOOL m_bTracking = FALSE;  // dragging the splitter
  BOOL m_bDragging = FALSE;  // dragging its floating frame by the caption
  CPoint m_ptTrack{0, 0};
  int m_nTrackStart = 0;
};

// The floating window of a container.
class CXTPDockingPaneMiniWnd : public CWnd, public CXTPDockingPaneBase {
  DECLARE_DYNAMIC(CXTPDockingPaneMiniWnd)

 public:
  explicit CXTPDockingPaneMiniWnd(CXTPDockingPaneLayout* pLayout);
  ~CXTPDockingPaneMiniWnd() override;
  CXTPDockingPaneTabbedContainer* GetContainer() const { return m_pContainer; }
  BOOL Create(CWnd* pOwner, CRect rcScreen);
  // Fits the container to the window; called whenever the content changes.
  virtual void RecalcLayout();
  // A caption button of its container: the toolkit's handling by default.
  virtual BOOL OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {}

 private:
  friend class CXTPDockingPaneManager;
  CXTPDockingPaneTabbedContainer* m_pContainer = nullptr;  // borrowed
};

// A side's strip of tabs for the panes hidden there; a click slides the
// pane out over the frame's view until it loses the focus or another opens.
class CXTPDockingPaneAutoHidePanel : public CWnd, public CXTPDockingPaneBase {
  DECLARE_DYNAMIC(CXTPDockingPaneAutoHidePanel)

 public:
  explicit CXTPDockingPaneAutoHidePanel(CXTPDockingPaneLayout* pLayout);
  ~CXTPDockingPaneAutoHidePanel() override;
  XTPDockingPaneDirection GetDirection() const { return m_direction; }
  void SetDirection(XTPDockingPaneDirection direction) { m_direction = direction; }
  int GetPaneCount() const { return (int)m_arrPanes.size(); }
  CXTPDockingPane* GetPaneAt(int i) const { return m_arrPanes[(size_t)i]; }
  BOOL HasPane(const CXTPDockingPane* pPane) const;
  // The strip's part of the frame's layout: takes its thickness from rect
  // (its window made when it holds panes, destroyed when empty), moved there
  // when bMove.
  virtual void OnLayoutParent(CWnd* pSite, CRect& rect, BOOL bMove);
  // The pane slid out now (NULL when none), opening and closing it.
  CXTPDockingPane* GetActiveSlideOut() const { return m_pSlid; }
  CWnd* GetSlideOutWindow() const { return m_pSlideWnd; }
  virtual void SlideOut(CXTPDockingPane* pPane);
  virtual void CloseActiveWindow();
  int GetThickness() const;
  CRect GetTabRect(int i) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {}
  CRect m_rcSaved{0, 0, 0, 0};  // what a subclass keeps of the strip

 private:
  friend class CXTPDockingPaneManager;
  void Paint(CDC* pDC);
  XTPDockingPaneDirection m_direction = xtpPaneDockLeft;
  std::vector<CXTPDockingPane*> m_arrPanes;  // borrowed
  CXTPDockingPane* m_pSlid = nullptr;
  CWnd* m_pSlideWnd = nullptr;  // owned: the sliding window
  std::vector<CRect> m_arrTabs;
};

// What a manager's panes and places are: the parts the manager made.
class CXTPDockingPaneLayout {
 public:
  explicit CXTPDockingPaneLayout(CXTPDockingPaneManager* pManager) : m_pManager(pManager) {}
  CXTPDockingPaneLayout(const CXTPDockingPaneLayout&) = delete;
  CXTPDockingPaneLayout& operator=(const CXTPDockingPaneLayout&) = delete;
  ~CXTPDockingPaneLayout();
  CXTPDockingPaneManager* GetManager() const { return m_pManager; }

 private:
  friend class CXTPDockingPaneManager;
  CXTPDockingPaneManager* m_pManager;
  std::vector<std::unique_ptr<CXTPDockingPane>> m_arrPanes;
  std::vector<std::unique_ptr<CXTPDockingPaneTabbedContainer>> m_arrContainers;
  std::vector<std::unique_ptr<CXTPDockingPaneMiniWnd>> m_arrMiniWnds;
  std::unique_ptr<CXTPDockingPaneAutoHidePanel> m_panels[4];
};

class CXTPDockingPaneManager {
 public:
  CXTPDockingPaneManager();
  CXTPDockingPaneManager(const CXTPDockingPaneManager&) = delete;
  CXTPDockingPaneManager& operator=(const CXTPDockingPaneManager&) = delete;
  virtual ~CXTPDockingPaneManager();

  // Lays the panes out on the site (a frame) from now on. FALSE without a window.
  BOOL InstallDockingPanes(CWnd* pSite, BOOL bClipChildren = TRUE);
  CWnd* GetSite() const { return m_pSite; }
  // The parts of a layout: type 0 a pane, 1 a tabbed container, 3 a mini
  // window, 5 an auto-hide panel; others none (NULL).
  virtual CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout);

  // A new open pane docked at a side; beside a neighbour it splits the
  // neighbour's place: across the neighbour's side it stacks along that side,
  // along it (toward or away from the view) it shares the place's thickness,
  // the last there taking what the others leave. NULL when the id is taken.
  CXTPDockingPane* CreatePane(int nID, CRect rc, XTPDockingPaneDirection direction,
                              CXTPDockingPane* pNeighbour = NULL);
  CXTPDockingPane* FindPane(int nID) const;
  int GetPaneCount() const;
  CXTPDockingPane* GetPaneAt(int nIndex) const;

  // Opens the pane where it was (un-hides it) and selects it in its container.
  void ShowPane(CXTPDockingPane* pPane);
  void ShowPane(int nID) { ShowPane(FindPane(nID)); }
  // Hides the pane to its side's auto-hide panel (it stays open).
  void HidePane(CXTPDockingPane* pPane);
  void HidePane(int nID) { HidePane(FindPane(nID)); }
  // Closes the pane (the frame hears closing, which it may cancel, and closed).
  void ClosePane(CXTPDockingPane* pPane);
  void ClosePane(int nID) { ClosePane(FindPane(nID)); }
  // Docks the pane at a side (next to a neighbour as CreatePane), opening it;
  // with GetClientPane() as the neighbour, inside every container docked so far.
  void DockPane(CXTPDockingPane* pPane, XTPDockingPaneDirection direction, CXTPDockingPaneBase* pNeighbour = NULL);
  // The frame's view area as a docking neighbour.
  CXTPDockingPaneBase* GetClientPane() const { return m_pClient.get(); }
  // Puts the pane in a tab of pNeighbour's container.
  void AttachPane(CXTPDockingPane* pPane, CXTPDockingPane* pNeighbour);
  // Floats the pane in a mini window at rcScreen. FALSE when it may not float.
  BOOL FloatPane(CXTPDockingPane* pPane, CRect rcScreen);
  // Forgets the pane (its window stays its owner's).
  void DestroyPane(CXTPDockingPane* pPane);
  BOOL IsPaneClosed(int nID) const;
  BOOL IsPaneHidden(int nID) const;

  // The frame's layout: the panes' places after the frame's bars (called
  // from the site's RecalcLayout through the manager's window); the rest of
  // rect is the view's. A site that is no frame gets its client area unless
  // a manager of its own lays it out.
  virtual void RecalcFrameLayout(BOOL bDelay = FALSE);
  void OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout);
  // The side panel of a direction (NULL until a pane hides there).
  CXTPDockingPaneAutoHidePanel* GetAutoHidePanel(XTPDockingPaneDirection direction) const;
  int GetContainerCount() const;
  CXTPDockingPaneTabbedContainer* GetContainerAt(int i) const;

  // Sends XTPWM_DOCKINGPANE_NOTIFY to the site; the site's answer.
  LRESULT NotifyOwner(WPARAM nCode, LPARAM lParam) const;
  // An action told to the site; TRUE when it was cancelled.
  BOOL NotifyAction(XTPDockingPaneAction action, CXTPDockingPane* pPane) const;

  // Paint manager: one of the toolkit's themes, or a program's own (owned).
  void SetTheme(XTPDockingPanePaintTheme theme);
  void SetCustomTheme(CXTPDockingPanePaintManager* pTheme);
  CXTPDockingPanePaintManager* GetPaintManager() const { return m_pPaintManager.get(); }
  // Floating windows drawn by the theme (kept; the window system draws their frames).
  void SetThemedFloatingFrames(BOOL bThemed) { m_bThemedFloatingFrames = bThemed; }
  BOOL IsThemedFloatingFrames() const { return m_bThemedFloatingFrames; }
  // Switches kept for the program: content shown while dragging, alpha
  // docking context, the layout's options.
  void SetShowContentsWhileDragging(BOOL b) { m_bShowContentsWhileDragging = b; }
  void SetAlphaDockingContext(BOOL b) { m_bAlphaDockingContext = b; }
  void SetLayoutOptions(int nOptions) { m_nLayoutOptions = nOptions; }
  int GetLayoutOptions() const { return m_nLayoutOptions; }
  void SetSplitterStyle(int nStyle) { m_nSplitterStyle = nStyle; }
  int GetSplitterStyle() const { return m_nSplitterStyle; }
  void RedrawPanes();
  // Windows follow the panes' places (after a change of place or window).
  void SyncWindows();
  // What drags a floating frame by its caption (XTPDockingPaneContext.h):
  // the toolkit's unless a program gives its own (owned; NULL the toolkit's).
  void SetDockingContext(CXTPDockingPaneContext* pContext);
  CXTPDockingPaneContext* GetDockingContext();

 protected:
  CXTPDockingPaneLayout* GetLayout() const { return m_pLayout.get(); }

 private:
  friend class CXTPDockingPaneTabbedContainer;
  friend class CXTPDockingPaneAutoHidePanel;
  friend class CXTPDockingPaneMiniWnd;
  CXTPDockingPaneTabbedContainer* NewContainer();
  CXTPDockingPaneAutoHidePanel* PanelOf(XTPDockingPaneDirection direction);
  void RemoveFromPlaces(CXTPDockingPane* pPane);
  void DropEmpty();
  // Panes' windows inside a window about to go move back to the site, hidden.
  void RescueChildren(HWND hGoing);
  void PlaceInContainer(CXTPDockingPane* pPane, CXTPDockingPaneTabbedContainer* pContainer);
  void DockContainer(CXTPDockingPaneTabbedContainer* pContainer, XTPDockingPaneDirection direction,
                     CXTPDockingPaneTabbedContainer* pNeighbour);

  std::unique_ptr<CXTPDockingPaneLayout> m_pLayout;
  std::unique_ptr<CXTPDockingPaneBase> m_pClient;
  std::unique_ptr<CXTPDockingPanePaintManager> m_pPaintManager;
  std::unique_ptr<CXTPDockingPaneContext> m_pDockingContext;
  CWnd* m_pSite = nullptr;  // borrowed: the frame
  HWND m_hSite = NULL;
  CXTPDockingPaneSite* m_pSiteWnd = nullptr;  // owned: the layout's window in the frame
  BOOL m_bThemedFloatingFrames = FALSE;
  BOOL m_bShowContentsWhileDragging = FALSE;
  BOOL m_bAlphaDockingContext = FALSE;
  int m_nLayoutOptions = 0;
  int m_nSplitterStyle = 0;
  int m_nNextSlot = 0;
  BOOL m_bInLayout = FALSE;
  // Pane windows moved into another container: drawn again once placed.
  std::vector<HWND> m_arrMoved;
};
