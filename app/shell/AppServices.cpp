// The application services: macros in addresses and paths, user and
// application values, web request headers, the installed-application record,
// help, page-file addresses and the window look-ups.
#include <afxcmn.h>

#include <vector>

#include "MiniTradeQuoteWnd.h"
#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "BrokerHosts.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "PageNoMap.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "SysParam.h"
#include "TradePaneMgr.h"
#include "UserProfile.h"
#include "XmlDoc.h"
#include "zephApp.h"
#include "zephCommon.h"

namespace {

CString UserInfo(int nItem) {
  char buf[KORR_USERINFO_SIZE + 1] = {0};
  KorrGetUserInfo(nItem, buf, nullptr);
  buf[KORR_USERINFO_SIZE] = 0;
  CString s(buf);
  s.TrimRight();
  return s;
}

CString ExtraValue(LPCSTR lpszKey) {
  char buf[1025] = {0};
  KorrGetUserExtraValue("", lpszKey, buf, 1024);
  return buf;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

std::vector<CString> Split(const CString& text, char sep) {
  std::vector<CString> parts;
  int start = 0;
  for (int i = 0; i <= text.GetLength(); i++)
    if (i == text.GetLength() || text[i] == sep) {
      parts.push_back(text.Mid(start, i - start));
      start = i + 1;
    }
  return parts;
}

CString Join(const std::vector<CString>& parts, LPCSTR sep) {
  CString out;
  for (size_t i = 0; i < parts.size(); i++) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

CString UserFolderPath() {
  CString path = "\\User";
  const CString id = GetAppOwners().folders->UserId();
  if (!id.IsEmpty()) path += "\\" + id;
  return path;
}

CString Today() {
  SYSTEMTIME st{};
  ::GetLocalTime(&st);
  CString s;
  s.Format("%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
  return s;
}

CString RegString(HKEY key, LPCSTR name) {
  char buf[1024] = {0};
  DWORD type = 0, len = sizeof(buf) - 1;
  if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &len) != ERROR_SUCCESS ||
      type != REG_SZ)
    return CString();
  return buf;
}

void SetRegString(HKEY key, LPCSTR name, const CString& value) {
  ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCSTR)value), value.GetLength() + 1);
}

}  // namespace

// ---- macros

CString CzephApp::ExpandUrlMacros(LPCSTR lpszTemplate, LPCSTR lpszSymbol) {
  AppOwners& o = GetAppOwners();
  CString s = lpszTemplate ? lpszTemplate : "";
  // The user's folder, once: a path already in it, or a temporary file, stays as it is.
  const CString userPath = UserFolderPath();
  if (s.Find(userPath) < 0 && s.Find(".tmp") < 0) {
    s.Replace("\\[PELO.USER]", userPath);
    // "\User" of a path, not the start of a longer name ("\Users", "\User1").
    CString out;
    for (int pos = 0;;) {
      int at = s.Find("\\User", pos);
      if (at < 0) {
        out += s.Mid(pos);
        break;
      }
      const int end = at + 5;
      const bool whole = end >= s.GetLength() || s[end] == '\\' || s[end] == '/' || s[end] == '"' || s[end] == '?';
      out += s.Mid(pos, at - pos);
      out += whole ? userPath : CString("\\User");
      pos = end;
    }
    s = out;
  }
  // The install's own places and the data service key.
  s.Replace("[PELO.HTMLSERVER]", g_pStockMgr ? g_pStockMgr->GetHtmlServer() : CString());
  s.Replace("[PELO.INSTALLFOLDER]", m_strInstallFolder);
  s.Replace("[PELO.SYSTEMPAGEFOLDER]", o.folders->SystemPageFolder());
  s.Replace("[PELO.VELTKEY]", g_UserProfile.GetSetVeltKey());
  // The symbol, and its code without the exchange.
  if (lpszSymbol && *lpszSymbol) {
    CString symbol = lpszSymbol;
    s.Replace("[PELO.SYMBOL]", symbol);
    int bar = symbol.Find('|');
    if (bar >= 0) symbol = symbol.Left(bar);
    int dot = symbol.ReverseFind('.');
    if (dot >= 0) s.Replace("[PELO.SYMBOLUNEXCH]", symbol.Left(dot));
  }
  // The program and the user.
  s.Replace("[ZEPH.APPNAME]", m_strAppName);
  s.Replace("[ZEPH.PELOAPPID]", g_strAppId);
  s.Replace("[ZEPH.USERID]", g_pStockMgr ? g_pStockMgr->GetUserFolderName() : CString());
  // The data service address, looked up only when asked for.
  if (s.Find("[PELO.KORR]") >= 0) {
    CString address, second;
    GetCurrentKorrAddress(address, second);
    s.Replace("[PELO.KORR]", address);
  }
  // The partner web host.
  s.Replace("[MORROW.HTMLSERVER]", o.partnerSite->HtmlServer());
  // Addresses of these two kinds end at the "|".
  const int kind = o.pageAddresses->SchemeKind(s);
  if (kind == 4 || kind == 5) {
    int bar = s.Find('|');
    if (bar >= 0) s = s.Left(bar);
  }
  // The region's default symbols ([PELO.DEFSYMBOLn]) from the resources.
  ExpandDefSymbolMacros(s);
  return s;
}

BOOL CzephApp::ExpandDefSymbolMacros(CString& strText) {
  if (strText.Find("[PELO.DEFSYMBOL") < 0) return FALSE;
  for (int i = 0; i <= 6; i++) {
    CString macro;
    macro.Format("[PELO.DEFSYMBOL%d]", i);
    if (strText.Find(macro) < 0) continue;
    const CString text = LoadText(47271 + i);
    const CString field = Split(text, ',')[0];
    if (text.IsEmpty() || field.IsEmpty()) continue;
    strText.Replace(macro, field);
    break;
  }
  return TRUE;
}

CString CzephApp::CollapseFolderMacros(LPCSTR lpszPath) {
  CString s = lpszPath ? lpszPath : "";
  const CString host = g_pStockMgr ? g_pStockMgr->GetHtmlServer() : CString();
  if (!host.IsEmpty()) s.Replace(host, "[PELO.HTMLSERVER]");
  if (!m_strInstallFolder.IsEmpty()) s.Replace(m_strInstallFolder, "[PELO.INSTALLFOLDER]");
  const CString id = GetAppOwners().folders->UserId();
  if (!id.IsEmpty()) s.Replace("User\\" + id, "[PELO.USER]");
  return s;
}

CString CzephApp::ExpandFolderMacros(LPCSTR lpszPath) {
  CString s = lpszPath ? lpszPath : "";
  s.Replace("[PELO.INSTALLFOLDER]", m_strInstallFolder);
  const CString id = GetAppOwners().folders->UserId();
  s.Replace("[PELO.USER]", id.IsEmpty() ? CString("User") : "User\\" + id);
  return s;
}

// ---- symbol page addresses

CString CzephApp::MakeCustomPageUrl(int nWhich, LPCSTR lpszSymbol) {
  if (!g_pSysParam) return CString();
  const CString page = nWhich == 0 ? g_pSysParam->GetCustomPage0() : g_pSysParam->GetCustomPage1();
  if (page.IsEmpty()) return CString();
  CString url;
  url.Format("page://%s?[PELO.SYMBOL]", (LPCSTR)page);
  return ExpandUrlMacros(url, lpszSymbol);
}

CString CzephApp::GetConfiguredSymbolUrl(BOOL bFlag, LPCSTR lpszSymbol) {
  CString symbol = lpszSymbol ? lpszSymbol : "";
  int bar = symbol.Find('|');
  if (bar >= 0) symbol = symbol.Left(bar);
  // Tables 110 and 111 hold the symbol's address key where the symbol tables have it.
  CString key = symbol, text;
  if (g_pStockMgr && (g_pStockMgr->LookUpSymbolText(110, symbol, "", text) ||
                      g_pStockMgr->LookUpSymbolText(111, symbol, "", text)))
    key = text;
  CString url = GetAppOwners().configMaps->ConfiguredSymbolUrl(bFlag ? 0 : 1, key);
  if (bFlag && !url.IsEmpty()) {
    // A symbol page of the resource package is the main frame's own address for that page.
    CMainFrame* frame = GetMainFrame();
    CString address;
    if (frame && g_pAppConfigMaps && g_pAppConfigMaps->GetDefaultPageMap().IsSpPage(url) &&
        frame->GetPageAddress(CDefaultPageMap::GetSpPageName(url), address))
      url = address;
  }
  return url.IsEmpty() ? url : ExpandUrlMacros(url, lpszSymbol);
}

CString CzephApp::GetSymbolPageUrl(BOOL bFlag, LPCSTR lpszSymbol) {
  CString url = MakeCustomPageUrl(bFlag ? 0 : 1, lpszSymbol);
  return url.IsEmpty() ? GetConfiguredSymbolUrl(bFlag, lpszSymbol) : url;
}

// ---- user and application values

CString CzephApp::GetFeatures(BOOL bRejoin) {
  CString value = ExtraValue("Features");
  value.TrimRight();
  if (!bRejoin || value.IsEmpty()) return value;
  CString out = "@";
  for (CString part : Split(value, ';')) {
    if (part == "Finlo09") part = "Finlo10";
    out += part + "@";
  }
  return out;
}

CString CzephApp::GetHtmlKey(BOOL bRaw) {
  CString value = ExtraValue("HtmlKey");
  if (!bRaw) value.Replace("CN", "SZ;SH");
  return value;
}

CString CzephApp::GetUserInfoValue(LPCSTR lpszKey) {
  const CString key = lpszKey ? lpszKey : "";
  CString v;
  if (key == "USERIDFULL") v = UserInfo(9);
  else if (key == "VELTKEY") v = UserInfo(4);
  else if (key == "FULLMENUKEY") v = ExtraValue("FullMenuKey");
  else if (key == "VELTINITSTRING") v = ExtraValue("VeltInitString");
  else if (key == "HTMLKEY") v = GetHtmlKey(TRUE);
  else if (key == "NEWSAUTH") v = UserInfo(1);
  else if (key == "FEATURES") v = GetFeatures(FALSE);
  else if (key == "DATASET") v = ExtraValue("DataSet");
  else if (key == "EXCHAUTH") v = UserInfo(0);
  else if (key == "NewsEmbedAPI") v = ExtraValue("NewsEmbedAPI");
  else if (key == "KEYTIME") v = UserInfo(12);
  else if (key == "RMENUEXCHAUTH") {
    v = UserInfo(0);
    if (g_pStockMgr && g_pStockMgr->GetSymbolTableMgr()) v = g_pStockMgr->GetSymbolTableMgr()->MapExchIDsToExchName(v);
  } else if (key == "RTEXCHAUTH" || key == "REALTIMEEXCHAUTH") {
    const CString list = UserInfo(0);
    std::vector<CString> out;
    for (const CString& item : Split(list, ',')) {
      if (item.IsEmpty()) continue;
      int number = 0;
      const BOOL maps = GetAppOwners().entitlements->MapExchange(item, &number);
      CString mapped;
      mapped.Format("%d", number);
      if (key == "RTEXCHAUTH") {
        out.push_back(maps ? mapped : item);
      } else if (item == "10" || item == "11" || item == "12") {
        if (maps) out.push_back(mapped);
      } else if (!maps) {
        out.push_back(item);
      }
    }
    v = Join(out, ",");
  }
  v.TrimRight();
  return v;
}

CString CzephApp::GetAppInfoValue(LPCSTR lpszKey) {
  const CString key = lpszKey ? lpszKey : "";
  if (key == "APPVERSION") return m_strFullVersion;
  if (key == "DDESERVERNAME") return LoadText(47300);
  if (key == "UserPath") return m_strInstallFolder + UserFolderPath();
  if (key == "UserDataPath") return GetAppOwners().folders->UserDataFolder();
  if (key == "APPID") return g_strAppId;
  if (key == "InstallFolder") return m_strInstallFolder;
  if (key == "APPLANG") return m_strLang;
  if (key == "DefaultUserFolder") return m_strInstallFolder + "\\User";
  return CString();
}

// ---- web request headers and cookies

BOOL CzephApp::BuildUserHeaders(LPCSTR lpszUrl, CString& strHeaders) {
  // The user's lines and cookies go to the broker's own hosts only.
  if (!IsBrokerUrl(lpszUrl)) return FALSE;
  AppOwners& o = GetAppOwners();
  const CString key = UserInfo(4);
  const CString user = UserInfo(16);
  if (key.IsEmpty() || user.IsEmpty()) return FALSE;
  const CString url = lpszUrl ? lpszUrl : "";
  const CString webHost = GetBrokerWebHost();
  const bool onHost = !webHost.IsEmpty() && GetUrlHost(url) == webHost;
  // The cookies belong to the web host, or to the address's folder.
  CString cookieUrl;
  if (onHost) {
    cookieUrl = GetUrlOrigin(url);
  } else {
    const int kind = o.pageAddresses->SchemeKind(url);
    if (kind == 2 || kind == 4 || kind == 5) {
      const int slash = url.ReverseFind('/');
      cookieUrl = slash >= 0 ? url.Left(slash) : url;
    }
  }
  cookieUrl = ExpandUrlMacros(cookieUrl);
  // The group is the address's "A=" parameter.
  CString group;
  CString upper = url;
  upper.MakeUpper();
  if (upper.Find("A=") >= 0) {
    for (const CString& part : Split(url, '&')) {
      CString up = part;
      up.MakeUpper();
      const int at = up.Find("A=");
      if (at >= 0) {
        group = part.Mid(at + 2);
        break;
      }
    }
  }
  // The headers every request carries, each also set as a cookie.
  CString headers;
  if (onHost)
    headers.Format("PeloGroup: %s\r\nHELPTREE: 1\r\nVELT-COOKIE: %s\r\nPELOUser: %s\r\n", (LPCSTR)group, (LPCSTR)key,
                   (LPCSTR)user);
  else
    headers.Format("HELPTREE: 1\r\nVELT-COOKIE: %s\r\nPELOUser: %s\r\n", (LPCSTR)key, (LPCSTR)user);
  o.internet->SetCookie(cookieUrl, "HELPTREE", "1");
  o.internet->SetCookie(cookieUrl, "VELT_COOKIE", key);
  if (!group.IsEmpty()) o.internet->SetCookie(cookieUrl, "PeloGroup", group);
  o.internet->SetCookie(cookieUrl, "PELOUser", user);
  auto add = [&](LPCSTR name, const CString& value) {
    CString line;
    line.Format("%s: %s\r\n", name, (LPCSTR)value);
    headers += line;
    o.internet->SetCookie(cookieUrl, name, value);
  };
  // The full user id replaces the short one where there is one.
  const CString fullId = UserInfo(9);
  if (!fullId.IsEmpty()) add("PELOUser2", fullId), o.internet->SetCookie(cookieUrl, "PELOUser", fullId);
  // The program's version and the data service's start string.
  add("FullAppVersion", m_strFullVersion);
  const CString init = ExtraValue("VeltInitString");
  if (!init.IsEmpty()) add("VeltInitString", init);
  // The features, or the plain edition's mark.
  CString features = GetFeatures(TRUE);
  add("Features", features.IsEmpty() ? CString("@LUMO@") : features);
  // The data set, from the settings or the resources.
  CString dataSet = GetProfileString("Settings", "DataSet", "");
  if (dataSet.IsEmpty()) dataSet = LoadText(10018);
  add("DataSet", dataSet);
  strHeaders = headers;
  return TRUE;
}

// ---- the installed-application record

BOOL CzephApp::RegisterAppList() {
  CString oldKey = m_pszRegistryKey ? m_pszRegistryKey : "";
  CString oldProfile = m_pszProfileName ? m_pszProfileName : "";
  SetAppRegistryKey("AppList");
  HKEY app = GetAppRegistryKey();
  if (app) {
    const CString version = RegString(app, "Version");
    const CString date = RegString(app, "InstallDate");
    const CString lang = RegString(app, "Lang");
    const bool changed = version.IsEmpty() || version != m_strVersion;
    if (!version.IsEmpty() && version != m_strVersion) {
      HKEY hist = NULL;
      if (::RegCreateKeyExA(app, "History", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hist, nullptr) == ERROR_SUCCESS) {
        DWORD count = 0;
        ::RegQueryInfoKeyA(hist, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                           nullptr, nullptr);
        CString name, value;
        name.Format("Hist%d", static_cast<int>(count));
        value.Format("%s,%s,%s", (LPCSTR)date, (LPCSTR)version, (LPCSTR)lang);
        SetRegString(hist, name, value);
        ::RegCloseKey(hist);
      }
    }
    SetRegString(app, "Name", m_strAppName);
    SetRegString(app, "Executable", m_strExecutable);
    SetRegString(app, "Version", m_strVersion);
    SetRegString(app, "Lang", m_strLang);
    SetRegString(app, "CfgFile", m_strCfgFile);
    if (changed) SetRegString(app, "InstallDate", Today());
    ::RegCloseKey(app);
  } else {
    g_ZephLog(8).Write("CzephApp::RegisterAppList - the record's key cannot be opened");
  }
  // The key chosen for the record is dropped again.
  free(const_cast<char*>(m_pszRegistryKey));
  m_pszRegistryKey = oldKey.IsEmpty() ? nullptr : _strdup(oldKey);
  free(const_cast<char*>(m_pszProfileName));
  m_pszProfileName = oldProfile.IsEmpty() ? nullptr : _strdup(oldProfile);
  return TRUE;
}

// ---- help, page files, region texts

void CzephApp::WinHelp(DWORD_PTR, UINT) {
  char buf[KORR_USERINFO_SIZE + 1] = {0};
  KorrGetUserInfo(23, buf, g_strAppId);
  const CString url = GetAppOwners().pageAddresses->BuildHelpUrl(buf);
  if (url.IsEmpty() || !GetAppOwners().browser->OpenExternalUrl(url))
    g_ZephLog(8).Write("CzephApp::WinHelp - no help address could be opened");
}

BOOL CzephApp::GetDocOriUrlFromFile(LPCSTR lpszFile, CString& strUrl) {
  strUrl.Empty();
  CString content;
  const int stored = GetAppOwners().pageStore->Load(lpszFile, &content);
  if (stored == 0 && !content.IsEmpty()) {
    g_ZephLog(64).Write("CzephApp::GetDocOriUrlFromFile() --> LoadFile File!!, ErrMsg = %s", (LPCSTR)content);
    return FALSE;
  }
  CXmlDoc doc;
  if (stored == 1 && !content.IsEmpty()) {
    if (!doc.LoadStringA(content)) {
      _zephSetErrCode(35052, 0, 0);
      return FALSE;
    }
  } else {
    CFile file;
    CFileException ex;
    if (!file.Open(lpszFile, CFile::modeRead | CFile::shareDenyWrite, &ex)) {
      _zephSetErrException(&ex);
      return FALSE;
    }
    file.Close();
    if (!doc.LoadFile(lpszFile)) {
      _zephSetErrCode(35052, 0, 0);
      return FALSE;
    }
  }
  pugi::xml_node root = doc.GetRoot();
  CString url;
  if (CString(root.name()) == "Page") {
    url = GetAppOwners().pageAddresses->BuildUrl(lpszFile, 1);
    if (url.IsEmpty()) return FALSE;
  } else if (CString(root.name()) == "Link") {
    if (!GetLinkSourceUrl(root, url)) {
      _zephSetErrCode(35053, 0, 0);
      return FALSE;
    }
  } else {
    _zephSetErrCode(35056, 0, 0);
    return FALSE;
  }
  strUrl = ExpandUrlMacros(url);
  return TRUE;
}

CString CzephApp::GetRegionName() {
  if (m_strRegion == "TW") return LoadText(36076);
  if (m_strRegion == "CN") return LoadText(36077);
  return CString();
}

CString CzephApp::GetRegionCaption() {
  CString caption;
  const CString format = LoadText(36075);
  if (format.IsEmpty()) return caption;
  caption.Format(format, (LPCSTR)GetRegionName());
  return caption;
}

// ---- free functions

CMainFrame* GetMainFrame(CWnd* pWnd) {
  auto* app = dynamic_cast<CzephApp*>(AfxGetApp());
  CFrameMgr* mgr = app ? app->GetFrameMgr() : nullptr;
  if (pWnd && pWnd->m_hWnd) {
    HWND top = ::GetAncestor(pWnd->m_hWnd, GA_ROOT);
    for (int i = 0; mgr && i < mgr->GetMainFrameCount(); i++)
      if (mgr->GetMainFrameAt(i)->m_hWnd == top) return mgr->GetMainFrameAt(i);
    if (!mgr || top != mgr->m_hWnd) return nullptr;
  }
  return mgr ? mgr->GetMainFrameAt(0) : nullptr;
}

// The main frame's scheme; a window outside every main frame takes the scheme
// of the nearest compact trade-quote window among its parents.
IColorScheme* GetColorScheme(CWnd* pWnd) {
  if (!pWnd) return nullptr;
  if (CMainFrame* frame = GetMainFrame(pWnd)) return frame->GetColorSchemeMember();
  for (HWND h = pWnd->GetSafeHwnd(); h; h = ::GetParent(h)) {
    auto* mini = dynamic_cast<CMiniTradeQuoteWnd*>(CWnd::FromHandlePermanent(h));
    if (mini) return mini->GetColorScheme();
  }
  return nullptr;
}

CXTPDockingPane* FindDockingPane(CWnd* pWnd, LPCSTR lpszKey) {
  CMainFrame* frame = GetMainFrame(pWnd);
  return frame ? FindDockingPaneByKey(frame->GetDockingPaneManager(), lpszKey) : nullptr;
}

CString GetActiveTradePaneId(CWnd* pWnd) {
  CMainFrame* frame = GetMainFrame(pWnd);
  return frame ? CTradePaneMgr::GetActivePaneTSID(frame->GetDockingPaneManager()) : CString();
}

int ShowMessageStr(CWnd* pOwner, LPCSTR lpszText, UINT nType) {
  const UINT buttons = nType & MB_TYPEMASK;
  if (!(nType & MB_ICONMASK) &&
      (buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO))
    nType |= MB_ICONEXCLAMATION;
  return zephShowMessageStr(pOwner ? pOwner->m_hWnd : NULL, lpszText, nType);
}

int ShowMessageId(CWnd* pOwner, UINT nID, UINT nType) { return ShowMessageStr(pOwner, LoadText(nID), nType); }

CToolTipCtrl* GetThreadToolTipCtrl() { return nullptr; }
