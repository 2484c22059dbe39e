#pragma once
// One service connection manager as the component manager drives it: the
// four phases (the close asks every component to stop before the first is
// terminated) and the manager's log name. The managers of the service
// connections (CMgrBase and its subclasses) implement it.
#include <afx.h>

class ISorrelComponent {
 public:
  virtual ~ISorrelComponent() = default;
  // On the component manager's worker. Clearing *pContinue ends start-up
  // quietly; FALSE ends it with a message.
  virtual BOOL InitPre(int* pContinue) = 0;
  // On the main thread, from the frame manager's initialisation.
  virtual BOOL InitPos(LPCSTR lpszText) = 0;
  // On the main thread, before the first TermPre: the component asks its
  // threads to wind down and returns at once, so that every component's
  // threads end side by side; its TermPre still joins them. It may refuse
  // work after it, but loses none that was asked for before it.
  virtual void TermAsk() {}
  virtual BOOL TermPre() = 0;
  // On the worker again, after every TermPre.
  virtual BOOL TermPos() = 0;
  virtual CString GetName() const = 0;
};
