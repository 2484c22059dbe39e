/*
 * Keeps connections to message servers and reference-counted subscriptions to their messages, and
 * passes changes on to windows and listeners. Service notices arrive as window messages in
 * OnNotify, which updates the matching subscription under the write lock and then tells the
 * registered windows through BroadcastNotify. Dynamic data reports take another path:
 * TradeMsgNotify queues them, and a short-lived worker thread parses each one and calls the
 * trade-message listeners. m_workerLock keeps subscriptions in place while the worker uses them,
 * m_queueLock guards the queue and the run flags, and m_listenerLock guards the listener list. The
 * worker must be stopped before the subscriptions are cleared, as TermPre and the destructor do.
 */
#include "MgrMsg.h"

#include "NotifyFields.h"

#include <algorithm>
#include <cstring>

#include "KorrProxy.h"
#include "QuillProxy2.h"
#include "ResText.h"
#include "TimeCostLog.h"
#include "ZephLog.h"
#include "zwin/SignalStack.h"

namespace {

// Built on first use, so the order of static initialisation does not matter. Hooks may be left
// unset, so callers test each one before calling it.
MgrMsgServices& Services() {
  static MgrMsgServices services;
  return services;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Not owned: SetMgrMsg just stores the pointer and nothing here deletes it.
CMgrMsg* g_pMgrMsg = nullptr;

const UINT kIdsMsgComponent = 10016;
const UINT kIdsTradeMsgComponent = 10017;

// A text field of a proxy record, at most its size.
template <size_t N>
CString Field(const char (&text)[N]) {
  // A record field can be full to its last byte with no terminator. Bounding by N handles that: a
  // char[4] holding ABCD gives four characters.
  return CString(text, static_cast<int>(strnlen(text, N)));
}

// Releases the lock on every way out of the scope, including an early return or an exception,
// which the worker paths rely on.
class ReadGuard {
 public:
  explicit ReadGuard(CReadWriteLock& lock) : m_lock(lock) { m_lock.LockRead(); }
  ~ReadGuard() { m_lock.UnlockRead(); }

 private:
  CReadWriteLock& m_lock;
};

class WriteGuard {
 public:
  explicit WriteGuard(CReadWriteLock& lock) : m_lock(lock) { m_lock.LockWrite(); }
  ~WriteGuard() { m_lock.UnlockWrite(); }

 private:
  CReadWriteLock& m_lock;
};

// The ID followed directly by the key, so "S1" and "42" give "S142"; null counts as empty. Both
// the subscription and the waiting-account maps are keyed this way, so lookups must pass the two
// parts in the same order.
CString SubKey(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  return CString(lpszMsgID ? lpszMsgID : "") + (lpszMsgKey ? lpszMsgKey : "");
}

}  // namespace

CMgrMsg* GetMgrMsg() { return g_pMgrMsg; }
void SetMgrMsg(CMgrMsg* pMgr) { g_pMgrMsg = pMgr; }

// ---- CMsgSymbol

BOOL CMsgSymbol::Open() {
  // Already open: keep the handle, so the message is not added to the proxy a second time.
  if (hSymbol) return TRUE;
  if (!QuillAddMsg(strMsgID, strMsgKey, nType)) return FALSE;
  hSymbol = QuillGetMsgSymbol(strMsgID, strMsgKey);
  if (!hSymbol) {
    // Undoes the add above, so a failed open leaves nothing registered with the proxy.
    QuillRemoveMsg(strMsgID, strMsgKey);
    return FALSE;
  }
  ReadHeader();
  return TRUE;
}

void CMsgSymbol::Close() {
  if (!hSymbol) return;
  QuillReleaseMsgSymbol(hSymbol);
  // Clearing the handle makes a second Close do nothing, which keeps adds and removes paired.
  hSymbol = nullptr;
  QuillRemoveMsg(strMsgID, strMsgKey);
}

void CMsgSymbol::ReadHeader() {
  // Zeroed first, so that without a handle the header is blank and not left over from an earlier
  // read.
  header = QUILLM_SYMBOL_HEADER{};
  if (hSymbol) QuillGetMsgSymbolHeader(hSymbol, &header);
}

// nIndex counts from 1 while rows counts from 0. With nIndex 3 and nCount 2, last is 4 and the
// rows compared are rows[2] and rows[3]. Returns TRUE only if some text differed.
BOOL CMsgSymbol::UpdateData(int nIndex, int nCount) {
  if (!hSymbol || nIndex < 1 || nCount < 1) return FALSE;
  const int last = nIndex - 1 + nCount;
  // A range reaching past what the proxy holds is refused whole, before any row or change list is
  // touched.
  if (QuillGetMsgSymbolCount(hSymbol) < last) return FALSE;
  ReadHeader();
  // A header without a usable row size, 0 or 1, falls back to the default size.
  const int rowSize = header.nRowSize > 1 ? header.nRowSize : kQuillMsgRowSize;
  std::vector<char> data(static_cast<size_t>(nCount) * static_cast<size_t>(rowSize), 0);
  const int got = QuillGetMsgSymbolData(hSymbol, nIndex, nCount, data.data(), rowSize);
  // Only ever grows here, so reading a single early row does not drop the later ones.
  if (static_cast<int>(rows.size()) < last) rows.resize(static_cast<size_t>(last));
  changedRows.clear();
  BOOL bChanged = FALSE;
  for (int i = 0; i < got && i < nCount; ++i) {
    const char* p = data.data() + static_cast<size_t>(i) * static_cast<size_t>(rowSize);
    const CString text(p, static_cast<int>(strnlen(p, static_cast<size_t>(rowSize))));
    CString& row = rows[static_cast<size_t>(nIndex - 1 + i)];
    if (row == text) continue;
    const bool wasEmpty = row.IsEmpty();
    row = text;
    bChanged = TRUE;
    // A row filled for the first time makes the result TRUE but is not listed. Going from empty to
    // "A" adds nothing to changedRows; going from "A" to "B" adds its index.
    if (!wasEmpty) changedRows.push_back(nIndex - 1 + i);
  }
  // These two describe the range that was read, not the rows that differed; changedRows holds
  // those.
  nFirstChanged = nIndex - 1;
  nChangedCount = got;
  Log()(256).Write("CMsgSymbol::UpdateData(Index, Count)%d %d\n", nIndex, nCount);
  return bChanged;
}

// Lists every held row without asking the proxy again, for a receiver that has not seen any of
// them yet.
void CMsgSymbol::MarkAllChanged() {
  changedRows.clear();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) changedRows.push_back(i);
  nFirstChanged = 0;
  nChangedCount = static_cast<int>(rows.size());
}

void CMsgSymbol::SetInstData(LPCSTR lpszData) {
  {
    // The inner scope ends before the log call, so m_instLock is not held while writing the log.
    std::lock_guard<std::mutex> g(m_instLock);
    m_strInstData = lpszData ? lpszData : "";
  }
  Log()(256).Write("CMsgSymbol::SetInstData(sData) %s\n", lpszData ? lpszData : "");
}

void CMsgSymbol::SetDynamicInstData(LPCSTR lpszData) {
  {
    std::lock_guard<std::mutex> g(m_instLock);
    // The same field that SetInstData writes, so whichever of the two came last is what
    // GetInstData returns.
    m_strInstData = lpszData ? lpszData : "";
  }
  Log()(256).Write("CMsgSymbol::SetDynamicInstData(strData) %s\n", lpszData ? lpszData : "");
}

CString CMsgSymbol::GetInstData() const {
  // Hands back a copy made under the lock, because the worker may replace the text while another
  // thread is reading it.
  std::lock_guard<std::mutex> g(m_instLock);
  return m_strInstData;
}

// ---- CMgrMsg

BEGIN_MESSAGE_MAP(CMgrMsg, CMgrBase)
ON_MESSAGE(WM_MSG_NOTIFY, OnServiceNotify)
ON_MESSAGE(WM_TRADE_MSG_NOTIFY, OnTradeMsg)
END_MESSAGE_MAP()

void CMgrMsg::SetServices(MgrMsgServices services) { Services() = std::move(services); }
const MgrMsgServices& CMgrMsg::GetServices() { return Services(); }

CMgrMsg::CMgrMsg() {
  m_strName = "MgrMsg";
  // Manual reset and initially unsignalled. Once a run sets it, it stays set until RunWorker
  // resets it, so StopWorker cannot miss an end that came before its wait.
  m_hDoneEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
}

CMgrMsg::~CMgrMsg() {
  // The worker uses both the subscriptions and the event, so it has to be gone before either is
  // released.
  StopWorker();
  DeleteAll();
  if (m_hDoneEvent) ::CloseHandle(m_hDoneEvent);
}

BOOL CMgrMsg::InitPre(int* pContinue) {
  CTimeCostLog timer("MgrMsg InitPre");
  CMgrBase::InitPre(pContinue);
  if (!AfxGetApp()) return FALSE;
  // The worker is not started unless both texts can be loaded.
  if (LoadText(kIdsMsgComponent).IsEmpty() || LoadText(kIdsTradeMsgComponent).IsEmpty()) return FALSE;
  return StartWorker();
}

BOOL CMgrMsg::InitPos(CWnd* pOwner) {
  CTimeCostLog timer("MgrMsg InitPos");
  // Both libraries below are given m_hWnd to send their notices to, so the base step has to
  // succeed first.
  if (!CMgrBase::InitPos(pOwner)) return FALSE;
  // The message service tells the order-routing connections and answers its
  // queries (WM_TRADE_MSG_NOTIFY) to this window too.
  VeltMsgInit(m_hWnd);
  if (LoadText(kIdsTradeMsgComponent).IsEmpty()) return FALSE;
  return QuillMInit(m_hWnd, this);
}

// The message library's thread ends while the other components wind down.
void CMgrMsg::TermAsk() { VeltMsgAskEnd(); }

BOOL CMgrMsg::TermPre() {
  CTimeCostLog timer("MgrMsg TermPre");
  // StopWorker returns only after the worker has finished, so no listener still holds a
  // subscription pointer when DeleteAll clears them.
  StopWorker();
  DeleteAll();
  return TRUE;
}

BOOL CMgrMsg::TermPos() {
  CTimeCostLog timer("MgrMsg TermPos");
  VeltMsgFiniData();
  VeltMsgFini();
  CMgrBase::TermPos();
  return TRUE;
}

void CMgrMsg::DeleteAll() {
  WriteGuard g(m_workerLock);
  m_conns.clear();
  m_connNames.clear();
  m_subscriptions.clear();  // each closes its proxy subscription
  m_waitingAccounts.clear();
}

BOOL CMgrMsg::DoConnect(BOOL bConnect, int nIndex) {
  // -1 selects the order-routing servers and 0 or above is a trade-service index; other negative
  // values are refused.
  if (nIndex == -1) return ConnectOrloServers(bConnect);
  if (nIndex < 0) return 0;
  return ConnectTradeService(bConnect, nIndex);
}

// ---- trade-service connections

BOOL CMgrMsg::ConnectTradeService(BOOL bConnect, int nIndex) {
  // A connMsg hook that returns 0 turns message connections off; that counts as success with
  // nothing done.
  if (Services().connMsg && Services().connMsg() == 0) return TRUE;
  if (bConnect) {
    // Connect first, then take references, then retry accounts that were waiting for a login.
    // Disconnecting runs the first two in reverse, so references are dropped while the connections
    // still exist.
    ConnectServers(nIndex, TRUE);
    RefServers(nIndex, TRUE);
    OpenWaitingAccounts();
  } else {
    RefServers(nIndex, FALSE);
    ConnectServers(nIndex, FALSE);
  }
  return TRUE;
}

BOOL CMgrMsg::ConnectTradeServiceById(LPCSTR lpszServiceID, BOOL bDisconnect) {
  // An unset lookup hook is treated like an unknown service: the index is -1 and the call fails.
  const int index = Services().findTradeService ? Services().findTradeService(lpszServiceID) : -1;
  if (index < 0) return FALSE;
  return ConnectTradeService(!bDisconnect, index);
}

BOOL CMgrMsg::ConnectTradeServiceByIdNow(LPCSTR lpszServiceID) {
  const int index = Services().findTradeService ? Services().findTradeService(lpszServiceID) : -1;
  if (index < 0) return FALSE;
  // Goes straight to the connecting steps, so unlike ConnectTradeService it does not consult the
  // connMsg hook.
  ConnectServersOnly(index);
  AddRefServers(index);
  OpenWaitingAccounts();
  return TRUE;
}

void CMgrMsg::ForEachEntry(int nIndex, const std::function<void(const QUILLP_ACCINFO&)>& fn) {
  ITSObject* obj = Services().getTSObject ? Services().getTSObject(nIndex) : nullptr;
  if (!obj) return;
  const int count = obj->GetMsgServerCount();
  for (int i = 0; i < count; ++i) {
    QUILLP_ACCINFO e{};
    if (obj->GetMsgServer(i, &e)) fn(e);
  }
  // Balances the reference obtained from getTSObject. Anything added above that returns early must
  // release the object too.
  obj->Release();
}

void CMgrMsg::ConnectServersOnly(int nIndex) {
  CString specialID;
  int width = 0;
  // The special connection needs all three: a setting for this index, a non-empty ID and a
  // positive width.
  const BOOL special = Services().specialRefSetting && Services().specialRefSetting(nIndex, specialID, width) &&
                       !specialID.IsEmpty() && width > 0;
  std::vector<QUILLP_ACCINFO> entries;
  ForEachEntry(nIndex, [&](const QUILLP_ACCINFO& e) { entries.push_back(e); });
  if (entries.empty()) return;
  // With three entries and a special setting there are four passes: i = 0 to 2 use their own entry
  // and key, and i = 3 reuses entry 2 with specialID as the key.
  const int passes = static_cast<int>(entries.size()) + (special ? 1 : 0);
  for (int i = 0; i < passes; ++i) {
    // The extra pass: the special connection, keyed by the special MsgID on the last real entry.
    const QUILLP_ACCINFO& e = entries[std::min(static_cast<size_t>(i), entries.size() - 1)];
    const CString key = i < static_cast<int>(entries.size()) ? Field(e.msgConnKey) : specialID;
    if (key.IsEmpty()) continue;
    CString name;
    name.Format("%s_%s", (LPCSTR)Field(e.msgGroup), (LPCSTR)key);
    // Several entries may name the same group and key; only the first of them connects.
    if (m_connNames.count(name)) continue;
    m_connNames[name] = key;
    int kind = CMsgConnInfo::CONN_PUSH;
    CString mode = "CONN_PUSH";
    if (Services().dataMode && Services().dataMode() == 1) {
      // Data mode 1 means HTTP, where an httpKind of 1 picks CONN_HTTP and anything else,
      // including an unset hook, picks CONN_HTTPASYNC. Other data modes stay on push.
      const int http = Services().httpKind ? Services().httpKind() : 0;
      kind = http == 1 ? CMsgConnInfo::CONN_HTTP : CMsgConnInfo::CONN_HTTPASYNC;
      mode = http == 1 ? "CONN_HTTP" : "CONN_HTTPASYNC";
    }
    Log()(64).Write("Msg Connect: [DataMode - %s]", (LPCSTR)mode);
    std::unique_ptr<CMsgConnInfo>& info = m_conns[key];
    // Records are held by key alone, so a second group with the same key keeps the group and
    // address of the first; only the kind is refreshed.
    if (!info) {
      info = std::make_unique<CMsgConnInfo>();
      info->strKey = key;
      info->strGroup = Field(e.msgGroup);
      info->strAddress = Field(e.msgAddress);
      info->nPort = e.nMsgPort;
      info->strUser = Field(e.msgUser);
      info->nIndex = e.nMsgServer;
    }
    info->nKind = kind;
    QuillMsgConnect(e.nMsgServer, key, Field(e.msgAddress), e.nMsgPort, kind, Field(e.msgGroup), e.nMsgOptions,
                    m_nConnectOption);
  }
}

std::vector<CMsgConnInfo> CMgrMsg::GetConns() const {
  std::vector<CMsgConnInfo> out;
  // Copies, so the caller's list stays valid after a disconnect erases the originals.
  for (const auto& [key, info] : m_conns)
    if (info) out.push_back(*info);
  return out;
}

void CMgrMsg::ConnectServers(int nIndex, BOOL bConnect) {
  if (bConnect) {
    ConnectServersOnly(nIndex);
    return;
  }
  // nIndex plays no part in disconnecting: all connections made by ConnectServersOnly are closed.
  // Order-routing connections are not in m_connNames and stay.
  for (const auto& [name, key] : m_connNames) {
    m_conns.erase(key);
    QuillMsgDisconnect(key, m_nConnectOption);
  }
  m_connNames.clear();
  // Sent after both maps are updated, so a receiver that asks for the connections sees the final
  // state.
  BroadcastNotify(WM_MSG_NOTIFY, 7, 0);
}

// ---- subscriptions

CMsgSymbol* CMgrMsg::AddRefEntry(int nOwner, int nServer, LPCSTR lpszMsgID, LPCSTR lpszMsgKey, LPCSTR lpszName,
                                 int nType, LPCSTR lpszLogName) {
  const CString sub = SubKey(lpszMsgID, lpszMsgKey);
  CMsgSymbol* p = FindSubscription(lpszMsgID, lpszMsgKey);
  const bool isNew = p == nullptr;
  // Owner, server, name and type are taken from the first reference only; later callers just raise
  // the count.
  if (isNew) {
    auto s = std::make_unique<CMsgSymbol>();
    s->nOwner = nOwner;
    s->nServer = nServer;
    s->strMsgID = lpszMsgID;
    s->strMsgKey = lpszMsgKey;
    s->strName = lpszName ? lpszName : "";
    s->strKeyText = lpszMsgKey;
    s->nType = nType;
    // Opened before it enters the map, so a failure leaves no entry behind and the caller gets
    // null.
    if (!s->Open()) {
      Log()(16).Write("Msg AddRef MsgID=%s MsgKey=%s: the subscription cannot be opened", lpszMsgID, lpszMsgKey);
      return nullptr;
    }
    WriteGuard g(m_workerLock);
    p = s.get();
    m_subscriptions[sub] = std::move(s);
  }
  ++p->nRefCount;
  Log()(256).Write("%s MsgID=%s MsgKey=%s RefCount=%d", lpszLogName, lpszMsgID, lpszMsgKey, p->nRefCount);
  const int count = QuillGetMsgSymbolCount(p->hSymbol);
  if (count > 0) {
    // A window's second reference of a single subscription gets every row as changed.
    if (isNew || nType != 0) {
      WriteGuard g(m_workerLock);
      p->UpdateData(1, count);
    } else {
      // Reading again would find the same text and list no changes, so the rows already held are
      // marked instead.
      p->MarkAllChanged();
    }
    // The write lock is released by now, so it is not held while windows handle the message.
    BroadcastNotify(WM_MSG_NOTIFY, 3, reinterpret_cast<LPARAM>(p));
  }
  return p;
}

int CMgrMsg::RemoveRefEntry(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, LPCSTR lpszLogName) {
  auto it = m_subscriptions.find(SubKey(lpszMsgID, lpszMsgKey));
  if (it == m_subscriptions.end()) return 0;
  CMsgSymbol* p = it->second.get();
  // The test keeps the count from going below zero. An unknown subscription returns 0 as well,
  // just like one whose last reference has gone.
  if (p->nRefCount > 0) --p->nRefCount;
  Log()(256).Write("%s MsgID=%s MsgKey=%s RefCount=%d", lpszLogName, lpszMsgID, lpszMsgKey, p->nRefCount);
  if (p->nRefCount > 0) return p->nRefCount;
  // The worker may be passing this subscription to a listener under the read lock; the erase waits
  // for that. p is not valid afterwards.
  WriteGuard g(m_workerLock);
  m_subscriptions.erase(it);  // closes it
  return 0;
}

void CMgrMsg::RefServers(int nIndex, BOOL bAdd) {
  ForEachEntry(nIndex, [&](const QUILLP_ACCINFO& e) {
    const CString msgId = Field(e.msgId);
    if (msgId.IsEmpty()) return;
    // An entry without a message key of its own is subscribed under its id.
    const CString msgKey = Field(e.msgKey).IsEmpty() ? Field(e.id) : Field(e.msgKey);
    if (bAdd) AddRefEntry(nIndex, e.nMsgServer, msgId, msgKey, Field(e.name), 1, "Msg AddRef");
    else RemoveRefEntry(msgId, msgKey, "Msg RemoveRef");
  });
  RefSpecial(nIndex, bAdd);
}

void CMgrMsg::AddRefServers(int nIndex) { RefServers(nIndex, TRUE); }

// Pads on the right: "12" with width 5 becomes "12000", and null or empty text becomes all zeros.
// Text longer than nWidth fails, since cutting it would give a different key.
BOOL CMgrMsg::PadSpecialKey(LPCSTR lpszText, int nWidth, CString& strKey) {
  strKey = lpszText ? lpszText : "";
  if (strKey.GetLength() > nWidth) return FALSE;
  while (strKey.GetLength() < nWidth) strKey += '0';
  return TRUE;
}

void CMgrMsg::RefSpecial(int nIndex, BOOL bAdd) {
  CString specialID;
  int width = 0;
  if (!Services().specialRefSetting || !Services().specialRefSetting(nIndex, specialID, width) ||
      specialID.IsEmpty() || width <= 0)
    return;
  std::map<CString, QUILLP_ACCINFO> byText;  // one entry per distinct special-reference text
  ForEachEntry(nIndex, [&](const QUILLP_ACCINFO& e) {
    // emplace ignores a text already present, so the first entry supplies the server and name.
    // Adding and removing both go through this map, which gives one reference per text each way.
    if (!Field(e.msgId).IsEmpty()) byText.emplace(Field(e.msgSpecialRef), e);
  });
  for (const auto& [text, e] : byText) {
    CString key;
    if (!PadSpecialKey(text, width, key)) continue;
    if (bAdd) AddRefEntry(nIndex, e.nMsgServer, specialID, key, Field(e.name), 1, "Msg AddSpecialRef");
    else RemoveRefEntry(specialID, key, "Msg RemoveSpecialRef");
  }
}

int CMgrMsg::AddRef(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, int nOwner) {
  CMsgSymbol* p = AddRefEntry(nOwner, -1, lpszMsgID, lpszMsgKey, "", 0, "Msg AddRef");
  // The new reference count, or 0 if the subscription could not be opened.
  return p ? p->nRefCount : 0;
}

int CMgrMsg::RemoveRef(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) { return RemoveRefEntry(lpszMsgID, lpszMsgKey, "Msg RemoveRef"); }

int CMgrMsg::AddAccountMessage(LPCSTR lpszMsgID, LPCSTR lpszAccount, int) {
  const CString sub = SubKey(lpszMsgID, lpszAccount);
  if (auto w = m_waitingAccounts.find(sub); w != m_waitingAccounts.end()) {
    // Already waiting, so only the count grows and no open is attempted until OpenWaitingAccounts.
    // A result of 0 tells the caller that no data is available yet.
    ++w->second.nRefs;
    return 0;
  }
  if (CMsgSymbol* p = AddRefEntry(-1, -1, lpszMsgID, lpszAccount, "", 0, "Msg AddAccountMessage")) return p->nRefCount;
  // A pane's saved accounts ask before the trade login that serves them.
  m_waitingAccounts[sub] = WaitingAccount{lpszMsgID, lpszAccount, 1};
  Log()(64).Write("Msg AddAccountMessage MsgID=%s MsgKey=%s: waits for a trade login", lpszMsgID, lpszAccount);
  return 0;
}

int CMgrMsg::RemoveAccountMessage(LPCSTR lpszMsgID, LPCSTR lpszAccount) {
  if (auto w = m_waitingAccounts.find(SubKey(lpszMsgID, lpszAccount)); w != m_waitingAccounts.end()) {
    // A waiting account holds no proxy subscription, so its last reference only removes the map
    // entry.
    if (--w->second.nRefs <= 0) m_waitingAccounts.erase(w);
    return 0;
  }
  return RemoveRefEntry(lpszMsgID, lpszAccount, "Msg RemoveAccountMessage");
}

int CMgrMsg::GetWaitingAccountRefs(LPCSTR lpszMsgID, LPCSTR lpszAccount) const {
  auto w = m_waitingAccounts.find(SubKey(lpszMsgID, lpszAccount));
  return w == m_waitingAccounts.end() ? 0 : w->second.nRefs;
}

void CMgrMsg::OpenWaitingAccounts() {
  for (auto w = m_waitingAccounts.begin(); w != m_waitingAccounts.end();) {
    const WaitingAccount& a = w->second;
    CMsgSymbol* p = AddRefEntry(-1, -1, a.strMsgID, a.strAccount, "", 0, "Msg AddAccountMessage");
    if (!p) {
      // Still cannot be opened; it stays for the next connect.
      ++w;
      continue;
    }
    // AddRefEntry has already counted one reference. With three waiting, it adds 1 and this line
    // adds the other 2.
    p->nRefCount += a.nRefs - 1;
    w = m_waitingAccounts.erase(w);
  }
}

void CMgrMsg::ResetSubscription(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  CMsgSymbol* p = FindSubscription(lpszMsgID, lpszMsgKey);
  if (!p) return;
  WriteGuard g(m_workerLock);
  // Drops the contents but keeps the handle and the reference count, so holders of the
  // subscription remain valid.
  p->rows.clear();
  p->changedRows.clear();
  p->nFirstChanged = p->nChangedCount = 0;
  p->ReadHeader();
}

void CMgrMsg::SetSubscriptionState(LPCSTR lpszMsgID, LPCSTR lpszKey, int nValue) {
  CMsgSymbol* p = FindSubscription(lpszMsgID, lpszKey);
  if (!p) return;
  p->nState = nValue;
  BroadcastNotify(WM_MSG_NOTIFY, 6, reinterpret_cast<LPARAM>(p));
}

CMsgConnInfo* CMgrMsg::FindConn(LPCSTR lpszKey) {
  auto it = m_conns.find(lpszKey ? lpszKey : "");
  return it == m_conns.end() ? nullptr : it->second.get();
}

CMsgSymbol* CMgrMsg::FindSubscription(LPCSTR lpszMsgID, LPCSTR lpszMsgKey) {
  // The pointer stays good only until the last reference is removed. The worker therefore looks it
  // up and uses it under the read lock.
  auto it = m_subscriptions.find(SubKey(lpszMsgID, lpszMsgKey));
  return it == m_subscriptions.end() ? nullptr : it->second.get();
}

CMsgSymbol* CMgrMsg::FindSubscriptionByKey(LPCSTR lpszKey) {
  // Compares the key text alone, whatever the message ID, and returns the first match in map
  // order.
  for (auto& [k, s] : m_subscriptions)
    if (s->strKeyText == lpszKey) return s.get();
  return nullptr;
}

// ---- order-routing servers

BOOL CMgrMsg::ConnectOrloServers(BOOL bConnect) {
  KORR_ORLOINFO info{};
  // No server information means there is nothing to connect or disconnect, which is not an error.
  if (!KorrGetOrloInfo(&info)) return TRUE;
  if (!bConnect)
    for (auto& [k, s] : m_subscriptions) BroadcastNotify(WM_MSG_NOTIFY, 4, reinterpret_cast<LPARAM>(s.get()));
  for (int i = 0; i < info.nCount && info.pItems; ++i) {
    const KORR_ORLO_ITEM& item = info.pItems[i];
    const CString name = Field(item.szName), address = Field(item.szAddress);
    if (name.IsEmpty()) continue;
    if (bConnect) {
      std::unique_ptr<CMsgConnInfo>& conn = m_conns[name];
      if (!conn) {
        conn = std::make_unique<CMsgConnInfo>();
        conn->strKey = name;
        conn->strAddress = address;
        conn->nPort = item.nPort;
        conn->nKind = CMsgConnInfo::CONN_ORLO;
      }
      // The address has to be registered first, because VeltMsgConnect is given only the name. The
      // other branch takes it apart in the opposite order.
      VeltMsgAddConnectInfo(name, address, address, item.nPort, 0);
      VeltMsgConnect(name, CMsgConnInfo::CONN_ORLO);
    } else {
      m_conns.erase(name);
      VeltMsgDisconnect(name);
      VeltMsgRemoveConnectInfo(name);
    }
  }
  // Freed only after the loop, since item refers into pItems; name and address are copies.
  if (info.pszIds) KorrFreeBuffer(info.pszIds);
  if (info.pItems) KorrFreeBuffer(info.pItems);
  if (!bConnect) BroadcastNotify(WM_MSG_NOTIFY, 7, 0);
  return TRUE;
}

// ---- windows and listeners

BOOL CMgrMsg::AddNotifyWnd(UINT nMessage, HWND hWnd) {
  if (nMessage == WM_TRADE_MSG_NOTIFY) {
    // There is one target for trade messages and the latest registration replaces it, whereas
    // WM_MSG_NOTIFY keeps a list.
    m_hTradeMsgTarget = hWnd;
    return TRUE;
  }
  if (nMessage != WM_MSG_NOTIFY || !hWnd) return FALSE;
  // A window listed twice would be told everything twice.
  if (std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd) != m_notifyWnds.end()) return FALSE;
  m_notifyWnds.push_back(hWnd);
  return TRUE;
}

BOOL CMgrMsg::RemoveNotifyWnd(UINT nMessage, HWND hWnd) {
  if (nMessage == WM_TRADE_MSG_NOTIFY) {
    // Cleared only if it is still this window, so one that leaves late does not remove its
    // successor.
    if (m_hTradeMsgTarget == hWnd) m_hTradeMsgTarget = NULL;
    return TRUE;
  }
  auto it = std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd);
  if (it == m_notifyWnds.end()) return FALSE;
  m_notifyWnds.erase(it);
  return TRUE;
}

void CMgrMsg::AddTradeMsgListener(ITradeMsgListener* pListener) {
  std::lock_guard<std::mutex> g(m_listenerLock);
  if (pListener && std::find(m_listeners.begin(), m_listeners.end(), pListener) == m_listeners.end())
    m_listeners.push_back(pListener);
}

void CMgrMsg::RemoveTradeMsgListener(ITradeMsgListener* pListener) {
  // Under the lock: once this returns the worker is not calling it.
  std::lock_guard<std::mutex> g(m_listenerLock);
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), pListener), m_listeners.end());
}

LRESULT CMgrMsg::BroadcastNotify(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  if (nMessage == WM_TRADE_MSG_NOTIFY) {
    // Without a registered target the owner window gets the message, and its answer is returned to
    // the sender.
    HWND target = m_hTradeMsgTarget ? m_hTradeMsgTarget : (m_pOwner ? m_pOwner->GetSafeHwnd() : NULL);
    return target && ::IsWindow(target) ? ::SendMessageA(target, nMessage, wParam, lParam) : 0;
  }
  // A copy: a receiver may register or leave while it is told.
  const std::vector<HWND> windows = m_notifyWnds;
  // Tested just before each send, because an earlier receiver may have destroyed a later window.
  for (HWND h : windows)
    if (::IsWindow(h)) ::SendMessageA(h, nMessage, wParam, lParam);
  return 0;
}

void CMgrMsg::NotifyConnStatus(LPCSTR lpszKey, int nStatus) {
  // A temporary on the stack. SendMessageA returns only after the receiver has handled the
  // message, so it lives long enough, but a receiver must not keep the pointer.
  CMsgSymbol status;
  status.strKeyText = lpszKey;
  status.nState = nStatus;
  BroadcastNotify(WM_MSG_NOTIFY, 0, reinterpret_cast<LPARAM>(&status));
}

LRESULT CMgrMsg::OnTradeMsg(WPARAM wParam, LPARAM lParam) { return BroadcastNotify(WM_TRADE_MSG_NOTIFY, wParam, lParam); }

// ---- notifications

CString CMgrMsg::ReadDynamicData(LPARAM hData) {
  if (Services().readDynamicData) return Services().readDynamicData(hData);
  const int length = QuillMGetDynamicDataLength(hData);
  if (length <= 0) return CString();
  std::vector<char> buf(static_cast<size_t>(length) + 1, 0);
  const int got = QuillMGetDynamicData(hData, buf.data(), static_cast<int>(buf.size()));
  return got > 0 ? CString(buf.data(), got) : CString();
}

// Field 3 is the message ID and field 4 the key. Only the ID is required: data without field 4
// still succeeds with an empty key.
BOOL CMgrMsg::ParseDynamicData(LPCSTR lpszData, CString& strMsgID, CString& strMsgKey) {
  strMsgID.Empty();
  strMsgKey.Empty();
  const std::optional<NotifyFieldMap> header = ParseHeaderFields(lpszData);
  if (!header) return FALSE;
  if (auto it = header->find(3); it != header->end()) strMsgID = it->second;
  if (auto it = header->find(4); it != header->end()) strMsgKey = it->second;
  return !strMsgID.IsEmpty();
}

void CMgrMsg::OnStatusNotice(const QUILLM_NOTIFY_RECORD& record) {
  const int status = record.nStatus;
  const CString keys = Field(record.text);
  int start = 0;
  // Walks a comma-separated list. For "A,,B" start goes 0, 2, 3, 5: A is handled, the empty piece
  // is skipped, B runs to the end of the text, and 5 is past its length of 4.
  while (start <= keys.GetLength()) {
    int next = keys.Find(',', start);
    if (next < 0) next = keys.GetLength();
    const CString key = keys.Mid(start, next - start);
    start = next + 1;
    if (key.IsEmpty()) continue;
    CMsgConnInfo* conn = FindConn(key);
    if (conn) {
      // A negative status clears both values. 100 and 101 mark the connection up, 200 to 202 mark
      // it down, and other codes are stored without touching bConnected.
      if (status < 0) {
        conn->nStatus = 0;
        conn->bConnected = 0;
      } else {
        conn->nStatus = status;
        if (status == 100 || status == 101) conn->bConnected = 1;
        if (status >= 200 && status <= 202) conn->bConnected = 0;
      }
    }
    BOOL forward = TRUE;
    QuillOnMsgNotify(key, conn ? conn->nKind : 0, 0, &record, "", &forward);
    NotifyConnStatus(key, status);
  }
  // One summary after the notices for the single keys, sent even if the list was empty.
  BroadcastNotify(WM_MSG_NOTIFY, 7, static_cast<LPARAM>(status));
}

// The message service's notices of the order-routing connections.
LRESULT CMgrMsg::OnOrloNotice(LPARAM lParam) {
  MSG_NOTIFY_RECORD rec{};
  int kind = -1;
  if (!VeltMGetNotify(lParam, &rec, &kind) || (kind != 0 && kind != 7)) return 0;
  if (kind == 7) {
    BroadcastNotify(WM_MSG_NOTIFY, 7, static_cast<LPARAM>(rec.nStatus));
    return 1;
  }
  QUILLM_NOTIFY_RECORD status{};
  // status starts zeroed and at most its size less one is copied, so the text always ends in a
  // terminator.
  std::memcpy(status.text, rec.text, std::min(sizeof(status.text) - 1, strnlen(rec.text, sizeof(rec.text))));
  status.nStatus = rec.nStatus;
  // From here an order-routing status takes the same route as one from the message library.
  OnStatusNotice(status);
  return 1;
}

LRESULT CMgrMsg::OnNotify(WPARAM wParam, LPARAM lParam) {
  if (IsTerminated()) return 0;
  const int kind = static_cast<int>(wParam);
  // Here lParam is a dynamic data handle, not a notify record, so it is dealt with before the
  // record is read.
  if (kind == 9) {
    const CString data = ReadDynamicData(lParam);
    CString msgId, msgKey;
    ParseDynamicData(data, msgId, msgKey);
    CMsgSymbol* p = FindSubscription(msgId, msgKey);
    if (!p) return 1;
    p->SetDynamicInstData(data);
    BroadcastNotify(WM_MSG_NOTIFY, 9, reinterpret_cast<LPARAM>(p));
    return 1;
  }
  QUILLM_NOTIFY_RECORD rec{};
  int got = -1;
  const BOOL known = Services().getNotify ? Services().getNotify(lParam, &rec, &got) : QuillMGetNotify(lParam, &rec, &got);
  // A handle the message library does not know may belong to the order-routing service.
  if (!known) return OnOrloNotice(lParam);
  // The kind sent with the message must agree with the one in the record, or the notice is
  // dropped.
  if (got != kind) return 0;
  if (kind == 0) {
    OnStatusNotice(rec);
    return 1;
  }
  if (kind < 1 || kind > 5) return 0;
  CMsgSymbol* p = FindSubscription(Field(rec.msgId), Field(rec.msgKey));
  if (!p) return 0;
  {
    // Held only for the update; the block ends before the broadcast, so receivers run without the
    // write lock.
    WriteGuard g(m_workerLock);
    switch (kind) {
      case 1:
      case 4:
        // Kinds 1 and 4 start over: old rows go, so the next UpdateData fills empty ones and lists
        // none as changed.
        p->ReadHeader();
        p->rows.clear();
        p->changedRows.clear();
        break;
      case 2: p->UpdateData(rec.nIndex, 1); break;
      case 3: p->UpdateData(rec.nIndex, rec.nCount); break;
      case 5: p->SetInstData(Field(rec.text)); break;
    }
  }
  BOOL forward = TRUE;
  // A connection whose key equals the message ID lets the proxy see the notice first; it receives
  // &forward and can hold the broadcast back.
  if (CMsgConnInfo* conn = FindConn(p->strMsgID))
    QuillOnMsgNotify(conn->strKey, conn->nKind, kind, &rec, p->strKeyText, &forward);
  if (forward) BroadcastNotify(WM_MSG_NOTIFY, wParam, reinterpret_cast<LPARAM>(p));
  return 1;
}

// ---- the trade-message worker

// The worker is a thread started for a run of reports that ends once the
// queue is empty: it never waits idle, so a stop has nothing to wake.
void CMgrMsg::TradeMsgNotify(int kind, LPARAM handle) {
  if (kind != 9) return;
  Log()(256).Write("CMgrMsg::TradeMsgNotify Recv!!");
  std::lock_guard<std::mutex> g(m_queueLock);
  m_queue.push_back(Item{kind, handle});
  // The worker clears m_bRunning under this same lock when it finds the queue empty. So a report
  // is either picked up by the current run or starts a new one. While disabled, reports wait in
  // the queue for StartWorker.
  if (m_bEnabled && !m_bRunning) RunWorker();
}

BOOL CMgrMsg::StartWorker() {
  // Any earlier run must be over before m_bStop is cleared, or it would carry on beside the new
  // one.
  StopWorker();
  m_bStop = false;
  std::lock_guard<std::mutex> g(m_queueLock);
  m_bEnabled = true;
  // What waits from before a restart is taken first.
  return m_queue.empty() || RunWorker();
}

BOOL CMgrMsg::IsWorkerRunning() const {
  std::lock_guard<std::mutex> g(m_queueLock);
  return m_bRunning;
}

// Call with m_queueLock held and no run in progress. A finished thread is detached first because
// assigning to a joinable std::thread terminates the program.
BOOL CMgrMsg::RunWorker() {
  // One that ended its run touches nothing more.
  if (m_worker.joinable()) m_worker.detach();
  ::ResetEvent(m_hDoneEvent);
  try {
    m_worker = std::thread([this] { WorkerRun(); });
  } catch (const std::system_error& e) {
    Log()(8).Write("MgrMsg: the trade-message worker cannot start (%s)", e.what());
    return FALSE;  // the reports wait for the next one
  }
  // Setting this after the thread starts is fine: the worker needs m_queueLock to clear it, and
  // the caller still holds that.
  m_bRunning = true;
  return TRUE;
}

// dwLogAfterMs limits only the wait before a line is logged; the join that follows has no limit.
// It must not be called from a listener, which would have the worker wait for itself.
void CMgrMsg::StopWorker(DWORD dwLogAfterMs) {
  m_bStop = true;
  bool running;
  {
    std::lock_guard<std::mutex> g(m_queueLock);
    m_bEnabled = false;
    running = m_bRunning;
    // The run has already ended, so there is nothing to wait for.
    if (!running && m_worker.joinable()) m_worker.detach();
  }
  if (!running) return;
  // The worker ends at its next report; one busy in a listener is waited for, never killed.
  if (::WaitForSingleObject(m_hDoneEvent, dwLogAfterMs) != WAIT_OBJECT_0)
    Log()(8).Write("MgrMsg: the trade-message worker has not stopped after %lu ms; still waiting",
                   (unsigned long)dwLogAfterMs);
  m_worker.join();
}

void CMgrMsg::WorkerRun() {
  zwin::ReserveSignalStack();
  for (;;) {
    bool stop;
    {
      ReadGuard g(m_workerLock);
      stop = m_bStop;
    }
    Item item{};
    {
      std::lock_guard<std::mutex> g(m_queueLock);
      // m_bStop is read again because a stop may have come since the first look. Reports still
      // queued at a stop are kept for the next start.
      if (stop || m_bStop || m_queue.empty()) {
        m_bRunning = false;
        ::SetEvent(m_hDoneEvent);
        return;  // nothing of this object is touched after the lock
      }
      item = m_queue.front();
      m_queue.pop_front();
    }
    // Runs without m_queueLock, so new reports can be queued while a listener is busy.
    ProcessItem(item);
  }
}

void CMgrMsg::ProcessItem(const Item& item) {
  const CString data = ReadDynamicData(item.hData);
  CString msgId, msgKey;
  if (!ParseDynamicData(data, msgId, msgKey)) return;
  // Held until the listeners are done, so p cannot be erased under them. Removing the last
  // reference to a subscription waits for that.
  ReadGuard g(m_workerLock);
  CMsgSymbol* p = FindSubscription(msgId, msgKey);
  if (!p) return;
  p->SetDynamicInstData(data);
  std::lock_guard<std::mutex> l(m_listenerLock);
  for (ITradeMsgListener* listener : m_listeners) {
    try {
      // Each listener has its own try, so one that throws does not keep the report from the rest,
      // and no exception leaves the thread, which would end the program.
      listener->OnTradeMsg(9, p);
    } catch (const std::exception& e) {
      Log()(8).Write("MgrMsg: a trade-message listener failed (%s)", e.what());
    } catch (...) {
      Log()(8).Write("MgrMsg: a trade-message listener failed");
    }
  }
}
