/*
 * Sets up a quote strip for use inside the chart popup through the hooks of its base class.
 * SetupContainer names the child windows and hides the tabs, OnCreate selects the first tab and
 * hides one item of the quote line, and OnPaint lays the gradient behind them.
 */
#include "MiniLumoChartWnd.h"

#include "DrawHelpers.h"
#include "MiniQuoteSearchWnd.h"

IMPLEMENT_DYNCREATE(CMiniLumoChartWnd, CMiniTradeQuoteWnd)

BEGIN_MESSAGE_MAP(CMiniLumoChartWnd, CMiniTradeQuoteWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CMiniLumoChartWnd::CMiniLumoChartWnd() {
  m_modeData.SetLayout(2);
  m_modeData.SetVolume(3);
}

void CMiniLumoChartWnd::SetupContainer(ITickChildContainer* pContainer) {
  // Found by name at run time: the strings must match the registered class names, or FromName
  // gives null.
  CRuntimeClass* classes[ITickChildContainer::kChildren] = {CRuntimeClass::FromName("CMiniLumoTickChartWnd"),
                                                            CRuntimeClass::FromName("CMiniLumoQuoteWnd"), nullptr,
                                                            nullptr};
  const int ids[ITickChildContainer::kChildren] = {39051, -1, -1, -1};
  pContainer->SetChildClasses(classes);
  pContainer->SetTabTitleIds(ids);
  pContainer->SetShowTabs(FALSE);
}

int CMiniLumoChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniTradeQuoteWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (ITickChildContainer* pContainer = GetContainer()) pContainer->SelectTab(0);
  if (CMiniQuoteSearchWnd* pLine = GetQuoteLine()) {
    CUIntArray hidden;
    hidden.Add(2);
    pLine->SetHiddenItems(hidden);
  }
  return 0;
}

void CMiniLumoChartWnd::OnPaint() {
  CPaintDC dc(this);
  IColorScheme* pScheme = GetColorScheme();
  if (!pScheme) return;
  CRect client;
  GetClientRect(&client);
  CRect clip;
  dc.GetClipBox(&clip);
  CDC* pMem = GetOffscreenDC(client.Width(), client.Height(), FALSE);
  CDC* pTo = pMem ? pMem : &dc;
  // The gradient is computed over the whole client area although only the clip box is copied;
  // otherwise partial repaints would show seams.
  GradientFillRect(pTo, client, pScheme->GetColor(435), pScheme->GetColor(436), GRADIENT_FILL_RECT_H);
  if (pMem) dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}
