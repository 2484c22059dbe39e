#pragma once
// The server groups of the login and the switch of the quote connection to
// another group: login-answer items 29 (current id), 30 (current name), 46
// (ids, ";"), 47 (names, ";"). Group ids are compared in upper case. The
// per-service hosts (the strategy store, 9, and the program's service host,
// 14: one host per group, from the quote-server record) move with the group.
// CServerGroupChangeSvc is the program's one service; the status dialog also
// makes an implementation of its own. Main thread only.
#include <afx.h>
#include <afxcoll.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The parts of a ";" list, trimmed, empty parts left out (upper case when asked).
void SplitGroupList(const CString& text, CStringArray& out, BOOL bUpper);

// A service's host for each server group.
class CGroupServiceHost {
 public:
  explicit CGroupServiceHost(int nType) : m_nType(nType) {}
  // "StrategyStore" (9), "LumoServiceHost" (14).
  CString GetTypeName() const;
  // Pairs the i-th host of the ";" list with the i-th group; a list of
  // another length gives no host for any group.
  void SetHosts(const CStringArray& groupIDs, LPCSTR lpszHosts);
  // The current group's host becomes the given group's (none when unknown).
  void SwitchTo(LPCSTR lpszGroupID);
  CString GetCurrentHost() const { return m_strCurrent; }

 private:
  int m_nType;
  std::map<CString, CString> m_hosts;
  CString m_strCurrent;
};

class CServerGroupChangeSvcImpl {
 public:
  virtual ~CServerGroupChangeSvcImpl() = default;
  virtual BOOL CurrentServerGroupName(CString& strName);
  virtual BOOL GetServerGroupIDs(CStringArray& ids);
  virtual BOOL GetServerGroupNames(CStringArray& names);
  // The group in use, upper case.
  virtual BOOL CurrentServerGroupID(CString& strID);
  // Switches the quote connection: to the first group (bToDefault), to the
  // given one, or (empty) to the one after the current, wrapping; the
  // service hosts follow on success. FALSE without a quote connection manager.
  virtual BOOL ChangeServerGroup(int bToDefault, LPCSTR lpszGroupID);
  // The service hosts again from the login (TRUE), or none (the login ended).
  virtual BOOL Reload();
  virtual BOOL Reset();
  // The service type's current host; empty when it has none.
  virtual CString GetServiceHost(int nType);
  // The groups of the login without the current one, in their order.
  virtual BOOL GetOtherGroupIDs(CStringArray& ids);
  virtual BOOL GetOtherGroupNames(CStringArray& names);
  virtual CString GetDefaultGroupID();
  virtual CString GetDefaultGroupName();

  // The group a change goes to (as ChangeServerGroup picks it).
  CString TargetGroup(int bToDefault, LPCSTR lpszGroupID);

 private:
  void LogHost(LPCSTR lpszLabel) const;
  std::map<int, std::shared_ptr<CGroupServiceHost>> m_hosts;
  std::map<int, CString> m_hostLists;
};

// The program's service: a successful change tells the listeners, in order.
class CServerGroupChangeSvc {
 public:
  static CServerGroupChangeSvc& Instance();
  std::shared_ptr<CServerGroupChangeSvcImpl> GetImpl() const { return m_pImpl; }
  void SetImpl(std::shared_ptr<CServerGroupChangeSvcImpl> pImpl) { m_pImpl = std::move(pImpl); }

  BOOL Reload() { return m_pImpl ? m_pImpl->Reload() : FALSE; }
  BOOL Reset() { return m_pImpl ? m_pImpl->Reset() : FALSE; }
  CString CurrentServerGroupID();
  CString CurrentServerGroupName();
  CString GetServiceHost(int nType) { return m_pImpl ? m_pImpl->GetServiceHost(nType) : CString(); }
  BOOL GetOtherGroupIDs(CStringArray& ids);
  BOOL GetOtherGroupNames(CStringArray& names);
  CString GetDefaultGroupID() { return m_pImpl ? m_pImpl->GetDefaultGroupID() : CString(); }
  CString GetDefaultGroupName() { return m_pImpl ? m_pImpl->GetDefaultGroupName() : CString(); }
  BOOL ChangeServerGroup(int bToDefault, LPCSTR lpszGroupID);

  // Told after every successful change, in the order added; the id to
  // remove it by (0 for no listener).
  using Listener = std::function<void()>;
  int AddListener(Listener listener);
  void RemoveListener(int nID);

 private:
  CServerGroupChangeSvc() : m_pImpl(std::make_shared<CServerGroupChangeSvcImpl>()) {}
  std::shared_ptr<CServerGroupChangeSvcImpl> m_pImpl;
  std::vector<std::pair<int, Listener>> m_listeners;
  int m_nNextListener = 0;
};
