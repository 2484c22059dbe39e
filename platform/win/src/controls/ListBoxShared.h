#pragma once
// What the list box and the combo box share: the text comparisons both search and sort with,
// the border they draw, and the hand-over between a drop-down list and its combo box.
#include <string>

#include "windows.h"

namespace zwin {

// Case-insensitive for ASCII letters, bytes of double-byte characters compared as they are.
int CompareItemText(const std::string& a, const std::string& b);
bool ItemTextHasPrefix(const std::string& text, const std::string& prefix);

// The flat ring of WS_BORDER / WS_EX_CLIENTEDGE, drawn on the window DC after DefWindowProc.
void PaintControlBorder(HWND hwnd, bool focused);

// The drop-down list of `combo` was picked from (ok) or dismissed; the combo closes it.
void ComboListClosed(HWND combo, bool ok);
// True while `list` is the shown drop-down list of `combo`.
bool ComboListDropped(HWND combo, HWND list);

}  // namespace zwin
