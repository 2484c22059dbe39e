#pragma once
// The drawing tools by kind, and the active one.
#include <afxwin.h>

#include <map>
#include <memory>

class CToolDrawAttr;
class CToolPaneBase;

class CToolBase {
 public:
  virtual ~CToolBase() = default;
  // A new figure's fill and line colours of the kind in the pane (-1: the default).
  virtual int GetFirstIndex(CToolPaneBase* pPane, int nKind) = 0;
  virtual int GetSecondIndex(CToolPaneBase* pPane, int nKind) = 0;
  // Draws a saved figure (null: the pass over the pane's figures ended).
  virtual void DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra) = 0;
  // A key message (WM_KEYDOWN, WM_CHAR) while the tool is attached to the
  // host; TRUE when the tool used it. Base: not used.
  virtual BOOL OnKey(CWnd* /*pHost*/, UINT /*nMsg*/, UINT /*nKey*/, UINT /*nRepeat*/, UINT /*nFlags*/) {
    return FALSE;
  }
  // What the tool needs of a pane (16 bits; CToolPaneBase::ToolFlagsFit). Base: a drawing tool's.
  virtual int GetFlags() const { return 0x3006; }
  // The tool becomes the active one (TRUE) or leaves (FALSE).
  virtual void OnActivate(BOOL /*bEnter*/) {}
  // A mouse message over the pane the tool is attached to; TRUE when used.
  virtual BOOL OnMouse(CToolPaneBase* /*pPane*/, UINT /*nMsg*/, UINT /*nFlags*/, CPoint /*pt*/) { return FALSE; }
  // The cursor the tool shows at pt (client) over the pane it is attached to; null: none.
  virtual HCURSOR GetCursor(CToolPaneBase* /*pPane*/, CPoint /*pt*/) { return nullptr; }
  // The chart area of the pane the tool works in; -1 none. Base: none.
  virtual int GetToolArea(CToolPaneBase* /*pPane*/) const { return -1; }
  // Draws what the tool tracks into the pane's DC.
  virtual void DrawTracking(CToolPaneBase* /*pPane*/, CDC* /*pDC*/, int /*nFlag*/) {}
  // A point handed by the pane (nFlag 0: none) and a refresh of what shows it.
  virtual void SetInspectValue(CToolPaneBase* /*pPane*/, int /*nFlag*/, BOOL /*bAttach*/, double /*dValue*/,
                               int /*nDate*/, int /*nIndex*/) {}
  virtual void Refresh(CToolPaneBase* /*pPane*/, int /*nFlag*/, BOOL /*bAttach*/) {}
};

class CToolMgr {
 public:
  CToolMgr() = default;
  virtual ~CToolMgr() = default;

  enum { kInspectorTool = 13 };
  void RegisterTool(int nKind, std::shared_ptr<CToolBase> pTool);
  // The tool registered for an id; empty when none.
  std::shared_ptr<CToolBase> GetToolByID(int nID) const;
  std::shared_ptr<CToolBase> GetActiveTool() const { return m_pActive; }
  // A tool's flags: the registered tool's, else what its kind needs (0 the
  // arrow: base and modify tools 0x3417, 13 the inspector 0x3007, drawing tools 0x3006).
  int GetToolFlags(int nID) const;
  // Non-zero when the window is the active tool's host.
  BOOL IsActiveToolHost(CWnd* pWnd) const { return pWnd && m_pActive && pWnd == m_pHost; }
  // The active tool draws what it tracks into the window's DC (when it hosts it).
  void DrawActiveTool(CWnd* pWnd, CDC* pDC, int nFlag);
  // An arrow key's step: 1, 3 with Shift, 20 with Ctrl (Ctrl first); the
  // move it makes (FALSE for another key).
  static int ArrowStep(BOOL bCtrl, BOOL bShift) { return bCtrl ? 20 : bShift ? 3 : 1; }
  static BOOL ArrowMove(UINT nKey, int nStep, int* pDx, int* pDy);
  void SetActiveTool(std::shared_ptr<CToolBase> pTool) { m_pActive = std::move(pTool); }
  // The active tool by id (0 none, 1..20; 13 the data inspector): the tool
  // registered for that id becomes the active one. Nothing when unchanged.
  int GetActiveToolID() const { return m_nActiveID; }
  void SetActiveTool(int nID);
  // The chart window the active tool is attached to (NULL when none).
  void AttachToolToWnd(CWnd* pHost, BOOL bAttach);
  CWnd* GetAttachedWnd() const { return m_pHost; }
  // Detaches the active tool from the window and gives back the mouse it holds.
  void CancelActiveTool(CWnd* pHost);
  // FALSE (and null) without an active tool.
  BOOL GetActiveTool(std::shared_ptr<CToolBase>& pTool) const;
  // Hands the figure to the tool of the kind; nothing when no tool has it.
  void DrawToolFigure(int nKind, CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra);

  // A key message for a chart window: the active tool gets it when it is
  // attached to that window. Non-zero when the tool took the key.
  BOOL RouteKeyMessage(CWnd* pHost, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags);
  // A mouse message likewise (pt in the window's client coordinates).
  BOOL RouteMouseMessage(CWnd* pHost, UINT nMsg, UINT nFlags, CPoint pt);
  // The active tool's cursor over the window it is attached to; null otherwise.
  HCURSOR GetToolCursor(CWnd* pHost, CPoint pt) const;
  // The window the manager works for; null detaches it from any window.
  void SetToolWnd(CWnd* pWnd) { m_pHost = pWnd; }

  // The toolbars' tool group buttons 6227-6229: each stands for a group of
  // tool commands (6231 + tool id) and maps to the group's tool made active
  // last (at first the group's first); -1 for any other id.
  enum { ID_TOOL_GROUP_FIRST = 6227, ID_TOOL_GROUP_LAST = 6229, ID_TOOL_FIRST = 6231 };
  int MapToolCommand(UINT nGroupCmd) const;
  // TRUE while the active tool is one of the button's group.
  BOOL IsToolGroupActive(UINT nGroupCmd) const;

 private:
  std::map<int, std::shared_ptr<CToolBase>> m_tools;
  std::shared_ptr<CToolBase> m_pActive;
  int m_nActiveID = 0;
  CWnd* m_pHost = nullptr;  // borrowed
  int m_nGroupTool[3] = {1, 5, 15};  // each group button's current tool
};
