#pragma once
// The frame manager's notification popup: a small window in the bottom-right
// corner of the work area with the application title, a subject, the message
// text and, when it has a link command, a link row. A click on the link closes
// the popup and sends the command to the owner (WM_COMMAND).
#include <afxwin.h>

// What the popup shows. Kinds: 0 a message, 1 an upgrade offer, 2 a system
// message, 3 a logout notice. A link text of kinds 0 and 2 carries data for
// the command ("source,date,address"); the row then shows text 37065.
struct CPopupFields {
  CString strText;
  CString strTitle;
  CString strLinkText;
  int nKind = 0;
  CString strTime;
  CString strAddress;
  CString strBody;
  int nStyle = 0;
  UINT nCommand = 0;
};

class CNotifyPopup : public CWnd {
 public:
  static constexpr int kWidth = 300;
  static constexpr UINT kCloseId = 6542;

  // Closes an open one first; FALSE when the window cannot be made.
  BOOL Show(CWnd* pOwner, const CPopupFields& fields);
  void Close();
  BOOL IsOpen() const { return ::IsWindow(m_hWnd); }
  const CPopupFields& GetFields() const { return m_fields; }
  // The places of the parts (client coordinates).
  CRect GetTextRect() const;
  CRect GetLinkRect() const;
  CRect GetCloseRect() const;
  BOOL HasLink() const { return m_fields.nCommand != 0; }
  // The subject line and the link row's text as shown.
  CString GetSubject() const;
  CString GetLinkLabel() const;
  void Paint(CDC& dc);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  CPopupFields m_fields;
  HWND m_hOwner = NULL;
};
