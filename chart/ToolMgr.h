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
  // The two indices of a figure of the kind in the pane.
  virtual int GetFirstIndex(CToolPaneBase* pPane, int nKind) = 0;
  virtual int GetSecondIndex(CToolPaneBase* pPane, int nKind) = 0;
  // Draws a saved figure (null: the pass over the pane's figures ended).
  virtual void DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra) = 0;
};

class CToolMgr {
 public:
  CToolMgr() = default;
  virtual ~CToolMgr() = default;

  void RegisterTool(int nKind, std::shared_ptr<CToolBase> pTool);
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

 private:
  std::map<int, std::shared_ptr<CToolBase>> m_tools;
  std::shared_ptr<CToolBase> m_pActive;
  int m_nActiveID = 0;
  CWnd* m_pHost = nullptr;  // borrowed
};
