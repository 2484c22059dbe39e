// The frame manager's window modes: the main windows, the compact window, or none.
#include "FrameMgr.h"

void CFrameMgr::OnActivatedFrameCreated() {}
