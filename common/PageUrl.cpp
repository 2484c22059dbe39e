#include "PageUrl.h"

namespace {

const char* const kSchemes[] = {"", "page", "http", "module", "ohttp", "ohttps", "http-F10", "http2"};
const int kSchemeCount = 8;
const int kAttrVersion = 100;

PFN_URLTOMACROS g_pfnToMacros = nullptr;

CString AddQuery(CString strUrl, LPCSTR lpszQuery) {
  if (lpszQuery && *lpszQuery) {
    CString strFull;
    strFull.Format("%s?%s", (LPCSTR)strUrl, lpszQuery);
    return strFull;
  }
  return strUrl;
}

}  // namespace

void SetUrlMacroFunction(PFN_URLTOMACROS pfn) { g_pfnToMacros = pfn; }

BOOL IsAbsoluteUrl(LPCSTR lpszUrl) {
  if (!lpszUrl) return FALSE;
  CString str(lpszUrl);
  return str.Find("://") > 0;
}

CString GetSchemeText(int nScheme) {
  if (nScheme < 0 || nScheme >= kSchemeCount) return CString();
  return CString(kSchemes[nScheme]);
}

int LookupScheme(LPCSTR lpszScheme) {
  if (!lpszScheme || !*lpszScheme) return URL_SCHEME_NONE;
  for (int i = 1; i < kSchemeCount; i++)
    if (CString(kSchemes[i]).CompareNoCase(lpszScheme) == 0) return i;
  return URL_SCHEME_NONE;
}

CString BuildUrl(int nScheme, LPCSTR lpszTarget, LPCSTR lpszQuery) {
  LPCSTR lpszScheme = nullptr;
  switch (nScheme) {
    case URL_SCHEME_OHTTPS: lpszScheme = "https"; break;
    case URL_SCHEME_OHTTP: lpszScheme = "http"; break;
    case URL_SCHEME_PAGE:
    case URL_SCHEME_HTTP:
    case URL_SCHEME_MODULE:
    case URL_SCHEME_HTTP2: lpszScheme = kSchemes[nScheme]; break;
    default: return CString();
  }
  CString strUrl;
  strUrl.Format("%s://%s", lpszScheme, lpszTarget ? lpszTarget : "");
  return AddQuery(strUrl, lpszQuery);
}

CString BuildHelpUrl(LPCSTR lpszTarget, LPCSTR lpszQuery) {
  CString strUrl;
  strUrl.Format("%s://%s", "ohttp/help", lpszTarget ? lpszTarget : "");
  return AddQuery(strUrl, lpszQuery);
}

BOOL CPageUrl::Parse(LPCSTR lpszUrl) {
  CString strText(lpszUrl ? lpszUrl : "");
  int nSep = strText.Find("://");
  if (nSep < 0) return FALSE;
  CString strScheme = strText.Left(nSep);
  CString strRest = strText.Mid(nSep + 3);
  int nSlash = strScheme.Find('/');
  if (nSlash >= 0) {
    m_strQualifier = strScheme.Mid(nSlash + 1);
    strScheme = strScheme.Left(nSlash);
  }
  strScheme.MakeLower();
  int nScheme = LookupScheme(strScheme);
  if (nScheme == URL_SCHEME_NONE) return FALSE;

  m_nScheme = nScheme;
  m_strUrl = strText;
  int nQuery = strRest.Find('?');
  if (nQuery >= 0) {
    m_strPath = strRest.Left(nQuery);
    m_strQuery = strRest.Mid(nQuery + 1);
  } else {
    m_strPath = strRest;
    m_strQuery.Empty();
  }
  return TRUE;
}

BOOL CPageUrl::Equals(const CPageUrl& other) const {
  return m_nScheme != URL_SCHEME_NONE && m_nScheme == other.m_nScheme && m_strPath.CompareNoCase(other.m_strPath) == 0 &&
         m_strQuery.CompareNoCase(other.m_strQuery) == 0;
}

BOOL CPageUrl::EqualsText(LPCSTR lpszUrl) const {
  CPageUrl other;
  if (!other.Parse(lpszUrl)) return FALSE;
  return Equals(other);
}

BOOL CPageUrl::SetParts(int nScheme, LPCSTR lpszPath, LPCSTR lpszQuery) {
  switch (nScheme) {
    case URL_SCHEME_PAGE:
    case URL_SCHEME_HTTP:
    case URL_SCHEME_MODULE:
    case URL_SCHEME_HTTP2: break;
    default: return FALSE;
  }
  m_nScheme = nScheme;
  m_strPath = lpszPath ? lpszPath : "";
  m_strQuery = lpszQuery ? lpszQuery : "";
  m_strUrl = BuildUrl(nScheme, m_strPath, m_strQuery);
  return TRUE;
}

void CPageUrl::Clear() {
  m_nScheme = URL_SCHEME_NONE;
  m_strUrl.Empty();
  m_strPath.Empty();
  m_strQuery.Empty();
  m_strExtra.Empty();
}

BOOL CPageUrl::LoadFromAttrSet(IUrlAttrSet* pAttrSet) {
  if (!pAttrSet) return FALSE;
  IUrlAttrSet* pParam = nullptr;
  BOOL bOk = FALSE;
  try {
    int nVersion = 0;
    if (pAttrSet->GetInt("Version", nVersion) && nVersion == kAttrVersion) {
      Clear();
      pParam = pAttrSet->GetChild("Param", FALSE);
      CString strUrl;
      bOk = pParam && pParam->GetText("Url", strUrl) && Parse(strUrl);
    }
  } catch (CException* e) {
    e->Delete();
    bOk = FALSE;
  } catch (...) {
    bOk = FALSE;
  }
  if (pParam) pParam->Release();
  return bOk;
}

BOOL CPageUrl::SaveToAttrSet(IUrlAttrSet* pAttrSet) const {
  if (!pAttrSet) return FALSE;
  IUrlAttrSet* pParam = nullptr;
  BOOL bOk = FALSE;
  try {
    if (pAttrSet->SetInt("Version", kAttrVersion)) {
      pParam = pAttrSet->GetChild("Param", TRUE);
      CString strUrl = g_pfnToMacros ? g_pfnToMacros(m_strUrl) : m_strUrl;
      bOk = pParam && pParam->SetText("Url", strUrl);
    }
  } catch (CException* e) {
    e->Delete();
    bOk = FALSE;
  } catch (...) {
    bOk = FALSE;
  }
  if (pParam) pParam->Release();
  return bOk;
}
