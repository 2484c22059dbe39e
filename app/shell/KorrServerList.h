#pragma once
// The data-server list of the install folder (Korr.cfg): one entry per
// server, primaries and backups, in the file's order. The component manager
// loads it at pre-initialisation; the connection managers read it.
#include <afx.h>

#include <vector>

#include "KorrProxy.h"

class CKorrServerList {
 public:
  // FALSE when the file is missing, not XML or names no server (the list is then empty).
  BOOL Load(LPCSTR lpszFolder);
  void Clear() { m_servers.clear(); }
  const std::vector<KORR_INFO>& GetServers() const { return m_servers; }

 private:
  std::vector<KORR_INFO> m_servers;
};

// The program's list.
CKorrServerList& GetKorrServerList();
