#pragma once
// The web strategy store's addresses: where their templates come from (the
// user's login values or the active trading service's settings), the user
// token the store exchanges for its own, and how each address is finished.
// The stock manager makes the three objects and shares them; the main frame
// and the frame manager reach them through CStrategyStoreURLMgr. Main thread.
#include <afx.h>

#include <functional>
#include <map>
#include <memory>

#include "LumoSymbolAlertData.h"

// The active trading service's two store texts (settings item 11001, texts 2 and 4).
class CStrategyStoreBrokerInfo {
 public:
  virtual ~CStrategyStoreBrokerInfo() = default;
  // FALSE without the trading library or its active service's settings.
  virtual BOOL Load();
  virtual CString GetStoreSetting() const { return m_strStoreSetting; }
  virtual CString GetSecondSetting() const { return m_strSecondSetting; }

 private:
  CString m_strStoreSetting;
  CString m_strSecondSetting;
};

// The store's host and where its address templates are set.
class CStrategyStore {
 public:
  virtual ~CStrategyStore() = default;
  virtual CString GetHost() const { return m_strHost; }
  // The store's API host: the quote service's seventh text, else the user's
  // "StrategyStoreAPI"; empty without the data manager.
  virtual CString GetApiHost() const;
  virtual CString GetApiUrlTemplate() const;
  // The address templates: the broker's store text, or the user's "StrategyStoreURL".
  virtual CString GetUrlSetting() const;
  // Trimmed; a host that is not empty becomes the process-wide store host too.
  virtual void SetHost(LPCSTR lpszHost);
  // FALSE only when the user's own store settings are all there.
  virtual BOOL UseBrokerSettings() const;

 private:
  CString m_strHost;
};

// URL kinds of the template map.
enum StrategyStoreUrlKind { kStoreToken = 1, kStoreHome = 2, kStoreMy = 3, kStoreLogout = 4, kStoreUrl5 = 5,
                            kStoreStrategy = 6 };

class CLumoStrategyStoreURL : public ILumoStrategyStoreURL {
 public:
  explicit CLumoStrategyStoreURL(std::shared_ptr<CStrategyStore> pStore) : m_pStore(std::move(pStore)) {}
  ~CLumoStrategyStoreURL() override = default;
  // The templates from the store's URL setting: JSON members "Token",
  // "Home", "My", "strategy", or up to four ';'-separated texts.
  virtual BOOL LoadUrls();
  // Asks the store for its token; an accepted answer gives the token and
  // the home and logout templates.
  virtual BOOL DoParserJson();
  virtual CString GetTokenUrl() const;
  virtual CString GetHomeUrl() const;
  virtual CString GetMyUrl() const;
  virtual CString GetLogoutUrl() const;
  virtual CString GetUrl5() const;
  CString GetStrategyUrl() const override;
  virtual CString GetTriggersUrl() const;
  CString GetHost() const override;
  virtual CString GetToken() const { return m_strToken; }
  BOOL IsReady() const override;
  void SetValid(BYTE bValid) override { m_bValid = bValid; }
  virtual BOOL IsValid() const { return m_bValid; }
  virtual BOOL UseBrokerSettings() const { return m_pStore ? m_pStore->UseBrokerSettings() : TRUE; }
  // Where DoParserJson asks (tests); null: CURLRespStrUtil::GetRespStr.
  static void SetFetch(std::function<BOOL(LPCSTR lpszUrl, CString& strResp, CString& strError)> fetch);

 private:
  CString Template(int nKind) const;
  CString FinishPageUrl(int nKind, LPCSTR lpszPrefix) const;

  std::shared_ptr<CStrategyStore> m_pStore;
  std::map<int, CString> m_urls;
  CString m_strToken;
  BYTE m_bValid = 0;
};

// The process-wide facade over the stock manager's URL object.
class CStrategyStoreURLMgr {
 public:
  static CStrategyStoreURLMgr& GetInstance();

  // FALSE without the stock manager, its URL object or its broker info; else
  // the broker info and the templates load.
  BOOL Init();
  BOOL CanInit() const { return TRUE; }
  BOOL RequestToken();
  CString GetTokenUrl();
  CString GetHomeUrl();
  CString GetMyUrl();
  CString GetLogoutUrl();
  CString GetUrl5();
  CString GetStrategyUrl();
  CString GetTriggersUrl();
  CString GetHost();
  CString GetToken();
  BOOL IsReady();
  BOOL IsEnvironmentValid();
  BOOL UseBrokerSettings();
  // "__FinloC__" and the user folder name enciphered under the shared seed,
  // percent-encoded; only the prefix when that fails.
  CString MakeStrategyStoreToken();

 private:
  CLumoStrategyStoreURL* Url();
  std::shared_ptr<CLumoStrategyStoreURL> m_pStrategyStoreURL;
};

// The store host the last SetHost gave (the frame manager's address host reads and writes it).
CString GetStrategyStoreHostText();
void SetStrategyStoreHostText(LPCSTR lpszHost);
// Told (1, 8) when the host text changes: the URL values that name it.
void SetStrategyStoreAnnounce(std::function<void(int nCode1, int nCode2)> announce);
