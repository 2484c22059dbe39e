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
  // FALSE (and null) without an active tool.
  BOOL GetActiveTool(std::shared_ptr<CToolBase>& pTool) const;
  // Hands the figure to the tool of the kind; nothing when no tool has it.
  void DrawToolFigure(int nKind, CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra);

 private:
  std::map<int, std::shared_ptr<CToolBase>> m_tools;
  std::shared_ptr<CToolBase> m_pActive;
};
