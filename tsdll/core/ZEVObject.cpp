#include "ZEVObject.h"

#include <afx.h>
#include <afxcoll.h>

#include <cstring>

#include "TradeCrypto.h"
#include "TsLogs.h"
#include "TsModule.h"
#include "XmlHelpers.h"
#include "ZEVSession.h"
#include "Dispatch.h"
#include "RequestResult.h"

#include <cstdarg>
#include <functional>
#include <stdexcept>

namespace tsw {

std::string FormatLine(const char* format, ...) {
  va_list a;
  va_start(a, format);
  char buf[4096];
  vsnprintf(buf, sizeof buf, format, a);
  va_end(a);
  return buf;
}

time_t NextResetTime(time_t now, int hhmm) {
  struct tm lt{};
  localtime_r(&now, &lt);
  lt.tm_hour = hhmm / 100;
  lt.tm_min = hhmm % 100;
  lt.tm_sec = 0;
  lt.tm_isdst = -1;  // the system decides daylight saving
  time_t t = mktime(&lt);
  if (t < now) t += 86400;
  return t;
}

ZEVObject::ZEVObject() = default;
ZEVObject::~ZEVObject() = default;

ZEVObject& TheObject() {
  static ZEVObject* o = new ZEVObject;  // the caller never deletes it; lives to the process's end
  return *o;
}

std::string ZEVObject::CachedString(unsigned id, std::string& cache, bool& loaded) {
  std::lock_guard<std::mutex> g(m_stringsLock);
  if (!loaded) {
    cache = TsString(id);
    loaded = true;
  }
  return cache;
}

std::string ZEVObject::BrokerName() { return CachedString(2001, m_brokerName, m_brokerNameLoaded); }

void ZEVObject::Uninit() {
  m_session.reset();
  m_uiText.reset();
  m_colorText.reset();
  m_emptyUiText.reset();
}

int ZEVObject::GetBrokerName(char* buffer) {
  if (!buffer) return 0;
  const std::string s = BrokerName();
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return 1;
}

int ZEVObject::GetBrokerID(char* buffer) {
  if (!buffer) return 0;
  const std::string s = TsString(2000);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return 1;
}

int ZEVObject::Init(const char* configXml) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The logs come first, so that a refusal below says why.
  const std::string logFolder = ModuleFolder() + "/Log";
  const std::string broker = BrokerName();
  GeneralLog().storage(logFolder.c_str(), "Zeph", broker.c_str(), TRUE, FALSE);
  RequestLog().storage(logFolder.c_str(), "TS", broker.c_str(), TRUE, TRUE);
  if (CTradeCrypto::AcquireProvider() != 0) {
    GeneralLog()(kLogFail).Write("TSDLL Init: no cryptographic provider");
    return 0;
  }
  std::string why;
  if (!LoadSecrets(&why)) {
    GeneralLog()(kLogFail).Write("TSDLL Init: no shared secrets: %s", why.c_str());
    return 0;
  }
  CXmlConfigDoc doc;
  if (!doc.LoadXml(configXml)) {
    GeneralLog()(kLogFail).Write("TSDLL Init: the configuration is not XML");
    return 0;
  }
  Config& c = m_cfg;
  auto text = [&](const char* key, std::string& field) { doc.GetNodeText(key, field); };
  auto number = [&](const char* key, int& field) { return doc.GetNodeInt(key, field); };
  text("/TSInitData/StockServer", c.stockServer);
  text("/TSInitData/HKStockServer", c.hkStockServer);
  if (!number("/TSInitData/StockTradeCheckPeriod", c.stockTradeCheckPeriod)) c.stockTradeCheckPeriod = 0;
  if (!number("/TSInitData/HKStockTradeCheckPeriod", c.hkStockTradeCheckPeriod)) c.hkStockTradeCheckPeriod = 0;
  if (!number("/TSInitData/StockPwdLevel", c.stockPwdLevel)) c.stockPwdLevel = 0;
  if (!number("/TSInitData/FuturePwdLevel", c.futurePwdLevel)) c.futurePwdLevel = 0;
  if (!number("/TSInitData/HKPwdLevel", c.hkPwdLevel)) c.hkPwdLevel = 0;
  if (!number("/TSInitData/Encrypt", c.encrypt)) c.encrypt = 1;
  if (!doc.GetNodeText("/TSInitData/EncryptMethod", c.encryptMethod)) c.encryptMethod.clear();
  if (!number("/TSInitData/LogLevel", c.logLevel)) c.logLevel = 7;
  if (!number("/TSInitData/SocketOrder", m_socketOrder)) m_socketOrder = 0;
  if (!number("/TSInitData/SocketEncrypt", c.socketEncrypt)) c.socketEncrypt = 0;
  if (!number("/TSInitData/StockOrderExpireTime", m_stockOrderExpireTime)) m_stockOrderExpireTime = 30;
  if (!number("/TSInitData/FutureOrderExpireTime", m_futureOrderExpireTime)) m_futureOrderExpireTime = 30;
  if (!number("/TSInitData/StockResetTime", c.stockResetTime)) c.stockResetTime = 200;
  if (!number("/TSInitData/FutureResetTime", c.futureResetTime)) c.futureResetTime = 130;
  if (!number("/TSInitData/KorrEncrypt", m_korrEncrypt)) m_korrEncrypt = 1;
  if (!doc.GetNodeText("/TSInitData/KorrEncryptMethod", m_korrEncryptMethod)) m_korrEncryptMethod.clear();
  if (!doc.GetNodeText("/TSInitData/StockServerForTrade", c.stockServerForTrade)) c.stockServerForTrade = c.stockServer;
  if (!doc.GetNodeText("/TSInitData/HKStockServerForTrade", c.hkStockServerForTrade))
    c.hkStockServerForTrade = c.hkStockServer;
  text("/TSInitData/StockServerSim", c.stockServerSim);
  if (!doc.GetNodeText("/TSInitData/StockServerSimForTrade", c.stockServerSimForTrade))
    c.stockServerSimForTrade = c.stockServerSim;
  if (!number("/TSInitData/SocketTimeout", c.socketTimeout)) c.socketTimeout = 120;
  if (!number("/TSInitData/HttpTimeout", c.httpTimeout)) c.httpTimeout = 120;
  if (!number("/TSInitData/TradeSocketTimeout", c.tradeSocketTimeout)) c.tradeSocketTimeout = c.socketTimeout;
  if (!number("/TSInitData/TradeHttpTimeout", c.tradeHttpTimeout)) c.tradeHttpTimeout = c.httpTimeout;
  if (!number("/TSInitData/MultiTradeSocketTimeout", c.multiTradeSocketTimeout)) c.multiTradeSocketTimeout = c.socketTimeout;
  if (!number("/TSInitData/MultiTradeHttpTimeout", c.multiTradeHttpTimeout)) c.multiTradeHttpTimeout = c.httpTimeout;

  const time_t now = Now();
  m_nextStockReset = NextResetTime(now, c.stockResetTime);
  m_nextFutureReset = NextResetTime(now, c.futureResetTime);
  CreateSession();
  GeneralLog()(kLogInfo).Write("TSDLL Init OK Enc=%d EncMethod=%s", c.encrypt, c.encryptMethod.c_str());
  return 1;
}

void ZEVObject::CreateSession() {
  m_session = std::make_unique<ZEVSession>(m_cfg.encrypt, m_cfg.socketEncrypt, m_cfg.encryptMethod);
  m_session->SetFirstIds(m_userIds.empty() ? std::string() : m_userIds.front(),
                         m_accountIds.empty() ? std::string() : m_accountIds.front());
}

int ZEVObject::SetProxy(const char* server, const char* bypass, const char* text3, const char* text4) {
  return m_session ? m_session->SetProxy(server, bypass, text3, text4) : 0;
}

namespace {

std::string AccountField(const CPtrArray* accounts, INT_PTR i, int field) {
  if (!accounts || i >= accounts->GetSize() || !accounts->GetAt(i)) return std::string();
  return static_cast<const CAccountRec*>(accounts->GetAt(i))->fields[field].GetString();
}

// A reply's conversion: a refusal without an error of its own is 8000, a
// failure raised while converting 8001 (both after clearing the result).
bool Converted(const std::function<bool()>& convert, CRequestResult& result) {
  try {
    if (convert()) return true;
    if (result.GetErrorCode() == 0) {
      result.Clear();
      result.SetError(8000, 0);
    }
  } catch (const std::exception&) {
    result.Clear();
    result.SetError(8001, 0);
  }
  return false;
}

// A page's line in the request log: a failure with the reply (level 8), else
// the line with the page's content when the log level asks for it.
void LogPage(const std::string& line, bool failed, bool withContent, const std::string& reply,
             const std::string& content) {
  if (failed)
    RequestLog()(kLogFail).Content(reply.c_str(), line.c_str());
  else if (withContent)
    RequestLog()(kLogInfo).Content(content.c_str(), line.c_str());
  else
    RequestLog()(kLogInfo).Write(line.c_str());
}

void WriteResult(const CRequestResult& r, CString* out) {
  if (!out) return;
  CGrowBuffer b;
  r.Write(b);
  *out = b.GetText().c_str();
}

}  // namespace

int ZEVObject::Request(int requestClass, int command, const CPtrArray* accounts, const void* signature,
                       const CPtrArray* rows, const CPtrArray* helperRows, CString* resultText,
                       CResultBlocks* blocks) {
  const int pwdLevel = GetPwdLevel(requestClass);
  return RunRequest(requestClass, command, accounts, resultText, blocks, false,
                    [&](CXMLParser& p, const std::string& server, CRequestResult& result) {
                      p.SetParamRows(helperRows);
                      return p.BuildRequest(pwdLevel, server, accounts, static_cast<const CSignatureRec*>(signature),
                                            rows, result);
                    });
}

int ZEVObject::RequestBlocks(int requestClass, int command, const char* blockText, const CPtrArray* accounts,
                             const void* blockRecord, const CMapStringToPtr* blockMap, CString* resultText,
                             CResultBlocks* blocks) {
  const int pwdLevel = GetPwdLevel(requestClass);
  const std::string text = blockText ? blockText : "";
  return RunRequest(requestClass, command, accounts, resultText, blocks, true,
                    [&](CXMLParser& p, const std::string& server, CRequestResult& result) {
                      p.SetBlockText(text);
                      return p.BuildBlockRequest(pwdLevel, server, accounts, static_cast<const CPtrArray*>(blockRecord),
                                                 blockMap, result);
                    });
}

int ZEVObject::RunRequest(int requestClass, int command, const CPtrArray* accounts, CString* resultText,
                          CResultBlocks* blocks, bool blockRequest, const PageBuilder& build) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!m_session) return 0;
  CRequestResult result;
  if (blocks) result.SetResultBlocks(blocks);
  ParserList parsers;
  std::vector<CRequestItem> items;
  if (!CreatePageParsers(m_marketMask, requestClass, command, parsers)) {
    result.SetError(8003, 1);
  } else {
    try {
      std::string accountText;
      for (INT_PTR i = 0; accounts && i < accounts->GetSize(); ++i) accountText += AccountField(accounts, i, 1);
      for (auto& parser : parsers) {
        const bool trade = parser->IsTradeRequest() != 0;
        if (!m_u7.empty()) parser->SetU7Text(m_u7);
        parser->SetAccountLists(m_userIds, m_accountIds, m_accountText);
        if (!build(*parser, ServerAddress(requestClass, trade, blockRequest, command), result))
          throw std::runtime_error("the page's request cannot be built");
        CRequestItem item;
        item.url = parser->GetUrl();
        item.params = parser->GetRequestText();
        item.logParams = MaskForLog(UrlDecode(item.params));
        item.encryptable = parser->IsEncryptable() != 0;
        item.timeoutSeconds = GetHttpTimeout(trade, requestClass, command);
        item.userId = AccountField(accounts, 0, 4);
        item.accountText = accountText;
        item.field6 = AccountField(accounts, 0, 6);
        item.logContent = item.params;
        items.push_back(std::move(item));
      }
    } catch (const std::exception& e) {
      items.clear();
      result.Clear();
      result.SetError(8001, 1);
      GeneralLog()(kLogFail).Write("Request Cls=[%d] Cmd=[%d] not built: %s", requestClass, command, e.what());
    }
    bool failed = result.GetErrorCode() != 0;
    for (size_t i = 0; i < items.size() && !failed; ++i) {
      if (!m_session->Post(items[i])) {
        const int code = items[i].errorCode ? items[i].errorCode : 8000;
        result.SetError(code, 1);
        result.SetErrorCodeNumber(code);
        result.SetErrorMessage(items[i].errorMsg);
        failed = true;
        break;
      }
      if (!blockRequest) parsers[i]->OnResponse(items[i]);
      if (parsers[i]->IsTradeRequest()) MarkTradeTime(requestClass);
    }
    // Conversion only once every page has answered: a later failure converts nothing.
    // Every page gets its line, the one whose post failed among them.
    for (size_t i = 0; i < items.size(); ++i) {
      CRequestItem& item = items[i];
      if (!failed) {
        failed = !Converted([&] { return parsers[i]->ProcessResponse(&item, &result) != 0; }, result);
      }
      const std::string line = FormatLine("Dur=[%6d] Url=[%s?%s] Err=[%d] Code=[%s] Msg=[%s]", item.durationMs,
                                          item.url.c_str(), item.logParams.c_str(), result.GetErrorCode(),
                                          result.GetErrorCodeText().c_str(), result.GetErrorMessage().c_str());
      LogPage(line, failed, parsers[i]->ShouldLogContent(m_cfg.logLevel), item.reply, item.logContent);
    }
  }
  WriteResult(result, resultText);
  return result.GetResultCode();
}

namespace {
// The one trade page of a request on the caller's channel; false with the
// result's error (8003 no page, 8001 not exactly one trade page) otherwise.
bool ApiPage(DWORD mask, int requestClass, int command, int clientFlag, ParserList& parsers, CRequestResult& result) {
  if (!CreatePageParsers(mask, requestClass, command, parsers)) {
    result.SetError(8003, clientFlag);
    return false;
  }
  if (parsers.size() != 1 || !parsers[0]->IsTradeRequest()) {
    result.SetError(8001, clientFlag);
    return false;
  }
  return true;
}

std::vector<std::string> Headers(const CStringArray& a) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.emplace_back(a.GetAt(i).GetString());
  return out;
}
}  // namespace

int ZEVObject::RequestApi(int requestClass, int command, const CPtrArray* accounts, const void* signature,
                          const CPtrArray* rows, const CPtrArray* helperRows, CApiRequest* api, CString* resultText,
                          CResultBlocks* blocks) {
  const int pwdLevel = GetPwdLevel(requestClass);
  return PrepareApi(requestClass, command, api, resultText, blocks, accounts,
                    [&](CXMLParser& p, CRequestResult& result, std::string& params) {
                      p.SetParamRows(helperRows);
                      params = p.BuildParameters(pwdLevel, accounts, static_cast<const CSignatureRec*>(signature),
                                                 rows, result, true);
                      return true;
                    });
}

int ZEVObject::RequestApiBlocks(int requestClass, int command, const char* blockText, const CPtrArray* accounts,
                                const void* blockRecord, const CMapStringToPtr* blockMap, CApiRequest* api,
                                CString* resultText, CResultBlocks* blocks) {
  const int pwdLevel = GetPwdLevel(requestClass);
  const std::string text = blockText ? blockText : "";
  return PrepareApi(requestClass, command, api, resultText, blocks, accounts,
                    [&](CXMLParser& p, CRequestResult& result, std::string& params) {
                      p.SetBlockText(text);
                      if (!p.BuildBlockRequest(pwdLevel, std::string(), accounts,
                                               static_cast<const CPtrArray*>(blockRecord), blockMap, result))
                        return false;
                      params = p.GetRequestText();
                      return true;
                    });
}

int ZEVObject::PrepareApi(int requestClass, int command, CApiRequest* api, CString* resultText, CResultBlocks* blocks,
                          const CPtrArray* accounts, const ApiBuilder& build) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!m_session || !api) return 0;
  CRequestResult result;
  if (blocks) result.SetResultBlocks(blocks);
  ParserList parsers;
  if (ApiPage(m_marketMask, requestClass, command, 1, parsers, result)) {
    try {
      CXMLParser& p = *parsers[0];
      api->m_strApiName = p.GetApiName().c_str();
      if (!m_u7.empty()) p.SetU7Text(m_u7);
      p.SetAccountLists(m_userIds, m_accountIds, m_accountText);
      std::string params;
      if (!build(p, result, params)) throw std::runtime_error("the page's request cannot be built");
      api->m_strParams = params.c_str();
      api->m_nTimeout = GetSocketTimeout(true, requestClass, command);
      api->m_strLogParams = MaskForLog(UrlDecode(params)).c_str();
      CRequestItem item;
      item.url = p.GetApiName();
      item.params = params;
      item.encryptable = p.IsEncryptable() != 0;
      item.timeoutSeconds = api->m_nTimeout;
      item.userId = AccountField(accounts, 0, 4);  // the session the request names
      std::vector<std::string> headers;
      std::string body;
      if (!m_session->PrepareApiRequest(item, headers, body)) {
        const int code = item.errorCode ? item.errorCode : 8000;
        result.SetError(code, 1);
        result.SetErrorCodeNumber(code);
        result.SetErrorMessage(item.errorMsg);
      } else {
        api->m_arrHeaders.RemoveAll();
        for (const std::string& h : headers) api->m_arrHeaders.Add(h.c_str());
        api->m_pBody = new unsigned char[body.size() + 1];
        std::memcpy(api->m_pBody, body.data(), body.size());
        api->m_pBody[body.size()] = 0;
        api->m_nBodyLength = int(body.size());
      }
    } catch (const std::exception&) {
      result.Clear();
      result.SetError(8001, 1);
    }
  }
  if (result.GetErrorCode() != 0) {
    RequestLog()(kLogInfo).Write(FormatLine("Dur=[%6d] API=[%s?%s] Err=[%d] Code=[%s] Msg=[%s]", 0,
                                            api->m_strApiName.GetString(), api->m_strLogParams.GetString(),
                                            result.GetErrorCode(), result.GetErrorCodeText().c_str(),
                                            result.GetErrorMessage().c_str())
                                     .c_str());
    WriteResult(result, resultText);
  }
  return result.GetResultCode();
}

int ZEVObject::ProcessApiReply(int requestClass, int command, CApiRequest* api, CString* resultText,
                               CResultBlocks* blocks) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!m_session || !api) return 0;
  CRequestResult result;
  if (blocks) result.SetResultBlocks(blocks);
  ParserList parsers;
  if (ApiPage(m_marketMask, requestClass, command, 0, parsers, result)) {
    CRequestItem item;
    item.url = api->m_strApiName.GetString();
    if (api->m_pBody && api->m_nBodyLength > 0)
      item.reply.assign(reinterpret_cast<const char*>(api->m_pBody), size_t(api->m_nBodyLength));
    const bool ok = Converted(
        [&] {
          return m_session->DecodeApiReply(item, Headers(api->m_arrHeaders)) &&
                 parsers[0]->ProcessResponse(&item, &result);
        },
        result);
    const std::string line = FormatLine("Dur=[%6d] API=[%s?%s] Err=[%d] Code=[%s] Msg=[%s]", api->m_nDurationMs,
                                        api->m_strApiName.GetString(),
                                        (api->m_strLogParams.IsEmpty()
                                             ? MaskForLog(UrlDecode(api->m_strParams.GetString()))
                                             : std::string(api->m_strLogParams.GetString()))
                                            .c_str(),
                                        result.GetErrorCode(), result.GetErrorCodeText().c_str(),
                                        result.GetErrorMessage().c_str());
    LogPage(line, !ok, parsers[0]->ShouldLogContent(m_cfg.logLevel), item.reply, item.reply);
  }
  WriteResult(result, resultText);
  return result.GetResultCode();
}
namespace {
int TradeSlot(int requestClass) {
  if (requestClass == 2 || requestClass == 4) return 0;
  if (requestClass == 5) return 1;
  return -1;
}

bool IsMultiOrder(int requestClass, int command) {
  return (requestClass == 2 && (command == 10 || command == 12)) || (requestClass == 4 && (command == 10 || command == 11)) ||
         (requestClass == 6 && (command == 1 || command == 2));
}
}  // namespace

void ZEVObject::MarkTradeTime(int requestClass) {
  const int slot = TradeSlot(requestClass);
  if (slot < 0) return;
  std::lock_guard<std::mutex> g(m_lastTradeLock);
  m_lastTrade[slot] = Now();
}

bool ZEVObject::IsTradeCheckDue(int requestClass, int period) {
  const int slot = TradeSlot(requestClass);
  if (period <= 0 || slot < 0) return false;
  std::lock_guard<std::mutex> g(m_lastTradeLock);
  return m_lastTrade[slot] + period < Now();
}

std::string ZEVObject::ServerAddress(int requestClass, bool trade, bool blocks, int command) const {
  if (requestClass == 5 || (blocks && requestClass == 6 && (command == 3 || command == 4)))
    return trade ? m_cfg.hkStockServerForTrade : m_cfg.hkStockServer;
  if (m_simulation) return trade ? m_cfg.stockServerSimForTrade : m_cfg.stockServerSim;
  return trade ? m_cfg.stockServerForTrade : m_cfg.stockServer;
}

int ZEVObject::GetHttpTimeout(bool trade, int requestClass, int command) const {
  if (!trade) return m_cfg.httpTimeout;
  return IsMultiOrder(requestClass, command) ? m_cfg.multiTradeHttpTimeout : m_cfg.tradeHttpTimeout;
}

int ZEVObject::GetSocketTimeout(bool trade, int requestClass, int command) const {
  if (!trade) return m_cfg.socketTimeout;
  return IsMultiOrder(requestClass, command) ? m_cfg.multiTradeSocketTimeout : m_cfg.tradeSocketTimeout;
}

void ZEVObject::CheckTradeConnection(int requestClass) {
  if (!m_session) return;
  const bool hk = requestClass == 5;
  const int period = hk ? m_cfg.hkStockTradeCheckPeriod : m_cfg.stockTradeCheckPeriod;
  const std::string address =
      hk ? m_cfg.hkStockServerForTrade : (m_simulation ? m_cfg.stockServerSimForTrade : m_cfg.stockServerForTrade);
  if (!IsTradeCheckDue(requestClass, period)) return;
  CRequestItem item;
  item.url = address + "/check.aspx";
  item.encryptable = false;
  item.timeoutSeconds = 120;
  if (!m_session->Post(item))
    RequestLog()(kLogFail).Write("CheckTradeConnection Fail Cmd=[%d] Url=[%s]", requestClass, item.url.c_str());
  // A failed check counts as a check too.
  MarkTradeTime(requestClass);
}

int ZEVObject::CheckResetTime(int market) {
  time_t* next = market == 2 ? &m_nextStockReset : market == 4 ? &m_nextFutureReset : nullptr;
  if (!next) return 0;
  if (Now() < *next) return 0;
  *next += 86400;
  return 1;
}

// The broker's logo (bitmap 2500) comes with the trade-user-interface
// resources; until then there is none to load. The simplified edition's
// picture (2501) names the service in its script.
HBITMAP ZEVObject::LoadLogoBitmap() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  HBITMAP logo = ::GetACP() == 936 ? ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2501)) : nullptr;
  return logo ? logo : ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2500));
}

const char* ZEVObject::GetConfig(int kind) {
  switch (kind) {
    case 0: return m_uiText.get();
    case 1: return m_colorText.get();
    case 2: return m_emptyUiText.get();
    default: return nullptr;
  }
}

void ZEVObject::SetTimeOffset(int seconds) { SetServerTimeOffset(seconds); }

void ZEVObject::SetAccountLists(const CStringArray* userIds, const CStringArray* accountIds, const char* text) {
  m_userIds.clear();
  m_accountIds.clear();
  if (userIds)
    for (INT_PTR i = 0; i < userIds->GetSize(); ++i) m_userIds.emplace_back(userIds->GetAt(i).GetString());
  if (accountIds)
    for (INT_PTR i = 0; i < accountIds->GetSize(); ++i) m_accountIds.emplace_back(accountIds->GetAt(i).GetString());
  m_accountText = text ? text : "";
}

int ZEVObject::LoadConfigResources() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  HMODULE h = AfxGetResourceHandle();
  std::unique_ptr<char[]>* slots[] = {&m_uiText, &m_colorText, &m_emptyUiText};
  const unsigned ids[] = {3001, 3000, 3002};
  for (int i = 0; i < 3; ++i) {
    slots[i]->reset();
    HRSRC r = ::FindResourceA(h, MAKEINTRESOURCEA(ids[i]), "TEXTFILE");
    HGLOBAL g = r ? ::LoadResource(h, r) : nullptr;
    const void* p = g ? ::LockResource(g) : nullptr;
    DWORD n = r ? ::SizeofResource(h, r) : 0;
    if (!p || !n) continue;
    slots[i]->reset(new char[n + 1]);
    std::memcpy(slots[i]->get(), p, n);
    (*slots[i])[n] = 0;
  }
  return 1;
}

const char* ZEVObject::GetFixedValue1() {
  CachedString(2002, m_fixed1, m_fixed1Loaded);
  return m_fixed1.c_str();
}

const char* ZEVObject::GetFixedValue2() {
  CachedString(2003, m_fixed2, m_fixed2Loaded);
  return m_fixed2.c_str();
}

bool ZEVObject::SetAesSeed(const char* userId, const char* seed) { return m_session && m_session->SetAesSeed(userId, seed); }
bool ZEVObject::SetUserCheckKey(const char* userId, const char* checkKey) {
  return m_session && m_session->SetUserCheckKey(userId, checkKey);
}
bool ZEVObject::SetLoginInfoText(const char* text) { return m_session && m_session->SetLoginInfoText(text); }

int ZEVObject::GetTradeUnit(const char* qualifier, const char* symbol) {
  if (!m_units || !symbol) return 1000;
  return m_units->GetTradeUnit(qualifier, symbol);
}

int ZEVObject::GetPwdLevel(int requestClass) const {
  if (requestClass == 4) return m_cfg.futurePwdLevel;
  if (requestClass == 5) return m_cfg.hkPwdLevel;
  return m_cfg.stockPwdLevel;
}

}  // namespace tsw
