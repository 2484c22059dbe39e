#pragma once
// The data inspector's dialog bar of a main frame: made hidden from its
// template with the frame's fonts; the chart windows fill it.
#include <afxext.h>

#include <map>
#include <string>
#include <vector>

#include "ToolPaneBase.h"
#include "TypedCodeTable.h"

class CFontSet;

class CDataInspectBar : public CDialogBar {
 public:
  static const UINT kTemplate = 44300;
  static const UINT kBarId = 59425;

  CDataInspectBar() = default;
  // FALSE when the template or the window cannot be made.
  BOOL Create(CWnd* pParent, UINT nIDTemplate, UINT nStyle, UINT nID, CFontSet* pFonts);
  CFontSet* GetFontSet() const { return m_pFonts; }
  // The inspector's rows (label and value in the row's colour), left to right; none clears them.
  void SetRows(const InspectRow* pRows, int nCount);
  const std::vector<InspectRow>& GetRows() const { return m_rows; }
  void DoPaint(CDC* pDC) override;

 private:
  CFontSet* m_pFonts = nullptr;  // the frame's
  std::vector<InspectRow> m_rows;
};

