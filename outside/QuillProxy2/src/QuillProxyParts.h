#pragma once
// What the proxy's files share: counted objects and the process's state
// that the further queries (QuillQueries.cpp) reach through calls.
#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "QuillCarrier.h"
#include "QuillProxy2.h"
#include "zwin/Utf8.h"
#include "QuillServiceFacts.h"
#include "sim/Secret.h"

namespace quill {

template <class Base>
class Counted : public Base {
 public:
  long AddRef() override { return ++m_refs; }
  long Release() override {
    const long n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

 private:
  std::atomic<long> m_refs{1};
};

// The carrier after QuillPInit (null before and after QuillPFini); it lives
// until QuillPFini on the main thread, so a request of that thread may use it.
IQuillCarrier* ProxyCarrier();
bool ProxyInited();  // QuillInit was called
int ProxyNextRequestId();
bool IsProxyObject(ITSObject* obj);
void ProxyLog(int level, const std::string& line);
// Runs work on a thread of its own; QuillPFini joins every one still running
// before the carrier goes. False (nothing run) outside QuillPInit..QuillPFini.
bool ProxyRunOffThread(std::function<void()> work);
// Whether the running carrier answers over the network (none: false).
bool ProxyAnswersRemotely();
// One request's carrier call at a time, from whichever thread asks (an
// off-thread request of a carrier that takes concurrent calls aside).
std::recursive_mutex& ProxyCallLock();
// Where an off-thread answer waits while a test holds the answers (QuillSimHoldAnswers).
void ProxyAnswerGate();

// A typed result's record i; 0 when out of range.
template <class T>
int CopyRecord(const std::vector<T>& v, int i, T* out) {
  if (!out || i < 0 || i >= static_cast<int>(v.size())) return 0;
  *out = v[static_cast<size_t>(i)];
  return 1;
}

// Merges a record into a result's rows: a row the same by `same` is updated in
// place, or moved to the end on QUILL_MERGE_REPLACE; returns the row's index.
template <class T, class Same>
int MergeRecord(std::vector<T>& v, const T* r, int code, Same same) {
  if (!r) return -1;
  auto it = std::find_if(v.begin(), v.end(), [&](const T& x) { return same(x, *r); });
  if (it != v.end() && code != QUILL_MERGE_REPLACE) {
    *it = *r;
    return static_cast<int>(it - v.begin());
  }
  if (it != v.end()) v.erase(it);
  v.push_back(*r);
  return static_cast<int>(v.size()) - 1;
}

// The typed view of a result when it is of one of `kinds`.
template <class ResultT, class Typed, class KindT>
BOOL TypedResult(ITSResult* result, Typed** out, std::initializer_list<KindT> kinds) {
  ResultT* r = dynamic_cast<ResultT*>(result);
  if (!r || !out) return FALSE;
  if (std::find(kinds.begin(), kinds.end(), r->kind) == kinds.end()) return FALSE;
  r->AddRef();
  *out = r;
  return TRUE;
}

// The answer of a request of one account that was given none (SetAccountInfo).
inline QuillAnswer NoAccountAnswer() {
  QuillAnswer a;
  a.code = -4;
  a.errorCode = "-4";
  a.text = "the request names no account";
  return a;
}

// A request the carrier answers: within the call, or, when it was given a
// notify window and the carrier answers over the network, on a thread of its
// own that posts the notify message when the answer is in (CallNoWait must
// not hold the caller's thread for a slow service). Every request of the
// proxy shares its ids, notify window, cancel and single run; Answer is its work.
template <class ResultT, class KindT, class ObjT>
class ProxyRequest : public Counted<ITSRequest> {
 public:
  ProxyRequest(KindT k, ObjT* obj) : m_kind(k), m_obj(obj), m_id(ProxyNextRequestId()) { m_obj->AddRef(); }
  ~ProxyRequest() override {
    m_obj->Release();
    if (m_result) m_result->Release();
    sim::Wipe(&m_account, sizeof m_account);  // it may hold a trade password
  }
  int SetAccountInfo(const QUILLP_ACCOUNT_INFO* info) override {
    if (!info || !info->account[0]) return -1;
    m_account = *info;
    m_hasAccount = true;
    return 0;
  }
  void GetIDs(int* id1, int* id2) override {
    if (id1) *id1 = m_id;
    if (id2) *id2 = 0;
  }
  void SetNotify(const QUILLP_NOTIFY_INFO* n) override {
    m_hasNotify = n != nullptr;
    if (n) m_notify = *n;
  }
  int Call(int, int, HANDLE hEvent) override {
    const int rc = Run(false);
    if (hEvent) SetEvent(hEvent);
    return rc;
  }
  int CallNoWait() override { return Run(m_hasNotify && m_notify.hWnd && ProxyAnswersRemotely()); }
  BOOL IsRunning() override { return m_running ? TRUE : FALSE; }
  void Cancel() override { m_cancelled = true; }
  int GetResult(ITSResult** out) override {
    if (!out || m_running || !m_result) return 0;
    m_result->AddRef();
    *out = m_result;
    return 1;
  }

 protected:
  // Runs only with a carrier and when not cancelled.
  virtual void Answer(IQuillCarrier& carrier, const std::string& service, ResultT& r) = 0;

  KindT m_kind;
  ObjT* m_obj;
  int m_id;
  // The account of SetAccountInfo.
  bool m_hasAccount = false;
  QUILLP_ACCOUNT_INFO m_account{};

 private:
  int Run(bool offThread) {
    if (m_called.exchange(true)) {
      ProxyLog(16, "QuillProxy2: request " + std::to_string(m_id) + " was already called");
      return -1;
    }
    m_result = new ResultT(m_kind);
    if (offThread) {
      m_running = true;
      AddRef();  // the thread's own: the caller may let go first
      if (ProxyRunOffThread([this] {
            Work(true);
            m_running = false;
            PostAnswer();
            Release();
          }))
        return 0;
      m_running = false;
      Release();
    }
    Work(false);
    PostAnswer();
    return 0;
  }
  void Work(bool offThread) {
    ResultT& r = *m_result;
    IQuillCarrier* c = ProxyCarrier();
    // Off the caller's thread a carrier that takes concurrent calls is not
    // held for the caller's next call (an order while a query waits).
    std::unique_lock<std::recursive_mutex> call(ProxyCallLock(), std::defer_lock);
    if (!(offThread && c && c->TakesConcurrentCalls())) call.lock();
    // A held answer waits here, inside its call, as one waiting for a stalled service.
    if (offThread) ProxyAnswerGate();
    if (m_cancelled) {
      r.answer.code = -2;
      r.answer.text = "cancelled";
    } else if (!c) {
      r.answer.code = -1;
      r.answer.text = "the proxy is not started";
      ProxyLog(8, "QuillProxy2: request " + std::to_string(m_id) + " without QuillPInit");
    } else {
      Answer(*c, m_obj->GetServiceID(), r);
      // The service's words (a refusal's) are Big5: they enter the edition here.
      r.answer.text = zwin::ServerTextToAnsi(r.answer.text, 950);
    }
  }
  // A window destroyed meanwhile takes no message: the post fails.
  void PostAnswer() {
    if (m_hasNotify && m_notify.hWnd &&
        !PostMessageA(m_notify.hWnd, m_notify.nMessage, static_cast<WPARAM>(m_id), m_notify.lParam))
      ProxyLog(16, "QuillProxy2: request " + std::to_string(m_id) + ": its notify window is gone");
  }

  bool m_hasNotify = false;
  std::atomic<bool> m_cancelled{false}, m_called{false}, m_running{false};
  QUILLP_NOTIFY_INFO m_notify{};
  ResultT* m_result = nullptr;
};

}  // namespace quill
