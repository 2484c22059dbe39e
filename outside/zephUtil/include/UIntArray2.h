#pragma once
// An array of 32-bit numbers with a text form: the count, then the values, all
// comma-separated ("3,255,-1,0"). Values are written as signed decimals, so a
// COLORREF of -1 (no colour) reads as it is stored in the settings files;
// reading takes signed and unsigned decimals alike.
#include <afxcoll.h>

class CUIntArray2 : public CUIntArray {
 public:
  CString ToString() const;
  // Replaces the contents with the values of the text (at most the count it
  // gives). TRUE when the text is well formed and holds exactly that many
  // values; otherwise the values read before the fault are kept and FALSE is
  // returned. An empty text is an empty array.
  BOOL FromString(LPCSTR lpszText);

  CUIntArray2& operator=(const CUIntArray& other) {
    Copy(other);
    return *this;
  }
};
