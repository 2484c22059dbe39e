#pragma once
// Which hook members and sources of the lower layers the program left unset.
// The parts read them through std::function members and static setters that
// this composition root fills; an unset one fails silently, so the start-up
// lists what is missing. Hooks whose owner has not landed are named on one
// list with that owner: each gets an answer that says "not available in this
// build" once per process and answers as the unset hook would.
#include <afx.h>

#include <vector>

class CFrameMgr;

struct LaterOwner {
  const char* hook;   // "Struct.member" or "Class::SetSource"
  const char* owner;  // the subsystem that will set it
};

// The hooks left to later owners.
const std::vector<LaterOwner>& LaterOwners();
// Every hook and source still unset ("Struct.member"), in a fixed order;
// pMgr adds the frame manager's own.
std::vector<CString> UnsetHooks(const CFrameMgr* pMgr);
// The unset ones that are not on the later owners' list.
std::vector<CString> UnlistedUnsetHooks(const CFrameMgr* pMgr);
// Gives every later owner's hook that is still unset its "not available" answer.
void WireLaterOwners(CFrameMgr* pMgr);
// Logs the unset hooks outside the later owners' list ("none" when there are
// none); lpszWhen says at which step.
void LogUnsetHooks(const CFrameMgr* pMgr, LPCSTR lpszWhen);
