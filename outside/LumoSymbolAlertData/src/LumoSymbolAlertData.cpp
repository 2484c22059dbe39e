#include "LumoSymbolAlertData.h"

#include <deque>

namespace {

class Store : public ILumoSymbolAlertDataHandle, public ILumoSymbolAlertData {
 public:
  void AddRecord(std::shared_ptr<StrategyStoreData> pRecord) override {
    if (!pRecord) return;
    pRecord->nListIndex = 0;
    pRecord->nRowIndex = static_cast<int>(m_records.size());
    m_records.push_back(std::move(pRecord));
    if (m_records.size() > kLumoMaxRecords) m_records.pop_front();
  }
  void MakeDisplayText(StrategyStoreData& record) override {
    CString symbol = record.strSymbol;
    symbol.Trim();
    CString text = record.strMsg;
    text.Replace("\r\n", " ");
    text.Replace('\n', ' ');
    text.Trim();
    record.strDisplay = symbol.IsEmpty() ? text : symbol + " " + text;
  }
  void OnMarketEvent() override { ++m_nMarketEvents; }
  void Reset() override { m_records.clear(); }
  void OnTextMessage(LPCSTR lpszText) override {
    if (!lpszText || !*lpszText) return;
    m_texts.push_back(lpszText);
    if (m_texts.size() > kLumoMaxTexts) m_texts.pop_front();
  }

  void SetLoginValues(const std::vector<CString>& texts, LPCSTR lpszExchAuth) override {
    m_loginValues = texts;
    m_strExchAuth = lpszExchAuth ? lpszExchAuth : "";
  }
  void SetActive(int nActive) override { m_nActive = nActive ? 1 : 0; }
  int GetActive() const override { return m_nActive; }
  void Logout() {
    m_records.clear();
    m_texts.clear();
    m_loginValues.clear();
    m_strExchAuth.Empty();
    m_nActive = 0;
  }

  std::deque<std::shared_ptr<StrategyStoreData>> m_records;
  std::deque<CString> m_texts;
  int m_nMarketEvents = 0;
  std::vector<CString> m_loginValues;
  CString m_strExchAuth;
  int m_nActive = 0;
};

std::unique_ptr<Store>& TheStore() {
  static std::unique_ptr<Store> store;
  return store;
}

}  // namespace

ILumoSymbolAlertDataHandle* GetILumoSymbolAlertDataHandle() { return TheStore().get(); }
ILumoSymbolAlertData* GetILumoSymbolAlertData() { return TheStore().get(); }

BOOL LumoSymbolAlertDataInit() {
  if (!TheStore()) TheStore() = std::make_unique<Store>();
  return TRUE;
}

void LumoSymbolAlertDataFini() { TheStore().reset(); }

BOOL InitLumoSymbolAlertData(void* pAlertMgr) { return pAlertMgr && LumoSymbolAlertDataInit(); }

void FinitLumoSymbolAlertData() { LumoSymbolAlertDataFini(); }

void LogoutLumoSymbolAlertData() {
  if (TheStore()) TheStore()->Logout();
}

std::vector<CString> LumoSymbolAlertLoginValues() { return TheStore() ? TheStore()->m_loginValues : std::vector<CString>(); }

CString LumoSymbolAlertExchAuth() { return TheStore() ? TheStore()->m_strExchAuth : CString(); }

std::vector<std::shared_ptr<StrategyStoreData>> LumoSymbolAlertRecords() {
  if (!TheStore()) return {};
  return {TheStore()->m_records.begin(), TheStore()->m_records.end()};
}

std::vector<CString> LumoSymbolAlertTexts() {
  if (!TheStore()) return {};
  return {TheStore()->m_texts.begin(), TheStore()->m_texts.end()};
}

int LumoSymbolAlertMarketEvents() { return TheStore() ? TheStore()->m_nMarketEvents : 0; }
