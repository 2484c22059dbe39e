#include "UserProfile.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "KorrProxy.h"
#include "MgrKorr.h"
#include "LoginState.h"
#include "MgrVelt.h"
#include "StoredSecret.h"
#include "StringUtil.h"
#include "ZephLog.h"

CUserProfile g_UserProfile;

namespace {

CString GetSet(CString& stored, LPCSTR lpszText) {
  if (lpszText && *lpszText) stored = lpszText;
  return stored;
}

}  // namespace

void WipeText(CString& text) {
  const int n = text.GetLength();
  if (n > 0) {
    volatile char* p = text.GetBuffer(n);
    for (int i = 0; i < n; ++i) p[i] = 0;
    text.ReleaseBuffer(0);
  }
  text.Empty();
}

CUserProfile::~CUserProfile() { ForgetSecrets(); }

CString CUserProfile::GetSetLoginText(int nText, LPCSTR lpszText) {
  if (nText < 0 || nText >= kLoginTextCount) return CString();
  return GetSet(m_texts[nText], lpszText);
}

void CUserProfile::TakeQuoteLogin(LPCSTR lpszKey, LPCSTR lpszAppIds, LPCSTR lpszExchIds, LPCSTR lpszNewsIds,
                                  LPCSTR lpszUserIDFull) {
  auto text = [](LPCSTR p) { return CString(p ? p : ""); };
  m_texts[kVeltKey] = text(lpszKey);
  m_texts[kAppID] = text(lpszAppIds);
  m_texts[kExchID] = text(lpszExchIds);
  m_texts[kNewsID] = text(lpszNewsIds);
  m_texts[kUserIDFull] = text(lpszUserIDFull);
  m_strExchList = text(lpszExchIds);
}

CString CUserProfile::GetSetUserID(LPCSTR lpszUser) { return GetSet(m_strUserID, lpszUser); }
CString CUserProfile::GetSetPassword(LPCSTR lpszPassword) { return GetSet(m_strPassword, lpszPassword); }
CString CUserProfile::GetSetCookie(LPCSTR lpszCookie) { return GetSet(m_strCookie, lpszCookie); }
CString CUserProfile::GetSetSession(LPCSTR lpszSession) { return GetSet(m_strSession, lpszSession); }
CString CUserProfile::GetSetExchList(LPCSTR lpszList) { return GetSet(m_strExchList, lpszList); }

void CUserProfile::ClearSession() { WipeText(m_strSession); }

CString CUserProfile::GetTradeLoginID() const {
  switch (TradeMethod) {
    case 1: return TradePID;
    case 2: return TradeIVACNO;
    case 4: return TradeFOID;
    case 8: return TradeGenID;
    default: return CString();
  }
}

namespace {
// A secret replaced: the old bytes are overwritten first.
CString ReplaceSecret(CString& stored, LPCSTR lpszText) {
  if (lpszText && *lpszText) {
    WipeText(stored);
    stored = lpszText;
  }
  return stored;
}
}  // namespace

CString CUserProfile::TradePassword(LPCSTR lpszPassword) { return ReplaceSecret(m_strTradePassword, lpszPassword); }
CString CUserProfile::TradeFutOptPass(LPCSTR lpszPassword) {
  return ReplaceSecret(m_strTradeFutOptPass, lpszPassword);
}

void CUserProfile::ForgetTradeSecrets() {
  WipeText(m_strTradePassword);
  WipeText(m_strTradeFutOptPass);
}

void CUserProfile::ForgetSecrets() {
  ForgetTradeSecrets();
  WipeText(m_strPassword);
  WipeText(m_strSession);
  WipeText(m_proxy.m_strAuthPwd);
}

void CUserProfile::SetProxy(const CProxyInfo& settings) {
  m_proxy = settings;
  m_nHttpMode = settings.m_nAutoRT == 0 ? 1 : 0;
}

void CUserProfile::ForgetPassword() { WipeText(m_strPassword); }

// ---- server messages

BOOL CUserProfile::SaveRTMsgReaded(CStringList& list, BOOL bLoad) {
  const CString path = CMgrKorr::RegSectionKey("Settings");
  HKEY key = NULL;
  const LSTATUS opened =
      bLoad ? ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key)
            : ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, 0, KEY_WRITE, NULL, &key, NULL);
  if (opened != ERROR_SUCCESS) return FALSE;
  BOOL ok = FALSE;
  if (bLoad) {
    // One key per string of the multi-string value.
    DWORD type = 0, size = 0;
    list.RemoveAll();
    if (::RegQueryValueExA(key, "RTMsgReaded", NULL, &type, NULL, &size) == ERROR_SUCCESS && type == REG_MULTI_SZ) {
      std::string buf(size + 2, '\0');
      if (::RegQueryValueExA(key, "RTMsgReaded", NULL, &type, reinterpret_cast<BYTE*>(buf.data()), &size) ==
          ERROR_SUCCESS) {
        for (const char* p = buf.c_str(); *p; p += std::strlen(p) + 1) list.AddTail(p);
        ok = TRUE;
      }
    }
  } else {
    std::string buf;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      const CString& item = list.GetNext(pos);
      if (item.IsEmpty()) continue;
      buf.append(item.GetString(), static_cast<size_t>(item.GetLength()));
      buf.push_back('\0');
    }
    buf.push_back('\0');
    ok = ::RegSetValueExA(key, "RTMsgReaded", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(buf.data()),
                          static_cast<DWORD>(buf.size())) == ERROR_SUCCESS;
  }
  ::RegCloseKey(key);
  return ok;
}

long long CUserProfile::SaveRTMsgState(LPCSTR lpszSource, long long nValue) {
  CString name;
  name.Format("RTMsg-%s", lpszSource ? lpszSource : "");
  if (nValue != -1) {
    CString text;
    text.Format("%lld", nValue);
    CMgrKorr::WriteRegText("Settings", name, text);
    return nValue;
  }
  return std::atoll(CMgrKorr::ReadRegText("Settings", name));
}

CString CUserProfile::SaveForceLogout(LPCSTR lpszFrameTime) {
  if (lpszFrameTime && *lpszFrameTime) {
    CMgrKorr::WriteRegText("Settings", "ForceLogout", lpszFrameTime);
    return lpszFrameTime;
  }
  return CMgrKorr::ReadRegText("Settings", "ForceLogout");
}
// ---- the registry parts

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// One open key of the profile's section for the whole load or save: a key
// that cannot be opened changes nothing.
class CProfileKey {
 public:
  CProfileKey(LPCSTR lpszSection, int nLoad) : m_bLoad(nLoad != 0) {
    const CString path = CMgrKorr::RegSectionKey(lpszSection);
    const LSTATUS opened =
        m_bLoad ? ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &m_key)
                : ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, 0, KEY_WRITE | KEY_READ, NULL, &m_key, NULL);
    if (opened != ERROR_SUCCESS) m_key = NULL;
  }
  ~CProfileKey() {
    if (m_key) ::RegCloseKey(m_key);
  }
  CProfileKey(const CProfileKey&) = delete;
  CProfileKey& operator=(const CProfileKey&) = delete;
  BOOL IsOpen() const { return m_key != NULL; }
  BOOL Loading() const { return m_bLoad; }

  // The raw text of a REG_SZ value; FALSE when absent or of another type.
  BOOL ReadRaw(LPCSTR lpszName, CString& text) const {
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(m_key, lpszName, NULL, &type, NULL, &size) != ERROR_SUCCESS || type != REG_SZ) return FALSE;
    std::string buf(size + 1, '\0');
    if (::RegQueryValueExA(m_key, lpszName, NULL, &type, reinterpret_cast<BYTE*>(buf.data()), &size) != ERROR_SUCCESS)
      return FALSE;
    text = buf.c_str();
    return TRUE;
  }
  BOOL ReadText(LPCSTR lpszName, CString& text) const {
    CString raw;
    if (!ReadRaw(lpszName, raw)) return FALSE;
    text = DecodeStoredString(raw);
    return TRUE;
  }
  // A secret in either form; FALSE (logged) when a protected text does not open.
  BOOL ReadSecret(LPCSTR lpszName, CString& text) const {
    CString raw;
    if (!ReadRaw(lpszName, raw) || raw.IsEmpty()) return FALSE;
    if (UnprotectStoredString(raw, text)) return TRUE;
    Log()(16).Write("CUserProfile - the stored %s cannot be opened; it is not used", lpszName);
    return FALSE;
  }
  BOOL ReadDword(LPCSTR lpszName, DWORD& value) const {
    DWORD v = 0, type = 0, size = sizeof(v);
    if (::RegQueryValueExA(m_key, lpszName, NULL, &type, reinterpret_cast<BYTE*>(&v), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
      return FALSE;
    value = v;
    return TRUE;
  }
  BOOL WriteRaw(LPCSTR lpszName, LPCSTR lpszText) {
    return CMgrKorr::SetRegValueIfChanged(m_key, lpszName, REG_SZ, lpszText, DWORD(std::strlen(lpszText) + 1)) ==
           ERROR_SUCCESS;
  }
  BOOL WriteText(LPCSTR lpszName, LPCSTR lpszText) { return WriteRaw(lpszName, EncodeStoredString(lpszText)); }
  // A secret only as a protected text; when it cannot be protected nothing
  // of it stays (an older value is removed).
  BOOL WriteSecret(LPCSTR lpszName, LPCSTR lpszText) {
    CString sealed;
    if (ProtectStoredString(lpszText, sealed)) return WriteRaw(lpszName, sealed);
    Log()(16).Write("CUserProfile - %s cannot be protected; it is not kept", lpszName);
    Delete(lpszName);
    return FALSE;
  }
  BOOL WriteDword(LPCSTR lpszName, DWORD value) {
    return CMgrKorr::SetRegValueIfChanged(m_key, lpszName, REG_DWORD, &value, sizeof(value)) == ERROR_SUCCESS;
  }
  void Delete(LPCSTR lpszName) {
    if (::RegQueryValueExA(m_key, lpszName, NULL, NULL, NULL, NULL) == ERROR_SUCCESS) ::RegDeleteValueA(m_key, lpszName);
  }

 private:
  HKEY m_key = NULL;
  BOOL m_bLoad;
};

// The install image's default password of automatic users (zeph.ini [Korr]).
CString AutoUserPassword() {
  char buf[256] = {};
  ::GetPrivateProfileStringA("Korr", "AutoUserPassword", "", buf, sizeof(buf), GetModuleFolder() + "\\zeph.ini");
  CString text = buf;
  volatile char* p = buf;
  for (size_t i = 0; i < sizeof(buf); ++i) p[i] = 0;
  return text;
}

}  // namespace

BOOL CUserProfile::LoadProxy(int nLoad) {
  CProfileKey key("Settings", nLoad);
  if (!key.IsOpen()) return FALSE;
  CProxyInfo& p = m_proxy;
  struct Number {
    LPCSTR name;
    int* value;
  } numbers[] = {{"AutoProxy", &p.m_nAutoProxy}, {"ProxyPort", &p.m_nProxyPort}, {"AuthProxy", &p.m_nAuthProxy},
                 {"AutoRT", &p.m_nAutoRT},       {"NonAutoRTOption", &p.m_nNonAutoRTOption}};
  if (!nLoad) {
    BOOL ok = TRUE;
    CString text;
    for (const Number& n : numbers) {
      text.Format("%d", *n.value);
      ok &= key.WriteText(n.name, text);
    }
    ok &= key.WriteText("ProxyIP", p.m_strProxyIP);
    ok &= key.WriteText("AuthID", p.m_strAuthID);
    if (p.m_strAuthPwd.IsEmpty())
      key.Delete("AuthPwd");
    else
      ok &= key.WriteSecret("AuthPwd", p.m_strAuthPwd);
    return ok;
  }
  // A number: an encoded text (the double words of older versions are read too).
  auto read = [&key](LPCSTR name, CString& text) {
    DWORD v = 0;
    if (key.ReadText(name, text)) return TRUE;
    if (!key.ReadDword(name, v)) return FALSE;
    text.Format("%d", int(v));
    return TRUE;
  };
  CString text;
  for (const Number& n : {numbers[0], numbers[1], numbers[2]})
    if (read(n.name, text)) *n.value = std::atoi(text);
  if (key.ReadText("ProxyIP", text)) p.m_strProxyIP = text;
  if (key.ReadText("AuthID", text)) p.m_strAuthID = text;
  CString secret;
  if (key.ReadSecret("AuthPwd", secret)) ReplaceSecret(p.m_strAuthPwd, secret);
  WipeText(secret);
  // Automatic reconnection is off only for a text that is exactly "0".
  if (!read("AutoRT", text)) text = "1";
  p.m_nAutoRT = text == "0" ? 0 : (std::atoi(text) == 0 ? 1 : std::atoi(text));
  if (!read("NonAutoRTOption", text)) text = "1";
  const int option = std::atoi(text);
  p.m_nNonAutoRTOption = option == 0 || option == 1 ? option : 0;
  m_nHttpMode = p.m_nAutoRT == 0 ? 1 : 0;
  return TRUE;
}

BOOL CUserProfile::LoadTradeLogin(int nLoad) {
  CProfileKey key("Settings", nLoad);
  if (!key.IsOpen()) return FALSE;
  struct Text {
    LPCSTR name;
    CString* value;
  } texts[] = {{"TradePID", &TradePID},     {"TradeIVACNO", &TradeIVACNO}, {"TradeFOID", &TradeFOID},
               {"TradeGenID", &TradeGenID}, {"TradeBID", &TradeBID}};
  struct Number {
    LPCSTR name;
    int* value;
    int def;
  } numbers[] = {{"TradeMethod", &TradeMethod, 0},         {"TradeRemPID", &TradeRemPID, 1},
                 {"TradeRemAcc", &TradeRemAcc, 1},         {"TradeFutOptContinue", &TradeFutOptContinue, 0},
                 {"TradeKeepPass", &TradeKeepPass, 0},     {"TradeKeepFutOptPass", &TradeKeepFutOptPass, 0}};
  struct Secret {
    LPCSTR name;
    CString* value;
    const int* keep;
  } secrets[] = {{"TradePWD", &m_strTradePassword, &TradeKeepPass},
                 {"TradeFutOptPass", &m_strTradeFutOptPass, &TradeKeepFutOptPass}};
  if (nLoad) {
    CString text;
    for (const Text& t : texts)
      if (key.ReadText(t.name, text)) *t.value = text;
    for (const Secret& s : secrets)
      if (key.ReadSecret(s.name, text)) ReplaceSecret(*s.value, text);
    WipeText(text);
    for (const Number& n : numbers) {
      DWORD v = 0;
      *n.value = key.ReadDword(n.name, v) ? int(v) : n.def;
    }
    return TRUE;
  }
  BOOL ok = TRUE;
  const BOOL remembered = TradeRemPID || TradeRemAcc;
  for (const Text& t : texts) {
    if (t.value->IsEmpty()) continue;
    // Nothing remembered: the identifiers are cleared, the branch id stays.
    const BOOL keep = remembered || t.value == &TradeBID;
    ok &= key.WriteText(t.name, keep ? LPCSTR(*t.value) : "");
  }
  // A password the user did not ask to keep is not written, and an older one goes.
  for (const Secret& s : secrets) {
    if (!*s.keep)
      key.Delete(s.name);
    else if (!s.value->IsEmpty())
      ok &= key.WriteSecret(s.name, *s.value);
  }
  for (const Number& n : numbers) ok &= key.WriteDword(n.name, DWORD(*n.value));
  return ok;
}

void CUserProfile::SetLoginInfoInt(int nItem, int nValue) {
  CString text;
  text.Format("%d", nValue);
  ::KorrSetLoginInfo(nItem, text);
}

int CUserProfile::GetLoginInfoInt(int nItem) const {
  char buf[32] = {};
  ::KorrGetLoginInfo(nItem, buf, 31);
  return std::atoi(buf);
}

BOOL CUserProfile::SaveAutoTradeFlag(int nLoad) {
  CProfileKey key("Settings", nLoad);
  if (!key.IsOpen()) return FALSE;
  DWORD v = 0;
  if (nLoad) {
    if (key.ReadDword("AutoTrade", v)) SetAutoTrade(int(v));
    return TRUE;
  }
  return key.WriteDword("AutoTrade", DWORD(GetAutoTrade()));
}

void CUserProfile::SetExtraValues(const CMapStringToString& map) {
  m_extra.RemoveAll();
  CString name, value;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, name, value);
    if (!name.IsEmpty() && !value.IsEmpty()) m_extra.SetAt(name, value);
  }
}

void CUserProfile::GetExtraValues(CMapStringToString& map) const {
  map.RemoveAll();
  CString name, value;
  for (POSITION pos = m_extra.GetStartPosition(); pos;) {
    m_extra.GetNextAssoc(pos, name, value);
    if (!name.IsEmpty() && !value.IsEmpty()) map.SetAt(name, value);
  }
}

BOOL CUserProfile::LoadLogin(int nLoad) {
  BOOL ok = LoadTradeLogin(nLoad);
  ok &= LoadProxy(nLoad);
  {
    CProfileKey key("Settings", nLoad);
    if (!key.IsOpen()) return FALSE;
    struct Text {
      LPCSTR name;
      CString* value;
    } texts[] = {{"Name", &m_strUserID},
                 {"AppID", &m_texts[kAppID]},
                 {"ExchID", &m_texts[kExchID]},
                 {"NewsID", &m_texts[kNewsID]},
                 {"LastAuthTime", &m_texts[kLastAuthTime]},
                 {"DefExch", &m_texts[kDefExch]},
                 {"DefExchPush", &m_texts[kDefExchPush]},
                 {"UserIDFull", &m_texts[kUserIDFull]}};
    struct Option {
      LPCSTR name;
      int item;  // the login item, 0 for the profile's own style
      int def;
    } options[] = {{"ActReportAuto", 19, 10}, {"ActReportWarn", 20, 3}, {"ActReportLight", 21, 1},
                   {"ActReportSound", 22, 1}, {"ActReportStyle", 0, 1}};
    if (nLoad) {
      CString text;
      for (const Text& t : texts)
        if (key.ReadText(t.name, text) && !text.IsEmpty()) *t.value = text;
      if (m_texts[kDefExch].IsEmpty())
        if (CMgrVelt* velt = dynamic_cast<CMgrVelt*>(GetMgrVelt())) m_texts[kDefExch] = velt->LoadDefExch();
      DWORD v = 0;
      const BOOL remembered = key.ReadDword("AutoPro", v) && v == 1;
      if (m_nRememberPassword != 2) m_nRememberPassword = remembered ? 1 : 0;
      CString secret;
      if (remembered && key.ReadSecret("Password", secret) && !secret.IsEmpty()) ReplaceSecret(m_strPassword, secret);
      if (key.ReadSecret("Key", secret) && !secret.IsEmpty()) ReplaceSecret(m_texts[kVeltKey], secret);
      WipeText(secret);
      if (key.ReadDword("SysMsgSeq", v) && v != DWORD(-1)) m_nSysMsgSeq = v;
      m_nShowPopup = key.ReadDword("ShowPopup", v) ? int(v) : 1;
      for (const Option& o : options) {
        const int n = key.ReadDword(o.name, v) ? int(v) : o.def;
        if (o.item)
          SetLoginInfoInt(o.item, n);
        else
          m_nActReportStyle = n;
      }
    } else {
      for (const Text& t : texts)
        if (!t.value->IsEmpty()) ok &= key.WriteText(t.name, *t.value);
      // The automatic user's flag (2) is not the user's choice: the login dialog writes its box then.
      if (m_nRememberPassword != 2) ok &= key.WriteDword("AutoPro", m_nRememberPassword == 1 ? 1 : 0);
      // A password is kept only while it is remembered.
      if (m_nRememberPassword == 1 && !m_strPassword.IsEmpty())
        ok &= key.WriteSecret("Password", m_strPassword);
      else if (m_nRememberPassword != 2)
        key.Delete("Password");
      if (!m_texts[kVeltKey].IsEmpty()) ok &= key.WriteSecret("Key", m_texts[kVeltKey]);
      ok &= key.WriteDword("SysMsgSeq", m_nSysMsgSeq);
      ok &= key.WriteDword("ShowPopup", DWORD(m_nShowPopup));
      for (const Option& o : options)
        ok &= key.WriteDword(o.name, DWORD(o.item ? GetLoginInfoInt(o.item) : m_nActReportStyle));
    }
  }
  if (nLoad) {
    // An automatic user: the user id of the machine's set-up, never written back.
    CString user = CMgrKorr::ReadRegText("Korr", "UserAuto");
    user.Trim();
    if (!user.IsEmpty()) {
      m_strUserID = user;
      if (m_strPassword.IsEmpty()) {
        CString password = AutoUserPassword();
        ReplaceSecret(m_strPassword, password);
        WipeText(password);
      }
      m_nRememberPassword = 2;
    }
  }
  ok &= SaveAutoTradeFlag(nLoad);
  return ok;
}
