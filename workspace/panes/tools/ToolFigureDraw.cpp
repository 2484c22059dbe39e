/*
 * Walks a pane's stored figures and hands those that fit the pass, number and area key to the tool
 * manager for drawing. The three public passes share one loop and differ in what Takes lets
 * through. The loop can also write to the record: a figure without colours gets its kind's
 * defaults, which are saved.
 */
#include "ToolFigureDraw.h"

#include <memory>

#include "BaseTool.h"
#include "ToolDrawAttr.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

enum class Pass { Pane, Shared, Pane2 };

// The passes do not overlap: a figure belongs to exactly one. Being shared outweighs the kind, so
// a shared figure of kind 17 goes to Shared and not to Pane2.
bool Takes(Pass pass, const CToolDrawAttr& fig) {
  switch (pass) {
    case Pass::Pane:
      return !fig.m_bShared && fig.m_nKind != 17 && fig.m_nKind != 18;
    case Pass::Shared:
      return fig.m_bShared != 0;
    case Pass::Pane2:
      return !fig.m_bShared && (fig.m_nKind == 17 || fig.m_nKind == 18);
  }
  return false;
}

void DrawFigures(Pass pass, CToolPaneBase* pPane, CDC* pDC, int nNumber, const CString& strAreaKey, int) {
  if (!pPane) return;
  IToolDataRecord* pRecord = pPane->GetPaneRecord();
  if (!pRecord) return;
  CToolDrawAttrList* pList = pRecord->GetToolDataList();
  if (!pList) return;
  CToolMgr* pMgr = pPane->GetToolMgr();
  CString strTrimmed = strAreaKey;
  pPane->TrimAreaKeyText(strTrimmed);

  // Index, not iterator: saving the tool data may not move the list, but a
  // tool drawing a figure could add one.
  for (size_t i = 0; i < pList->size(); i++) {
    if (!Takes(pass, (*pList)[i])) continue;
    // The name is changed below for drawing only; the copy keeps that out of the stored list.
    CToolDrawAttr fig = (*pList)[i];  // the working copy
    int nKind = fig.m_nKind;
    // A figure stored without colours takes its kind's once.
    if (fig.m_range.m_crLine == -1 && nKind != 15 && nKind != 16 && nKind != 19 && pMgr &&
        CBaseTool::GetDefaultLineColor(pPane, nKind) != COLORREF(-1)) {
      // This comes before the number and area tests, so figures not drawn now are filled in too. A
      // kind whose default line colour is itself -1 is left out, or it would be saved again at
      // every draw.
      fig.m_range.m_crFill = int(CBaseTool::GetDefaultFillColor(pPane, nKind));
      fig.m_range.m_crLine = int(CBaseTool::GetDefaultLineColor(pPane, nKind));
      (*pList)[i].m_range = fig.m_range;
      pRecord->SaveToolData();
    }
    if (fig.m_nNumber != nNumber || !pMgr) continue;
    if (fig.m_strName.CompareNoCase(strTrimmed) == 0) {
      // Names are matched against the trimmed key, but the tool is given the full one.
      fig.m_strName = strAreaKey;
      pMgr->DrawFigure(nKind, pPane, pDC, &fig, nullptr);
    } else if (pass == Pass::Shared && strTrimmed == "2") {
      // A shared figure of another area is drawn here as well and keeps its own name.
      pMgr->DrawFigure(nKind, pPane, pDC, &fig, nullptr);
    }
  }
  if (pass != Pass::Shared && pMgr) pMgr->DrawFigure(0, pPane, pDC, nullptr, nullptr);
}

}  // namespace

void DrawPaneToolFigures(CToolPaneBase* pPane, CDC* pDC, int nNumber, CString strAreaKey, int nExtra) {
  DrawFigures(Pass::Pane, pPane, pDC, nNumber, strAreaKey, nExtra);
}

void DrawSharedToolFigures(CToolPaneBase* pPane, CDC* pDC, int nNumber, CString strAreaKey, int nExtra) {
  DrawFigures(Pass::Shared, pPane, pDC, nNumber, strAreaKey, nExtra);
}

void DrawPaneToolFigures2(CToolPaneBase* pPane, CDC* pDC, int nNumber, CString strAreaKey, int nExtra) {
  DrawFigures(Pass::Pane2, pPane, pDC, nNumber, strAreaKey, nExtra);
}

void DrawToolFiguresLayer(CToolPaneBase* pPane, CDC* pDC, const CRect& rcPlot, int nNumber, const CString& strAreaKey,
                          BOOL bLower) {
  const int saved = pDC->SaveDC();
  CRect clip = rcPlot;
  clip.InflateRect(1, 1);
  pDC->IntersectClipRect(&clip);
  if (bLower) {
    DrawPaneToolFigures2(pPane, pDC, nNumber, strAreaKey, 0);
  } else {
    // Order matters: later figures cover earlier ones, so the shared figures end on top, even over
    // what the closing kind 0 call of the pane's pass draws.
    DrawPaneToolFigures(pPane, pDC, nNumber, strAreaKey, 0);
    DrawSharedToolFigures(pPane, pDC, nNumber, strAreaKey, 0);
  }
  pDC->RestoreDC(saved);
}

