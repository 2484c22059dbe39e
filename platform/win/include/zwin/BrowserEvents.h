#pragma once
// The headless browser engine loads nothing, so no document ever completes by
// itself: a test tells a browser window ("IEFrame", on its own thread) that a
// document finished loading, its top document or one of its frames, and the
// window's browser object raises DISPID_DOCUMENTCOMPLETE to its sinks.
#include <string>

#include "windef.h"

namespace zwin::browser {

// FALSE when the window is no browser window. uri is UTF-8.
bool TellDocumentComplete(HWND frame, bool topDocument, const std::string& uri);

}  // namespace zwin::browser
