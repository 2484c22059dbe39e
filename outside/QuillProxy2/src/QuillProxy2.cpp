// The proxy's calls: life, the service objects, requests with their typed
// results, and the 1174 records handed to the manager window.
#include "QuillProxy2.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <cstdlib>
#include <list>
#include <thread>
#include <cstring>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/random.h>

#include "DirectCarrier.h"
#include "ICAPlugin.h"
#include "TsWendCarrier.h"
#include "QuillMsg.h"
#include "QuillProxyParts.h"
#include "QuillQueries.h"
#include "QuillSim.h"
#include "VeltSim.h"
#include "ZephLog.h"
#include "simweb/FillPages.h"
#include "simweb/WebServer.h"
#include "zwin/Folders.h"

namespace quill {
namespace {

// Keeps the proxy's process-wide state behind plain calls: one carrier to the broker, one shared
// object per service, and the notices waiting for the manager window. A caller goes through
// QuillInit and QuillPInit, fetches a service object, makes a request that copies its record, and
// reads the answer through a typed view of a single result class. Request::Answer turns the
// request's kind into the carrier call and fills the result. Events travel the other way: the
// carrier's sink stores a record, posts its id, and QuillGetNotify takes it out once. State::lock
// guards most of this and is not recursive, so calls that may tell a notice run outside it.
// QuillPFini takes everything down in an order that keeps the carrier alive until its users are
// finished.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The configuration values tests name, by service and key.
std::mutex g_configLock;
// The map is handed out by reference, so the caller must hold g_configLock for as long as it uses
// the map or an iterator into it.
std::map<std::pair<std::string, std::string>, std::string>& ConfigValues() {
  static std::map<std::pair<std::string, std::string>, std::string> values;
  return values;
}

// "<Key>value</Key>..." of the login's extra values, as 16-bit text.
std::u16string ExtraText(const std::map<std::string, std::string>& extras) {
  // The map is sorted by key, so the pieces come in key order: {A: 1, B: 2} gives
  // "<A>1</A><B>2</B>". A login without extra values gives an empty text.
  std::string t;
  for (const auto& [k, v] : extras) t += "<" + k + ">" + v + "</" + k + ">";
  return std::u16string(t.begin(), t.end());  // the broker's keys and values are ASCII
}

// Works on its own copy of the service description, so it does not depend on the object that made
// it. The text getters return 1 only when the whole text and its end mark fit, and never a
// shortened text.
class TSConfig : public Counted<ITSConfig> {
 public:
  explicit TSConfig(QuillServiceDesc d) : m_desc(std::move(d)) {}
  int GetValue(const char* key, char* out, int size) override {
    if (!key || !out || size <= 0) return 0;
    std::lock_guard<std::mutex> g(g_configLock);
    auto it = ConfigValues().find({m_desc.id, key});
    // The end mark needs a place too: a value of 3 characters needs a size of at least 4. A
    // missing value and a buffer that is too small both give 0 and leave the buffer as it was.
    if (it == ConfigValues().end() || static_cast<int>(it->second.size()) >= size) return 0;
    std::memcpy(out, it->second.c_str(), it->second.size() + 1);
    return 1;
  }
  // The direct carrier has one broker and no server choice: no last server.
  int GetLastServer(char* server32, char* path32) override {
    if (server32) server32[0] = 0;
    if (path32) path32[0] = 0;
    return 0;
  }
  int GetWebInfo(char* out, int size) override {
    if (!out || size <= 0) return 0;
    // Unlike GetValue, this empties the buffer first, so a caller that ignores the return value
    // reads an empty address.
    out[0] = 0;
    if (m_desc.webUrl.empty() || static_cast<int>(m_desc.webUrl.size()) >= size) return 0;
    std::memcpy(out, m_desc.webUrl.c_str(), m_desc.webUrl.size() + 1);
    return 1;
  }
  int GetServiceInfo(QUILLP_SERVICE_INFO* out) override {
    if (!out) return 0;
    *out = QUILLP_SERVICE_INFO{};
    out->cValid = 1;
    Put(out->name, m_desc.name);
    return 1;
  }
  // The simulated broker's order windows show the price-type button.
  int GetTradeUISetting(QUILLP_TRADE_UI_INFO* out) override {
    if (!out) return 0;
    *out = QUILLP_TRADE_UI_INFO{};
    out->nPriceButton = 1;
    return 1;
  }
  int GetBranchCount() override { return static_cast<int>(m_desc.branches.size()); }
  int GetBranch(int i, QUILLP_BRANCH_INFO* out) override {
    if (!out || i < 0 || i >= GetBranchCount()) return 0;
    *out = m_desc.branches[static_cast<size_t>(i)];
    return 1;
  }

 private:
  QuillServiceDesc m_desc;
};

// The login state of one service as callers see it: user, accounts and certificates.
// QuillPGetTSObject hands the same object to each caller, so a login through one of them is seen
// by all. State::lock may be held when m_lock is taken (QuillClearAllCache does so); code here
// must therefore not take State::lock while holding m_lock.
class TSObject : public Counted<ITSObject> {
 public:
  explicit TSObject(QuillServiceDesc d) : m_desc(std::move(d)) {}
  ~TSObject() override {
    // An empty login and an empty password go the same way as real ones, so the passwords in the
    // account records and the stored one are wiped before the memory is given back.
    SetLogin({}, {});
    SetUserInfo("", "");
  }
  int SetUserInfo(const char* user, const char* password) override {
    std::lock_guard<std::mutex> g(m_lock);
    // Wiping the whole buffer first also fills it with zeros, so copying at most one character
    // less than its size below leaves the text ended. A null password leaves it empty.
    Wipe(m_password, sizeof m_password);
    m_user = user ? std::string(user, strnlen(user, 256)) : std::string();
    if (password) std::strncpy(m_password, password, sizeof m_password - 1);
    return 1;
  }
  const char* GetUserID() override {
    std::lock_guard<std::mutex> g(m_lock);
    return m_user.c_str();
  }
  const char* GetServiceID() override { return m_desc.id.c_str(); }
  int GetConnState() override { return m_conn; }
  void SetConnState(int s) override { m_conn = s; }
  int GetAccountCount() override {
    std::lock_guard<std::mutex> g(m_lock);
    return static_cast<int>(m_accounts.size());
  }
  int GetAccount(int i, QUILLP_ACCINFO* out) override {
    std::lock_guard<std::mutex> g(m_lock);
    if (!out || i < 0 || i >= static_cast<int>(m_accounts.size())) return 0;
    *out = m_accounts[static_cast<size_t>(i)];
    return 1;
  }
  int GetConfig(ITSConfig** out) override {
    if (!out) return 0;
    *out = new TSConfig(m_desc);
    return 1;
  }
  int GetCertInfo(int kind, QUILLP_CERT_INFO* out) override {
    // m_certs is keyed by certificate kind, and both a login and SetCertInfo write to it. A null
    // out pointer and an unknown kind give the same 0.
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_certs.find(kind);
    if (!out || it == m_certs.end()) return 0;
    *out = it->second;
    return 1;
  }
  int SetCertInfo(int kind, const QUILLP_CERT_INFO* info) override {
    if (!info || kind < 1 || kind > 3) return 0;
    std::lock_guard<std::mutex> g(m_lock);
    m_certs[kind] = *info;
    return 1;
  }
  // There is one message server entry per account, so the indexes here are the account indexes.
  int GetMsgServerCount() override { return GetAccountCount(); }
  int GetMsgServer(int i, QUILLP_ACCINFO* out) override {
    // GetAccount takes and releases m_lock by itself. That matters because QuillMsgServerOf below
    // reaches State::lock through QuillSimBroker, and the two locks may not be nested in that
    // order.
    if (!GetAccount(i, out)) return 0;
    // The service's message server of the simulation, one subscription per account.
    out->nMsgServer = i;
    Put(out->msgConnKey, m_desc.id + "MSG");
    Put(out->msgGroup, "SIM");
    std::string host;
    int port = 0;
    // When no server is found the host stays empty and the port 0; the entry is still filled and 1
    // is still returned.
    QuillMsgServerOf(m_desc.id, host, port);  // none without the direct carrier's broker
    Put(out->msgAddress, host);
    out->nMsgPort = port;
    Put(out->msgUser, out->userId);
    Put(out->msgId, m_desc.id);
    // msgId and msgKey are the pair a caller hands to QuillAddMsg: the service id, which stands
    // for the account's execution lines, and the account.
    Put(out->msgKey, out->id);
    return 1;
  }
  int AddAccount(const QUILLP_ACCINFO* rec) override {
    if (!rec) return 0;
    std::lock_guard<std::mutex> g(m_lock);
    m_accounts.push_back(*rec);
    return 1;
  }
  // Replaces the first record with this key as a whole. A key that is not found gives 0 and adds
  // nothing; AddAccount is the call that appends.
  int UpdateAccount(const char* key, const QUILLP_ACCINFO* rec) override {
    if (!key || !rec) return 0;
    std::lock_guard<std::mutex> g(m_lock);
    for (QUILLP_ACCINFO& a : m_accounts)
      if (std::strncmp(a.keyText, key, sizeof a.keyText) == 0) {
        Wipe(a.password, sizeof a.password);
        a = *rec;
        return 1;
      }
    return 0;
  }
  void ClearAccounts() override { SetLogin({}, {}); }
  // The certificate an account's orders must be signed with; false when
  // its orders need none.
  bool OrderCertificate(const char* account, QUILLP_CERT_INFO& out) {
    std::lock_guard<std::mutex> g(m_lock);
    // The order's account field may be full without an end mark, so its length is bounded by the
    // field's size.
    const std::string id(account, strnlen(account, sizeof QUILLP_ORDER_INFO::account));
    for (const QUILLP_ACCINFO& a : m_accounts) {
      // An order may name its account by the id or by the key text; either one matches.
      if (id != a.id && id != a.keyText) continue;
      auto it = m_certs.find(a.nCertKind);
      // The first matching account decides. It needs no signature when it has no certificate kind,
      // when the login brought no certificate of that kind, when that certificate is not marked
      // required, or when it names no plug-in class.
      if (a.nCertKind < 1 || it == m_certs.end() || !it->second.nRequired || !it->second.classId[0]) return false;
      out = it->second;
      return true;
    }
    return false;
  }
  // Replaces accounts and certificates together under one lock, so no reader sees the accounts of
  // one login with the certificates of another. Two empty lists are how the object is logged out.
  // Of two certificates of the same kind the later one stays.
  void SetLogin(std::vector<QUILLP_ACCINFO> a, const std::vector<QUILLP_CERT_INFO>& certs) {
    std::lock_guard<std::mutex> g(m_lock);
    // The caller's passwords in the old records do not outlive them.
    for (QUILLP_ACCINFO& old : m_accounts) Wipe(old.password, sizeof old.password);
    m_accounts = std::move(a);
    m_certs.clear();
    for (const QUILLP_CERT_INFO& c : certs) m_certs[c.nKind] = c;
  }

 private:
  // Not changed after construction, which is why the service id and the branches are read without
  // the lock. m_conn is atomic for the same purpose; the members after m_lock are read and written
  // under it.
  QuillServiceDesc m_desc;
  std::atomic<int> m_conn{QUILL_CONN_ON};
  std::mutex m_lock;
  std::vector<QUILLP_ACCINFO> m_accounts;
  std::map<int, QUILLP_CERT_INFO> m_certs;
  std::string m_user;
  char m_password[256] = {};
};

// The kind picks the carrier call in Request::Answer, the list that Result::GetCount counts and
// the typed views that accept the result. A new kind needs all three: without its own case,
// GetCount falls back to the number of stock orders.
enum class Kind {
  LoginCAKey, CASignCheck,  // certificates
  NewOrders,                // several rows
  Login, Logout, ChangePwd, NewOrder, ChangeOrder, CancelOrder, QueryAll, QueryMatch, QueryHolding,
  TFXQueryAll, TFXQueryMatch, TFXQueryOI, TFXQueryOI2, HKQueryOrder, HKQueryMatch, HKQueryHolding, TDate,
  QueryTrade, TFXQueryTrade  // one account's orders (its account from SetAccountInfo)
};

// One class answers every typed result: a result holds one kind of answer.
class Result : public Counted<ITSResult>,
               public ITSResultLogin,
               public ITSResultChangePwd,
               public ITSResultQueryOrder,
               public ITSResultQueryMatch,
               public ITSResultHolding,
               public ITSResultTFXQueryOrder,
               public ITSResultTFXQueryMatch,
               public ITSResultTFXQueryOI2,
               public ITSResultHKQueryOrder,
               public ITSResultHKQueryMatch,
               public ITSResultHKHolding,
               public ITSResultTDate,
               public ITSResultLoginCAKey,
               public ITSResultCASignCheck {
 public:
  explicit Result(Kind k) : kind(k) {}
  // Several bases declare AddRef and Release. These overrides lead all of them to the one count in
  // Counted, so a result may be released through whichever view the caller holds.
  long AddRef() override { return Counted<ITSResult>::AddRef(); }
  long Release() override { return Counted<ITSResult>::Release(); }

  int GetResultCode() override { return answer.code; }
  const char* GetErrorCode() override { return answer.errorCode.c_str(); }
  const char* GetMessageText() override { return answer.text.c_str(); }

  int GetLoginCode() override { return login.code; }
  // Both the login view and the trade date view have this method, and a single override serves
  // them; the kind tells which of the two times was filled.
  long long GetServerTime() override { return kind == Kind::TDate ? serverTime : login.serverTime; }
  const char* GetDescription() override { return login.description.c_str(); }
  const char* GetTradeUserID() override { return login.user.c_str(); }
  int GetAccountCount() override { return static_cast<int>(login.accounts.size()); }
  int GetAccount(int i, QUILLP_ACCINFO* out) override { return CopyRecord(login.accounts, i, out); }
  BOOL IsTestAccount() override { return login.test; }
  BOOL IsMustChangePwd() override { return login.mustChange; }
  BOOL IsPwdAlert() override { return login.passwordAlert; }
  const char* GetUpdateInfo() override { return login.updateUrl.c_str(); }
  BOOL HasRight(const char* name) override {
    return name && std::find(login.rights.begin(), login.rights.end(), name) != login.rights.end();
  }
  const char* GetTradeExtraValue(const char* key) override {
    auto it = key ? login.extras.find(key) : login.extras.end();
    // A missing key or a null key gives an empty text and not null, so callers can use the pointer
    // without a test.
    return it == login.extras.end() ? "" : it->second.c_str();
  }
  const char* GetAuthKey() override { return login.authKey.c_str(); }
  const char16_t* GetExtraText() override { return extraText.c_str(); }
  const char16_t* GetUserExtraText() override { return userExtraText.c_str(); }
  const char16_t* GetTradeExtraText() override { return extraText.c_str(); }
  int GetQuoteAccInfo(QUILLP_QUOTEACC_INFO* out) override {
    if (!login.hasQuoteAccount || !out) return 0;
    *out = login.quote;
    return 1;
  }
  // The pointer leads into the result's own list, so it is valid only while the caller holds the
  // result. A missing name and an empty list both give null with length 0.
  const QUILLP_RIGHT_INFO* GetRightList(const char* name, int* length) override {
    auto it = name ? login.rightLists.find(name) : login.rightLists.end();
    const bool has = it != login.rightLists.end() && !it->second.empty();
    if (length) *length = has ? static_cast<int>(it->second.size()) : 0;
    return has ? it->second.data() : nullptr;
  }
  // The parameter hides the member of the same name: here kind is the certificate's kind, not the
  // kind of the result.
  int GetCertInfo(int kind, QUILLP_CERT_INFO* out) override {
    for (const QUILLP_CERT_INFO& c : login.certificates)
      if (c.nKind == kind && out) {
        *out = c;
        return 1;
      }
    return 0;
  }

  int GetStatus() override { return status.code; }
  const char* GetStatusMessage() override { return status.text.c_str(); }
  const char* GetClassID() override { return caClassId.c_str(); }
  const char* GetKeyText() override { return caKeyText.c_str(); }
  const char* GetText1() override { return status.errorCode.c_str(); }
  const char* GetText2() override { return status.text.c_str(); }

  int GetCount() override {
    // All record lists live in the one class and only those of the request's kind are filled, so
    // the count must come from the list that belongs to the kind. The order views, including new,
    // changed and cancelled orders, use the default.
    switch (kind) {
      case Kind::QueryMatch: return static_cast<int>(matches.size());
      case Kind::QueryHolding: return static_cast<int>(holdings.size());
      case Kind::TFXQueryAll:
      case Kind::TFXQueryTrade: return static_cast<int>(tfxOrders.size());
      case Kind::TFXQueryMatch: return static_cast<int>(tfxMatches.size());
      case Kind::TFXQueryOI:
      case Kind::TFXQueryOI2: return static_cast<int>(tfxOI.size());
      case Kind::HKQueryOrder: return static_cast<int>(hkOrders.size());
      case Kind::HKQueryMatch: return static_cast<int>(hkMatches.size());
      case Kind::HKQueryHolding: return static_cast<int>(hkHoldings.size());
      default: return static_cast<int>(orders.size());
    }
  }
  int GetRecord(int i, QUILLP_QUERYORDER_RECORD* out) override { return CopyRecord(orders, i, out); }
  int GetRecord(int i, QUILLP_QUERYMATCH_RECORD* out) override { return CopyRecord(matches, i, out); }
  int GetRecord(int i, QUILLP_HOLDING_RECORD* out) override { return CopyRecord(holdings, i, out); }
  // MergeRecord gets the rule that tells whether two records are the same item; the rules are the
  // Same functions below. Orders match by account and order number, matches by account and fill
  // number, holdings by account, symbol and kind. The futures and Hong Kong records reuse them on
  // the stock record they contain.
  int Merge(const QUILLP_QUERYORDER_RECORD* r, int code) override { return MergeRecord(orders, r, code, SameOrder); }
  int Merge(const QUILLP_QUERYMATCH_RECORD* r, int code) override { return MergeRecord(matches, r, code, SameMatch); }
  int Merge(const QUILLP_HOLDING_RECORD* r, int code) override { return MergeRecord(holdings, r, code, SameHolding); }

  int GetRecord(int i, QUILLP_TFX_QUERYORDER_RECORD* out) override { return CopyRecord(tfxOrders, i, out); }
  int GetRecord(int i, QUILLP_TFX_QUERYMATCH_RECORD* out) override { return CopyRecord(tfxMatches, i, out); }
  int GetRecord(int i, QUILLP_TFX_OI_RECORD* out) override { return CopyRecord(tfxOI, i, out); }
  int GetRecord(int i, QUILLP_QUERYORDER_RECORD_HK* out) override { return CopyRecord(hkOrders, i, out); }
  int GetRecord(int i, QUILLP_QUERYMATCH_RECORD_HK* out) override { return CopyRecord(hkMatches, i, out); }
  int GetRecord(int i, QUILLP_HOLDING_RECORD_HK* out) override { return CopyRecord(hkHoldings, i, out); }
  int Merge(const QUILLP_TFX_QUERYORDER_RECORD* r, int code) override {
    return MergeRecord(tfxOrders, r, code, [](const auto& a, const auto& b) { return SameOrder(a.order, b.order); });
  }
  int Merge(const QUILLP_TFX_QUERYMATCH_RECORD* r, int code) override {
    return MergeRecord(tfxMatches, r, code, [](const auto& a, const auto& b) { return SameMatch(a.match, b.match); });
  }
  int Merge(const QUILLP_TFX_OI_RECORD* r, int code) override {
    return MergeRecord(tfxOI, r, code, [](const auto& a, const auto& b) {
      // A position is the same when account, symbol, side and second symbol agree. The second side
      // counts only when there is a second symbol: two records with an empty symbol2 but different
      // nSide2 are still one position.
      return std::strcmp(a.account, b.account) == 0 && std::strcmp(a.symbol, b.symbol) == 0 && a.nSide == b.nSide &&
             std::strcmp(a.symbol2, b.symbol2) == 0 && (!a.symbol2[0] || a.nSide2 == b.nSide2);
    });
  }
  int Merge(const QUILLP_QUERYORDER_RECORD_HK* r, int code) override {
    return MergeRecord(hkOrders, r, code, [](const auto& a, const auto& b) { return SameOrder(a.order, b.order); });
  }
  int Merge(const QUILLP_QUERYMATCH_RECORD_HK* r, int code) override {
    return MergeRecord(hkMatches, r, code, [](const auto& a, const auto& b) { return SameMatch(a.match, b.match); });
  }
  int Merge(const QUILLP_HOLDING_RECORD_HK* r, int code) override {
    return MergeRecord(hkHoldings, r, code,
                     [](const auto& a, const auto& b) { return SameHolding(a.holding, b.holding); });
  }

  int GetTDateCount() override { return static_cast<int>(tdates.size()); }
  int GetTDate(int i, QUILLP_TDATE_RECORD* out) override { return CopyRecord(tdates, i, out); }
  int GetAccTDateCount() override { return static_cast<int>(accTdates.size()); }
  // Either out pointer may be null when the caller wants only the other half; only the index
  // decides between 0 and 1.
  int GetAccTDate(int i, int* accountKind, QUILLP_ACC_TDATE_RECORD* out) override {
    if (i < 0 || i >= GetAccTDateCount()) return 0;
    if (accountKind) *accountKind = accTdates[static_cast<size_t>(i)].first;
    if (out) *out = accTdates[static_cast<size_t>(i)].second;
    return 1;
  }

  Kind kind;
  QuillAnswer answer;
  // The sign check puts its answer here as well. For both kinds Request::Answer leaves the member
  // answer alone, so a refusal by the broker is read from GetStatus and not from GetResultCode.
  QuillAnswer status;  // a password change's own answer (the request itself succeeded)
  std::string caClassId, caKeyText;  // LoginCAKey
  long long serverTime = 0;  // trade dates
  QuillLoginAnswer login;
  std::u16string extraText, userExtraText;  // the login's extra values; the quote user's
  std::vector<QUILLP_QUERYORDER_RECORD> orders;
  std::vector<QUILLP_QUERYMATCH_RECORD> matches;
  std::vector<QUILLP_HOLDING_RECORD> holdings;
  std::vector<QUILLP_TFX_QUERYORDER_RECORD> tfxOrders;
  std::vector<QUILLP_TFX_QUERYMATCH_RECORD> tfxMatches;
  std::vector<QUILLP_TFX_OI_RECORD> tfxOI;
  std::vector<QUILLP_QUERYORDER_RECORD_HK> hkOrders;
  std::vector<QUILLP_QUERYMATCH_RECORD_HK> hkMatches;
  std::vector<QUILLP_HOLDING_RECORD_HK> hkHoldings;
  std::vector<QUILLP_TDATE_RECORD> tdates;
  std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>> accTdates;

 private:
  static bool SameOrder(const QUILLP_QUERYORDER_RECORD& a, const QUILLP_QUERYORDER_RECORD& b) {
    return std::strcmp(a.account, b.account) == 0 && std::strcmp(a.number, b.number) == 0;
  }
  static bool SameMatch(const QUILLP_QUERYMATCH_RECORD& a, const QUILLP_QUERYMATCH_RECORD& b) {
    return std::strcmp(a.account, b.account) == 0 && a.nFillNo == b.nFillNo;
  }
  static bool SameHolding(const QUILLP_HOLDING_RECORD& a, const QUILLP_HOLDING_RECORD& b) {
    return std::strcmp(a.account, b.account) == 0 && std::strcmp(a.symbol, b.symbol) == 0 && a.nKind == b.nKind;
  }
};

// ---- the process's state -------------------------------------------------

struct Notice {
  int kind;
  // Kept for each notice because a later QuillPInit can change the manager window. A notice
  // belongs to the window it was posted to and is dropped when that window is gone.
  HWND target;
  QUILL_NOTIFY_RECORD record;
};

constexpr size_t kMaxNotices = 10000;  // as many as a window's queue holds

// One instance for the process, reached through S(). The lock guards the members except the atomic
// request counter and loadLock, which is a mutex of its own. Where both mutexes are needed
// loadLock is taken first, as LoadProxyLibrary does.
struct State {
  std::mutex lock;
  bool inited = false;
  HWND manager = nullptr;
  std::string accountsPath, brokerPath;
  std::unique_ptr<IQuillCarrier> carrier;
  // Not an owner: it points to an object that carrier owns directly or through the wrapping
  // carrier. Both must be set and cleared under the same lock, or QuillSimBroker would read a
  // carrier that is gone.
  DirectCarrier* direct = nullptr;  // the direct carrier, or the one the web-service carrier wraps
  std::string carrierChoice;        // a test's; empty: the setting
  std::string journalPath;          // a test's; empty: the setting
  std::vector<QuillServiceDesc> services;
  std::map<std::string, TSObject*> objects;  // one reference each
  std::map<int, Notice> notices;
  int nextNotice = 1;
  std::atomic<int> nextRequest{1};
  QuillClient client;
  UINT_PTR stepTimer = 0;  // on the thread of QuillPInit
  std::string libraryDir;  // empty: the program folder
  std::map<std::string, HMODULE> plugins;  // by path, kept loaded
  std::mutex loadLock;                     // one library load at a time, apart from the rest
  std::map<std::pair<std::string, int>, QUILLP_SETTDATE_INFO> tdates;  // QuillSetTDate's, by service and kind
  std::string auth;  // QuillSetAuth's (a secret)
  int serverDate = 0, serverTime = 0;  // QuillSetServerTime's
  bool serverTimeSet = false;
};

State& S() {
  static State s;
  return s;
}

// Drops the records of windows that are gone (their messages went with them). Under s.lock.
void DropOrphans(State& s) {
  // Taking the iterator that erase returns keeps the loop valid while it removes entries.
  for (auto it = s.notices.begin(); it != s.notices.end();)
    it = IsWindow(it->second.target) ? std::next(it) : s.notices.erase(it);
}

// The carrier's sink, also called by a successful login. It stores the record and posts kind and
// id; the window trades the id for the record with QuillGetNotify. It takes State::lock, so
// whoever calls it, or calls a carrier method that may tell, must not hold that lock.
void Tell(int kind, const QUILL_NOTIFY_RECORD& rec) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  DropOrphans(s);
  if (!s.manager || !IsWindow(s.manager)) return;
  if (s.notices.size() >= kMaxNotices) {
    Log()(16).Write("QuillProxy2: the manager window takes no trade notices; the oldest is dropped");
    // Ids rise, so the first entry of the map is the oldest. The message already posted for it
    // stays in the window's queue, and QuillGetNotify answers that id with -1.
    s.notices.erase(s.notices.begin());
  }
  const int id = s.nextNotice++;
  if (s.nextNotice <= 0) s.nextNotice = 1;
  s.notices[id] = Notice{kind, s.manager, rec};
  // When the post fails no message will ever ask for the record, so it is taken out again at once.
  if (!PostMessageA(s.manager, WM_TRADE_NOTIFY, static_cast<WPARAM>(kind), id)) s.notices.erase(id);
}

std::string DefaultPath(const std::string& given, const char* name) {
  // With nothing given, "Broker.xml" becomes Sim/Broker.xml under the program folder. A given path
  // is used as it stands.
  return given.empty() ? zwin::ProgramDir() + "/Sim/" + name : given;
}

// Reads the bytes unchanged. False means only that the file could not be opened; an empty file
// gives true and an empty text, and it is left to the parser to refuse it.
bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream o;
  o << in.rdbuf();
  out = o.str();
  return true;
}

std::string FolderOf(const std::string& path) {
  // "a/b.xml" gives "a" and a bare "b.xml" gives ".". For "/b.xml" the result is empty, which
  // still works for CertDirOf, since it appends "/Certs".
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The broker's and the web service's certificates lie beside the broker's file.
std::string CertDirOf(const std::string& brokerPath) { return FolderOf(brokerPath) + "/Certs"; }

// The plug-in's request object of an order: the text the broker checks.
class OrderSignSource final : public ICASignSource {
 public:
  // Service and order are held as references, so the object must not outlive them; SignOrder makes
  // it on its stack for a single signing call.
  OrderSignSource(IQuillCarrier& c, const std::string& service, const QUILLP_ORDER_INFO& o)
      : m_carrier(c), m_service(service), m_order(o) {}
  BOOL GetStdSignString(void* pSignRecord) override {
    // The record receives a pointer into m_text, not a copy. It stays valid until the next call or
    // until this object goes, so the plug-in has to use it during SignOrder.
    if (!pSignRecord || !m_carrier.OrderSignText(m_service, m_order, m_text)) return FALSE;
    *static_cast<const char**>(pSignRecord) = m_text.c_str();
    return TRUE;
  }

 private:
  IQuillCarrier& m_carrier;
  const std::string& m_service;
  const QUILLP_ORDER_INFO& m_order;
  std::string m_text;
};

// A new client id for an order that has none: 16 hex digits from the
// system's generator, so that no two orders of a day share one.
void GiveClientId(QUILLP_ORDER_INFO& order) {
  // An id the caller has set is kept.
  if (order.clientId[0]) return;
  unsigned char b[8] = {};
  size_t got = 0;
  while (got < sizeof b) {
    // getrandom may deliver fewer bytes than asked for, so the loop goes on from what it has until
    // all 8 are there.
    const ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n <= 0) return;  // no id: a signed order is then refused, an unsigned one goes as it is
    got += static_cast<size_t>(n);
  }
  static const char digits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < sizeof b; ++i) {
    // Each byte gives two digits, high half first: 0xA7 becomes "A7". With the end mark the field
    // must have room for 17 characters.
    order.clientId[2 * i] = digits[b[i] >> 4];
    order.clientId[2 * i + 1] = digits[b[i] & 15];
  }
  order.clientId[2 * sizeof b] = 0;
}

// Signs an order of a certificate-required account through its plug-in,
// on the caller's thread (the plug-in's component lives on the thread that
// created it). An order that carries a signature goes as it is; one the
// plug-in cannot sign goes unsigned and the broker refuses it.
void SignOrder(TSObject& obj, IQuillCarrier& carrier, const std::string& service, QUILLP_ORDER_INFO& order) {
  QUILLP_CERT_INFO cert{};
  // Leaves before a plug-in is loaded when the order is already signed or its account needs no
  // signature, so most of this function concerns certificate accounts only.
  if (order.signature[0] || !obj.OrderCertificate(order.account, cert)) return;
  ICAPlugin* plugin = nullptr;
  if (!QuillPGetCAObject(cert.classId, &plugin) || !plugin) return;
  // The three fields are handed over as C texts, so each gets an end mark in case it was filled to
  // its last character.
  cert.param[sizeof cert.param - 1] = 0;
  cert.signer[sizeof cert.signer - 1] = 0;
  cert.signerKey[sizeof cert.signerKey - 1] = 0;
  char* signature = nullptr;
  OrderSignSource source(carrier, service, order);
  const char* record[1] = {nullptr};  // the sign record: its first member is the text
  // The plug-in calls back into source during SignOrder to fetch the text, and leaves the
  // signature in a buffer that is freed below. Success without a signature counts as a failure.
  if (!plugin->Init(cert.param) ||
      !plugin->SignOrder(cert.signer, cert.signerKey, &source, record, &signature) || !signature) {
    CString text;
    int code = 0;
    plugin->GetLastError(text, code);
    Log()(8).Write("QuillProxy2: an order of %s was not signed: %s (%d)", service.c_str(), text.GetString(), code);
  } else if (std::strlen(signature) >= sizeof order.signature) {
    Log()(8).Write("QuillProxy2: an order's signature of %s is too long", service.c_str());
  } else {
    std::memcpy(order.signature, signature, std::strlen(signature) + 1);
  }
  std::free(signature);  // the plug-in's texts come from malloc
  // The local copy of the certificate holds the signer's key, so it is wiped before the stack
  // memory is used again.
  Wipe(cert.signerKey, sizeof cert.signerKey);
  plugin->Release();
}

// Holds one input record per group of kinds; only the one that belongs to the kind is filled, by
// the function given to Make. The copies of passwords in login and changePwd are wiped when the
// request goes, which also covers a request that was made but never answered.
class Request : public ProxyRequest<Result, Kind, TSObject> {
 public:
  Request(Kind k, TSObject* obj) : ProxyRequest(k, obj) {}
  ~Request() override {
    Wipe(&login, sizeof login);
    Wipe(&changePwd, sizeof changePwd);
  }

  QUILLP_LOGIN_INFO login{};
  QUILLP_LOGOUT_INFO logout{};
  QUILLP_CHANGEPWD_INFO changePwd{};
  QUILLP_ORDER_INFO order{};
  QUILLP_CHANGE_INFO change{};
  QUILLP_CANCEL_INFO cancel{};
  QUILLP_QUERY_INFO query{};
  QUILLP_TDATE_INFO tdate{};
  QUILLP_LOGINCAKEY_INFO caKey{};
  QUILLP_CASIGNCHECK signCheck{};
  std::vector<QUILLP_ORDER_INFO> rows;  // NewOrders

 private:
  void Answer(IQuillCarrier& carrier, const std::string& service, Result& r) override;
};

// Runs the one carrier call that belongs to the kind and puts the outcome into r. It changes the
// request itself too: passwords are wiped once used, and orders get their client id and signature
// in place.
void Request::Answer(IQuillCarrier& carrier, const std::string& service, Result& r) {
  IQuillCarrier* c = &carrier;
  QUILLP_QUERYORDER_RECORD one{};
  switch (m_kind) {
    case Kind::Login: {
      // Copied with a bounded length, because the field may lack an end mark and the log lines
      // below need a proper text.
      const std::string who(login.loginId, strnlen(login.loginId, sizeof login.loginId));
      r.login = c->Login(service, login);
      // The password is wiped as soon as the carrier has answered and does not wait for the
      // request's end.
      Wipe(login.password, sizeof login.password);
      r.answer.code = r.login.code;
      r.answer.errorCode = r.login.errorCode;
      // Must come before the conversion on the next line. The answer's text is converted later
      // along with the others; taking the converted description here would convert it twice.
      r.answer.text = r.login.description;  // converted with every answer's text
      r.login.description = zwin::ServerTextToAnsi(r.login.description, 950);
      r.extraText = ExtraText(r.login.extras);
      r.userExtraText = ExtraText(r.login.userExtras);
      if (r.login.code == QUILL_LOGIN_OK) {
        // A further user id's accounts go to the caller's store, not to the object.
        if (login.nFlag != 1) m_obj->SetLogin(r.login.accounts, r.login.certificates);
        Log()(64).Write("QuillProxy2: %s logged in to %s with %d accounts", who.c_str(), service.c_str(),
                        static_cast<int>(r.login.accounts.size()));
        QUILL_NOTIFY_RECORD rec{};
        Put(rec.serviceId, service);
        rec.login.nStatus = 100;
        rec.login.nFlag = 1;
        Tell(QUILL_NOTIFY_LOGIN, rec);
      } else {
        // The carrier ended the slot's earlier session before it tried.
        if (login.nFlag != 1) m_obj->SetLogin({}, {});
        Log()(32).Write("QuillProxy2: login of %s to %s refused: %s", who.c_str(), service.c_str(),
                        r.login.description.c_str());
      }
      break;
    }
    case Kind::Logout:
      r.answer = c->Logout(service, logout);
      // As with a login, a flag of 1 means a further user id, whose accounts were never put into
      // the object, so its logout must not empty the object.
      if (logout.nFlag != 1) m_obj->SetLogin({}, {});
      break;
    case Kind::ChangePwd:
      r.status = c->ChangePassword(service, changePwd);
      // Both passwords go right after the call, whether the change was accepted or not.
      Wipe(changePwd.oldPassword, sizeof changePwd.oldPassword);
      Wipe(changePwd.newPassword, sizeof changePwd.newPassword);
      Log()(r.status.code ? 32 : 64).Write("QuillProxy2: password change on %s: %d", service.c_str(), r.status.code);
      break;
    case Kind::LoginCAKey:
      r.answer = c->LoginCAKey(service, caKey, r.caClassId, r.caKeyText);
      break;
    case Kind::CASignCheck:
      r.status = c->CASignCheck(service, signCheck);
      Log()(r.status.code ? 32 : 64).Write("QuillProxy2: sign check on %s: %d", service.c_str(), r.status.code);
      break;
    case Kind::NewOrders:
      for (QUILLP_ORDER_INFO& row : rows) {
        // The id comes before the signature, since the text to sign is made from the order as it
        // stands then; an id added afterwards would not be part of what was signed. Each row is
        // signed for itself because the rows may belong to different accounts.
        GiveClientId(row);
        SignOrder(*m_obj, *c, service, row);
      }
      r.answer = c->NewOrders(service, rows, r.orders);
      break;
    case Kind::NewOrder:
      GiveClientId(order);
      SignOrder(*m_obj, *c, service, order);
      r.answer = c->NewOrder(service, order, one);
      // The record is added whatever the answer was, so a refused order also gives a result of one
      // row. Changing and cancelling do the same; callers must look at the result code and not at
      // the count.
      r.orders.push_back(one);
      break;
    case Kind::ChangeOrder: r.answer = c->ChangeOrder(service, change, one); r.orders.push_back(one); break;
    case Kind::CancelOrder: r.answer = c->CancelOrder(service, cancel, one); r.orders.push_back(one); break;
    case Kind::QueryAll: r.answer = c->QueryOrders(service, query, r.orders); break;
    case Kind::QueryMatch: r.answer = c->QueryMatches(service, query, r.matches); break;
    case Kind::QueryHolding: r.answer = c->QueryHoldings(service, query, r.holdings); break;
    case Kind::TFXQueryAll: r.answer = c->QueryTFXOrders(service, query, r.tfxOrders); break;
    case Kind::TFXQueryMatch: r.answer = c->QueryTFXMatches(service, query, r.tfxMatches); break;
    case Kind::TFXQueryOI: r.answer = c->QueryTFXOI(service, query, r.tfxOI); break;
    case Kind::TFXQueryOI2: r.answer = c->QueryTFXOI2(service, query, r.tfxOI); break;
    case Kind::HKQueryOrder: r.answer = c->QueryHKOrders(service, query, r.hkOrders); break;
    case Kind::HKQueryMatch: r.answer = c->QueryHKMatches(service, query, r.hkMatches); break;
    case Kind::HKQueryHolding: r.answer = c->QueryHKHoldings(service, query, r.hkHoldings); break;
    case Kind::TDate: r.answer = c->TradeDates(service, tdate.nKind, r.serverTime, r.tdates, r.accTdates); break;
    case Kind::QueryTrade:
    case Kind::TFXQueryTrade: {
      // These two kinds take their account from SetAccountInfo and not from the query record, so
      // without it there is nothing to ask the carrier for.
      if (!m_hasAccount) {
        r.answer = NoAccountAnswer();
        Log()(16).Write("QuillProxy2: an account query on %s without its account", service.c_str());
        break;
      }
      // Works on a copy so that the caller's query stays as given. The account comes from the
      // account record with its end mark forced, and the product is emptied, so whatever the
      // caller put in either field has no effect.
      QUILLP_QUERY_INFO q = query;
      std::memcpy(q.account, m_account.account, sizeof q.account);
      q.account[sizeof q.account - 1] = 0;
      q.product[0] = 0;
      r.answer = m_kind == Kind::QueryTrade ? c->QueryTrade(service, q, r.orders)
                                             : c->QueryTFXTrade(service, q, r.tfxOrders);
      break;
    }
  }
}

// Gives null for a null pointer and for an object of another implementation, so a foreign object
// is turned away before its members are touched.
TSObject* ObjectOf(ITSObject* obj) { return dynamic_cast<TSObject*>(obj); }

// Common to all request calls: checks the pointers, creates the request and lets fill copy the
// caller's record into it. The lambdas may dereference info because fill runs only after the test
// for null. The new request's first reference goes to the caller; on failure out is not written.
template <class Fill>
BOOL Make(ITSObject* obj, ITSRequest** out, Kind k, const void* info, Fill fill) {
  TSObject* o = ObjectOf(obj);
  if (!o || !out || !info) {
    Log()(8).Write("QuillProxy2: a request without its object, record or out pointer");
    return FALSE;
  }
  Request* r = new Request(k, o);
  fill(*r);
  *out = r;
  return TRUE;
}

// Fixes the result class for the calls below. The list names the kinds a view accepts, so a result
// of one kind cannot be read through the view of another.
template <class Typed>
BOOL Typed_(ITSResult* result, Typed** out, std::initializer_list<Kind> kinds) {
  return TypedResult<Result>(result, out, kinds);
}

// Drives the broker between requests, from the timer or from a test. The lock is held only to read
// the pointer: a step can tell notices, and Tell takes the same lock.
void Step() {
  IQuillCarrier* c = nullptr;
  {
    std::lock_guard<std::mutex> g(S().lock);
    c = S().carrier.get();
  }
  // The carrier lives until QuillPFini on this same thread, so it cannot go while it steps.
  if (c) c->Tick();
}

void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD) { Step(); }

// A library name the proxy may load: letters, digits and '_' only, so no
// name given from outside reaches another folder.
bool PlainName(const std::string& n) {
  // The characters are compared one by one, so the locale has no say in what counts as a letter.
  // "tsWend" passes; "tsWend.dll" and "../tsWend" are refused for their dots and slash.
  if (n.empty() || n.size() > 64) return false;
  for (char c : n)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
  return true;
}

}  // namespace

// The library of a plain name in the proxy's library folder, loaded once.
// A second caller waits for a load under way and finds its library; the
// proxy's other calls go on meanwhile.
HMODULE LoadProxyLibrary(const std::string& name) {
  State& s = S();
  if (!PlainName(name)) {
    Log()(8).Write("QuillProxy2: '%s' is not a library name", name.c_str());
    return nullptr;
  }
  // Held through the whole load, so two callers can't load the same library side by side.
  // State::lock is taken only for the two short looks at the map, because loading can take long.
  std::lock_guard<std::mutex> load(s.loadLock);
  std::string path;
  {
    std::lock_guard<std::mutex> g(s.lock);
    path = (s.libraryDir.empty() ? zwin::ProgramDir() : s.libraryDir) + "/" + name + ".dll";
    // The key is the full path, so after QuillSimSetLibraryDir the same name is looked up and
    // loaded anew from the other folder.
    auto it = s.plugins.find(path);
    if (it != s.plugins.end()) return it->second;
  }
  HMODULE h = LoadLibraryA(path.c_str());
  // A failure is not remembered; the next call for the same name tries again.
  if (!h) {
    Log()(8).Write("QuillProxy2: %s cannot be loaded (%lu)", path.c_str(), GetLastError());
    return nullptr;
  }
  std::lock_guard<std::mutex> g(s.lock);
  s.plugins[path] = h;
  return h;
}

// The carrier a test named, else the setting's.
std::string CarrierChoice() {
  {
    // The lock ends with this block, before the settings file is read. "direct" is what the read
    // gives when the key is missing.
    std::lock_guard<std::mutex> g(S().lock);
    if (!S().carrierChoice.empty()) return S().carrierChoice;
  }
  char buf[32] = {0};
  GetPrivateProfileStringA("Trade", "Carrier", "direct", buf, sizeof buf, (zwin::ProgramDir() + "/zeph.ini").c_str());
  return buf;
}

// ---- for the further queries (QuillQueries.cpp) ----

IQuillCarrier* ProxyCarrier() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().carrier.get();
}

bool ProxyInited() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().inited;
}

// The counter is atomic, so ids can be drawn from several threads without the lock; the first one
// is 1.
int ProxyNextRequestId() { return S().nextRequest++; }

bool IsProxyObject(ITSObject* obj) { return ObjectOf(obj) != nullptr; }

// The line is passed as an argument and not as the format, so a percent sign in it is printed as
// it stands.
void ProxyLog(int level, const std::string& line) { Log()(level).Write("%s", line.c_str()); }

namespace {

// The threads of the requests answered off their caller's thread. A thread
// that ended is joined when the next one starts, the rest at QuillPFini.
struct OffThread {
  struct Worker {
    std::thread thread;
    // A thread cannot join itself, so it only sets this mark at its end; ReapEnded or
    // CloseOffThread does the joining.
    bool ended = false;
  };
  std::mutex lock;
  std::condition_variable changed;
  // A list, because each running thread keeps a pointer to its own entry. Other entries can be
  // added and erased, and the whole list swapped, without moving it.
  std::list<Worker> workers;
  int running = 0;     // started and not yet answered
  int atGate = 0;      // of them, waiting while the answers are held
  bool hold = false;   // QuillSimHoldAnswers
  // Waiting threads watch this number and not hold. A test may let go and hold again before a
  // waiter wakes: one that noted 3 still sees 4 and leaves, where a look at hold would have caught
  // it again.
  unsigned releases = 0;  // how often held answers were let go
  bool open = false;   // between QuillPInit and QuillPFini
};

OffThread& Off() {
  static OffThread o;
  return o;
}

// Moves the ended threads out under the lock and joins them without it. The lock is free for a
// while in between, so a caller must look again at whatever it had checked before.
void ReapEnded(OffThread& o, std::unique_lock<std::mutex>& g) {
  std::vector<std::thread> ended;
  for (auto it = o.workers.begin(); it != o.workers.end();)
    if (it->ended) {
      ended.push_back(std::move(it->thread));
      it = o.workers.erase(it);
    } else {
      ++it;
    }
  g.unlock();
  for (std::thread& t : ended) t.join();
  g.lock();
}

void OpenOffThread() {
  std::lock_guard<std::mutex> g(Off().lock);
  Off().open = true;
}

// Lets the held answers go; they count as running again at once. Under o.lock.
void LetGo(OffThread& o) {
  o.hold = false;
  // Set to zero here and not by each thread as it wakes; otherwise QuillSimWaitAnswers could still
  // find running equal to atGate and return before the released answers are done.
  o.atGate = 0;
  ++o.releases;
}

// Lets held answers go and waits for every thread; none starts after it.
void CloseOffThread() {
  OffThread& o = Off();
  std::list<OffThread::Worker> workers;
  {
    std::lock_guard<std::mutex> g(o.lock);
    // Closed in the same locked step that takes the list, so no thread can be added that the joins
    // below would miss.
    o.open = false;
    LetGo(o);
    workers.swap(o.workers);
  }
  o.changed.notify_all();
  // Joined without the lock, since each thread needs it to report its end. It must not run on one
  // of these threads, as that thread would be waiting for itself.
  for (OffThread::Worker& w : workers) w.thread.join();
}

}  // namespace

// Runs work on a thread of its own. False means that the proxy is not open and work was not run,
// so the caller has to deal with the request itself.
bool ProxyRunOffThread(std::function<void()> work) {
  OffThread& o = Off();
  std::unique_lock<std::mutex> g(o.lock);
  if (!o.open) return false;
  ReapEnded(o, g);
  // Asked a second time because ReapEnded let go of the lock, and CloseOffThread may have run
  // meanwhile.
  if (!o.open) return false;
  // Counted before the thread exists, so QuillSimWaitAnswers called right after this function
  // already waits for it.
  ++o.running;
  o.workers.emplace_back();
  OffThread::Worker* w = &o.workers.back();
  // The lock is still held here. A very short work can therefore not mark its entry as ended
  // before the thread object has been stored in it, and ReapEnded never meets an ended entry
  // without its thread.
  w->thread = std::thread([w, work = std::move(work)] {
    // Runs without the lock, so it may itself start further work or wait at the gate. An exception
    // that leaves it ends the process, as with every std::thread.
    work();
    OffThread& o = Off();
    {
      std::lock_guard<std::mutex> g(o.lock);
      --o.running;
      w->ended = true;  // a list node stays put until it is joined
    }
    o.changed.notify_all();
  });
  return true;
}

// Stops a thread here while a test holds the answers. It is meant for threads started by
// ProxyRunOffThread: atGate is compared with running, so a thread not counted there would upset
// QuillSimWaitAnswers.
void ProxyAnswerGate() {
  OffThread& o = Off();
  std::unique_lock<std::mutex> g(o.lock);
  if (!o.hold) return;
  ++o.atGate;
  // Wakes QuillSimWaitAnswers, for which one more thread at the gate may be the last it was
  // waiting for.
  o.changed.notify_all();
  const unsigned release = o.releases;
  o.changed.wait(g, [&] { return o.releases != release; });
}

bool ProxyAnswersRemotely() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().carrier && S().carrier->AnswersRemotely();
}

std::recursive_mutex& ProxyCallLock() {
  // Recursive, so a thread that already holds it can take it again on the way through nested
  // calls.
  static std::recursive_mutex m;
  return m;
}

}  // namespace quill

using namespace quill;

void QuillSimStep() { Step(); }

// Read when the next carrier is made; one that is already running stays. Null or an empty name
// goes back to the setting.
void QuillSimSetCarrier(const char* name) {
  std::lock_guard<std::mutex> g(S().lock);
  S().carrierChoice = name ? name : "";
}

void QuillSimSetJournal(const char* path) {
  std::lock_guard<std::mutex> g(S().lock);
  S().journalPath = path ? path : "";
}

void QuillSimSetLibraryDir(const char* dir) {
  std::lock_guard<std::mutex> g(S().lock);
  S().libraryDir = dir ? dir : "";
}

// Does slow loading ahead of QuillPInit: the broker's certificates and, for the web-service
// carrier, its library and the server's context. It reports no failure, since QuillPInit reads the
// same files and does so.
void QuillSimPrepare() {
  std::string brokerPath;
  {
    std::lock_guard<std::mutex> g(S().lock);
    brokerPath = DefaultPath(S().brokerPath, "Broker.xml");
  }
  // The users' certificates the broker checks logins and orders with, read
  // for QuillPInit's broker (which reports what is wrong in the file).
  {
    std::string text;
    sim::BrokerLoginSetup logins;
    sim::LoadProblems reportedByInit;
    if (ReadText(brokerPath, text) && sim::LoadLoginSetup(text, brokerPath, logins, reportedByInit) &&
        (!logins.caFile.empty() || !logins.certificates.empty()))
      sim::BrokerCerts::PrepareLoad(logins.certificates, logins.caFile, CertDirOf(brokerPath));
  }
  if (CarrierChoice() != "tsWend") return;
  HMODULE h = LoadProxyLibrary("tsWend");
  using PrepareFn = int (*)();
  if (auto prepare = h ? reinterpret_cast<PrepareFn>(GetProcAddress(h, "PrepareTSObject")) : nullptr) prepare();
  // The web service's context, from the certificates beside the broker's file.
  simweb::WebServer::PrepareContext(TsWendCarrier::WebServerFiles(CertDirOf(brokerPath)));
}

BOOL QuillPGetCAObject(const char* classId, ICAPlugin** out) {
  if (!out) return FALSE;
  *out = nullptr;
  // The class id is the library's name, so LoadProxyLibrary's rule for names applies: a null or
  // empty id is refused there.
  const std::string id = classId ? classId : "";
  HMODULE h = LoadProxyLibrary(id);
  if (!h) return FALSE;
  using GetCAPluginFn = int (*)(ICAPlugin**);
  auto get = reinterpret_cast<GetCAPluginFn>(GetProcAddress(h, "GetCAPlugin"));
  if (!get) {
    Log()(8).Write("QuillPGetCAObject: %s has no GetCAPlugin", id.c_str());
    return FALSE;
  }
  // Needs both a non-zero return and an object. Otherwise out is set back to null, so a caller
  // never sees a half-made plug-in. On success the caller releases it, as SignOrder does.
  if (!get(out) || !*out) {
    *out = nullptr;
    Log()(8).Write("QuillPGetCAObject: the plug-in %s is not available (%lu)", id.c_str(), GetLastError());
    return FALSE;
  }
  return TRUE;
}

void QuillSimSetFiles(const char* accountsPath, const char* brokerPath) {
  std::lock_guard<std::mutex> g(S().lock);
  S().accountsPath = accountsPath ? accountsPath : "";
  S().brokerPath = brokerPath ? brokerPath : "";
}

// The shared pointer lets a caller finish with the broker even when QuillPFini takes the carrier
// away meanwhile. Null when no carrier runs.
std::shared_ptr<sim::Broker> QuillSimBroker() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().direct ? S().direct->GetBroker() : nullptr;
}

IQuillCarrier* QuillSimCarrier() { return ProxyCarrier(); }

void QuillSimHoldAnswers(bool hold) {
  OffThread& o = Off();
  {
    std::lock_guard<std::mutex> g(o.lock);
    if (hold) o.hold = true;
    else LetGo(o);
  }
  // Told after the lock is free, so the threads that wake do not run straight into it.
  o.changed.notify_all();
}

void QuillSimWaitAnswers() {
  OffThread& o = Off();
  std::unique_lock<std::mutex> g(o.lock);
  // Returns when no started answer can go further by itself. With three started, one finished and
  // two held, running and atGate are both 2. With nothing held it waits until running is 0.
  o.changed.wait(g, [&] { return o.running == o.atGate; });
}

// Unlike the broker, this is a plain pointer into the carrier and must not be used after
// QuillPFini.
sim::BrokerLogins* QuillSimLogins() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().direct ? &S().direct->GetLogins() : nullptr;
}

int QuillSimPendingNotifies() {
  std::lock_guard<std::mutex> g(S().lock);
  // Entries of closed windows would otherwise still count as waiting, though nobody will fetch
  // them.
  DropOrphans(S());
  return static_cast<int>(S().notices.size());
}

BOOL QuillInit(HINSTANCE, const char*, const char*) {
  std::lock_guard<std::mutex> g(S().lock);
  S().inited = true;
  return TRUE;
}

void QuillFini() {
  // Before the lock is taken, since QuillPFini takes it too. It may be called when QuillPFini has
  // already run; it then finds nothing left to take down.
  QuillPFini();
  std::lock_guard<std::mutex> g(S().lock);
  S().inited = false;
}

// Builds everything in local variables and puts it into the state only at the end, so a failure on
// the way leaves the proxy as it was and the call can be repeated. It must run on a thread that
// dispatches messages, because the step timer belongs to that thread.
BOOL QuillPInit(HWND hManager, const char*, int) {
  State& s = S();
  std::string accountsPath, brokerPath, choice, journal;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.inited) {
      Log()(8).Write("QuillPInit before QuillInit");
      return FALSE;
    }
    if (!hManager || !IsWindow(hManager)) {
      Log()(8).Write("QuillPInit without a manager window");
      return FALSE;
    }
    // A second call while the carrier runs changes only the window for later notices; files and
    // settings are not read again.
    if (s.carrier) {
      s.manager = hManager;
      return TRUE;
    }
    accountsPath = DefaultPath(s.accountsPath, "Accounts.xml");
    brokerPath = DefaultPath(s.brokerPath, "Broker.xml");
    journal = s.journalPath;
  }
  // CarrierChoice takes the lock itself, so it is called after the block above has released it.
  choice = CarrierChoice();
  if (choice != "direct" && choice != "tsWend") {
    Log()(8).Write("QuillPInit: no carrier '%s' (direct or tsWend)", choice.c_str());
    return FALSE;
  }
  std::shared_ptr<sim::Market> market = VeltAttachedMarket();
  if (!market) {
    Log()(8).Write("QuillPInit: no simulated market is attached");
    return FALSE;
  }
  sim::LoadProblems problems;
  sim::BrokerSetup setup;
  DirectLoginFiles files;
  std::string brokerText;
  const bool setupOk = ReadText(brokerPath, brokerText) && setup.LoadText(brokerText, brokerPath, problems) &&
                       sim::LoadLoginSetup(brokerText, brokerPath, files.logins, problems);
  auto users = std::make_unique<sim::Accounts>();
  // Read even when the broker's file has failed, so the log shows the problems of both files at
  // once.
  const bool usersOk = ReadText(accountsPath, files.accountsText) &&
                       users->LoadText(files.accountsText, accountsPath, problems);
  for (const sim::LoadProblem& p : problems) Log()(16).Write("%s", sim::FormatProblem(p).c_str());
  if (!setupOk || !usersOk) {
    Log()(8).Write("QuillPInit: %s cannot be read", setupOk ? accountsPath.c_str() : brokerPath.c_str());
    return FALSE;
  }
  files.accountsPath = accountsPath;
  files.certDir = CertDirOf(brokerPath);
  if (journal.empty()) {
    // The broker's journal: a name alone lies in the user's settings folder.
    char buf[512] = {0};
    GetPrivateProfileStringA("Trade", "BrokerJournal", "", buf, sizeof buf, (zwin::ProgramDir() + "/zeph.ini").c_str());
    journal = buf;
    // Only a name from the setting is moved: "day.log" lies in the settings folder, "/var/day.log"
    // stays as it is. A test's path is used unchanged, and with neither the path is empty.
    if (!journal.empty() && journal[0] != '/') journal = zwin::UserConfigDir() + "/" + journal;
  }
  files.journalPath = journal;
  files.runScript = GetPrivateProfileIntA("Trade", "BrokerScript", 0, (zwin::ProgramDir() + "/zeph.ini").c_str()) != 0;
  files.trace = [](const std::string& line) { Log()(64).Write("%s", line.c_str()); };
  auto log = [](const std::string& line) { Log()(32).Write("%s", line.c_str()); };
  TsWendSetup web;
  web.certDir = files.certDir;
  web.trace = [](const std::string& line) { Log()(64).Write("%s", line.c_str()); };
  if (choice == "tsWend") {
    // The account pages' books come from the same file.
    auto books = std::make_shared<sim::BrokerBooks>();
    // The problems of the first reading are already in the log and would be written again.
    problems.clear();
    books->LoadText(brokerText, brokerPath, problems);
    for (const sim::LoadProblem& p : problems) Log()(16).Write("%s", sim::FormatProblem(p).c_str());
    // Needs setup, which is moved into the direct carrier further down, so the books have to be
    // finished before that.
    books->AddDefaults(setup);
    web.books = books;
  }
  {
    // The shared secrets lie beside tsWend.
    std::lock_guard<std::mutex> g(s.lock);
    web.secretsPath = (s.libraryDir.empty() ? zwin::ProgramDir() : s.libraryDir) + "/" + halvane::kTradeSecretsFile;
  }
  std::unique_ptr<IQuillCarrier> carrier;
  auto d = std::make_unique<DirectCarrier>(market, std::move(setup), std::move(users), std::move(files), log);
  // Noted now because d is moved away below, into the wrapping carrier or into carrier. The object
  // itself stays where it is.
  DirectCarrier* direct = d.get();
  if (choice == "tsWend") {
    // The web-service carrier wraps the direct one and serves its broker on a loopback port.
    carrier = TsWendCarrier::Make(LoadProxyLibrary("tsWend"), std::move(d), web, log);
    if (!carrier) {
      Log()(8).Write("QuillPInit: the tsWend carrier cannot start");
      return FALSE;
    }
  } else {
    carrier = std::move(d);
  }
  // Fetched while carrier is still the local owner; under the lock below it is moved into the
  // state.
  std::vector<QuillServiceDesc> services = carrier->Services();
  // A notice told before the manager window is stored below finds no window and is dropped by
  // Tell.
  carrier->SetSink(Tell);
  // Later fills and expiries are told without a request.
  const UINT_PTR timer = SetTimer(nullptr, 0, kQuillStepMs, StepTimer);
  if (!timer) Log()(8).Write("QuillPInit: no step timer (%lu); the broker steps only with requests", GetLastError());
  // The HTML host's fill pages read this broker.
  simweb::SetFillPageSource([](const std::string& path, const std::string& account, std::string& html, bool simplified) {
    // Asks for the broker with each page and captures nothing, so the function handed over does
    // not keep a carrier alive.
    std::shared_ptr<sim::Broker> broker = QuillSimBroker();
    sim::BrokerLogins* logins = QuillSimLogins();
    return broker && logins && simweb::BuildFillPage(*broker, *logins, path, account, html, simplified);
  });
  {
    // Carrier, direct pointer, services and window appear in one locked step, so no other thread
    // sees only some of them. The client's version and address set before this call reach the
    // carrier here.
    std::lock_guard<std::mutex> g(s.lock);
    s.stepTimer = timer;
    carrier->SetClient(s.client);
    s.manager = hManager;
    s.services = std::move(services);
    s.carrier = std::move(carrier);
    s.direct = direct;
  }
  // Comes last: work off the thread is accepted only once there is a carrier to answer it.
  OpenOffThread();
  return TRUE;
}

void QuillPAskStop() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Only asks; the carrier stays in place and QuillPFini still has to follow.
  if (s.carrier) s.carrier->AskStop();
}

void QuillPFini() {
  // The order of these three calls matters, as each ends a user of the carrier or its broker
  // before the carrier is destroyed. They run without State::lock because the threads they wait
  // for may need it.
  CloseOffThread();  // their answers read the carrier that goes here
  QuillMFini();  // it reads the broker that goes here
  simweb::SetFillPageSource(nullptr);  // waits for a page being served
  State& s = S();
  std::unique_ptr<IQuillCarrier> carrier;
  std::map<std::string, TSObject*> objects;
  UINT_PTR timer = 0;
  {
    // Takes everything out under the lock, so other calls find no carrier from here on, while the
    // destroying happens below without the lock.
    std::lock_guard<std::mutex> g(s.lock);
    carrier = std::move(s.carrier);
    s.direct = nullptr;
    objects.swap(s.objects);
    std::swap(timer, s.stepTimer);
  }
  // The timer has no window, so it can be stopped only from the thread that set it; QuillPFini
  // therefore belongs on the thread of QuillPInit.
  if (timer) KillTimer(nullptr, timer);
  // Outside the lock: a telling sink takes it.
  if (carrier) carrier->SetSink(nullptr);
  carrier.reset();
  // Gives back only the proxy's own reference. An object a caller still holds lives on until that
  // caller releases it.
  for (auto& o : objects) o.second->Release();
  std::lock_guard<std::mutex> g(s.lock);
  // Services, notices and trade dates go with the carrier. The paths, test choices, client data
  // and loaded libraries stay and serve the next QuillPInit.
  s.services.clear();
  s.notices.clear();
  s.tdates.clear();
  s.manager = nullptr;
}

void QuillSetVersionNum(int version) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Kept in the state as well as handed on, so it does not matter whether it is set before or
  // after QuillPInit.
  s.client.version = version;
  if (s.carrier) s.carrier->SetClient(s.client);
}

void QuillSetIP(const char* address) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.client.address = address ? address : "";
  if (s.carrier) s.carrier->SetClient(s.client);
}

void QuillSetAuth(const char* text) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Wiped before the assignment, which might otherwise release the old buffer with the secret
  // still in it.
  Wipe(s.auth);
  s.auth = text ? text : "";
}

void QuillSimSetConfigValue(const char* serviceId, const char* key, const char* value) {
  std::lock_guard<std::mutex> g(g_configLock);
  const auto k = std::make_pair(std::string(serviceId ? serviceId : ""), std::string(key ? key : ""));
  // An empty value removes the entry, so GetValue answers 0 for it as for one that was never set.
  if (value && *value) ConfigValues()[k] = value;
  else ConfigValues().erase(k);
}

void QuillSimClearConfigValues() {
  std::lock_guard<std::mutex> g(g_configLock);
  ConfigValues().clear();
}

void QuillClearAllCache(const char* serviceId) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.objects.find(serviceId ? serviceId : "");
  // Empties the accounts and certificates of the object only; the carrier is not asked and no
  // logout is sent. A service whose object was never fetched has nothing to clear.
  if (it != s.objects.end()) it->second->SetLogin({}, {});
}

int QuillPGetTSCount() {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<int>(S().services.size());
}

BOOL QuillPGetTSInfo(int index, QUILLP_TSINFO* out) {
  std::lock_guard<std::mutex> g(S().lock);
  if (!out || index < 0 || index >= static_cast<int>(S().services.size())) return FALSE;
  *out = QUILLP_TSINFO{};
  Put(out->id, S().services[static_cast<size_t>(index)].id);
  Put(out->name, S().services[static_cast<size_t>(index)].name);
  return TRUE;
}

// Makes the service's object on first use and returns the same one after that. Each success adds a
// reference the caller must release. Before QuillPInit there are no services, so every id fails.
BOOL QuillPGetTSObject(const char* serviceId, ITSObject** out, const QUILLP_NOTIFY_INFO*) {
  if (!out) return FALSE;
  *out = nullptr;
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  const std::string id = serviceId ? serviceId : "";
  auto it = s.objects.find(id);
  if (it == s.objects.end()) {
    const QuillServiceDesc* d = nullptr;
    for (const QuillServiceDesc& x : s.services)
      if (x.id == id) d = &x;
    if (!d) {
      Log()(16).Write("QuillPGetTSObject: no service %s", id.c_str());
      return FALSE;
    }
    // A new object starts with one reference, which belongs to the map; the AddRef below is the
    // caller's.
    it = s.objects.emplace(id, new TSObject(*d)).first;
  }
  it->second->AddRef();
  *out = it->second;
  return TRUE;
}

int QuillGetNotify(LPARAM lParam, void* record384, int* kind) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // Reading takes the notice out, even when the caller passes no record buffer, so a second call
  // with the same id gives -1. The buffer must have room for a whole QUILL_NOTIFY_RECORD.
  auto it = s.notices.find(static_cast<int>(lParam));
  if (it == s.notices.end()) {
    if (kind) *kind = -1;
    return -1;
  }
  if (record384) std::memcpy(record384, &it->second.record, sizeof(QUILL_NOTIFY_RECORD));
  const int k = it->second.kind;
  s.notices.erase(it);
  if (kind) *kind = k;
  return k;
}

// As with all request calls, the record is copied, so the caller may change or wipe its own once
// this returns. Nothing is sent yet; that happens when the request is answered.
BOOL QuillPRequest_Login(ITSObject* obj, ITSRequest** out, const QUILLP_LOGIN_INFO* info) {
  return Make(obj, out, Kind::Login, info, [&](Request& r) { r.login = *info; });
}
BOOL QuillPRequest_Logout(ITSObject* obj, ITSRequest** out, const QUILLP_LOGOUT_INFO* info) {
  return Make(obj, out, Kind::Logout, info, [&](Request& r) { r.logout = *info; });
}
BOOL QuillPRequest_ChangePwd(ITSObject* obj, ITSRequest** out, const QUILLP_CHANGEPWD_INFO* info) {
  return Make(obj, out, Kind::ChangePwd, info, [&](Request& r) { r.changePwd = *info; });
}
BOOL QuillPRequest_NewOrder(ITSObject* obj, ITSRequest** out, const QUILLP_ORDER_INFO* info) {
  return Make(obj, out, Kind::NewOrder, info, [&](Request& r) { r.order = *info; });
}
BOOL QuillPRequest_ChangeOrder(ITSObject* obj, ITSRequest** out, const QUILLP_CHANGE_INFO* info) {
  return Make(obj, out, Kind::ChangeOrder, info, [&](Request& r) { r.change = *info; });
}
BOOL QuillPRequest_CancelOrder(ITSObject* obj, ITSRequest** out, const QUILLP_CANCEL_INFO* info) {
  return Make(obj, out, Kind::CancelOrder, info, [&](Request& r) { r.cancel = *info; });
}
BOOL QuillPRequest_QueryAll(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  return Make(obj, out, Kind::QueryAll, info, [&](Request& r) { r.query = *info; });
}
BOOL QuillPRequest_QueryMatch(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  return Make(obj, out, Kind::QueryMatch, info, [&](Request& r) { r.query = *info; });
}
BOOL QuillPRequest_QueryHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  return Make(obj, out, Kind::QueryHolding, info, [&](Request& r) { r.query = *info; });
}

BOOL QuillPResult_Login(ITSResult* result, ITSResultLogin** out) { return Typed_(result, out, {Kind::Login}); }
namespace {
// The futures query record is the general one without the product.
QUILLP_QUERY_INFO FromTFX(const QUILLP_TFX_QUERY_INFO& t) {
  QUILLP_QUERY_INFO q{};
  q.nDate = t.nDate;
  q.nTradeType = t.nTradeType;
  q.nSilent = t.nSilent;
  // Copies as many bytes as the target field has, and the line after the two copies sets the end
  // marks, since the source fields may be full. The product stays empty from the initialisation.
  std::memcpy(q.account, t.account, sizeof q.account);
  std::memcpy(q.branch, t.branch, sizeof q.branch);
  q.account[sizeof q.account - 1] = q.branch[sizeof q.branch - 1] = 0;
  return q;
}
}  // namespace

BOOL QuillPRequest_TFXQueryAll(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  return Make(obj, out, Kind::TFXQueryAll, info, [&](Request& r) { r.query = FromTFX(*info); });
}
BOOL QuillPRequest_TFXQueryMatch(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  return Make(obj, out, Kind::TFXQueryMatch, info, [&](Request& r) { r.query = FromTFX(*info); });
}
BOOL QuillPRequest_TFXQueryOI(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  return Make(obj, out, Kind::TFXQueryOI, info, [&](Request& r) { r.query = FromTFX(*info); });
}
BOOL QuillPRequest_TFXQueryOI2(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  return Make(obj, out, Kind::TFXQueryOI2, info, [&](Request& r) { r.query = FromTFX(*info); });
}
BOOL QuillPRequest_HKQueryMergeOrder(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  return Make(obj, out, Kind::HKQueryOrder, info, [&](Request& r) { r.query = *info; });
}
BOOL QuillPRequest_HKQueryMatch(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  return Make(obj, out, Kind::HKQueryMatch, info, [&](Request& r) { r.query = *info; });
}
BOOL QuillPRequest_HKQueryHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  return Make(obj, out, Kind::HKQueryHolding, info, [&](Request& r) { r.query = *info; });
}
BOOL QuillPRequest_TDate(ITSObject* obj, ITSRequest** out, const QUILLP_TDATE_INFO* info) {
  return Make(obj, out, Kind::TDate, info, [&](Request& r) { r.tdate = *info; });
}
BOOL QuillPResult_TFXQueryAll(ITSResult* result, ITSResultTFXQueryOrder** out) {
  return Typed_(result, out, {Kind::TFXQueryAll});
}
BOOL QuillPResult_TFXQueryMatch(ITSResult* result, ITSResultTFXQueryMatch** out) {
  return Typed_(result, out, {Kind::TFXQueryMatch});
}
// The two open-interest kinds fill the same list, but each has its own call here, so a result of
// one is refused by the other.
BOOL QuillPResult_TFXQueryOI(ITSResult* result, ITSResultTFXQueryOI** out) {
  return Typed_(result, out, {Kind::TFXQueryOI});
}
BOOL QuillPResult_TFXQueryOI2(ITSResult* result, ITSResultTFXQueryOI2** out) {
  return Typed_(result, out, {Kind::TFXQueryOI2});
}
BOOL QuillPResult_HKQueryMergeOrder(ITSResult* result, ITSResultHKQueryOrder** out) {
  return Typed_(result, out, {Kind::HKQueryOrder});
}
BOOL QuillPResult_HKQueryMatch(ITSResult* result, ITSResultHKQueryMatch** out) {
  return Typed_(result, out, {Kind::HKQueryMatch});
}
BOOL QuillPResult_HKQueryHolding(ITSResult* result, ITSResultHKHolding** out) {
  return Typed_(result, out, {Kind::HKQueryHolding});
}
BOOL QuillPResult_TDate(ITSResult* result, ITSResultTDate** out) { return Typed_(result, out, {Kind::TDate}); }

BOOL QuillSetTDate(const char* serviceId, int kind, const QUILLP_SETTDATE_INFO* info) {
  // A date of zero or below is refused, so an entry that QuillGetTDate finds holds a positive
  // date. Setting the same service and kind again replaces it.
  if (!serviceId || !info || info->tDate <= 0) return FALSE;
  std::lock_guard<std::mutex> g(S().lock);
  S().tdates[{serviceId, kind}] = *info;
  return TRUE;
}

BOOL QuillGetTDate(const char* serviceId, int kind, QUILLP_SETTDATE_INFO* out) {
  std::lock_guard<std::mutex> g(S().lock);
  auto it = S().tdates.find({serviceId ? serviceId : "", kind});
  if (it == S().tdates.end() || !out) return FALSE;
  *out = it->second;
  return TRUE;
}

BOOL QuillSetServerTime(int nDate, int nTime) {
  std::lock_guard<std::mutex> g(S().lock);
  S().serverDate = nDate;
  S().serverTime = nTime;
  // A flag of its own, because neither number is checked and a date or time of 0 could not tell
  // "never set" from "set to 0". QuillPFini does not reset it.
  S().serverTimeSet = true;
  return TRUE;
}

BOOL QuillGetServerTimeSet(int* pDate, int* pTime) {
  std::lock_guard<std::mutex> g(S().lock);
  if (!S().serverTimeSet) return FALSE;
  if (pDate) *pDate = S().serverDate;
  if (pTime) *pTime = S().serverTime;
  return TRUE;
}

BOOL QuillPRequest_NewOrders(ITSObject* obj, ITSRequest** out, const QUILLP_ORDER_INFO* rows, int count) {
  // The count is checked before the rows are touched; a null rows pointer is caught by Make. The
  // rows are copied, so the ids and signatures added later do not show in the caller's array.
  if (count < 1 || count > 100) {
    Log()(8).Write("QuillProxy2: a request of %d order rows", count);
    return FALSE;
  }
  return Make(obj, out, Kind::NewOrders, rows, [&](Request& r) { r.rows.assign(rows, rows + count); });
}
BOOL QuillPRequest_LoginCAKey(ITSObject* obj, ITSRequest** out, const QUILLP_LOGINCAKEY_INFO* info) {
  return Make(obj, out, Kind::LoginCAKey, info, [&](Request& r) { r.caKey = *info; });
}
BOOL QuillPRequest_CASignCheck(ITSObject* obj, ITSRequest** out, const QUILLP_CASIGNCHECK* info) {
  return Make(obj, out, Kind::CASignCheck, info, [&](Request& r) { r.signCheck = *info; });
}
BOOL QuillPResult_LoginCAKey(ITSResult* result, ITSResultLoginCAKey** out) {
  return Typed_(result, out, {Kind::LoginCAKey});
}
BOOL QuillPResult_CASignCheck(ITSResult* result, ITSResultCASignCheck** out) {
  return Typed_(result, out, {Kind::CASignCheck});
}
// Gives the text a caller would have to sign for this order. It is made from the order as given
// and no client id is added here, so an order that is to be signed outside must carry its id
// already.
BOOL QuillPGetOrderSignText(ITSObject* obj, const QUILLP_ORDER_INFO* info, char* out, int size) {
  TSObject* o = ObjectOf(obj);
  if (!o || !info || !out || size <= 0) return FALSE;
  IQuillCarrier* c = nullptr;
  {
    std::lock_guard<std::mutex> g(S().lock);
    c = S().carrier.get();
  }
  std::string text;
  // A text of 20 characters needs a size of at least 21. When it doesn't fit nothing is written.
  if (!c || !c->OrderSignText(o->GetServiceID(), *info, text) || text.size() >= static_cast<size_t>(size))
    return FALSE;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return TRUE;
}

BOOL QuillPResult_ChangePwd(ITSResult* result, ITSResultChangePwd** out) {
  return Typed_(result, out, {Kind::ChangePwd});
}
BOOL QuillPResult_Order(ITSResult* result, ITSResultOrder** out) {
  // Goes through the query view, which a Result implements, and converts from there to the
  // narrower order view. On failure out is not written by this function.
  ITSResultQueryOrder* q = nullptr;
  if (!Typed_(result, &q, {Kind::NewOrder, Kind::ChangeOrder, Kind::CancelOrder, Kind::NewOrders})) return FALSE;
  *out = q;
  return TRUE;
}
BOOL QuillPRequest_QueryTrade(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  const QUILLP_QUERY_INFO none{};
  // Here info may be null, as the account comes from SetAccountInfo. The empty record is passed
  // only to satisfy Make's test for null; without info the request keeps its zeroed query.
  return Make(obj, out, Kind::QueryTrade, &none, [&](Request& r) {
    if (info) r.query = *info;
  });
}
BOOL QuillPRequest_TFX_QueryTrade(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  const QUILLP_TFX_QUERY_INFO none{};
  // Make runs the function before it returns, so the references to info and none are still valid
  // when it uses them.
  return Make(obj, out, Kind::TFXQueryTrade, &none, [&](Request& r) { r.query = FromTFX(info ? *info : none); });
}
BOOL QuillPResult_QueryTrade(ITSResult* result, ITSResultQueryOrder** out) {
  return Typed_(result, out, {Kind::QueryTrade});
}
BOOL QuillPResult_TFX_QueryTrade(ITSResult* result, ITSResultTFXQueryOrder** out) {
  return Typed_(result, out, {Kind::TFXQueryTrade});
}

BOOL QuillPResult_QueryAll(ITSResult* result, ITSResultQueryOrder** out) {
  return Typed_(result, out, {Kind::QueryAll});
}
BOOL QuillPResult_QueryMatch(ITSResult* result, ITSResultQueryMatch** out) {
  return Typed_(result, out, {Kind::QueryMatch});
}
BOOL QuillPResult_QueryHolding(ITSResult* result, ITSResultHolding** out) {
  return Typed_(result, out, {Kind::QueryHolding});
}
