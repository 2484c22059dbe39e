#pragma once
// CPaneArea: the geometry of a page without its contents (the zephUI area
// with bar 2, border 1, minimum size 1), its layout-file XML ("Layout",
// version 100: "Param" Size/PaneNo, "Pane" Index = i with "Rect"), the
// conversion from a page layout and the small preview the file dialogs draw.
#include <afxwin.h>

#include "Area.h"

class IAttrSet;
class CPageLayout;

class CPaneArea : public CArea {
 public:
  CPaneArea();

  void Clear();
  BOOL IsEmpty() const { return m_size.cx == 0; }
  BOOL IsValid() const { return CArea::IsValid() != 0; }
  // FALSE on the first value missing or out of range (what was read stays).
  BOOL Load(IAttrSet* pSet);
  BOOL Save(IAttrSet* pSet) const;
  // Size and count from the layout, rectangle i from frame i's active record.
  void FromPageLayout(const CPageLayout& layout);
  // One pane over the page, inside the border.
  void SetSinglePane(int cx, int cy);
  // The outline of every pane scaled into rect (white ground). TRUE.
  BOOL DrawPreview(CDC* pDC, const CRect& rect) const;
};
