#include "ServiceAddressHost.h"

#include "KorrProxy.h"
#include "StockMgr.h"

void CServiceAddressHost::SetParams(const std::vector<CString>& names, LPCSTR lpszValues) {
  m_names = names;
  m_values.clear();
  std::vector<CString> values;
  CString all = lpszValues ? lpszValues : "";
  int start = 0;
  for (;;) {
    const int semi = all.Find(';', start);
    values.push_back(semi < 0 ? all.Mid(start) : all.Mid(start, semi - start));
    if (semi < 0) break;
    start = semi + 1;
  }
  if (values.size() != names.size()) return;
  for (size_t i = 0; i < names.size(); i++) m_values[names[i]] = values[i];
}

BOOL CServiceAddressHost::Lookup(LPCSTR lpszName, CString& strValue) const {
  auto it = m_values.find(lpszName ? lpszName : "");
  if (it == m_values.end()) return FALSE;
  strValue = it->second;
  return TRUE;
}

void CStrategyStoreHost::ApplyValue(LPCSTR lpszName) {
  CString value;
  if (!Lookup(lpszName, value)) return;
  if (g_pStockMgr && g_pStockMgr->GetStrategyStore()) g_pStockMgr->GetStrategyStore()->SetHost(value);
  else SetStrategyStoreHostText(value);
}

void CLumoServiceHost::GetValue(CString& strValue) {
  char buf[128] = {0};
  KorrGetLoginInfo(72, buf, sizeof buf);
  m_strHost = buf;
  strValue = m_strHost;
}

void CLumoServiceHost::ApplyValue(LPCSTR lpszName) {
  CString value;
  if (Lookup(lpszName, value)) m_strHost = value;
}

std::shared_ptr<CServiceAddressHost> CreateServiceAddressHost(int nKind) {
  if (nKind == 9) return std::make_shared<CStrategyStoreHost>();
  if (nKind == 14) return std::make_shared<CLumoServiceHost>();
  return nullptr;
}
