#pragma once
// The toolkit's tip window: a hidden tip that an owner shows by hand at a
// point, with a text and optionally a title, while the mouse stays over a
// rectangle of the owner; a move out of it, a press or HideTipWindow hides it.
#include <afxcmn.h>

class CXTTipWindow : public CToolTipCtrl {
 public:
  CXTTipWindow() = default;
  ~CXTTipWindow() override;

  // The tip window of pOwner, hidden.
  BOOL Create(CWnd* pOwner, DWORD dwStyle = 0) override;
  // Shows lpszText (under lpszTitle when bShowTitle) at pt, both pt and
  // rcOver in the owner's client coordinates; dwTipStyle is kept for the
  // tip's look. FALSE without a window or a text.
  BOOL ShowTipWindow(const CRect& rcOver, const CPoint& pt, DWORD dwTipStyle, LPCSTR lpszTitle, LPCSTR lpszText,
                     BOOL bShowTitle);
  void HideTipWindow();
  BOOL IsTipShown() const { return m_bShown; }
  // Hides the tip when pt (owner's client coordinates) has left the rectangle it was shown over.
  void TrackMouse(const CPoint& pt);
  const CString& GetTipTitle() const { return m_strTitle; }
  const CString& GetTipText() const { return m_strText; }
  DWORD GetTipStyle() const { return m_dwTipStyle; }

 private:
  TOOLINFOA Tool();

  CWnd* m_pOwner = nullptr;
  CRect m_rcOver;
  CString m_strTitle, m_strText;
  DWORD m_dwTipStyle = 0;
  BOOL m_bShown = FALSE;
  BOOL m_bTool = FALSE;
};
