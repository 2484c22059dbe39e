#pragma once
// The trade menus' web handlers: the broker's pages opened with the user's
// encrypted log-in values posted as a body, and the certificate authority's
// page with the user's masked id number, the log-in time and a session
// code. Bodies and header lines go only to https (or loopback http)
// addresses of the broker's hosts; any other address opens plain (logged).
#include <mshtml.h>
#include <zwin/HtmlDocument.h>

#include <functional>

#include "BrokerHosts.h"
#include "TradeMenus.h"

// The log-in side's hidden page loader: loads an address invisibly, then
// tells its target on the window thread. The loader is freed with delete,
// also from within one of its target's calls.
struct HiddenPageTarget {
  // The page's document (IHTMLDocument2 through QueryInterface).
  std::function<void(IDispatch* pDocument)> documentComplete;
  std::function<void()> failed;
  // A form of the page was submitted; TRUE when the navigation was taken.
  std::function<bool(const zwin::html::FormSubmit& submit)> submitted;
};
class IHiddenPageLoader {
 public:
  virtual ~IHiddenPageLoader() = default;
  virtual void SetTarget(HiddenPageTarget target) = 0;
  // FALSE when the load could not start.
  virtual BOOL Navigate(LPCSTR lpszUrl) = 0;
  // No call reaches the target afterwards; with bWait the load is waited for.
  virtual void Stop(BOOL bWait) = 0;
};

// What the handlers ask of the log-in side, installed at start-up.
struct MenuWebContext {
  std::function<CString()> password;                 // the logged-in user's password
  std::function<int()> caStatus;                     // the active service's certificate setting
  std::function<CString(LPCSTR lpszTSID)> userIdNo;  // the service's user id; empty: no such service
  std::function<int()> loginMethod;                  // the trade login's kind (1, 2, 4, 8): the certificate method
  std::function<CString()> loginUserId;              // the logged-in user id
  std::function<IHiddenPageLoader*()> makePageLoader;
};
void SetMenuWebContext(MenuWebContext context);

// Posts the encrypted time and password to the address.
class CMenuPurchaseHandler : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CMenuPurchaseHandler)

 public:
  BOOL Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec* pRec) override;
};

// Posts the selected user id's encrypted parameters to the address in the
// program's browser window (never in an address for another browser).
class CTradeMenuCustomHandler : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CTradeMenuCustomHandler)

 public:
  BOOL Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec* pRec) override;
};

// The certificate authority's page with the identity parameters (MakeUrl);
// certificate settings 20, 30 and 99 first need the certificate password,
// confirmed by the trading service (CCAPasswordDlg).
// Loads the address invisibly and submits its log-in form ("insert") with
// the logged-in user id and password, filled only into a page whose final
// address may get them, and sent only to such an address (opened in the
// program's browser window).
class CMenuIseltFormFiller : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CMenuIseltFormFiller)

 public:
  BOOL Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec* pRec) override;
};
// Fills a document's forms: in each form the INPUT named "_idno" gets the id
// number and the one named "_passwd" the password; a form with both runs
// "document.insert.submit()". TRUE when that script ran.
BOOL FillIseltForms(IHTMLDocument2* pDoc, LPCSTR lpszIdNo, LPCSTR lpszPassword);

class CMenuCAHandler : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CMenuCAHandler)

 public:
  BOOL Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec* pRec) override;
};

// The certificate page's address: address?IdNo=<masked>&LoginTime=<14 digits>
// &SessionCode=<SHA-1 of id, time and word, 40 hex digits>. The id from
// its sixth character on goes through the letters (digit d -> letters[d],
// anything else "-"). FALSE for an empty id, letters that are not ten
// distinct upper-case letters or a word that is not four letters.
BOOL BuildCAUrl(LPCSTR lpszAddress, LPCSTR lpszIdNo, LPCSTR lpszLoginTime, LPCSTR lpszLetters, LPCSTR lpszWord,
                CString& strOut);
// The same for a service: its user id, today and the data server's time,
// the letters and word of the install image's web settings.
BOOL MakeUrl(LPCSTR lpszTSID, LPCSTR lpszAddress, CString& strOut);
// FIPS 180 SHA-1 of the bytes, as 40 upper-case hex digits.
CString Sha1Hex(const void* pData, size_t nLength);
