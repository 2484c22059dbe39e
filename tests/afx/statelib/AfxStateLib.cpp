// A library on the class library, loaded by the module-state tests: its
// string 100 differs from the test program's.
#include <afx.h>

#include <cstring>

namespace {
void Copy(const CString& s, char* buf, int size) {
  std::strncpy(buf, s.GetString(), size_t(size) - 1);
  buf[size - 1] = 0;
}
}  // namespace

extern "C" {
// Loads text nID as the library's exported entries do, in its own state or not.
__attribute__((visibility("default"))) void AfxStateLibText(UINT nID, BOOL bOwnState, char* buf, int size) {
  CString s;
  if (bOwnState) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    s.LoadString(nID);
  } else {
    s.LoadString(nID);
  }
  Copy(s, buf, size);
}

__attribute__((visibility("default"))) AFX_MODULE_STATE* AfxStateLibState() { return AfxGetStaticModuleState(); }
}
