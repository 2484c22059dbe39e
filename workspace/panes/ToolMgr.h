#pragma once
// The drawing tools by id, the active one and the chart window it works in.
#include <afxwin.h>

#include <functional>
#include <map>
#include <memory>

#include "ToolDrawAttr.h"

struct CToolAnchor;
class CToolMgr;
class CToolPaneBase;

// The root of the drawing tools: what the manager calls on the active tool,
// each doing nothing. Mouse and key handlers answer 0 (not handled), 1
// (handled), 2 (handled, the pane captures the mouse) or 3 (handled, the
// pane releases it).
class CTool {
 public:
  enum { kNotHandled = 0, kHandled = 1, kStartTracking = 2, kStopTracking = 3 };

  CTool() = default;
  virtual ~CTool() = default;

  // What the tool needs of a pane (matched against CToolPaneBase::GetToolPaneFlags).
  virtual UINT GetRequiredPaneFlags() const { return 0; }
  virtual int GetToolID() const { return 0; }
  virtual BOOL ResetState() { return TRUE; }
  virtual int OnMouseMsg(CWnd* /*pPane*/, UINT /*nMsg*/, UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
  virtual int OnKeyMsg(CWnd* /*pPane*/, UINT /*nMsg*/, UINT /*nKey*/, UINT /*nRepeat*/, UINT /*nFlags*/) { return 0; }
  // Tracking ends without a figure.
  virtual void Cancel(CWnd* /*pPane*/) {}
  // TRUE when the tool set the cursor.
  virtual BOOL OnSetCursor(CWnd* /*pPane*/, UINT /*nHitTest*/, UINT /*nMsg*/) { return FALSE; }
  // Draws what the tool tracks (bErase: takes it away).
  virtual void DrawTracking(CWnd* /*pPane*/, CDC* /*pDC*/, BOOL /*bErase*/) {}
  // Draws a stored figure of the tool's id (null: the pass over the pane's figures ended).
  virtual void DrawFigure(CWnd* /*pPane*/, CDC* /*pDC*/, CToolDrawAttr* /*pFigure*/, CRgn* /*pClip*/) {}
  // Whether a point hits the figure; a point of (-1, -1) matches every figure.
  virtual BOOL HitTestFigure(CWnd* /*pPane*/, const POINT* /*pt*/, CToolDrawAttr* /*pFigure*/, BOOL /*bAnyFreq*/,
                             BOOL /*bExactKey*/) {
    return FALSE;
  }
  virtual void OnIdle(CWnd* /*pPane*/, POINT* /*pCursor*/) {}
  virtual void OnActivate(BOOL /*bActive*/) {}
  virtual void OnAttach(CWnd* /*pPane*/, BOOL /*bAttach*/) {}
  virtual BOOL Redraw() { return TRUE; }
  // The pane is the manager's attached window.
  virtual BOOL IsHost(CWnd* pPane) const;
  // The chart area the tool works in; -1 none.
  virtual int GetAreaIndex(CWnd* /*pPane*/) const { return m_nArea; }
  virtual void GetInspectAnchor(CWnd* /*pPane*/, CToolAnchor* /*pOut*/) {}
  // A point handed by the pane (nFlag 0: none).
  virtual void SetInspectValue(CToolPaneBase* /*pPane*/, int /*nFlag*/, BOOL /*bAttach*/, double /*dValue*/,
                               int /*nDate*/, int /*nIndex*/) {}
  // The pane's view changed: a drawing tool ends its tracking, the inspector shows its rows again.
  virtual void EndTracking(CToolPaneBase* /*pPane*/, int /*nFlag*/, BOOL /*bAttach*/) {}
  virtual void SetFigure(CWnd* /*pPane*/, const CToolDrawAttr* /*pFigure*/) {}
  virtual void RefreshInspectWnd(CWnd* /*pPane*/) {}
  virtual BOOL IsFigureValid(CWnd* /*pPane*/, BOOL /*bFlag*/) { return TRUE; }
  virtual void ReleaseCapture() {}

  void SetToolMgr(CToolMgr* pMgr) { m_pToolMgr = pMgr; }
  CToolMgr* GetToolMgr() const { return m_pToolMgr; }
  // The key held down when the current mouse button message came (the manager sets it); 0 none.
  int m_nHeldKey = 0;

 protected:
  CToolMgr* m_pToolMgr = nullptr;  // borrowed: the owner
  CToolDrawAttr m_figure;          // the figure being drawn
  int m_nArea = -1;
  int m_nFreq = int(0x80000000);
  BYTE m_bCrosshair = 1;
};

class CToolMgr {
 public:
  CToolMgr() = default;
  virtual ~CToolMgr() = default;

  enum { kModifyTool = 0, kInspectorTool = 13, kEraserTool = 14, kCommentTool = 19 };
  // Makes one tool per id in the order of the tool table, then hands each its
  // manager and resets it in ascending id order; FALSE when a reset fails.
  BOOL Create(CFrameWnd* pFrame);
  CFrameWnd* GetFrame() const { return m_pFrame; }
  // A tool of one's own under an id (tests); null removes it.
  void RegisterTool(int nID, std::shared_ptr<CTool> pTool);
  // The tool made for an id; empty when none.
  std::shared_ptr<CTool> GetTool(int nID) const;
  BOOL GetTool(std::shared_ptr<CTool>& pTool, int nID) const;
  std::shared_ptr<CTool> GetActiveTool() const { return GetTool(m_nActiveID); }
  // FALSE (and null) without an active tool.
  BOOL GetActiveTool(std::shared_ptr<CTool>& pTool) const;
  // A tool's required pane flags: the made tool's, else what its id needs
  // (0 the modify tool 0x3417, 13 the inspector 0x3007, drawing tools 0x3006).
  UINT GetToolFlags(int nID) const;
  // The active tool's id (the second modify tool, 20, reports 0); 0 without one.
  int GetActiveToolID() const;
  // The id the active tool was chosen by (20 stays 20).
  int GetActiveToolKey() const { return m_nActiveID; }
  // The old tool leaves, the new one comes; nothing for the same id.
  BOOL SetActiveTool(int nID);
  BOOL SetLastToolID(int nID) {
    m_nLastTool = nID;
    return TRUE;
  }

  // ---- the active tool's calls, from the panes
  // The held key (of the held-key list) goes with button presses and releases.
  int OnMouseMsg(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y);
  int OnKeyMsg(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags);
  // A key for a window the active tool is attached to; TRUE when the tool took it.
  BOOL OnHostKeyMsg(CWnd* pHost, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
    return IsActiveToolHost(pHost) && OnKeyMsg(pHost, nMsg, nKey, nRepeat, nFlags) != 0;
  }
  void OnCancelMode(CWnd* pPane);
  BOOL OnSetCursor(CWnd* pPane, UINT nHitTest, UINT nMsg);
  // The active tool draws what it tracks into the window's DC (when it hosts it).
  void DrawActiveTool(CWnd* pPane, CDC* pDC, BOOL bErase);
  BOOL IsActiveToolHost(CWnd* pPane) const;
  int GetActiveToolAreaIndex(CWnd* pPane) const;
  void EndTracking(CToolPaneBase* pPane, int nFlag, BOOL bAttach);
  void SetFigureToActive(CWnd* pPane, const CToolDrawAttr* pFigure);
  // A stored figure drawn by the tool of its id; nothing for an id without a tool.
  void DrawFigure(int nToolID, CWnd* pPane, CDC* pDC, CToolDrawAttr* pFigure, CRgn* pClip);

  // ---- the window the active tool works in
  // The pane the user pressed in becomes the attached window (when none is).
  void AttachTool(CWnd* pPane);
  // Attaching draws the tool's tracking figure, detaching takes it away.
  void AttachToolToWnd(CWnd* pPane, BOOL bAttach);
  CWnd* GetAttachedWnd() const { return m_pHost; }
  void SetToolWnd(CWnd* pWnd) { m_pHost = pWnd; }
  // Detaches the active tool from the window, gives back the mouse it holds
  // and, for the inspector, hides the frame's inspector bar.
  void CancelActiveTool(CWnd* pPane);
  // The frame's idle step: the cursor, in the chart's client coordinates, to
  // the active tool, unless a tool tracks there (pHost: the chart window the
  // tools attach to in the frame's active pane; null none).
  void OnIdle(CWnd* pHost);
  // How the frame hides its inspector bar (the inspector's cancel).
  void SetHideInspectBar(std::function<void()> fn) { m_fnHideInspectBar = std::move(fn); }

  // An arrow key's step: 1, 3 with Shift, 20 with Ctrl (Ctrl first); the
  // move it makes (FALSE for another key).
  static int ArrowStep(BOOL bCtrl, BOOL bShift) { return bCtrl ? 20 : bShift ? 3 : 1; }
  static BOOL ArrowMove(UINT nKey, int nStep, int* pDx, int* pDy);
  // The first key of the held-key list that is down; 0 none.
  static int FindHeldKey();

  // The toolbars' tool group buttons 6227-6229: each stands for a group of
  // tool commands (6231 + tool id) and maps to the group's tool made active
  // last (at first the group's first); -1 for any other id.
  enum { ID_TOOL_GROUP_FIRST = 6227, ID_TOOL_GROUP_LAST = 6229, ID_TOOL_FIRST = 6231 };
  int MapToolCommand(UINT nGroupCmd) const;
  // TRUE while the active tool is one of the button's group.
  BOOL IsToolGroupActive(UINT nGroupCmd) const;

 private:
  std::map<int, std::shared_ptr<CTool>> m_tools;
  int m_nActiveID = 0;
  int m_nLastTool = 0;
  CWnd* m_pHost = nullptr;        // borrowed
  CFrameWnd* m_pFrame = nullptr;  // borrowed: the owner
  int m_nGroupTool[3] = {1, 5, 15};  // each group button's current tool
  std::function<void()> m_fnHideInspectBar;
};

