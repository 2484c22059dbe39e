#include "UserProfile.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "MgrKorr.h"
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

void CUserProfile::SetProxySettings(const CProxySettings& settings) {
  m_proxy = settings;
  m_nHttpMode = settings.m_nAutoRT == 0 ? 1 : 0;
}

BOOL CUserProfile::LoadProxy(int nLoad) {
  const CString path = CMgrKorr::RegSectionKey("Settings");
  HKEY key = NULL;
  const LSTATUS opened =
      nLoad ? ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key)
            : ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, 0, KEY_WRITE | KEY_READ, NULL, &key, NULL);
  if (opened != ERROR_SUCCESS) return FALSE;
  struct Number {
    LPCSTR name;
    int* value;
  } numbers[] = {{"AutoProxy", &m_proxy.m_nAutoProxy}, {"ProxyPort", &m_proxy.m_nProxyPort},
                 {"AuthProxy", &m_proxy.m_nAuthProxy}, {"AutoRT", &m_proxy.m_nAutoRT},
                 {"NonAutoRTOption", &m_proxy.m_nNonAutoRTOption}};
  struct Text {
    LPCSTR name;
    CString* value;
  } texts[] = {{"ProxyIP", &m_proxy.m_strProxyIP}, {"AuthID", &m_proxy.m_strAuthID}};
  BOOL ok = TRUE;
  for (const Number& n : numbers) {
    DWORD v = DWORD(*n.value), type = 0, size = sizeof(v);
    if (nLoad) {
      if (::RegQueryValueExA(key, n.name, NULL, &type, reinterpret_cast<BYTE*>(&v), &size) == ERROR_SUCCESS &&
          type == REG_DWORD)
        *n.value = int(v);
    } else {
      ok &= CMgrKorr::SetRegValueIfChanged(key, n.name, REG_DWORD, &v, sizeof(v)) == ERROR_SUCCESS;
    }
  }
  for (const Text& t : texts) {
    if (nLoad) {
      char buf[512] = {};
      DWORD type = 0, size = sizeof(buf) - 1;
      if (::RegQueryValueExA(key, t.name, NULL, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS &&
          type == REG_SZ)
        *t.value = buf;
    } else {
      ok &= CMgrKorr::SetRegValueIfChanged(key, t.name, REG_SZ, t.value->GetString(),
                                           DWORD(t.value->GetLength() + 1)) == ERROR_SUCCESS;
    }
  }
  ::RegCloseKey(key);
  if (nLoad) m_nHttpMode = m_proxy.m_nAutoRT == 0 ? 1 : 0;
  return ok;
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
namespace {

CUserProfile::SecretCodec g_protect = nullptr;
CUserProfile::SecretCodec g_unprotect = nullptr;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

void CUserProfile::SetSecretStore(SecretCodec protect, SecretCodec unprotect) {
  g_protect = protect;
  g_unprotect = unprotect;
}

BOOL CUserProfile::LoadLogin() {
  const CString name = CMgrKorr::ReadRegText("Settings", "Name");
  if (!name.IsEmpty()) m_strUserID = name;
  DWORD autoPro = 0;
  const BOOL remembered = CMgrKorr::ReadRegDword("Settings", "AutoPro", autoPro) && autoPro == 1;
  if (m_nRememberPassword != 2) m_nRememberPassword = remembered ? 1 : 0;
  CString stored = CMgrKorr::ReadRegText("Settings", "Password");
  if (!stored.IsEmpty() && remembered) {
    CString password;
    if (g_unprotect && g_unprotect(stored, password) && !password.IsEmpty())
      m_strPassword = password;
    else
      Log()(16).Write("CUserProfile - the remembered password cannot be opened; it is asked for");
    WipeText(password);
  }
  return TRUE;
}

BOOL CUserProfile::SaveLogin() {
  BOOL ok = TRUE;
  if (!m_strUserID.IsEmpty()) ok &= CMgrKorr::WriteRegText("Settings", "Name", m_strUserID);
  // A fixed flag (2) is not the user's choice: the login dialog writes its box then.
  if (m_nRememberPassword != 2)
    ok &= CMgrKorr::WriteRegDword("Settings", "AutoPro", m_nRememberPassword == 1 ? 1 : 0);
  // A password is kept only while it is remembered, and only sealed.
  CString sealed;
  if (m_nRememberPassword == 1 && !m_strPassword.IsEmpty()) {
    if (g_protect && g_protect(m_strPassword, sealed))
      return ok & CMgrKorr::WriteRegText("Settings", "Password", sealed);
    Log()(16).Write("CUserProfile - no protected store: the password is not kept");
  }
  HKEY key = NULL;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, CMgrKorr::RegSectionKey("Settings"), 0, KEY_WRITE | KEY_READ, &key) ==
      ERROR_SUCCESS) {
    if (::RegQueryValueExA(key, "Password", NULL, NULL, NULL, NULL) == ERROR_SUCCESS) ::RegDeleteValueA(key, "Password");
    ::RegCloseKey(key);
  }
  return ok;
}
