#pragma once
// The proxy's small text helpers.
#include <afx.h>
#include <afxcoll.h>

#include <vector>

class VeltUtil {
 public:
  // Splits text at every separator byte (DBCS-aware: the trail byte of a
  // double-byte character never separates). Empty items between separators
  // are kept, so positions hold; a separator at the very end closes the last
  // item and adds none ("a,,b," -> "a", "", "b"). Empty or null text gives
  // no items. out is emptied first; returns the item count.
  static int VeltUtil_gfnSplit(LPCSTR text, char separator, CStringArray& out);
  static int VeltUtil_gfnSplit(LPCSTR text, char separator, std::vector<CString>& out);
  // Separators given as a string: any of its bytes separates.
  static int VeltUtil_gfnSplit(LPCSTR text, LPCSTR separators, CStringArray& out);
};
