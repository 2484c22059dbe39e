#pragma once
// The command bars of one frame: their site window and paint manager.
#include <afxwin.h>

#include "XTPPaintManager.h"

class CXTPCommandBars : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPCommandBars)

 public:
  CXTPCommandBars() = default;
  static CXTPCommandBars* AFX_CDECL CreateCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);

  void SetSite(CWnd* pSite) { m_pSite = pSite; }
  CWnd* GetSite() const { return m_pSite; }
  CXTPPaintManager* GetPaintManager() const { return XTPPaintManager(); }

 private:
  CWnd* m_pSite = nullptr;  // borrowed: the frame
};
