#pragma once
// The report flavour of the query views: a window whose grid child asks it
// for the cell texts of virtual-mode rows (CStockTradeRec::GetExtraText2).
#include <afxwin.h>

class CViewTitleReport : public CWnd {
  DECLARE_DYNAMIC(CViewTitleReport)

 public:
  CViewTitleReport() = default;
  ~CViewTitleReport() override = default;

  // A child window of pParent.
  BOOL CreateView(CWnd* pParent, const RECT& rect, UINT nID);
};
