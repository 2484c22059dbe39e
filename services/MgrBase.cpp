/*
 * Supplies the default behaviour of a manager: phases that succeed, connection calls that do
 * nothing, and a hidden window created in InitPos for posted notifications. The text overload of
 * InitPos fetches the frame manager's window and passes it to the window overload. OnServiceNotify
 * forwards to the virtual OnNotify, so a subclass overrides that one to receive its notifications.
 */
#include "MgrBase.h"

#include "ZephLog.h"

namespace {

MgrWindowSource& Source() {
  static MgrWindowSource source;
  return source;
}

int g_nNextMgrWindowId = 0;

}  // namespace

BEGIN_MESSAGE_MAP(CMgrBase, CWnd)
END_MESSAGE_MAP()

void CMgrBase::SetWindowSource(MgrWindowSource source) { Source() = std::move(source); }
const MgrWindowSource& CMgrBase::GetWindowSource() { return Source(); }

int CMgrBase::NextMgrWindowId() { return ++g_nNextMgrWindowId; }

CMgrBase::~CMgrBase() {
  // The subclass part is already destroyed here, so messages sent while the window closes reach
  // only this class's handlers.
  if (m_hWnd) DestroyWindow();
  FreeOwnedBlock();
}

BOOL CMgrBase::InitPre(int* pContinue) {
  if (pContinue) *pContinue = 1;
  return TRUE;
}

BOOL CMgrBase::InitPos(CWnd* pOwner) {
  // A second call keeps the existing window and its owner, even when another owner is passed.
  if (m_hWnd && ::IsWindow(m_hWnd)) return TRUE;
  if (pOwner) {
    if (!::IsWindow(pOwner->GetSafeHwnd())) {
      CZephLog log;
      log(8).Write("%s InitPos - the owner is no window", (LPCSTR)m_strName);
      return FALSE;
    }
  } else if (Source().firstMainFrame) {
    pOwner = Source().firstMainFrame();
    // A first main frame that is no window is dropped, not refused as a given owner is; the window
    // then becomes message-only.
    if (pOwner && !::IsWindow(pOwner->GetSafeHwnd())) pOwner = nullptr;
  }
  m_pOwner = pOwner;
  LPCSTR cls = AfxRegisterWndClass(0);
  // A child needs a parent: with none the window is message-only, which still
  // receives every notification posted to it.
  HWND hParent = pOwner ? pOwner->GetSafeHwnd() : HWND_MESSAGE;
  const int id = NextMgrWindowId();
  if (!cls || !CreateEx(0, cls, NULL, WS_CHILD, 0, 0, 0, 0, hParent, (HMENU)(INT_PTR)id)) {
    CZephLog log;
    log(8).Write("%s InitPos - the manager window was not created (%lu)", (LPCSTR)m_strName,
                 (unsigned long)::GetLastError());
    return FALSE;
  }
  return TRUE;
}

BOOL CMgrBase::InitPos(LPCSTR) {
  CWnd* owner = Source().frameMgr ? Source().frameMgr() : nullptr;
  return InitPos(owner);
}

BOOL CMgrBase::TermPre() { return TRUE; }

BOOL CMgrBase::TermPos() {
  m_bTerminated = TRUE;
  return TRUE;
}

BOOL CMgrBase::DoConnect(BOOL, int) { return TRUE; }
int CMgrBase::GetConnState() { return 0; }
void CMgrBase::SetConnState(int) {}
LRESULT CMgrBase::OnNotify(WPARAM, LPARAM) { return 0; }
BOOL CMgrBase::FilterMessage(MSG*) { return FALSE; }
void CMgrBase::OnIdle() {}

LRESULT CMgrBase::OnServiceNotify(WPARAM wParam, LPARAM lParam) { return OnNotify(wParam, lParam); }

void CMgrBase::SetOwnedBlock(void* pBlock, void (*pfnFree)(void*)) {
  // The former block is freed with its own function before the new one is stored, so the block
  // already held must not be passed in again.
  FreeOwnedBlock();
  m_pBlock = pBlock;
  m_pfnFreeBlock = pfnFree;
}

void CMgrBase::FreeOwnedBlock() {
  if (m_pBlock && m_pfnFreeBlock) m_pfnFreeBlock(m_pBlock);
  m_pBlock = nullptr;
  m_pfnFreeBlock = nullptr;
}
