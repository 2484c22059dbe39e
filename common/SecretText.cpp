/*
 * Zeroes a string's buffer through a volatile pointer, then empties it.
 */
#include "SecretText.h"

void WipeSecretText(CString& text) {
  if (!text.IsEmpty()) {
    volatile char* p = text.GetBuffer(text.GetLength());
    for (int i = 0; i < text.GetLength(); i++) p[i] = 0;
    text.ReleaseBuffer(0);
  }
  text.Empty();
}
