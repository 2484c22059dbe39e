#pragma once
// The library's one trading-service object: configuration from the
// TSInitData text, the settings the proxy hands over, the daily reset times,
// and the session every request goes through.
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tsWend.h"

namespace tsw {

class ZEVSession;
class CXMLParser;
class CRequestResult;

class ZEVObject : public ITSDll {
 public:
  ZEVObject();
  virtual ~ZEVObject();

  void Uninit() override;
  int GetBrokerName(char* buffer) override;
  int GetBrokerID(char* buffer) override;
  int Init(const char* configXml) override;
  int SetProxy(const char* server, const char* bypass, const char* text3, const char* text4) override;
  int Request(int, int, const CPtrArray*, const void*, const CPtrArray*, const CPtrArray*, CString*,
              CResultBlocks*) override;
  int RequestApi(int, int, const CPtrArray*, const void*, const CPtrArray*, const CPtrArray*, CApiRequest*, CString*,
                 CResultBlocks*) override;
  int RequestBlocks(int, int, const char*, const CPtrArray*, const void*, const CMapStringToPtr*, CString*,
                    CResultBlocks*) override;
  int RequestApiBlocks(int, int, const char*, const CPtrArray*, const void*, const CMapStringToPtr*, CApiRequest*,
                       CString*, CResultBlocks*) override;
  int ProcessApiReply(int, int, CApiRequest*, CString*, CResultBlocks*) override;
  int GetSocketOrder() override { return m_socketOrder; }
  void CheckTradeConnection(int requestClass) override;
  int CheckResetTime(int market) override;
  HBITMAP LoadLogoBitmap() override;
  const char* GetConfig(int kind) override;
  void SetMarketMask(DWORD mask) override { m_marketMask = mask; }
  void GetMarketMask(DWORD* mask) override {
    if (mask) *mask = m_marketMask;
  }
  void SetTimeOffset(int seconds) override;
  void SetAuxText(const char* text) override { m_auxText = text ? text : ""; }
  void SetU7Value(const char* text) override { m_u7 = text ? text : ""; }
  void SetAccountLists(const CStringArray* userIds, const CStringArray* accountIds, const char* text) override;
  int LoadConfigResources() override;
  int GetKorrEncrypt() override { return m_korrEncrypt; }
  const char* GetKorrEncryptMethod() override { return m_korrEncryptMethod.c_str(); }
  int GetStockOrderExpireTime() override { return m_stockOrderExpireTime; }
  int GetFutureOrderExpireTime() override { return m_futureOrderExpireTime; }
  const char* GetFixedValue1() override;
  void SetTradeUnitProvider(ITradeUnitProvider* provider) override { m_units = provider; }
  const char* GetFixedValue2() override;
  void SetSimulationMode(int flag) override { m_simulation = flag; }
  bool SetAesSeed(const char* userId, const char* seed) override;
  bool SetUserCheckKey(const char* userId, const char* checkKey) override;
  bool SetLoginInfoText(const char* text) override;

  // Helpers the pages and requests use.
  int GetTradeUnit(const char* qualifier, const char* symbol);
  int GetPwdLevel(int requestClass) const;
  std::string BrokerName();
  ZEVSession* Session() { return m_session.get(); }
  // The last-trade times (slot 0: classes 2 and 4, slot 1: class 5).
  void MarkTradeTime(int requestClass);
  bool IsTradeCheckDue(int requestClass, int period);
  // The server pair of a request: normal or trade address.
  std::string ServerAddress(int requestClass, bool trade, bool blocks, int command) const;
  int GetHttpTimeout(bool trade, int requestClass, int command) const;
  int GetSocketTimeout(bool trade, int requestClass, int command) const;

  // Configuration as read (tests and the requests read it).
  struct Config {
    std::string stockServer, hkStockServer, stockServerForTrade, hkStockServerForTrade;
    std::string stockServerSim, stockServerSimForTrade;
    int stockTradeCheckPeriod = 0, hkStockTradeCheckPeriod = 0;
    int stockPwdLevel = 0, futurePwdLevel = 0, hkPwdLevel = 0;
    int encrypt = 1, socketEncrypt = 0, logLevel = 7, stockResetTime = 200, futureResetTime = 130;
    int httpTimeout = 120, socketTimeout = 120, tradeHttpTimeout = 120, tradeSocketTimeout = 120;
    int multiTradeHttpTimeout = 120, multiTradeSocketTimeout = 120;
    std::string encryptMethod;
  };
  const Config& GetConfigValues() const { return m_cfg; }
  time_t NextStockReset() const { return m_nextStockReset; }
  time_t NextFutureReset() const { return m_nextFutureReset; }

 private:
  // Builds one page's request (false: it cannot be built); the block and
  // plain forms differ only in it.
  using PageBuilder = std::function<bool(CXMLParser&, const std::string& server, CRequestResult&)>;
  using ApiBuilder = std::function<bool(CXMLParser&, CRequestResult&, std::string& params)>;
  int RunRequest(int requestClass, int command, const CPtrArray* accounts, CString* resultText, CResultBlocks* blocks,
                 bool blockRequest, const PageBuilder& build);
  int PrepareApi(int requestClass, int command, CApiRequest* api, CString* resultText, CResultBlocks* blocks,
                 const CPtrArray* accounts, const ApiBuilder& build);
  void CreateSession();
  std::string CachedString(unsigned id, std::string& cache, bool& loaded);

  Config m_cfg;
  std::string m_brokerName, m_fixed1, m_fixed2;
  bool m_brokerNameLoaded = false, m_fixed1Loaded = false, m_fixed2Loaded = false;
  time_t m_nextStockReset = 0, m_nextFutureReset = 0;
  std::unique_ptr<ZEVSession> m_session;
  int m_socketOrder = 0, m_stockOrderExpireTime = 30, m_futureOrderExpireTime = 30, m_korrEncrypt = 1;
  std::string m_korrEncryptMethod;
  std::unique_ptr<char[]> m_uiText, m_colorText, m_emptyUiText;  // resources 3001, 3000, 3002
  DWORD m_marketMask = 0;
  std::string m_auxText, m_u7;
  time_t m_lastTrade[2] = {0, 0};
  std::mutex m_lastTradeLock;
  ITradeUnitProvider* m_units = nullptr;  // the caller's
  std::vector<std::string> m_userIds, m_accountIds;
  std::string m_accountText;
  int m_simulation = 0;
  std::mutex m_stringsLock;
};

// The library's object (GetTSObject hands out its address).
ZEVObject& TheObject();

// The next time of a clock time hhmm at or after now (local time).
time_t NextResetTime(time_t now, int hhmm);

}  // namespace tsw
