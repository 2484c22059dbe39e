/*
 * Reads the server groups from the login's numbered text items and moves the quote connection from
 * one group to another. The group lists are parsed afresh at each request, while the hosts of the
 * services are kept from one Reload until the next or until Reset. A change picks its target, asks
 * the hook to switch, and moves the kept hosts only when the hook succeeds; the program's service
 * then tells its listeners. Group ids are raised to upper case as they are read, since the
 * comparisons and the host map are case-sensitive.
 */
#include "ServerGroupChangeSvc.h"

#include <cstring>

#include "ConnStatusDlg.h"
#include "KorrProxy.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CString LoginItem(int nItem, int nSize) {
  const CommStatusHooks& h = GetCommStatusHooks();
  if (h.loginInfo) return h.loginInfo(nItem);
  // One byte more than the size passed on is allocated and set to 0 after the call, so the text
  // ends inside the buffer even when the answer fills it.
  std::vector<char> buf(static_cast<size_t>(nSize) + 1, 0);
  KorrGetLoginInfo(nItem, buf.data(), nSize);
  buf[static_cast<size_t>(nSize)] = 0;
  return CString(buf.data());
}

// Items 29, 30 hold 127 characters; the lists 46, 47 1,023.
CString ItemText(int nItem) { return LoginItem(nItem, nItem >= 46 ? 1023 : 127); }


void WithoutFirst(CStringArray& list, const CString& entry) {
  for (INT_PTR i = 0; i < list.GetSize(); i++)
    if (list[i] == entry) {
      list.RemoveAt(i);
      return;
    }
}

constexpr int kStrategyStore = 9, kServiceHost = 14;

}  // namespace

void SplitGroupList(const CString& text, CStringArray& out, BOOL bUpper) {
  out.RemoveAll();
  int start = 0;
  // After a trailing ';' start equals the length: "a;" gives "a", then an empty part that is
  // dropped, and start 3 ends the loop.
  while (start <= text.GetLength() && !text.IsEmpty()) {
    int end = text.Find(';', start);
    if (end < 0) end = text.GetLength();
    CString part = text.Mid(start, end - start);
    part.Trim();
    if (bUpper) part.MakeUpper();
    if (!part.IsEmpty()) out.Add(part);
    start = end + 1;
  }
}

// ---- a service's hosts by group

CString CGroupServiceHost::GetTypeName() const {
  return m_nType == kStrategyStore ? "StrategyStore" : m_nType == kServiceHost ? "LumoServiceHost" : "";
}

// The old pairs are cleared first, so a list that does not fit leaves no host instead of hosts
// paired with the wrong groups. Blank hosts are dropped by the split before the counts are
// compared: for two groups, "h1;" holds one host and so gives none.
void CGroupServiceHost::SetHosts(const CStringArray& groupIDs, LPCSTR lpszHosts) {
  m_hosts.clear();
  CStringArray hosts;
  SplitGroupList(lpszHosts ? lpszHosts : "", hosts, FALSE);
  if (hosts.GetSize() != groupIDs.GetSize()) return;
  for (INT_PTR i = 0; i < hosts.GetSize(); i++) m_hosts[groupIDs[i]] = hosts[i];
}

void CGroupServiceHost::SwitchTo(LPCSTR lpszGroupID) {
  CString id(lpszGroupID ? lpszGroupID : "");
  // The map's keys are the ids SetHosts was given, which Reload supplies in upper case, so the id
  // is raised to match them.
  id.MakeUpper();
  auto it = m_hosts.find(id);
  m_strCurrent = it == m_hosts.end() ? CString() : it->second;
}

// ---- the implementation

BOOL CServerGroupChangeSvcImpl::CurrentServerGroupName(CString& strName) {
  strName = ItemText(30);
  Log()(64).Write("CServerGroupChangeSvcImpl::CurrentServerGroupName(): %s", (LPCSTR)strName);
  return TRUE;
}

BOOL CServerGroupChangeSvcImpl::GetServerGroupIDs(CStringArray& ids) {
  SplitGroupList(ItemText(46), ids, TRUE);
  return TRUE;
}

BOOL CServerGroupChangeSvcImpl::GetServerGroupNames(CStringArray& names) {
  SplitGroupList(ItemText(47), names, FALSE);
  return TRUE;
}

BOOL CServerGroupChangeSvcImpl::CurrentServerGroupID(CString& strID) {
  strID = ItemText(29);
  strID.MakeUpper();
  Log()(64).Write("CServerGroupChangeSvcImpl::CurrentServerGroupID(): %s", (LPCSTR)strID);
  return TRUE;
}

BOOL CServerGroupChangeSvcImpl::GetOtherGroupIDs(CStringArray& ids) {
  GetServerGroupIDs(ids);
  CString current;
  CurrentServerGroupID(current);
  WithoutFirst(ids, current);
  return TRUE;
}

// Names are matched exactly as the login spells them, unlike the ids, which are raised first.
BOOL CServerGroupChangeSvcImpl::GetOtherGroupNames(CStringArray& names) {
  GetServerGroupNames(names);
  CString current;
  CurrentServerGroupName(current);
  WithoutFirst(names, current);
  return TRUE;
}

CString CServerGroupChangeSvcImpl::GetDefaultGroupID() {
  CStringArray ids;
  GetServerGroupIDs(ids);
  return ids.GetSize() ? ids[0] : CString();
}

CString CServerGroupChangeSvcImpl::GetDefaultGroupName() {
  CStringArray names;
  GetServerGroupNames(names);
  return names.GetSize() ? names[0] : CString();
}

CString CServerGroupChangeSvcImpl::GetServiceHost(int nType) {
  auto it = m_hosts.find(nType);
  return it == m_hosts.end() ? CString() : it->second->GetCurrentHost();
}

// The strategy store's address manager is not in this program: its hosts
// are always taken.
BOOL CServerGroupChangeSvcImpl::Reload() {
  // Both maps are emptied before the record is read, so a failed reading leaves no hosts of an
  // earlier login behind.
  m_hostLists.clear();
  m_hosts.clear();
  KORR_VELTSINFO info{};
  const CommStatusHooks& h = GetCommStatusHooks();
  if (h.veltSInfo ? h.veltSInfo(info) : KorrGetVeltSInfo(&info)) {
    // The last byte of both texts is set to 0 before they are taken as strings, so neither can run
    // past its field.
    info.szText[20][sizeof info.szText[20] - 1] = 0;
    info.szText[13][sizeof info.szText[13] - 1] = 0;
    m_hostLists[kServiceHost] = info.szText[20];
    m_hostLists[kStrategyStore] = info.szText[13];
  }
  CStringArray ids;
  GetServerGroupIDs(ids);
  CString current;
  CurrentServerGroupID(current);
  for (int type : {kServiceHost, kStrategyStore}) {
    auto host = std::make_shared<CGroupServiceHost>(type);
    auto list = m_hostLists.find(type);
    // A type without a list gets no entry, and GetServiceHost then answers with an empty text for
    // it.
    if (list == m_hostLists.end()) continue;
    host->SetHosts(ids, list->second);
    // SwitchTo looks in the map that SetHosts fills, so it has to come second.
    host->SwitchTo(current);
    m_hosts[type] = host;
  }
  return TRUE;
}

BOOL CServerGroupChangeSvcImpl::Reset() {
  m_hosts.clear();
  m_hostLists.clear();
  return TRUE;
}

// bToDefault wins over a given id, and a given id is returned in upper case whether the login
// lists it or not. With neither, the group after the current one is taken: for A, B, C and current
// C the index is (2 + 1) % 3 = 0, so the change goes round to A. A current id that is not listed
// also leads to the first group, and an empty list to an empty id.
CString CServerGroupChangeSvcImpl::TargetGroup(int bToDefault, LPCSTR lpszGroupID) {
  CStringArray ids;
  GetServerGroupIDs(ids);
  if (bToDefault) return ids.GetSize() ? ids[0] : CString();
  CString given(lpszGroupID ? lpszGroupID : "");
  given.MakeUpper();
  if (!given.IsEmpty()) return given;
  if (ids.GetSize() == 0) return CString();
  CString current;
  CurrentServerGroupID(current);
  for (INT_PTR i = 0; i < ids.GetSize(); i++)
    if (ids[i] == current) return ids[(i + 1) % ids.GetSize()];
  return ids[0];
}

// Logs only the first entry in the order of the map's keys, so the strategy store (9) is shown
// rather than the service host (14) when both exist.
void CServerGroupChangeSvcImpl::LogHost(LPCSTR lpszLabel) const {
  if (m_hosts.empty()) return;
  const CGroupServiceHost& h = *m_hosts.begin()->second;
  Log()(64).Write("%s: Service Type = %s, Current Host = %s", lpszLabel, (LPCSTR)h.GetTypeName(),
                  (LPCSTR)h.GetCurrentHost());
}

BOOL CServerGroupChangeSvcImpl::ChangeServerGroup(int bToDefault, LPCSTR lpszGroupID) {
  const CommStatusHooks& h = GetCommStatusHooks();
  if (!h.changeServerGroup) return FALSE;  // no quote connection manager
  // The target is fixed before the switch, because the group after the current one depends on the
  // group in use; the hook and the hosts then get the same id.
  const CString target = TargetGroup(bToDefault, lpszGroupID);
  LogHost("Before ServerGroupChange");
  const BOOL ok = h.changeServerGroup(bToDefault, target);
  if (ok)
    for (auto& [type, host] : m_hosts) host->SwitchTo(target);
  LogHost("After ServerGroupChange");
  return ok;
}

// ---- the program's service

CServerGroupChangeSvc& CServerGroupChangeSvc::Instance() {
  static CServerGroupChangeSvc svc;
  return svc;
}

CString CServerGroupChangeSvc::CurrentServerGroupID() {
  CString id;
  if (m_pImpl) m_pImpl->CurrentServerGroupID(id);
  return id;
}

CString CServerGroupChangeSvc::CurrentServerGroupName() {
  CString name;
  if (m_pImpl) m_pImpl->CurrentServerGroupName(name);
  return name;
}

BOOL CServerGroupChangeSvc::GetOtherGroupIDs(CStringArray& ids) {
  // The list is emptied here too, so without an implementation the caller gets an empty list along
  // with FALSE.
  ids.RemoveAll();
  return m_pImpl && m_pImpl->GetOtherGroupIDs(ids);
}

BOOL CServerGroupChangeSvc::GetOtherGroupNames(CStringArray& names) {
  names.RemoveAll();
  return m_pImpl && m_pImpl->GetOtherGroupNames(names);
}

BOOL CServerGroupChangeSvc::ChangeServerGroup(int bToDefault, LPCSTR lpszGroupID) {
  if (!m_pImpl || !m_pImpl->ChangeServerGroup(bToDefault, lpszGroupID)) return FALSE;
  const auto listeners = m_listeners;  // a listener may leave while told
  // The copy is walked to its end, so a listener added during the round is first told at the next
  // change.
  for (const auto& [id, listener] : listeners) listener();
  return TRUE;
}

int CServerGroupChangeSvc::AddListener(Listener listener) {
  if (!listener) return 0;
  // The counter is raised before it is used, so the first id is 1 and 0 stays free to mean no
  // listener.
  m_listeners.emplace_back(++m_nNextListener, std::move(listener));
  return m_nNextListener;
}

void CServerGroupChangeSvc::RemoveListener(int nID) {
  for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
    if (it->first == nID) {
      m_listeners.erase(it);
      return;
    }
}
