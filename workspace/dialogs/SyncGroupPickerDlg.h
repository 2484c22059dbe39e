#pragma once
// The sync-group picker of a page view (6103): a small floating window that
// keeps the mouse captured while the user clicks panes of the page; each
// clicked pane's frame joins the group of the source frame and at once gets
// its symbol list and symbol. Its owner stays enabled; every message of the
// thread passes its own filter first.
#include <afxwin.h>

class CPageViewWnd;
class CPaneFrame;
class CPaneWnd;

class CSyncGroupPickerDlg : public CDialog {
 public:
  enum { IDD = 207 };
  enum { kHitNone = 0, kHitPane = 1, kHitCaption = 2, kHitClose = 20 };

  // Hands the source frame a free group when it has none.
  CSyncGroupPickerDlg(CPageViewWnd* pView, CPaneFrame* pSource);
  ~CSyncGroupPickerDlg() override;

  // IDOK when closed in any of its ways; -1 when the template is missing or
  // creation failed.
  INT_PTR DoModal() override;
  int GetGroup() const { return m_nGroup; }

  // The screen point's place: kHit*, with the pane found for kHitPane.
  int HitTest(CPoint pt, CPaneWnd** ppPane) const;
  // 1 swallows the message.
  BOOL FilterMessage(MSG* pMsg);
  void LinkPane(CPaneWnd* pPane);

 protected:
  void DoDataExchange(CDataExchange*) override {}
  BOOL OnInitDialog() override;
  afx_msg void OnCancelMode() {}
  DECLARE_MESSAGE_MAP()

 private:
  int RunPickerLoop(DWORD dwFlags);
  void UpdateCursor(int nHit);
  static void Repaint(CWnd* pWnd);

  CPaneFrame* m_pSource;  // not owned
  CPageViewWnd* m_pView;  // not owned
  int m_nGroup = -1;
  BOOL m_bDragging = FALSE;
  CPoint m_ptLast{-32767, -32767};
};
