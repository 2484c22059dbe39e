#include <afx.h>

#include "RequestItem.h"

namespace tsw {
std::string TsString(unsigned id) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CString s;
  s.LoadString(id);
  return std::string(s.GetString());
}
}  // namespace tsw
