#pragma once
// The report colour set: colour indices 1 to 270 in a light and a dark
// variant, and the selector a window shares with its rows (1 light, 0 dark).
// A window changes the selector's value and every row sees it at once.
#include <windows.h>

#include <memory>

namespace reportcolor {
// The colour of an index in the light (non-zero) or dark set; an index
// outside the table takes index 1's colour.
COLORREF Get(int nIndex, int nSet);
}  // namespace reportcolor

class CReportColorSelector {
 public:
  explicit CReportColorSelector(int nValue = 1) : m_nValue(nValue) {}
  int GetValue() const { return m_nValue; }
  void SetValue(int nValue) { m_nValue = nValue; }
  COLORREF GetColor(int nIndex) const { return reportcolor::Get(nIndex, m_nValue); }
  int GetColorInt(int nIndex) const { return static_cast<int>(GetColor(nIndex)); }

 private:
  int m_nValue;
};
using CReportColorSelectorPtr = std::shared_ptr<CReportColorSelector>;
