#pragma once
// The hosts through which the server-group change service hands a service
// the address of another server group: the strategy store (kind 9) and the
// program's own service host (kind 14). Each keeps the group ids and a map
// from group id to address.
#include <afx.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CServiceAddressHost {
 public:
  virtual ~CServiceAddressHost() = default;
  // The names are copied; the values text is split at ";" and mapped name by
  // name only when it has exactly as many values as there are names.
  virtual void SetParams(const std::vector<CString>& names, LPCSTR lpszValues);
  // The service's present address.
  virtual void GetValue(CString& strValue) = 0;
  // The address mapped to the name becomes the service's; a name not mapped changes nothing.
  virtual void ApplyValue(LPCSTR lpszName) = 0;
  virtual void GetName(CString& strName) = 0;

  const std::vector<CString>& GetNames() const { return m_names; }
  // The mapped address of a name; FALSE when the name is not mapped.
  BOOL Lookup(LPCSTR lpszName, CString& strValue) const;

 protected:
  std::vector<CString> m_names;
  std::map<CString, CString> m_values;
};

// The strategy store's host text (GetStrategyStoreHostText and its setter)
// is the store object's: the address host reads it and hands a new one to the store.
#include "StrategyStore.h"

class CStrategyStoreHost : public CServiceAddressHost {
 public:
  void GetValue(CString& strValue) override { strValue = GetStrategyStoreHostText(); }
  void ApplyValue(LPCSTR lpszName) override;
  void GetName(CString& strName) override { strName = "StrategyStore"; }
};

// The program's service host: read again from the login's item 72 each time it is asked.
class CLumoServiceHost : public CServiceAddressHost {
 public:
  void GetValue(CString& strValue) override;
  void ApplyValue(LPCSTR lpszName) override;
  void GetName(CString& strName) override { strName = "LumoServiceHost"; }
  CString GetHostText() const { return m_strHost; }

 private:
  CString m_strHost;
};

// Kind 9 the strategy store's host, 14 the service host; other kinds: empty.
std::shared_ptr<CServiceAddressHost> CreateServiceAddressHost(int nKind);
