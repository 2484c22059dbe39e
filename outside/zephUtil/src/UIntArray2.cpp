#include "UIntArray2.h"

#include <cerrno>
#include <cstdlib>

namespace {

// A decimal field in the 32-bit range, signed or unsigned; blanks around it are allowed.
bool ParseField(const CString& field, UINT* value) {
  CString t = field;
  t.Trim();
  if (t.IsEmpty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(t, &end, 10);
  if (errno || !end || *end || v < -2147483648LL || v > 4294967295LL) return false;
  *value = UINT(v);
  return true;
}

}  // namespace

CString CUIntArray2::ToString() const {
  CString text;
  text.Format("%d", int(GetSize()));
  for (INT_PTR i = 0; i < GetSize(); i++) text.AppendFormat(",%d", int(GetAt(i)));
  return text;
}

BOOL CUIntArray2::FromString(LPCSTR lpszText) {
  RemoveAll();
  CString text = lpszText ? lpszText : "";
  if (text.Trim().IsEmpty()) return TRUE;
  int start = 0;
  UINT count = 0;
  // Tokenize skips empty fields, which would hide a fault: cut by hand.
  auto next = [&](CString* field) -> bool {
    if (start > text.GetLength()) return false;
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    *field = text.Mid(start, comma - start);
    start = comma + 1;
    return true;
  };
  CString field;
  if (!next(&field) || !ParseField(field, &count) || int(count) < 0) return FALSE;
  while (UINT(GetSize()) < count) {
    UINT v = 0;
    if (!next(&field) || !ParseField(field, &v)) return FALSE;
    Add(v);
  }
  return start > text.GetLength();  // nothing after the last value
}
