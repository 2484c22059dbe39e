#pragma once
// The spreadsheet data server manager: starts the DDE data server (zephDDE)
// at post-initialisation and stops it at pre-termination; quote notifications
// handed to OnNotify go on to the server. No window of its own.
#include <functional>

#include "HookMembers.h"
#include "MgrBase.h"

struct MgrDDEServices {
  std::function<CString()> appId;
};
ZEPH_HOOKS(MgrDDEServices, appId)

class CMgrDDE : public CMgrBase {
 public:
  CMgrDDE();

  static void SetServices(MgrDDEServices services);
  static const MgrDDEServices& GetServices();

  using CMgrBase::InitPos;
  BOOL InitPos(CWnd* pOwner) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;
};
