/*
 * Paints a panel of text lines beside a stack of chart areas. SetLines turns the areas' vertical
 * extents into boxes as wide as the panel's client, SetLineData supplies the text groups, and Draw
 * combines the two: group 0 feeds the title, the foot of the main box and the lower box, group 1
 * the rest of the main box, later groups one box apiece. LayoutLine and DrawGroupTitle shrink the
 * rectangle passed to them, which is how successive lines stack. OnPaint and DrawTo share Draw, so
 * screen and print get the same layout.
 */
#include "KChartPaneWndInspect.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "InspectBar.h"
#include "PaneMessages.h"
#include "ZephAppBase.h"

namespace {

constexpr UINT kRepaintMsg = WM_USER + 521;  // 1545
constexpr int kInset = 2;

bool FitsIn(CSize size, const CRect& rc) { return size.cx <= rc.Width() && size.cy <= rc.Height(); }

// The main frame's scheme.
IColorScheme* SchemeOf(CWnd* pWnd) {
  // Without an installed hook there is no scheme, and Draw then paints nothing.
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(pWnd) : nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CInspectWnd, CWnd)

BEGIN_MESSAGE_MAP(CInspectWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(kRepaintMsg, OnRepaint)
END_MESSAGE_MAP()

BOOL CInspectWnd::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

// Mode 1 of the main frame drops the lower box's frame and vertical insets and lets its lines draw
// even where they do not fit. Without the hook the answer is false.
bool CInspectWnd::IsFullScreen2() {
  const auto& fn = GetDrawHelperHooks().fnMainFrameMode;
  return fn && fn(this) == 1;
}

void CInspectWnd::SetLines(const std::vector<CRect>& areas) {
  // An empty list keeps the previous boxes, which also makes OnSize a no-op until areas have been
  // given.
  if (areas.empty()) return;
  // The input is kept because OnSize derives the boxes again for a new client size. It passes
  // m_areasGiven itself, so this can be a self-assignment, which leaves the vector intact.
  m_areasGiven = areas;
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  // The title ends kInset above the first area: a top of 20 gives a bottom of 18, while a top of 1
  // is held at the client's top, 0, instead of going negative.
  m_rcTitle.SetRect(client.left, client.top, client.right, std::max<LONG>(client.top, areas.front().top - kInset));
  m_rcAreas.clear();
  for (const CRect& a : areas) m_rcAreas.emplace_back(client.left, a.top, client.right, a.bottom);
  const LONG below = areas.back().bottom + (IsFullScreen2() ? 0 : kInset);
  // The box stays inside the client: if the last area ends at 300 and the client at 250, it runs
  // from 250 to 250 and LayoutLine rejects it.
  m_rcLower.SetRect(client.left, std::min(below, client.bottom), client.right, client.bottom);
  if (m_hWnd) Invalidate(FALSE);
}

void CInspectWnd::SetLineData(const std::vector<Group>& groups) {
  m_groups = groups;
  if (m_hWnd && IsWindowVisible()) Invalidate(FALSE);
}

CFont* CInspectWnd::PanelFont() {
  CFontMgr2* pMgr = GetFontMgr2();
  CFontRef* pRef = nullptr;
  return pMgr && pMgr->GetTextFontRef(kFontSize, &pRef) && pRef ? pRef->GetFont() : nullptr;
}

BOOL CInspectWnd::LayoutLine(CDC* pDC, const InspectLine& line, CRect& rc, BOOL bFromBottom, int nGap, BOOL bAlways) {
  if (rc.Height() <= 0 || rc.Width() <= 0) return FALSE;
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  const bool marked = HasInspectMark(line.strMark);
  const CSize label = pDC->GetTextExtent(line.strLabel), value = pDC->GetTextExtent(line.strValue);
  const CSize mark = marked ? pDC->GetTextExtent(line.strMark) : CSize(0, 0);
  // The row is as tall as the tallest text but no taller than what is left. With 10 pixels left
  // and 15-pixel text, the texts fail FitsIn and are dropped, yet the call returns TRUE; the next
  // one finds rc used up and returns FALSE.
  const int h = std::min<int>({std::max<int>({label.cy, value.cy, mark.cy, tm.tmHeight}), rc.Height()});
  const CRect row(rc.left, bFromBottom ? rc.bottom - h : rc.top, rc.right, bFromBottom ? rc.bottom : rc.top + h);
  const CRect rcLabel(row.left, row.top, std::min<LONG>(row.right, row.left + label.cx), row.bottom);
  const int quarter = pDC->GetTextExtent("9").cx / 4;
  const CRect rcMark(row.right - mark.cx, row.top, row.right, row.bottom);
  const LONG valueRight = marked ? rcMark.left - quarter : row.right;
  // The value may not start left of the label's end. In a row from 0 to 100 with a 40-wide label
  // and no mark, a 50-wide value sits at 50 to 100; a 70-wide one is squeezed to 40 to 100 and
  // left out unless bAlways is set.
  const CRect rcValue(std::max<LONG>(rcLabel.right, valueRight - value.cx), row.top, valueRight, row.bottom);
  pDC->SetTextColor(line.clr);
  if (bAlways || FitsIn(label, rcLabel)) pDC->TextOut(rcLabel.left, rcLabel.top, line.strLabel);
  if (bAlways || FitsIn(value, rcValue)) pDC->TextOut(rcValue.left, rcValue.top, line.strValue);
  if (marked && (bAlways || FitsIn(mark, rcMark)))
    DrawInspectMark(pDC, SchemeOf(this), line.strMark, rcMark.left, rcMark.top, mark.cx, rcMark.Height());
  if (bFromBottom) rc.bottom -= h + nGap;
  else rc.top += h + nGap;
  return TRUE;
}

void CInspectWnd::DrawGroupTitle(CDC* pDC, const InspectLine& line, CRect& rc) {
  if (rc.Height() <= 0) return;
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  const CSize text = pDC->GetTextExtent(line.strLabel);
  const int h = std::min<int>(std::max<int>(text.cy, tm.tmHeight), rc.Height());
  CRect row(rc.left, rc.top, rc.right, rc.top + h);
  IColorScheme* pScheme = SchemeOf(this);
  pDC->FillSolidRect(&row, pScheme ? pScheme->GetColor(299) : RGB(0, 0, 64));
  pDC->SetTextColor(line.clr);
  if (FitsIn(text, row)) pDC->DrawText(line.strLabel, &row, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  rc.top += h + kInset;
}

void CInspectWnd::Draw(CDC* pDC) {
  IColorScheme* pScheme = SchemeOf(this);
  CFont* pFont = PanelFont();
  if (!pScheme || !pFont || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const bool full2 = IsFullScreen2();
  // OnEraseBkgnd erases nothing, so this fill has to cover the whole client area.
  pDC->FillSolidRect(&client, pScheme->GetColor(20));
  {
    CBrush frame(pScheme->GetColor(70));
    pDC->FrameRect(&client, &frame);
    if (!m_rcAreas.empty()) {
      pDC->FrameRect(&m_rcTitle, &frame);
      for (const CRect& a : m_rcAreas) pDC->FrameRect(&a, &frame);
      if (!full2) pDC->FrameRect(&m_rcLower, &frame);
    }
  }
  if (m_groups.empty() || m_rcAreas.empty()) return;
  CFont* pOld = pDC->SelectObject(pFont);
  pDC->SetBkMode(TRANSPARENT);
  const Group& head = m_groups[0];
  if (!head.empty()) {
    // The title: its value (the bar's date and time), else its label.
    CRect rc = m_rcTitle;
    rc.DeflateRect(kInset, kInset);
    const CString title = head[0].strValue.IsEmpty() ? head[0].strLabel : head[0].strValue;
    pDC->SetTextColor(head[0].clr);
    if (FitsIn(pDC->GetTextExtent(title), rc)) pDC->DrawText(title, &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  size_t area = 0;
  if (m_bMainArea) {
    CRect rc = m_rcAreas[area++];
    rc.DeflateRect(kInset, kInset);
    // The bar's prices at the foot, read top down; the overlays above.
    const int last = std::min<int>(4, static_cast<int>(head.size()) - 1);
    for (int k = last; k >= 1; k--)
      if (!LayoutLine(pDC, head[size_t(k)], rc, TRUE, kInset)) break;
    if (rc.Height() > 0) {
      CPen pen(PS_SOLID, 1, pScheme->GetColor(70));
      CPen* pOldPen = pDC->SelectObject(&pen);
      pDC->MoveTo(rc.left, rc.bottom);
      pDC->LineTo(rc.right, rc.bottom);
      // The pen must leave the DC before it is destroyed at the end of this block.
      pDC->SelectObject(pOldPen);
      rc.bottom -= kInset;
    }
    if (m_groups.size() > 1)
      for (const InspectLine& l : m_groups[1])
        if (!LayoutLine(pDC, l, rc, FALSE, kInset)) break;
  }
  // Every sub chart's group in the following areas, or none when they do not all fit.
  const size_t subs = m_groups.size() > 2 ? m_groups.size() - 2 : 0;
  // With the main box shown, four areas leave three, enough for three sub charts but not for four.
  // An empty group still takes its area, so later groups stay aligned with their charts.
  if (subs > 0 && m_rcAreas.size() - area >= subs) {
    for (size_t g = 2; g < m_groups.size(); g++) {
      CRect rc = m_rcAreas[area++];
      rc.DeflateRect(kInset, kInset);
      const Group& group = m_groups[g];
      for (size_t k = 0; k < group.size(); k++) {
        if (k == 0) DrawGroupTitle(pDC, group[0], rc);
        else if (!LayoutLine(pDC, group[k], rc, FALSE, kInset)) break;
      }
    }
  }
  // The bar's remaining lines in the lower box.
  CRect rc = m_rcLower;
  rc.DeflateRect(kInset, full2 ? 0 : kInset);
  for (size_t k = 5; k < head.size(); k++)
    if (!LayoutLine(pDC, head[k], rc, FALSE, full2 ? 0 : kInset, full2)) break;
  pDC->SelectObject(pOld);
}

void CInspectWnd::DrawTo(CDC* pDC, double dScale) {
  if (!pDC || !m_hWnd || !IsWindowVisible()) return;
  CRect client;
  GetClientRect(&client);
  // A scale of zero or less counts as 1 and draws straight into the target. Other scales render at
  // window size off screen and stretch the finished picture, so the same texts fit as on screen.
  if (dScale == 1.0 || dScale <= 0) {
    Draw(pDC);
    return;
  }
  CDC* pMem = m_offscreen.GetDC(client.Width(), client.Height());
  if (!pMem) return;
  Draw(pMem);
  pDC->StretchBlt(0, 0, static_cast<int>(client.Width() * dScale), static_cast<int>(client.Height() * dScale), pMem,
                  0, 0, client.Width(), client.Height(), SRCCOPY);
}

void CInspectWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (CDC* pMem = m_offscreen.GetDC(rc.Width(), rc.Height())) {
    Draw(pMem);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
  } else {
    Draw(&dc);
  }
}

// TRUE reports the background as erased, which avoids a flash before OnPaint covers the client.
BOOL CInspectWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CInspectWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) SetLines(m_areasGiven);
}

LRESULT CInspectWnd::OnColorSchemeChanged(WPARAM, LPARAM) {
  Invalidate(FALSE);
  return 1;
}

LRESULT CInspectWnd::OnDataReset(WPARAM, LPARAM) {
  // The groups lose their lines but keep their count; Draw still paints the frames around the
  // emptied boxes.
  for (Group& g : m_groups) g.clear();
  Invalidate(FALSE);
  UpdateWindow();
  return 1;
}

LRESULT CInspectWnd::OnRepaint(WPARAM, LPARAM) {
  Invalidate(FALSE);
  return 0;
}
