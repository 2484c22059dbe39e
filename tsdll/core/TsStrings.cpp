#include <afx.h>

#include "RequestItem.h"
#include "zwin/Utf8.h"

namespace tsw {
// The library's texts go out beside the service's, in its Big5: whoever
// shows them converts both once, in whichever code page the program runs.
std::string TsString(unsigned id) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CString s;
  s.LoadString(id);
  const std::string text(s.GetString());
  return zwin::AnsiCodePage() == 950 ? text : zwin::FromUtf8(zwin::ToUtf8(text), 950);
}
}  // namespace tsw
