#pragma once
// Connects the seams between the common helpers themselves: the quote cell
// painting's drawing marks and entitlement checks, the drawing helpers'
// title-column colours and the quote cache's information tables. The
// application wires what lies above the common library (main frame, stock
// manager, system parameters, the bookmarks' folders) on its own.
void WireCommonHooks();
