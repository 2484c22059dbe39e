// Window scroll bars before they are drawn: the data is kept (ScrollData.cpp), the frame makes
// room for the bars, nothing is painted yet.
#include "zwin/ScrollBars.h"

namespace zwin {

void PaintWindowScrollBars(HWND, HDC) {}

void OnScrollBarsChanged(HWND, int, BOOL) {}

}  // namespace zwin
