#pragma once
// CMsgWnd: the one-line message a pane frame shows over its pane area in
// place of the pane (a linked symbol list that is not there, for instance).
// The frame creates it by its class name when the frame is made; the page
// layer sets the text and shows or hides it.
#include <afxwin.h>

#include "FontSet.h"

// What the message window asks of the frame that shows it.
class IMsgWndOwner {
 public:
  // The frame's message state: 0 leaves it (the pane shows again).
  virtual void SetMessageState(int nState) = 0;

 protected:
  ~IMsgWndOwner() = default;
};

class CMsgWnd : public CWnd {
  DECLARE_DYNCREATE(CMsgWnd)

 public:
  CMsgWnd() = default;
  ~CMsgWnd() override;

  // Paints the window into pDC (the frame prints through it); nothing for null.
  virtual void DrawTo(CDC* pDC);

  void SetOwnerFrame(IMsgWndOwner* pFrame) { m_pOwnerFrame = pFrame; }
  IMsgWndOwner* GetOwnerFrame() const { return m_pOwnerFrame; }
  // Stores the text; the caller repaints.
  void SetText(LPCSTR lpszText) { m_strText = lpszText ? lpszText : ""; }
  CString GetText() const { return m_strText; }
  // Shows (non-zero) or hides the window and keeps the flag.
  void ShowMessage(int nShow);
  int IsMessageShown() const { return m_nShown; }
  // Hides the window and lets the owner frame leave its message state.
  void CloseMessage();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strText;
  IMsgWndOwner* m_pOwnerFrame = nullptr;
  int m_nShown = 0;
  CFontSet m_fontSet;
};
