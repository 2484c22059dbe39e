#include "TradeSvcSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "XmlDoc.h"
#include "XmlHelper.h"
#include "ZephLog.h"

namespace {

struct SettingsList {
  std::function<CString()> fnFolder;
  CString strFolder;  // the folder that was read
  bool bRead = false;
  std::map<CString, std::unique_ptr<CTradeSvcSettings>> mapHolders;
  // Holders of a folder read before: callers may keep a holder's pointer, so
  // they stay until FreeTradeSvcSettings.
  std::vector<std::unique_ptr<CTradeSvcSettings>> arrRetired;
};

SettingsList& List() {
  static SettingsList list;
  return list;
}

// A whole decimal number that fits an int; a blank, a sign alone or trailing text fails.
bool ReadInt(const pugi::xml_attribute& attr, int* pValue) {
  const char* text = attr.value();
  if (!attr || !*text) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno || *end || end == text || v < INT_MIN || v > INT_MAX) return false;
  *pValue = (int)v;
  return true;
}

void ReadFile(SettingsList& list, const CString& folder) {
  for (auto& [tsid, holder] : list.mapHolders) list.arrRetired.push_back(std::move(holder));
  list.mapHolders.clear();
  list.bRead = true;
  list.strFolder = folder;
  if (folder.IsEmpty()) return;
  CString path = list.strFolder;
  if (path.Right(1) != "\\" && path.Right(1) != "/") path += "\\";
  path += "AccountMgr.xml";
  CXmlDoc doc;
  if (!CXMLHelper::ParseXMLFile(path, doc)) {
    if (doc.GetLoadError() != CXmlDoc::errNoFile) {
      CZephLog log;
      log(8).Write("CTradeSvcSettings - %s cannot be read: %s", (LPCSTR)path, (LPCSTR)doc.GetErrorText());
    }
    return;
  }
  for (pugi::xml_node svc : doc.GetRoot().children("TradeSvc")) {
    CString tsid = svc.attribute("TSID").value();
    if (tsid.IsEmpty() || list.mapHolders.count(tsid)) continue;  // the first element of a service holds
    auto holder = std::make_unique<CTradeSvcSettings>(tsid);
    holder->Load(svc);
    list.mapHolders[tsid] = std::move(holder);
  }
}

}  // namespace

void CTradeSvcSettings::Load(const pugi::xml_node& svc) {
  m_mapExchanges.clear();
  int skipped = 0;
  for (pugi::xml_node exch : svc.children("Exchange")) {
    int nExch = 0;
    if (!ReadInt(exch.attribute("No"), &nExch)) {
      skipped++;
      continue;
    }
    std::map<int, int>& entries = m_mapExchanges[nExch];
    for (pugi::xml_node info : exch.children("Info")) {
      int nKey = 0, nValue = 0;
      if (ReadInt(info.attribute("Key"), &nKey) && ReadInt(info.attribute("Value"), &nValue)) entries[nKey] = nValue;
      else skipped++;
    }
  }
  m_nPwdMin = m_nPwdMax = m_nPwdConfirm = 0;
  if (pugi::xml_node rule = svc.child("PwdRule")) {
    // A value that is no number (or negative) is no limit.
    int v = 0;
    m_nPwdMin = ReadInt(rule.attribute("Min"), &v) && v > 0 ? v : 0;
    m_nPwdMax = ReadInt(rule.attribute("Max"), &v) && v > 0 ? v : 0;
    m_nPwdConfirm = ReadInt(rule.attribute("Confirm"), &v) && v == 1 ? 1 : 0;
  }
  m_mapSettings.clear();
  for (pugi::xml_node setting : svc.children("Setting")) {
    int nNo = 0, nKind = 0;
    if (!ReadInt(setting.attribute("No"), &nNo) || !ReadInt(setting.attribute("Kind"), &nKind)) {
      skipped++;
      continue;
    }
    m_mapSettings[{nNo, nKind}] = setting.attribute("Value").value();
  }
  m_mapViews.clear();
  for (pugi::xml_node view : svc.children("View")) {
    int nID = 0;
    if (!ReadInt(view.attribute("ID"), &nID)) {
      skipped++;
      continue;
    }
    ViewSetting& v = m_mapViews[nID];
    // A value that is no number is not set.
    auto value = [&](const char* name, int& out) {
      if (view.attribute(name) && !ReadInt(view.attribute(name), &out)) skipped++;
    };
    value("V0", v.nValue0);
    value("V1", v.nValue1);
    value("V3", v.nValue3);
    value("V5", v.nValue5);
    v.strText2 = view.attribute("T2").value();
    v.strText4 = view.attribute("T4").value();
  }
  if (skipped) {
    CZephLog log;
    log(16).Write("CTradeSvcSettings - %s: %d entries are not numbers and were skipped",
                  (LPCSTR)m_strTSID, skipped);
  }
}

int CTradeSvcSettings::GetExchangeInfo(int nExchange, int nKey) const {
  auto exch = m_mapExchanges.find(nExchange);
  if (exch == m_mapExchanges.end()) return 0;
  auto entry = exch->second.find(nKey);
  return entry == exch->second.end() ? 0 : entry->second;
}

int CTradeSvcSettings::GetPasswordRules(int* pMin, int* pMax, int* pFlag) const {
  if (pMin) *pMin = m_nPwdMin;
  if (pMax) *pMax = m_nPwdMax;
  if (pFlag) *pFlag = m_nPwdConfirm;
  return 1;
}

CString CTradeSvcSettings::GetSettingText(int nNumber, int nKind) const {
  auto it = m_mapSettings.find({nNumber, nKind});
  return it == m_mapSettings.end() ? CString() : it->second;
}

int CTradeSvcSettings::GetViewSettingValue(int nViewID, int nKind) const {
  auto it = m_mapViews.find(nViewID);
  if (it == m_mapViews.end()) return -1;
  switch (nKind) {
    case 0: return it->second.nValue0;
    case 1: return it->second.nValue1;
    case 2: return it->second.nValue3;
    case 3: return it->second.nValue5;
    default: return -1;
  }
}

CString CTradeSvcSettings::GetViewSettingText(int nViewID, int nKind) const {
  auto it = m_mapViews.find(nViewID);
  if (it == m_mapViews.end()) return CString();
  const ViewSetting& v = it->second;
  CString text;
  switch (nKind) {
    case 0: text.Format("%d", v.nValue0); break;
    case 1: text.Format("%d", v.nValue1); break;
    case 2: return v.strText2;
    case 3: text.Format("%d", v.nValue3); break;
    case 4: return v.strText4;
    case 5: text.Format("%d", v.nValue5); break;
    default: break;
  }
  return text;
}

CTradeSvcSettings* GetTradeSvcSettings(CString strTSID) {
  if (strTSID.IsEmpty()) return nullptr;
  SettingsList& list = List();
  const CString folder = list.fnFolder ? list.fnFolder() : CString();
  if (!list.bRead || folder != list.strFolder) ReadFile(list, folder);
  auto it = list.mapHolders.find(strTSID);
  return it == list.mapHolders.end() ? nullptr : it->second.get();
}

void SetTradeSvcSettingsFolder(std::function<CString()> fnFolder) {
  FreeTradeSvcSettings();
  List().fnFolder = std::move(fnFolder);
}

void FreeTradeSvcSettings() {
  SettingsList& list = List();
  list.mapHolders.clear();
  list.arrRetired.clear();
  list.bRead = false;
  list.strFolder.Empty();
  list.fnFolder = nullptr;
}
