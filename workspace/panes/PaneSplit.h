#pragma once
// Two helpers with which pane kinds divide their own client area: a split
// window that makes one inner window per rectangle of an area, and an area
// that lays out one part, or two stacked parts by a ratio.
#include <afxwin.h>

#include "PaneArea.h"
#include "SplitWnd.h"

class CPaneSplitWnd : public CZephSplitWnd {
  DECLARE_DYNCREATE(CPaneSplitWnd)

 public:
  CPaneSplitWnd() = default;
  // Makes the area current and creates pane i of class pClasses[i], each with
  // the value nValue refers to as its creation parameter; each is shown.
  // FALSE at the first that cannot be made. The layout is saved at the end.
  BOOL CreatePanes(const CArea& area, const DWORD& nValue, CRuntimeClass* pClasses[]);
  CWnd* GetParentWnd() const { return m_hWnd ? CWnd::FromHandle(::GetParent(m_hWnd)) : nullptr; }

 protected:
  DECLARE_MESSAGE_MAP()
};

class CPaneAreaSplit : public CPaneArea {
 public:
  CPaneAreaSplit() = default;
  // The area's size comes first (SetSinglePane). Both parts shown: two
  // parts, the first pWeightFirst / (first + second) of the height (all of it
  // when the weights are 0 or the share rounds to 0); otherwise one part.
  void Split(BOOL bFirst, BOOL bSecond, int* pWeightFirst, int* pWeightSecond);
  int GetPartCount() const { return m_nParts; }
  CRect GetFirstRect() const { return m_rcFirst; }
  CRect GetSecondRect() const { return m_rcSecond; }

  int m_nGap = 1;  // around the parts and between them

 private:
  int m_nParts = 0;
  CRect m_rcFirst{0, 0, 0, 0};
  CRect m_rcSecond{0, 0, 0, 0};
};
