#include "CtrlLayout.h"

#include <algorithm>

CCtrlLayoutItem::CCtrlLayoutItem(CWnd* pDialog, int nID_, BOOL bVisible_, BOOL bEnabled_, int nAlign_)
    : nID(nID_), bVisible(bVisible_ ? 1 : 0), bEnabled(bEnabled_ ? 1 : 0), nAlign(nAlign_) {
  CWnd* ctrl = pDialog && pDialog->GetSafeHwnd() ? pDialog->GetDlgItem(nID_) : nullptr;
  if (ctrl) {
    ctrl->GetWindowRect(&rc);
    pDialog->ScreenToClient(&rc);
  }
  nMinWidth = nMaxWidth = rc.Width();
}

void CCtrlLayoutItem::SetMinWidth(int nWidth) {
  nMinWidth = nWidth;
  if (rc.Width() < nMinWidth) rc.right = rc.left + nMinWidth;
}

void CCtrlLayoutItem::SetMaxWidth(int nWidth) {
  nMaxWidth = nWidth;
  if (rc.Width() > nMaxWidth) rc.right = rc.left + nMaxWidth;
}

int CCtrlLayoutRow::Layout(RECT* pRect, CWnd* pDialog) {
  if (!pRect) return 0;
  CRect area(*pRect);
  int tallest = 0, sum = 0, count = 0;
  for (const CCtrlLayoutItem& it : items)
    if (it.bVisible) {
      tallest = std::max(tallest, it.rc.Height());
      sum += it.rc.Width();
      ++count;
    }
  const int height = tallest + 2 * nMargin;
  int gap = count ? std::min(nSpacing, (area.Width() - sum) / (count + 1)) : 0;
  if (gap < 0) gap = 0;
  int slack = area.Width() - sum - gap * (count + 1);
  std::vector<int> widths;
  for (const CCtrlLayoutItem& it : items) widths.push_back(it.rc.Width());
  if (slack < 0) {
    for (size_t i = 0; i < items.size() && slack < 0; ++i) {
      if (!items[i].bVisible) continue;
      const int give = std::min(-slack, std::max(0, widths[i] - items[i].nMinWidth));
      widths[i] -= give;
      slack += give;
    }
    if (slack < 0) return height;
  } else {
    for (size_t i = 0; i < items.size() && slack > 0; ++i) {
      if (!items[i].bVisible) continue;
      const long long room = (long long)items[i].nMaxWidth - widths[i];
      const int take = (int)std::min<long long>(slack, std::max<long long>(0, room));
      widths[i] += take;
      slack -= take;
    }
  }
  int left = area.left + gap, right = area.right - gap, leftEnd = left, rightStart = right;
  std::vector<int> xs(items.size(), 0);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].bVisible && items[i].nAlign == 0) {
      xs[i] = left;
      left += widths[i] + gap;
      leftEnd = left;
    }
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].bVisible && items[i].nAlign == 2) {
      right -= widths[i];
      xs[i] = right;
      rightStart = right;
      right -= gap;
    }
  int centred = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].bVisible && items[i].nAlign == 1) centred += widths[i] + gap;
  int x = leftEnd + std::max(0, (rightStart - leftEnd - centred) / 2);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].bVisible && items[i].nAlign == 1) {
      xs[i] = x;
      x += widths[i] + gap;
    }
  for (size_t i = 0; i < items.size(); ++i) {
    CCtrlLayoutItem& it = items[i];
    if (!it.bVisible) continue;
    const int top = area.top + (height - it.rc.Height()) / 2;
    it.rc = CRect(xs[i], top, xs[i] + widths[i], top + it.rc.Height());
    CWnd* ctrl = pDialog && pDialog->GetSafeHwnd() ? pDialog->GetDlgItem(it.nID) : nullptr;
    if (ctrl && ctrl->GetSafeHwnd()) ctrl->MoveWindow(&it.rc, FALSE);
  }
  return height;
}

CCtrlLayoutItem CCtrlLayout::GetState(int nID) const {
  for (const CCtrlLayoutRow& r : rows)
    for (const CCtrlLayoutItem& it : r.items)
      if (it.nID == nID) return it;
  return CCtrlLayoutItem();
}

void CCtrlLayout::SetState(const CCtrlLayoutItem& item) {
  for (CCtrlLayoutRow& r : rows)
    for (CCtrlLayoutItem& it : r.items)
      if (it.nID == item.nID) it = item;
}

int CCtrlLayout::Layout(RECT* pRect, CWnd* pDialog) {
  if (!pRect) return 0;
  CRect left(*pRect);
  for (CCtrlLayoutRow& r : rows) {
    if (left.IsRectEmpty()) return 0;
    left.top += r.Layout(&left, pDialog);
  }
  return left.IsRectEmpty() ? 0 : left.Height();
}

BOOL CCtrlLayout::ApplyStates(CWnd* pDialog) const {
  if (!pDialog || !pDialog->GetSafeHwnd()) return FALSE;
  for (const CCtrlLayoutRow& r : rows)
    for (const CCtrlLayoutItem& it : r.items) {
      CWnd* ctrl = pDialog->GetDlgItem(it.nID);
      if (!ctrl || !ctrl->GetSafeHwnd()) return FALSE;
      ctrl->EnableWindow(it.bEnabled);
      ctrl->ShowWindow(it.bVisible ? SW_SHOW : SW_HIDE);
    }
  return TRUE;
}
