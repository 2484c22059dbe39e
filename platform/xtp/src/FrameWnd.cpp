#include "XTPFrameWnd.h"

#include "XTPCommandBars.h"

IMPLEMENT_DYNCREATE(CXTPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CXTPFrameWnd, CFrameWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPFrameWnd::CXTPFrameWnd() = default;

CXTPFrameWnd::~CXTPFrameWnd() = default;

BOOL CXTPFrameWnd::InitCommandBars(CRuntimeClass* pCommandBarsClass) {
  CXTPCommandBars* bars = CXTPCommandBars::CreateCommandBars(pCommandBarsClass);
  if (!bars) return FALSE;
  bars->SetSite(this);
  m_pCommandBars.reset(bars);
  return TRUE;
}

void CXTPFrameWnd::OnDestroy() {
  // The bars' windows are children of this frame: they go while it still exists.
  m_pCommandBars.reset();
  CFrameWnd::OnDestroy();
}
