#pragma once
// The single-symbol pane's one HTML view (control 7544), handed to every
// child so the information pages share it; it takes no focus while the pane
// is hidden.
#include "ZephHtmlCtrl.h"

class CTickHtmlSink : public CZephHtmlCtrl {
 public:
  static constexpr UINT kID = 7544;
};
