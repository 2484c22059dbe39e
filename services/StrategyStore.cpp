#include "StrategyStore.h"

#include <json/json.h>

#include <memory>
#include <string>

#include "DealMgr.h"
#include "EncryptEngine.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "StockMgr.h"
#include "TradeSvcSettings.h"
#include "URLRespStrUtil.h"
#include "UrlEncoder.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const char kKeyToken[] = "Token";
const char kKeyHome[] = "Home";
const char kKeyMy[] = "My";
const char kKeyStrategy[] = "strategy";
const char kAnswerToken[] = "token";
const char kAnswerHome[] = "home";
const char kAnswerLogout[] = "logout";
const char kAnswerSuccess[] = "Success";
const char kAnswerResult[] = "Result";
const char kStoreMacro[] = "[PELO.STRATEGYSTORE]";
const char kTokenMacro[] = "[ZEPH.STRATEGYTOKEN]";
// The settings key of the seed the store service shares with us.
const char kSeedSetting[] = "StrategyStoreSeed";

CString& StoreHostText() {
  static CString host;
  return host;
}

std::function<void(int, int)>& Announce() {
  static std::function<void(int, int)> announce;
  return announce;
}

CString UserExtra(LPCSTR lpszKey) {
  char buf[1024] = {0};
  KorrGetUserExtraValue("peloWend", lpszKey, buf, sizeof buf);
  buf[sizeof buf - 1] = '\0';
  return buf;
}

CZephAppBase* App() { return dynamic_cast<CZephAppBase*>(AfxGetApp()); }

bool ParseJson(const CString& text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  const char* begin = text;
  return reader->parse(begin, begin + text.GetLength(), &root, &errors);
}

CString Member(const Json::Value& object, const char* name) {
  const Json::Value& v = object[name];
  return v.isString() ? CString(v.asCString()) : CString();
}

std::function<BOOL(LPCSTR, CString&, CString&)>& Fetch() {
  static std::function<BOOL(LPCSTR, CString&, CString&)> fetch;
  return fetch;
}

}  // namespace

// ---- broker info

BOOL CStrategyStoreBrokerInfo::Load() {
  if (!DealMgr()) return FALSE;
  CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID());
  if (!settings) return FALSE;
  m_strStoreSetting = settings->GetViewSettingText(11001, 2);
  m_strSecondSetting = settings->GetViewSettingText(11001, 4);
  return TRUE;
}

// ---- store

CString CStrategyStore::GetApiHost() const {
  if (!GetMgrKorr()) return CString();
  KORR_VELTSINFO info{};
  if (KorrGetVeltSInfo(&info) && info.szText[6][0]) {
    info.szText[6][sizeof info.szText[6] - 1] = '\0';
    return info.szText[6];
  }
  return UserExtra("StrategyStoreAPI");
}

CString CStrategyStore::GetApiUrlTemplate() const { return UserExtra("StrategyStoreAPIURL"); }

CString CStrategyStore::GetUrlSetting() const {
  if (!g_pStockMgr || !g_pStockMgr->GetStrategyStoreBrokerInfo()) return CString();
  if (UseBrokerSettings()) return g_pStockMgr->GetStrategyStoreBrokerInfo()->GetStoreSetting();
  return UserExtra("StrategyStoreURL");
}

void CStrategyStore::SetHost(LPCSTR lpszHost) {
  m_strHost = lpszHost ? lpszHost : "";
  m_strHost.Trim();
  if (!m_strHost.IsEmpty()) SetStrategyStoreHostText(lpszHost);
}

BOOL CStrategyStore::UseBrokerSettings() const {
  if (!GetMgrKorr()) return TRUE;
  KORR_VELTSINFO info{};
  const BOOL known = KorrGetVeltSInfo(&info);
  const BOOL own = known && !UserExtra("StrategyStoreURL").IsEmpty() && info.szText[6][0] && info.szText[13][0];
  return own ? FALSE : TRUE;
}

// ---- addresses

BOOL CLumoStrategyStoreURL::LoadUrls() {
  if (!m_pStore) return FALSE;
  const CString setting = m_pStore->GetUrlSetting();
  if (setting.IsEmpty()) return FALSE;
  Json::Value root;
  if (ParseJson(setting, root) && root.isObject()) {
    const struct {
      const char* key;
      int kind;
    } members[] = {{kKeyToken, kStoreToken}, {kKeyHome, kStoreHome}, {kKeyMy, kStoreMy},
                   {kKeyStrategy, kStoreStrategy}};
    for (const auto& m : members)
      if (root.isMember(m.key)) m_urls[m.kind] = Member(root, m.key);
    return TRUE;
  }
  const int kinds[] = {kStoreToken, kStoreHome, kStoreMy, kStoreStrategy};
  int start = 0;
  for (int kind : kinds) {
    const int semi = setting.Find(';', start);
    m_urls[kind] = semi < 0 ? setting.Mid(start) : setting.Mid(start, semi - start);
    if (semi < 0) break;
    start = semi + 1;
  }
  return TRUE;
}

CString CLumoStrategyStoreURL::Template(int nKind) const {
  auto it = m_urls.find(nKind);
  return it == m_urls.end() ? CString() : it->second;
}

CString CLumoStrategyStoreURL::GetTokenUrl() const {
  if (!m_pStore || !GetMgrKorr()) return CString();
  CString url = Template(kStoreToken);
  if (url.IsEmpty()) return CString();
  Log()(64).Write("CStrategyStore::GetHost() = %s", static_cast<LPCSTR>(m_pStore->GetHost()));
  url.Replace(kStoreMacro, m_pStore->GetHost());
  url.Replace("Token:", "");
  url.Replace("{0}", "[PELO.VELTKEY]");
  url.Replace("{1}", CStrategyStoreURLMgr::GetInstance().MakeStrategyStoreToken());
  url.Replace("{2}", "[ZEPH.PELOAPPID]");
  CZephAppBase* app = App();
  return app ? app->ExpandUrlMacros(url) : url;
}

CString CLumoStrategyStoreURL::FinishPageUrl(int nKind, LPCSTR lpszPrefix) const {
  CString url = Template(nKind);
  if (url.IsEmpty()) return CString();
  url.Replace(lpszPrefix, "");
  url.Replace("{0}", kTokenMacro);
  url.Replace(kTokenMacro, m_strToken);
  return url;
}

CString CLumoStrategyStoreURL::GetHomeUrl() const { return FinishPageUrl(kStoreHome, "Home:"); }
CString CLumoStrategyStoreURL::GetMyUrl() const { return FinishPageUrl(kStoreMy, "My:"); }
CString CLumoStrategyStoreURL::GetLogoutUrl() const { return Template(kStoreLogout); }
CString CLumoStrategyStoreURL::GetUrl5() const { return Template(kStoreUrl5); }

CString CLumoStrategyStoreURL::GetStrategyUrl() const {
  CString url = Template(kStoreStrategy);
  url.Replace("strategy:", "");
  return url;
}

CString CLumoStrategyStoreURL::GetTriggersUrl() const {
  if (!m_pStore || !GetMgrKorr()) return CString();
  const CString host = m_pStore->GetApiHost();
  CString url = m_pStore->GetApiUrlTemplate();
  if (host.IsEmpty() || url.IsEmpty()) return CString();
  CZephAppBase* app = App();
  url.Replace("Triggers:", "");
  url.Replace("[PELO.STRATEGYSTOREAPI]", host);
  url.Replace("{0}", app ? app->GetAppInfoValue("APPID") : CString());
  url.Replace("{1}", g_pStockMgr ? g_pStockMgr->GetUserFolderName() : CString());
  return url;
}

CString CLumoStrategyStoreURL::GetHost() const { return m_pStore ? m_pStore->GetHost() : CString(); }

BOOL CLumoStrategyStoreURL::IsReady() const {
  return m_pStore && !m_pStore->GetUrlSetting().IsEmpty() && !m_pStore->GetHost().IsEmpty();
}

void CLumoStrategyStoreURL::SetFetch(std::function<BOOL(LPCSTR, CString&, CString&)> fetch) {
  Fetch() = std::move(fetch);
}

BOOL CLumoStrategyStoreURL::DoParserJson() {
  const CString url = GetTokenUrl();
  CString response, error;
  if (Fetch()) Fetch()(url, response, error);
  else CURLRespStrUtil::GetRespStr(url, response, error);
  if (!error.IsEmpty() || response.IsEmpty()) return FALSE;
  Json::Value root;
  if (!ParseJson(response, root) || !root.isObject()) {
    Log()(8).Write("CLumoStrategyStoreURL::DoParserJson() - GetResponseError(): %s", static_cast<LPCSTR>(error));
    return FALSE;
  }
  const BOOL hasSuccess = root.isMember(kAnswerSuccess);
  const bool success = hasSuccess && root[kAnswerSuccess].isBool() && root[kAnswerSuccess].asBool();
  BOOL accepted = !hasSuccess;
  if (success) {
    accepted = TRUE;
    for (const char* word : {kAnswerResult, kAnswerSuccess, kAnswerToken, kAnswerHome, kAnswerLogout})
      if (response.Find(word) < 0) accepted = FALSE;
  }
  if (!accepted) {
    // The store's token stays out of the log.
    Json::Value shown = root;
    if (shown.isMember(kAnswerToken)) shown[kAnswerToken] = "";
    if (shown.isMember(kAnswerResult) && shown[kAnswerResult].isObject() &&
        shown[kAnswerResult].isMember(kAnswerToken))
      shown[kAnswerResult][kAnswerToken] = "";
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    Log()(8).Write("CLumoStrategyStoreURL::DoParserJson() - Success: %d, Response: %s", success ? 1 : 0,
                   Json::writeString(writer, shown).c_str());
    return FALSE;
  }
  const Json::Value& result = root[kAnswerResult];
  if (result.isObject()) {
    if (result.isMember(kAnswerToken)) m_strToken = Member(result, kAnswerToken);
    if (result.isMember(kAnswerHome)) m_urls[kStoreHome] = Member(result, kAnswerHome);
    if (result.isMember(kAnswerLogout)) m_urls[kStoreLogout] = Member(result, kAnswerLogout);
  }
  return TRUE;
}

// ---- facade

CStrategyStoreURLMgr& CStrategyStoreURLMgr::GetInstance() {
  static CStrategyStoreURLMgr instance;
  return instance;
}

CLumoStrategyStoreURL* CStrategyStoreURLMgr::Url() {
  if (!m_pStrategyStoreURL && g_pStockMgr) m_pStrategyStoreURL = g_pStockMgr->GetStrategyStoreURL();
  // A test's or a new login's stock manager replaces the one it was taken from.
  if (g_pStockMgr && m_pStrategyStoreURL != g_pStockMgr->GetStrategyStoreURL())
    m_pStrategyStoreURL = g_pStockMgr->GetStrategyStoreURL();
  return m_pStrategyStoreURL.get();
}

BOOL CStrategyStoreURLMgr::Init() {
  if (!g_pStockMgr || !Url() || !g_pStockMgr->GetStrategyStoreBrokerInfo()) return FALSE;
  g_pStockMgr->GetStrategyStoreBrokerInfo()->Load();
  m_pStrategyStoreURL->LoadUrls();
  return TRUE;
}

BOOL CStrategyStoreURLMgr::RequestToken() { return Url() ? Url()->DoParserJson() : FALSE; }
CString CStrategyStoreURLMgr::GetTokenUrl() { return Url() ? Url()->GetTokenUrl() : CString(); }
CString CStrategyStoreURLMgr::GetHomeUrl() { return Url() ? Url()->GetHomeUrl() : CString(); }
CString CStrategyStoreURLMgr::GetMyUrl() { return Url() ? Url()->GetMyUrl() : CString(); }
CString CStrategyStoreURLMgr::GetLogoutUrl() { return Url() ? Url()->GetLogoutUrl() : CString(); }
CString CStrategyStoreURLMgr::GetUrl5() { return Url() ? Url()->GetUrl5() : CString(); }
CString CStrategyStoreURLMgr::GetStrategyUrl() { return Url() ? Url()->GetStrategyUrl() : CString(); }
CString CStrategyStoreURLMgr::GetTriggersUrl() { return Url() ? Url()->GetTriggersUrl() : CString(); }
CString CStrategyStoreURLMgr::GetHost() { return Url() ? Url()->GetHost() : CString(); }
CString CStrategyStoreURLMgr::GetToken() { return Url() ? Url()->GetToken() : CString(); }
BOOL CStrategyStoreURLMgr::IsReady() { return Url() ? Url()->IsReady() : FALSE; }
BOOL CStrategyStoreURLMgr::UseBrokerSettings() { return Url() ? Url()->UseBrokerSettings() : TRUE; }

BOOL CStrategyStoreURLMgr::IsEnvironmentValid() {
  if (!Url()) {
    Log()(64).Write("CStrategyStoreURLMgr::IsEnvironmentValid() - m_pStrategyStoreURL Is nullptr");
    return FALSE;
  }
  return m_pStrategyStoreURL->IsValid();
}

CString CStrategyStoreURLMgr::MakeStrategyStoreToken() {
  if (!g_pStockMgr) return CString();
  CString text;
  const CString seedText = CEncryptEngine::GetWebSetting(kSeedSetting);
  CEncryptEngine engine;
  CString seed, cipher;
  if (!seedText.IsEmpty() && engine.Init() >= 0) {
    CString formatted;
    formatted.Format("%s", static_cast<LPCSTR>(seedText));
    if (engine.GenSeed(formatted, seed) >= 0 &&
        engine.EncryptMessage(g_pStockMgr->GetUserFolderName(), seed, cipher) >= 0) {
      if (char* encoded = CUrlEncoder::Encode(cipher)) {
        text = encoded;
        delete[] encoded;
      }
    }
  }
  CString token;
  token.Format("__FinloC__%s", static_cast<LPCSTR>(text));
  return token;
}

// ---- the process-wide host text

CString GetStrategyStoreHostText() { return StoreHostText(); }

void SetStrategyStoreHostText(LPCSTR lpszHost) {
  StoreHostText() = lpszHost ? lpszHost : "";
  if (Announce()) Announce()(1, 8);
}

void SetStrategyStoreAnnounce(std::function<void(int nCode1, int nCode2)> announce) {
  Announce() = std::move(announce);
}
