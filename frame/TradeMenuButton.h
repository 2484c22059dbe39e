#pragma once
// The trade menu button of a main frame's menu bar (control 6799 when the
// region library carries its picture): a push button with a bitmap that the
// frame hosts in a custom control. Its clicks reach the frame, its owner, as
// the control id's command.
#include <XTButton.h>

class CTradeMenuButton : public CXTButton {
 public:
  CTradeMenuButton() = default;
  ~CTradeMenuButton() override {
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
  }
  // A visible child push button with the bitmap and the notify style, sized
  // to the bitmap. FALSE when the bitmap or the window cannot be made.
  BOOL CreateButton(CWnd* pParent, UINT nID, UINT nIDBitmap) {
    HBITMAP hbm = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDBitmap));
    if (!hbm) return FALSE;
    BITMAP bm{};
    ::GetObjectA(hbm, sizeof(bm), &bm);
    if (!Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP | BS_NOTIFY,
                CRect(0, 0, bm.bmWidth, bm.bmHeight), pParent, nID)) {
      ::DeleteObject(hbm);
      return FALSE;
    }
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = hbm;
    SetBitmap(hbm);
    return TRUE;
  }

 private:
  HBITMAP m_hBitmap = NULL;  // owned: the button only shows it
};
