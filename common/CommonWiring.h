#pragma once
// Connects the seams between the common helpers themselves: the quote cell
// painting's drawing marks and entitlement checks, and the drawing helpers'
// title-column colours. The application wires what lies above the common
// library (main frame, stock manager, system parameters) on its own.
void WireCommonHooks();
