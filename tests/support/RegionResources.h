#pragma once
// Makes the region library the class library's resource handle for a test's lifetime.
#include <afxwin.h>

#include "RegionLibrary.h"

namespace zephtest {

// A text of the current resource library (the region library under a RegionResourceScope).
inline CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

class RegionResourceScope {
 public:
  explicit RegionResourceScope(bool bSimplified = false)
      : m_hRegion(RegionLibrary(bSimplified)), m_hOld(AfxGetResourceHandle()) {
    if (m_hRegion) AfxSetResourceHandle(m_hRegion);
  }
  ~RegionResourceScope() { AfxSetResourceHandle(m_hOld); }
  RegionResourceScope(const RegionResourceScope&) = delete;
  RegionResourceScope& operator=(const RegionResourceScope&) = delete;

  HMODULE Region() const { return m_hRegion; }

 private:
  HMODULE m_hRegion;
  HINSTANCE m_hOld;
};

}  // namespace zephtest
