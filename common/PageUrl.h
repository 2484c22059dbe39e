#pragma once
// Terminal addresses (scheme://path?query): parsing, comparing, building and
// keeping them in a page document.
#include <afx.h>

// Scheme numbers of the program-wide table (look-ups ignore case).
enum {
  URL_SCHEME_NONE = 0,
  URL_SCHEME_PAGE = 1,     // "page"
  URL_SCHEME_HTTP = 2,     // "http"
  URL_SCHEME_MODULE = 3,   // "module"
  URL_SCHEME_OHTTP = 4,    // "ohttp"
  URL_SCHEME_OHTTPS = 5,   // "ohttps"
  URL_SCHEME_HTTPF10 = 6,  // "http-F10"
  URL_SCHEME_HTTP2 = 7,    // "http2"
};

// The attribute-set calls an address is stored with. The page document's attribute
// set answers them through an adapter of its owner; each call answers FALSE when the
// attribute is missing or malformed, or cannot be written.
class IUrlAttrSet {
 public:
  virtual ~IUrlAttrSet() = default;
  virtual BOOL GetInt(LPCSTR lpszName, int& nValue) = 0;
  virtual BOOL SetInt(LPCSTR lpszName, int nValue) = 0;
  virtual BOOL GetText(LPCSTR lpszName, CString& strValue) = 0;
  virtual BOOL SetText(LPCSTR lpszName, LPCSTR lpszValue) = 0;
  // The child set of that name (made when bCreate); NULL when there is none. The
  // caller gives it back with Release.
  virtual IUrlAttrSet* GetChild(LPCSTR lpszName, BOOL bCreate) = 0;
  virtual void Release() = 0;
};

// Turns the application's folder values in an address back into the macros
// ([PELO.HTMLSERVER], [PELO.INSTALLFOLDER], [PELO.USER]) before it is stored. The
// application object sets it; without one addresses are stored as they are.
typedef CString (*PFN_URLTOMACROS)(LPCSTR lpszUrl);
void SetUrlMacroFunction(PFN_URLTOMACROS pfn);

class CPageUrl {
 public:
  CPageUrl() = default;
  CPageUrl(const CPageUrl&) = default;
  CPageUrl& operator=(const CPageUrl&) = default;
  virtual ~CPageUrl() = default;

  BOOL Parse(LPCSTR lpszUrl);
  // Same non-zero scheme, path and query equal ignoring case.
  BOOL Equals(const CPageUrl& other) const;
  BOOL EqualsText(LPCSTR lpszUrl) const;
  BOOL NotEquals(const CPageUrl& other) const { return !Equals(other); }
  BOOL NotEqualsText(LPCSTR lpszUrl) const { return !EqualsText(lpszUrl); }

  // Schemes 1, 2, 3 and 7 only; FALSE (nothing changed) for the others.
  BOOL SetParts(int nScheme, LPCSTR lpszPath, LPCSTR lpszQuery);
  BOOL SetParts(int nScheme, LPCSTR lpszPath) { return SetParts(nScheme, lpszPath, ""); }
  // Empties everything but the qualifier.
  void Clear();
  void SetExtra(LPCSTR lpszExtra) { m_strExtra = lpszExtra; }

  BOOL LoadFromAttrSet(IUrlAttrSet* pAttrSet);
  BOOL SaveToAttrSet(IUrlAttrSet* pAttrSet) const;

  const CString& GetUrl() const { return m_strUrl; }
  int GetScheme() const { return m_nScheme; }
  const CString& GetQualifier() const { return m_strQualifier; }
  const CString& GetPath() const { return m_strPath; }
  const CString& GetQuery() const { return m_strQuery; }
  const CString& GetExtra() const { return m_strExtra; }

 private:
  CString m_strUrl;
  int m_nScheme = URL_SCHEME_NONE;
  CString m_strQualifier;
  CString m_strPath;
  CString m_strQuery;
  CString m_strExtra;
};

// "://" after the first character.
BOOL IsAbsoluteUrl(LPCSTR lpszUrl);
CString GetSchemeText(int nScheme);
int LookupScheme(LPCSTR lpszScheme);
// An empty text for schemes 0 and 6 and numbers outside the table.
CString BuildUrl(int nScheme, LPCSTR lpszTarget, LPCSTR lpszQuery);
CString BuildHelpUrl(LPCSTR lpszTarget, LPCSTR lpszQuery);
