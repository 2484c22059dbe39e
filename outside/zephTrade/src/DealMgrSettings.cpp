// The deal manager's answers to a service's settings holder, from the
// service records the proxy has before any login (a holder loads once).
#include "DealMgr.h"
#include "QuillServiceFacts.h"
#include "TradeSvcInfo.h"
#include "ZephLog.h"

namespace {

// The records of a service; FALSE (logged) for an unknown one.
BOOL Records(LPCSTR lpszTSID, const char* pszWhat, QUILLP_TSSETTINGS& s) {
  // The test runs left to right, so a null or empty id fails before the lookup is called, and the
  // id that reaches the log falls back to "" in place of null.
  if (lpszTSID && *lpszTSID && QuillPGetTSSettings(lpszTSID, &s)) return TRUE;
  CZephLog log;
  log(8).Write("CDealMgr::%s - no service %s", pszWhat, lpszTSID ? lpszTSID : "");
  return FALSE;
}

}  // namespace

// This getter and the other list getters append to the caller's array and never clear it, so a
// second call with the same array adds every entry again. Each entry is allocated with new and the
// array stores bare pointers, so whoever holds the array has to delete them. An unknown service
// returns FALSE with the array untouched; a known one without records returns TRUE and adds
// nothing.
BOOL CDealMgr::GetActReportInfoList(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CActReportInfo*>& arr) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetActReportInfoList", s)) return FALSE;
  for (const auto& r : s.reportStatus) {
    CActReportInfo* p = new CActReportInfo;
    p->nList = r.nList;
    p->nCode = r.nCode;
    p->nFlags = r.nFlags;
    p->nNotice = r.nNotice;
    p->strText = r.text.c_str();
    p->strKeyTemplate = r.key.c_str();
    arr.Add(p);
  }
  return TRUE;
}

BOOL CDealMgr::GetSupportMarket(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CMarketInfo*>& arr) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetSupportMarket", s)) return FALSE;
  for (const auto& m : s.markets) {
    CMarketInfo* p = new CMarketInfo;
    p->strMarketID = m.id.c_str();
    p->strName = m.name.c_str();
    p->nDealKind = m.nDealKind;
    p->nMarketNo = m.nNumber;
    p->nValue1 = m.nValue1;
    p->nValue2 = m.nValue2;
    p->nTradeType = m.nTradeType;
    arr.Add(p);
  }
  return TRUE;
}

BOOL CDealMgr::GetSupportCurrency(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CCurrencyInfo*>& arr) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetSupportCurrency", s)) return FALSE;
  // Records are walked in their stored order, and each pair becomes one heap entry that the caller
  // has to free.
  for (const auto& [id, name] : s.currencies) arr.Add(new CCurrencyInfo{id.c_str(), name.c_str()});
  return TRUE;
}

BOOL CDealMgr::GetSupportExchange(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CExchangeInfo*>& arr) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetSupportExchange", s)) return FALSE;
  for (const auto& e : s.exchanges) {
    CExchangeInfo* p = new CExchangeInfo;
    p->strID = e.id.c_str();
    p->strName = e.name.c_str();
    p->nNumber = e.nNumber;
    p->arrInfo = e.info;
    arr.Add(p);
  }
  return TRUE;
}

BOOL CDealMgr::GetViewSetting(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, ViewSetting*>& arr) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetViewSetting", s)) return FALSE;
  for (const auto& v : s.views) {
    ViewSetting* p = new ViewSetting;
    p->nViewID = v.nID;
    p->nValue0 = v.nValue0;
    p->nValue1 = v.nValue1;
    p->strText2 = v.text2.c_str();
    p->nValue3 = v.nValue3;
    p->strText4 = v.text4.c_str();
    p->nValue5 = v.nValue5;
    arr.Add(p);
  }
  return TRUE;
}

BOOL CDealMgr::GetExtraConfig(LPCSTR lpszTSID, CMapStringToString& map) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetExtraConfig", s)) return FALSE;
  // SetAt replaces the value of a name the map already holds and leaves its other names alone, so
  // settings put there beforehand survive unless the service has the same name.
  for (const auto& [name, value] : s.config) map.SetAt(name.c_str(), value.c_str());
  return TRUE;
}

BOOL CDealMgr::GetSourceList(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CSourceItem*>& arr) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetSourceList", s)) return FALSE;
  for (const auto& src : s.sources) {
    CSourceItem* p = new CSourceItem;
    p->nKind = src.nKind;
    p->strKey = src.key.c_str();
    p->strText = src.text.c_str();
    p->strCode = src.code.c_str();
    p->strText2 = src.text2.c_str();
    p->nIndex = src.nIndex;
    arr.Add(p);
  }
  return TRUE;
}

BOOL CDealMgr::GetActionList(LPCSTR lpszTSID, CMap<int, int, CString, CString>& map) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetActionList", s)) return FALSE;
  // The action number is the key, so a number already in the map gets the service's text in place
  // of its old one.
  for (const auto& [number, text] : s.actions) map.SetAt(number, CString(text.c_str()));
  return TRUE;
}

BOOL CDealMgr::GetPwdSetting(LPCSTR lpszTSID, int& nMin, int& nMax, int& nConfirm) {
  // The outputs are set before the lookup so that a caller who ignores the result still reads
  // defined values: an unknown service gives 0, 0 and 1.
  nMin = 0, nMax = 0, nConfirm = 1;
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetPwdSetting", s)) return FALSE;
  nMin = s.nPwdMin;
  nMax = s.nPwdMax;
  nConfirm = s.nPwdConfirm;
  return TRUE;
}

BOOL CDealMgr::GetBrokerInfo(LPCSTR lpszTSID, CMapStringToString& map) {
  QUILLP_TSSETTINGS s;
  if (!Records(lpszTSID, "GetBrokerInfo", s)) return FALSE;
  // The id stored is the caller's own string. It can be used here without a test because Records
  // returns TRUE only for a non-null, non-empty id.
  map.SetAt("TSID", lpszTSID);
  map.SetAt("Name", s.name.c_str());
  map.SetAt("BrokerID", s.brokerId.c_str());
  // Without an address the key is not written at all, so a caller can tell by a failed lookup; an
  // entry already in the map stays.
  if (!s.webUrl.empty()) map.SetAt("WebUrl", s.webUrl.c_str());
  return TRUE;
}
