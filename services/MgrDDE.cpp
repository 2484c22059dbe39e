/*
 * Starts the DDE server from the program id, a service name read from the text resources and a
 * topic count, stops it before the base's pre-termination, and passes notifications on to it.
 */
#include "MgrDDE.h"

#include "ResText.h"
#include "zephDDE.h"

namespace {

MgrDDEServices& Services() {
  static MgrDDEServices services;
  return services;
}

const UINT kIdsDDEService = 47300;
const int kDDETopics = 9;

}  // namespace

void CMgrDDE::SetServices(MgrDDEServices services) { Services() = std::move(services); }
const MgrDDEServices& CMgrDDE::GetServices() { return Services(); }

CMgrDDE::CMgrDDE() { m_strName = "MgrDDE"; }

BOOL CMgrDDE::InitPos(CWnd*) {
  // The owner is ignored and the base version is not called, so this manager's m_hWnd stays null.
  const CString appId = Services().appId ? Services().appId() : CString();
  return InitDDEServer(appId, LoadText(kIdsDDEService), kDDETopics);
}

BOOL CMgrDDE::TermPre() {
  FiniDDEServer();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrDDE::TermPos() {
  CMgrBase::TermPos();
  return TRUE;
}

LRESULT CMgrDDE::OnNotify(WPARAM wParam, LPARAM lParam) {
  OnDDEDSNotify(wParam, lParam);
  return 0;
}
