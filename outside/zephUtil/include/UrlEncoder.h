#pragma once
// Percent-encoding of texts for URL queries and form bodies. Both calls return
// a new buffer (new[]) that the caller copies and frees with delete[].
#include <windows.h>

class CUrlEncoder {
 public:
  // Every byte but the unreserved ones (A-Z a-z 0-9 - _ . ~) becomes %XX (upper
  // case hex), so Big5 bytes and '+', '&', '=' travel intact. NULL gives NULL.
  static char* Encode(LPCSTR lpszText);
  // %XX becomes its byte and '+' a blank; a '%' not followed by two hex digits
  // stays as it is. A decoded zero byte ends the text. NULL gives NULL.
  static char* Decode(LPCSTR lpszText);
};
