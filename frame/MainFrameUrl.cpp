// The main frame's URL dispatch: command addresses, separate-browser addresses
// and page documents, and the start-page look-ups of the module map.
#include <exdisp.h>
#include <objbase.h>

#include "AppConfigMaps.h"
#include "KorrProxy.h"
#include "LumoSymbolAlertData.h"
#include "MainFrame.h"
#include "ModuleMap.h"
#include "PageDoc.h"
#include "PageUrl.h"
#include "StrategyStore.h"
#include "UrlDispatch.h"
#include "ZephLog.h"
#include "ZephAppBase.h"
#include "zephCommon.h"

namespace {

const char kCommandPrefix[] = "command://";
const char kStrategyStoreName[] = "sz_StrategyStore";
const int kMaxPagePath = 260;
const UINT kMsgPageNotOpened = 35042;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

BSTR ToBstr(const CString& text) {
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
  BSTR out = ::SysAllocStringLen(nullptr, UINT(n > 0 ? n : 0));
  if (out && n > 0) ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), out, n);
  return out;
}

// A text argument, missing when empty.
void TextVariant(VARIANT& v, const CString& text) {
  ::VariantInit(&v);
  if (text.IsEmpty()) return;
  v.vt = VT_BSTR;
  v.bstrVal = ToBstr(text);
}

}  // namespace

// ---- free helpers

BOOL OpenExternalUrl(LPCSTR lpszUrl) {
  CPageUrl url;
  if (!url.Parse(lpszUrl)) return FALSE;
  const int kind = url.GetScheme();
  if (kind != URL_SCHEME_OHTTP && kind != URL_SCHEME_OHTTPS) return FALSE;
  IWebBrowser2* browser = nullptr;
  const HRESULT hr = ::CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_ALL, IID_IWebBrowser2,
                                        reinterpret_cast<void**>(&browser));
  if (FAILED(hr) || !browser) {
    Log()(8).Write("OpenExternalUrl - no browser (0x%08X)", unsigned(hr));
    return TRUE;
  }
  const CString target = url.GetQualifier();
  if (target.IsEmpty()) browser->put_Visible(VARIANT_TRUE);
  CString address = kind == URL_SCHEME_OHTTP ? "http://" : "https://";
  address += url.GetPath();
  if (!url.GetQuery().IsEmpty()) address += "?" + url.GetQuery();
  // The application decides which hosts get the user's lines (the broker's only).
  CString headers;
  auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
  if (!app || !app->BuildUserHeaders(address, headers)) headers.Empty();
  VARIANT flags, frame, postData, lines;
  ::VariantInit(&flags);
  flags.vt = VT_I4;
  flags.lVal = 0;
  TextVariant(frame, target);
  ::VariantInit(&postData);
  TextVariant(lines, headers);
  BSTR bstrUrl = ToBstr(address);
  if (FAILED(browser->Navigate(bstrUrl, &flags, &frame, &postData, &lines)))
    Log()(8).Write("OpenExternalUrl - the navigation did not start");
  ::SysFreeString(bstrUrl);
  ::VariantClear(&frame);
  ::VariantClear(&lines);
  // The named window shows the page; the instance made for it is not needed.
  if (!target.IsEmpty()) browser->Quit();
  browser->Release();
  return TRUE;
}

BOOL ResolvePagePath(CString& strPath, LPCSTR lpszInput) {
  CString text = lpszInput ? lpszInput : "";
  text = text.Left(kMaxPagePath - 1);
  if (!text.IsEmpty() && text[0] == '"') text = text.Mid(1);
  const int quote = text.ReverseFind('"');
  if (quote >= 0) text = text.Left(quote);
  strPath.Empty();
  if (text.IsEmpty()) return FALSE;
  char full[kMaxPagePath] = {0};
  const DWORD n = ::GetFullPathNameA(text, sizeof(full), full, nullptr);
  strPath = n > 0 && n < sizeof(full) ? CString(full) : text;
  // Shell shortcuts (.lnk) have no reader on this platform: the path is opened as it is.
  return TRUE;
}

CString GetUserInfoItem(LPCSTR lpszKey) {
  char buf[KORR_USERINFO_SIZE] = {0};
  KorrGetUserInfo(24, buf, lpszKey);
  buf[sizeof(buf) - 1] = '\0';
  CString value = buf;
  const int gt = value.Find('>');
  if (gt >= 0) value = value.Mid(gt + 1);
  const int lt = value.Find('<');
  if (lt >= 0) value = value.Left(lt);
  return value;
}

int GetSalesMenuCode() { return GetUserInfoItem("ChangePwd") == "0" ? 1505 : 1500; }

// ---- dispatch

BOOL CMainFrame::OpenUrl(const CString& strUrl, int nFlags) {
  int command = 0;
  if (DispatchCommandUrl(strUrl, command)) {
    if (command != 0) PostMessage(WM_COMMAND, MAKEWPARAM(command & 0xFFFF, 0), 0);
    return TRUE;
  }
  BOOL opened = FALSE;
  if (!::OpenExternalUrl(strUrl)) opened = OpenPageDocument(strUrl, nFlags);
  return opened;
}

BOOL CMainFrame::DispatchCommandUrl(const CString& strUrl, int& nCommand) {
  // Only an address that begins with the scheme is a command: a page or
  // bookmark that merely mentions it posts nothing and loads nothing.
  if (strUrl.Left(int(sizeof(kCommandPrefix) - 1)) != kCommandPrefix) return FALSE;
  const int start = int(sizeof(kCommandPrefix) - 1);
  int q = strUrl.Find('?');
  if (q < 0) q = strUrl.GetLength();
  const CString name = q > start ? strUrl.Mid(start, q - start) : CString();
  if (name.Find(kStrategyStoreName) >= 0) {
    OpenStrategyStore();
    return TRUE;
  }
  const CString args = strUrl.Mid(q);
  if (!args.IsEmpty()) {
    RunPluginCommand(args, TRUE);
    return TRUE;
  }
  int command = 0;
  if (name.IsEmpty() || !g_pAppConfigMaps || !g_pAppConfigMaps->GetMapCommand(name, command)) return FALSE;
  nCommand = command;
  return TRUE;
}

// The store's home page, with the token the store gives for the user, once
// the alert store works for the user and the addresses are known.
BOOL CMainFrame::OpenStrategyStore() {
  CStrategyStoreURLMgr& store = CStrategyStoreURLMgr::GetInstance();
  if (!GetILumoSymbolAlertData() || !store.IsEnvironmentValid()) {
    Log()(16).Write("CMainFrame::OpenStrategyStore - the strategy store does not work for the user");
    return FALSE;
  }
  store.RequestToken();
  CString url = store.GetHomeUrl();
  if (url.Find("[PELO.STRATEGYSTORE]") < 0) return FALSE;
  Log()(64).Write("DoStrategyStore OK");
  url.Replace("[PELO.STRATEGYSTORE]", store.GetHost());
  return OpenUrl(url, 0);
}

BOOL CMainFrame::OpenPageDocument(LPCSTR lpszUrl, int nFlags) {
  zephResetErrCode();
  const BOOL opened = OpenPageUrl(lpszUrl, nFlags);
  if (!opened && !(nFlags & 2)) ShowOpenError(kMsgPageNotOpened, lpszUrl, 0);
  if (opened) AddRecentPage(nFlags);
  return opened;
}

BOOL CMainFrame::OpenPageUrl(LPCSTR lpszUrl, int nFlags) {
  if (!m_pageServices.openPageForTab && !m_pPageTemplate) {
    Log()(8).Write("CMainFrame::OpenPageUrl - no page template for %s", lpszUrl ? lpszUrl : "");
    return FALSE;
  }
  CString url = lpszUrl ? lpszUrl : "";
  if (url.IsEmpty()) return FALSE;
  if (!IsAbsoluteUrl(url)) {
    CString path;
    auto* app = dynamic_cast<CZephAppBase*>(AfxGetApp());
    if (!ResolvePagePath(path, url) || !app || !app->GetDocOriUrlFromFile(path, url)) return FALSE;
  }
  if (m_pageServices.openPageForTab) return m_pageServices.openPageForTab(-1, url, nFlags);
  return m_pPageTemplate->OpenInTab(url, -1, nFlags) != nullptr;
}

int CMainFrame::ShowOpenError(UINT nID, LPCSTR lpszUrl, UINT nFlags) {
  char error[256] = {0};
  zephGetErrString(error, sizeof(error));
  return zephShowMessage(GetSafeHwnd(), nID, nFlags, lpszUrl ? lpszUrl : "", error);
}

BOOL CMainFrame::GetCommandCodeText(int, CString& strUrl) {
  CSalesMenuMap* sales = GetSalesMenuMap();
  CModuleList list;
  if (!sales || !sales->GetModules(GetSalesMenuCode(), list) || list.GetCount() == 0) return FALSE;
  strUrl = list.GetItem(0).m_strUrl;
  return TRUE;
}

void CMainFrame::GetStartPageChoice(int nIndex, CString& strUrl, CString& strName) {
  strUrl.Empty();
  strName.Empty();
  CModuleMap* map = GetModuleMapGroup(1700);
  CModuleList list;
  if (!map || !map->GetModules(1700, list) || list.GetCount() == 0) return;
  const CModuleItem item = list.GetItem(nIndex >= 0 && nIndex < list.GetCount() ? nIndex : 0);
  strUrl = item.m_strUrl;
  strName = item.m_strName;
}

BOOL CMainFrame::AppendPageSymbolQuery(CString& strUrl) {
  CPageUrl url;
  if (!url.Parse(strUrl)) return FALSE;
  switch (url.GetScheme()) {
    case URL_SCHEME_PAGE:
    case URL_SCHEME_HTTPF10:
      break;
    case URL_SCHEME_MODULE: {
      const int module = atoi(url.GetPath());
      if (module != 7 && module != 16) return FALSE;
      break;
    }
    default:
      return FALSE;
  }
  CString symbol, list;
  if (!m_pageServices.currentSymbol || !m_pageServices.currentSymbol(symbol, list) || symbol.IsEmpty()) return FALSE;
  const CString value = list.IsEmpty() ? symbol : symbol + "|" + list;
  strUrl += (strUrl.Find('?') < 0 ? "?;PG," : ";PG,") + value;
  return TRUE;
}
