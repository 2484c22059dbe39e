#pragma once
// The HTML control of the message windows: right-button input goes to the
// parent window (the dialog's own menus and handling) unless a Ctrl key is
// down, and a left press is shown to the parent as well.
#include <afxwin.h>

#include "ZephHtmlCtrl.h"

class CModeHtmlWnd : public CZephHtmlCtrl {
 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
};
