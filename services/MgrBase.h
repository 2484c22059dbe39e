#pragma once
// The base of every service connection manager: a hidden child window whose
// handle the manager's outside service component is given to post its
// notifications to. The component manager drives the four phases
// (ISorrelComponent): InitPre and TermPos on its worker thread, InitPos and
// TermPre, the window and every notification on the main thread.
#include <afxwin.h>

#include <functional>

#include "HookMembers.h"
#include "SorrelComponent.h"

// Where a manager finds the windows it is created under; set by the program.
struct MgrWindowSource {
  // The frame manager's window (the owner the component manager's InitPos hands on).
  std::function<CWnd*()> frameMgr;
  // The frame manager's first main frame; null when there is none.
  std::function<CWnd*()> firstMainFrame;
};
ZEPH_HOOKS(MgrWindowSource, frameMgr, firstMainFrame)

class CMgrBase : public CWnd, public ISorrelComponent {
 public:
  CMgrBase() = default;
  ~CMgrBase() override;

  static void SetWindowSource(MgrWindowSource source);
  static const MgrWindowSource& GetWindowSource();
  // 1 for the first manager window, then 2, ... (main thread only).
  static int NextMgrWindowId();

  // ---- the manager's own operations, in slot order
  // Stores 1 in *pContinue (when given) and succeeds.
  BOOL InitPre(int* pContinue) override;
  // Creates the manager window under pOwner (null: the first main frame, or
  // none); TRUE when it exists. A given owner that is no window fails.
  virtual BOOL InitPos(CWnd* pOwner);
  BOOL TermPre() override;
  // Sets the terminated flag.
  BOOL TermPos() override;
  virtual BOOL DoConnect(BOOL bConnect, int nMode);
  // 0 not connected, 1 logging in, 2 connected.
  virtual int GetConnState();
  virtual void SetConnState(int nState);
  using CWnd::OnNotify;
  virtual LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
  // Hooks no caller drives: the message loop and idle handler do not call them.
  virtual BOOL FilterMessage(MSG* pMsg);
  virtual void OnIdle();

  // The component manager's post-initialisation: InitPos with the frame manager's window.
  BOOL InitPos(LPCSTR lpszText) override;
  CString GetName() const override { return m_strName; }

  BOOL IsTerminated() const { return m_bTerminated; }
  CWnd* GetOwnerWnd() const { return m_pOwner; }
  int GetCmdLineWord() const { return m_nCmdLineWord; }

 protected:
  // The handler each manager maps its service notification message to.
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);

  // The block a subclass fills (the data manager's server records); freed with the manager.
  void SetOwnedBlock(void* pBlock, void (*pfnFree)(void*));
  void* GetOwnedBlock() const { return m_pBlock; }
  void FreeOwnedBlock();

  CString m_strName;
  CWnd* m_pOwner = nullptr;
  BOOL m_bTerminated = FALSE;
  int m_nCmdLineWord = 0;

  DECLARE_MESSAGE_MAP()

 private:
  void* m_pBlock = nullptr;
  void (*m_pfnFreeBlock)(void*) = nullptr;
};
