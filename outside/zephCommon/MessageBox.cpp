// The program's message boxes: shown on a desktop; with no interactive desktop (the
// headless display) a box is logged and answers 0, as MessageBox does when it fails.
#include <afx.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "ZephResText.h"
#include "ZephLog.h"
#include "zdisplay/Backend.h"
#include "zephCommon.h"

namespace {

std::mutex g_captionMu;
std::string& Caption() {
  static auto* caption = new std::string;  // used by static objects while the program ends
  return *caption;
}

CZephLog g_log;

}  // namespace

void zephSetCaption(LPCSTR lpszCaption) {
  std::lock_guard<std::mutex> lock(g_captionMu);
  Caption() = lpszCaption ? lpszCaption : "";
}

int zephShowMessageStr(HWND hOwner, LPCSTR lpszText, UINT nFlags) {
  std::string caption;
  {
    std::lock_guard<std::mutex> lock(g_captionMu);
    caption = Caption();
  }
  zdisplay::Backend* display = zdisplay::Current();
  if (display && std::strcmp(display->Name(), "headless") != 0)
    return MessageBoxA(hOwner, lpszText, caption.c_str(), nFlags);
  g_log(8).Write("zephShowMessageStr - no window system, not shown (flags 0x%x): [%s] %s", nFlags,
               caption.c_str(), lpszText ? lpszText : "");
  return 0;
}

int zephShowMessage(HWND hOwner, UINT nID, UINT nFlags, ...) {
  std::string format;
  if (!zephcommon::LoadResText(nID, &format)) {
    char text[32];
    std::snprintf(text, sizeof text, "Message %u", nID);
    return zephShowMessageStr(hOwner, text, nFlags);
  }
  va_list args;
  va_start(args, nFlags);
  va_list again;
  va_copy(again, args);
  std::string text(512, '\0');
  const int n = std::vsnprintf(text.data(), text.size(), format.c_str(), args);
  if (n >= static_cast<int>(text.size())) {
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format.c_str(), again);
  }
  va_end(again);
  va_end(args);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return zephShowMessageStr(hOwner, text.c_str(), nFlags);
}
