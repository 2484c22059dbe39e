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

  std::deque<std::shared_ptr<StrategyStoreData>> m_records;
  std::deque<CString> m_texts;
  int m_nMarketEvents = 0;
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

std::vector<std::shared_ptr<StrategyStoreData>> LumoSymbolAlertRecords() {
  if (!TheStore()) return {};
  return {TheStore()->m_records.begin(), TheStore()->m_records.end()};
}

std::vector<CString> LumoSymbolAlertTexts() {
  if (!TheStore()) return {};
  return {TheStore()->m_texts.begin(), TheStore()->m_texts.end()};
}

int LumoSymbolAlertMarketEvents() { return TheStore() ? TheStore()->m_nMarketEvents : 0; }
