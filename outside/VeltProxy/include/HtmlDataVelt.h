#pragma once
// HTML data of the market-data proxy: server-side text blocks addressed by
// three texts, which pages of the browser views subscribe to. Included by
// VeltProxy.h.
//
// The blocks served (texts in the program's code page, lines ending "\n", fields apart by "|"):
// - "FOCUS", "NEWS", any: the market's focus list, the ten newest headlines
//   of the day so far, newest first: "hh:mm|symbol id|headline".
// - "NOTICE", a symbol id, any: the symbol's headlines of the day so far,
//   newest first, the same lines.
// A subscribed block that changed is told as WM_DATA_NOTIFY kind 39
// (HtmlDataNotice), compared once a simulated minute on the push thread.
#include <windows.h>

#include <cstdint>

enum { VELTS_HTMLDATA = 39 };

#pragma pack(push, 1)
// The kind-39 record: the three texts, each ending at its first zero byte.
struct HtmlDataNotice {
  char text1[19];   // @0
  char pad1;
  char text2[16];   // @20
  char pad2;
  char text3[256];  // @37
};
#pragma pack(pop)
static_assert(sizeof(HtmlDataNotice) == 293, "walked by offset");

// Subscriptions are counted per three texts; flag is kept for the service.
// FALSE for a block the service does not serve (remove: one not subscribed).
BOOL VeltAddHtmlData(const char* text1, const char* text2, const char* text3, int flag);
BOOL VeltRemoveHtmlData(const char* text1, const char* text2, const char* text3);
// The block as it is now: *data new[]'d (the caller deletes it or calls
// VeltFreeBuffer), *length its bytes; FALSE for a block not served or
// without market data. caller is a name for the log.
BOOL VeltGetHtmlData(const char* text1, const char* text2, const char* text3, char** data, int* length,
                     const char* caller);
// Forgets what was last told of the block (the next change compares afresh).
BOOL VeltClearHtmlData(const char* text1, const char* text2, const char* text3);
