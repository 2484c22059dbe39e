#pragma once
// The WebKitGTK view behind zdisplay/WebView.h on the GTK back end.
#include <memory>
#include <string>

#include "zdisplay/WebView.h"

namespace zdisplay::detail {

// nullptr with a reason when the build has no WebKitGTK.
std::unique_ptr<WebView> CreateGtkWebView(Backend* backend, WindowId owner, std::string* error);

}  // namespace zdisplay::detail
