#pragma once
// The browser engine's own right-click menu in the region's language: the
// engine names its commands in English (its catalogue has no Traditional
// Chinese), so each command keeps its action under the region's text, and a
// command the region has no text for (inspect, open in a new window,
// download, input methods) leaves the menu.
#include <webkit2/webkit2.h>

namespace zdisplay::detail {

void SpeakRegion(WebKitContextMenu* menu, bool simplified);

}  // namespace zdisplay::detail
