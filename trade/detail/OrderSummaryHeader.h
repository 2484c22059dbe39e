#pragma once
// The summary above the grid of the order-detail dialogs: a badge with the
// order's side as two stacked characters, and four short lines the dialog
// composes (date and time, order number, what the order is, volume and
// price). The control only keeps and paints them.
#include <afxwin.h>

class COrderSummaryHeader : public CStatic {
 public:
  explicit COrderSummaryHeader(BOOL bSkipEmptyLines) : m_bSkipEmpty(bSkipEmptyLines) {}

  // Side 'N' (78) leaves the stored side unless bReset; an empty line leaves
  // the old one unless bReset. Not repainted here.
  void SetSummary(int nSide, LPCSTR lpszLine1, LPCSTR lpszLine2, LPCSTR lpszLine3, LPCSTR lpszLine4, BOOL bReset);
  // Replaces line 4 (empty clears it) and repaints.
  void SetLine4(LPCSTR lpszLine4);

  int GetSide() const { return m_nSide; }
  const CString& GetLine(int n) const { return m_lines[n < 1 || n > 4 ? 0 : n - 1]; }
  // Where the lines were last placed (client coordinates; empty when not drawn).
  CRect GetLineRect(int n) const { return m_rcLines[n < 1 || n > 4 ? 0 : n - 1]; }
  // The badge's outer rectangle of the last paint.
  CRect GetBadgeRect() const { return m_rcBadge; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawBadge(CDC* pDC, CRect rcColumn);
  int m_nSide = 'N';
  CString m_lines[4];
  BOOL m_bSkipEmpty;
  CRect m_rcLines[4];
  CRect m_rcBadge;
};
