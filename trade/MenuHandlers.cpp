#include "MenuHandlers.h"

#include <oleauto.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "BrokerHosts.h"
#include "CAPasswordDlg.h"
#include "DealMgr.h"
#include "EncryptEngine.h"
#include "HtmlDocHelpers.h"
#include "TradeUtil.h"
#include "UserIDStore.h"
#include "VeltProxy.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CMenuPurchaseHandler, CMenuCustomHandler)
IMPLEMENT_DYNCREATE(CTradeMenuCustomHandler, CMenuCustomHandler)
IMPLEMENT_DYNCREATE(CMenuCAHandler, CMenuCustomHandler)
IMPLEMENT_DYNCREATE(CMenuIseltFormFiller, CMenuCustomHandler)

namespace {

MenuWebContext& Context() {
  static MenuWebContext c;
  return c;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The logged-in user's password encrypted for an address: time text and cipher, trimmed.
BOOL EncryptPassword(CString& strTime, CString& strCipher) {
  const CString password = Context().password ? Context().password() : CString();
  if (password.IsEmpty() || !CTradeUtil::EncryptUrlParameter(password, strTime, strCipher)) return FALSE;
  strTime.Trim();
  strCipher.Trim();
  return TRUE;
}

uint32_t Rol(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void SetMenuWebContext(MenuWebContext context) { Context() = std::move(context); }

BOOL CMenuPurchaseHandler::Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec*) {
  const CString url = lpszText ? lpszText : "";
  if (!IsBodyUrl(url)) {
    Log()(8).Write("CMenuPurchaseHandler::Action - %s is no broker https address: opened without the log-in values",
                   (LPCSTR)url);
    return PostInNewBrowser(url, "", nullptr, 0);
  }
  CString headers;
  if (CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID))
    headers = store->BuildRequestHeaders("");
  CString time, cipher;
  if (!EncryptPassword(time, cipher)) {
    Log()(8).Write("CMenuPurchaseHandler::Action - no password to send");
    return FALSE;
  }
  CString plain, lines;
  plain.Format("time=%s&pwd=%s", (LPCSTR)time, (LPCSTR)cipher);
  BYTE* data = nullptr;
  int length = 0;
  if (!CTradeUtil::EncryptPostData(plain, lines, &data, &length)) return FALSE;
  headers += lines;
  const BOOL started = PostInNewBrowser(url, headers, data, length);
  Log()(64).Write("CMenuPurchaseHandler::Action strResultUrl=%s\n", (LPCSTR)url);
  delete[] data;
  return started;
}

BOOL CTradeMenuCustomHandler::Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec*) {
  const CString url = lpszText ? lpszText : "";
  if (!IsBodyUrl(url)) {
    Log()(8).Write("CTradeMenuCustomHandler::Action - %s is no broker https address: opened without the parameters",
                   (LPCSTR)url);
    return PostInNewBrowser(url, "", nullptr, 0);
  }
  CString uid, authKey;
  if (CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID)) {
    uid = store->GetSelectedUID();
    if (const CUserIDEntry* entry = store->FindEntry(uid)) authKey = entry->GetAuthKey();
  }
  CString time, cipher;
  if (!EncryptPassword(time, cipher)) {
    Log()(8).Write("CTradeMenuCustomHandler::Action - no password to send");
    return FALSE;
  }
  CString query, method, key, value;
  query.Format("X-Dovek-UID=%s&time=%s&pwd=%s", (LPCSTR)uid, (LPCSTR)time, (LPCSTR)cipher);
  if (!CTradeUtil::EncryptMessageForGet(query, method, key, value)) return FALSE;
  CString params;
  params.Format("X-Dovek-EncMethod=%s&X-Dovek-EncKey=%s&X-Dovek-AUTHKEY=%s&X-Dovek-Value=%s", (LPCSTR)method,
                (LPCSTR)key, (LPCSTR)authKey, (LPCSTR)value);
  Log()(64).Write("CTradeMenuCustomHandler::Action strResultUrl=%s\n", (LPCSTR)url);
  Log()(64).Write("CTradeMenuCustomHandler::Action strAppending=%s\n",
                  "X-Dovek-EncMethod&X-Dovek-EncKey&X-Dovek-AUTHKEY&X-Dovek-Value");
  // A form body: the values never appear in an address or its history.
  return PostInNewBrowser(url, "Content-Type: application/x-www-form-urlencoded\r\n",
                          reinterpret_cast<const BYTE*>((LPCSTR)params), params.GetLength());
}

namespace {

// The form-filling object: it owns itself and its loader, and goes once the
// page is done with or failed.
class CIseltFormFill {
 public:
  CIseltFormFill(IHiddenPageLoader* pLoader, CString strIdNo, CString strPassword)
      : m_pLoader(pLoader), m_strIdNo(std::move(strIdNo)), m_strPassword(std::move(strPassword)) {}

  // FALSE (and gone) when the load did not start.
  BOOL Start(LPCSTR lpszUrl) {
    HiddenPageTarget target;
    target.documentComplete = [this](IDispatch* pDoc) { OnComplete(pDoc); };
    target.failed = [this] {
      Log()(16).Write("CMenuIseltFormFiller - the page did not load");
      Finish();
    };
    target.submitted = [](const zwin::html::FormSubmit& submit) { return Send(submit); };
    m_pLoader->SetTarget(std::move(target));
    if (m_pLoader->Navigate(lpszUrl)) return TRUE;
    Finish();
    return FALSE;
  }

 private:
  ~CIseltFormFill() {
    WipeSecretText(m_strIdNo);
    WipeSecretText(m_strPassword);
  }
  void OnComplete(IDispatch* pDispatch) {
    IHTMLDocument2* doc = nullptr;
    if (pDispatch && SUCCEEDED(pDispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&doc))) && doc) {
      BSTR url = nullptr;
      const CString address = SUCCEEDED(doc->get_URL(&url)) && url ? CString(url) : CString();
      SysFreeString(url);
      // A redirect elsewhere gets nothing.
      if (!IsBodyUrl(address))
        Log()(8).Write("CMenuIseltFormFiller - the page ended at %s: nothing filled", (LPCSTR)address);
      else if (!FillIseltForms(doc, m_strIdNo, m_strPassword))
        Log()(16).Write("CMenuIseltFormFiller - %s has no log-in form to send", (LPCSTR)address);
      doc->Release();
    }
    Finish();
  }
  // The form's values go only to an address that may get them, as a body.
  static bool Send(const zwin::html::FormSubmit& submit) {
    if (submit.method != "POST" || !IsBodyUrl(submit.url.c_str())) {
      Log()(8).Write("CMenuIseltFormFiller - the form goes to %s %s: not sent", submit.method.c_str(), submit.url.c_str());
      return false;
    }
    return PostInNewBrowser(submit.url.c_str(), "Content-Type: application/x-www-form-urlencoded\r\n",
                            reinterpret_cast<const BYTE*>(submit.body.data()), static_cast<int>(submit.body.size())) != FALSE;
  }
  void Finish() {
    m_pLoader->Stop(FALSE);
    delete m_pLoader;
    delete this;
  }

  IHiddenPageLoader* m_pLoader;
  CString m_strIdNo, m_strPassword;
};

}  // namespace

BOOL FillIseltForms(IHTMLDocument2* pDoc, LPCSTR lpszIdNo, LPCSTR lpszPassword) {
  IHTMLElementCollection* forms = nullptr;
  if (!pDoc || FAILED(pDoc->get_forms(&forms)) || !forms) return FALSE;
  long count = 0;
  forms->get_length(&count);
  BOOL ran = FALSE;
  for (int i = 0; i < count && !ran; i++) {
    IHTMLFormElement* form = GetForm(forms, i);
    if (!form) continue;
    long fields = 0;
    form->get_length(&fields);
    BOOL id = FALSE, password = FALSE;
    for (int j = 0; j < fields; j++) {
      IHTMLElement* element = GetFormElement(form, j);
      if (!element) continue;
      if (GetTagName(element) == "INPUT") {
        const CString name = GetInputName(element);
        if (name == "_idno") {
          SetElementText(element, lpszIdNo);
          id = TRUE;
        } else if (name == "_passwd") {
          SetElementText(element, lpszPassword);
          password = TRUE;
        }
      }
      element->Release();
    }
    form->Release();
    if (id && password) ran = SUCCEEDED(RunScript(pDoc, "document.insert.submit()"));
  }
  forms->Release();
  return ran;
}

BOOL CMenuIseltFormFiller::Action(LPCSTR lpszText, LPCSTR, const CTradeMenuHandlerRec*) {
  const CString url = lpszText ? lpszText : "";
  if (!IsBodyUrl(url)) {
    Log()(8).Write("CMenuIseltFormFiller::Action - %s is no broker https address: opened without the log-in values",
                   (LPCSTR)url);
    return PostInNewBrowser(url, "", nullptr, 0);
  }
  IHiddenPageLoader* loader = Context().makePageLoader ? Context().makePageLoader() : nullptr;
  if (!loader) {
    Log()(8).Write("CMenuIseltFormFiller::Action - no page loader");
    return FALSE;
  }
  CString id = Context().loginUserId ? Context().loginUserId() : CString();
  CString password = Context().password ? Context().password() : CString();
  auto* fill = new CIseltFormFill(loader, id, password);
  WipeSecretText(password);
  return fill->Start(url);
}

BOOL CMenuCAHandler::Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec* pRec) {
  const int status = Context().caStatus ? Context().caStatus() : 0;
  if (status == 20 || status == 30 || status == 99) {
    // The certificate password must be confirmed by the trading service first.
    ITSObject* obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
    if (!obj) return FALSE;
    QUILLP_ACCOUNT_INFO rec;
    std::memset(&rec, 0, sizeof rec);
    const BOOL filled = FillCAAccountInfo(obj, rec);
    obj->Release();
    if (!filled) {
      WipeAccountRecord(rec);
      Log()(8).Write("CMenuCAHandler::Action - no account of the selected user id for the certificate check");
      return FALSE;
    }
    CCAPasswordDlg dlg(rec, Context().loginMethod ? Context().loginMethod() : 0, AfxGetMainWnd());
    WipeAccountRecord(rec);
    if (dlg.DoModal() != IDOK || !dlg.IsConfirmed()) return FALSE;
  }
  CString url = lpszText ? lpszText : "";
  CString made;
  if (MakeUrl(lpszTSID, url, made)) url = made;
  return CMenuCustomHandler::Action(url, lpszTSID, pRec);
}

BOOL BuildCAUrl(LPCSTR lpszAddress, LPCSTR lpszIdNo, LPCSTR lpszLoginTime, LPCSTR lpszLetters, LPCSTR lpszWord,
                CString& strOut) {
  CString id = lpszIdNo ? lpszIdNo : "";
  id.MakeUpper();
  const CString letters = lpszLetters ? lpszLetters : "", word = lpszWord ? lpszWord : "";
  std::set<char> distinct;
  for (int i = 0; i < letters.GetLength(); i++)
    if (letters[i] >= 'A' && letters[i] <= 'Z') distinct.insert(letters[i]);
  auto isWord = [&] {
    if (word.GetLength() != 4) return false;
    for (int i = 0; i < 4; i++)
      if (!isalpha(static_cast<unsigned char>(word[i]))) return false;
    return true;
  };
  if (id.IsEmpty() || letters.GetLength() != 10 || distinct.size() != 10 || !isWord()) return FALSE;
  CString masked = id;
  for (int i = 5; i < masked.GetLength(); i++) {
    const char c = masked[i];
    masked.SetAt(i, c >= '0' && c <= '9' ? letters[c - '0'] : '-');
  }
  const CString time = lpszLoginTime ? lpszLoginTime : "";
  const CString plain = id + time + word;
  strOut.Format("%s?IdNo=%s&LoginTime=%s&SessionCode=%s", lpszAddress ? lpszAddress : "", (LPCSTR)masked,
                (LPCSTR)time, (LPCSTR)Sha1Hex((LPCSTR)plain, static_cast<size_t>(plain.GetLength())));
  return TRUE;
}

BOOL MakeUrl(LPCSTR lpszTSID, LPCSTR lpszAddress, CString& strOut) {
  const CString id = Context().userIdNo && lpszTSID ? Context().userIdNo(lpszTSID) : CString();
  if (id.IsEmpty()) return FALSE;
  SYSTEMTIME st{};
  ::GetLocalTime(&st);
  const int clock = VeltGetServerTime();
  CString time;
  time.Format("%04d%02d%02d%06d", st.wYear, st.wMonth, st.wDay, clock > 0 ? clock : 0);
  if (!BuildCAUrl(lpszAddress, id, time, CEncryptEngine::GetWebSetting("CaIdLetters"),
                  CEncryptEngine::GetWebSetting("CaSessionWord"), strOut))
    return FALSE;
  CString bare = lpszAddress ? lpszAddress : "";
  if (bare.Find('?') >= 0) bare = bare.Left(bare.Find('?'));
  Log()(256).Write("CMenuCAHandler::MakeUrl: time = %s, url = %s\n", (LPCSTR)time, (LPCSTR)bare);
  return TRUE;
}

CString Sha1Hex(const void* pData, size_t nLength) {
  uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  const auto* p = static_cast<const unsigned char*>(pData);
  // The message, a 1 bit, zeros, then its bit count as 64 bits big-endian.
  std::string msg(reinterpret_cast<const char*>(p), nLength);
  msg += static_cast<char>(0x80);
  while (msg.size() % 64 != 56) msg += '\0';
  const uint64_t bits = static_cast<uint64_t>(nLength) * 8;
  for (int i = 7; i >= 0; i--) msg += static_cast<char>((bits >> (i * 8)) & 0xFF);
  for (size_t off = 0; off < msg.size(); off += 64) {
    uint32_t w[80];
    for (int i = 0; i < 16; i++)
      w[i] = (uint32_t(uint8_t(msg[off + 4 * i])) << 24) | (uint32_t(uint8_t(msg[off + 4 * i + 1])) << 16) |
             (uint32_t(uint8_t(msg[off + 4 * i + 2])) << 8) | uint32_t(uint8_t(msg[off + 4 * i + 3]));
    for (int i = 16; i < 80; i++) w[i] = Rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; i++) {
      uint32_t f, k;
      if (i < 20) f = (b & c) | (~b & d), k = 0x5A827999;
      else if (i < 40) f = b ^ c ^ d, k = 0x6ED9EBA1;
      else if (i < 60) f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
      else f = b ^ c ^ d, k = 0xCA62C1D6;
      const uint32_t t = Rol(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = Rol(b, 30);
      b = a;
      a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
  CString out;
  out.Format("%08X%08X%08X%08X%08X", h[0], h[1], h[2], h[3], h[4]);
  return out;
}
