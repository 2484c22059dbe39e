/*
 * Lets tests of the trade dialogs run without a trading service: FakeObject hands out the accounts
 * and certificates a test has added, and FakeRequest answers a call with a FakeResult or leaves it
 * without an answer. Reference counts follow two rules. The object and the request merely count,
 * because the test owns them, while a result deletes itself when its count reaches zero and so
 * must come from new.
 */
#pragma once
// Stand-ins of a trading-service object and of its requests for the trade
// dialogs' tests: accounts and certificates as a test sets them, requests
// answered (or not) when the test says.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <QuillProxy2.h>
#include <QuillServiceFacts.h>

namespace tradedlgtest {

// Text longer than n - 1 characters is cut and the result is still null-terminated; n must be at
// least 1. With n = 4, "ABCDE" is stored as "ABC".
inline void Put(char* dst, size_t n, const std::string& s) {
  std::strncpy(dst, s.c_str(), n - 1);
  dst[n - 1] = 0;
}
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  Put(dst, N, s);
}

class FakeObject : public ITSObject {
 public:
  long AddRef() override { return ++refs; }
  long Release() override { return --refs; }  // owned by the test
  const char* GetServiceID() override { return "SIMS"; }
  int GetConnState() override { return 2; }
  void SetConnState(int) override {}
  int GetAccountCount() override { return static_cast<int>(accounts.size()); }
  int GetAccount(int i, QUILLP_ACCINFO* out) override {
    if (i < 0 || i >= GetAccountCount()) return 0;
    *out = accounts[i];
    return 1;
  }
  int GetConfig(ITSConfig** out) override {
    *out = nullptr;
    return 0;
  }
  int AddAccount(const QUILLP_ACCINFO*) override { return 0; }
  int UpdateAccount(const char*, const QUILLP_ACCINFO*) override { return 0; }
  void ClearAccounts() override {}
  // The first certificate of the kind wins, so a second one added with the same kind is never
  // returned.
  int GetCertInfo(int kind, QUILLP_CERT_INFO* out) override {
    for (const QUILLP_CERT_INFO& c : certs)
      if (c.nKind == kind) {
        *out = c;
        return 1;
      }
    return 0;
  }
  int SetCertInfo(int, const QUILLP_CERT_INFO*) override { return 0; }
  int GetMsgServerCount() override { return 0; }
  int GetMsgServer(int, QUILLP_ACCINFO*) override { return 0; }
  int SetUserInfo(const char*, const char*) override { return 1; }
  const char* GetUserID() override { return "A123456789"; }

  // Fills the list GetAccount reads; the interface's own AddAccount above stores nothing.
  void AddAccount(int kind, const std::string& id, const std::string& branch) {
    QUILLP_ACCINFO a{};
    a.nKind = kind;
    Put(a.id, id);
    Put(a.branch, branch);
    Put(a.userId, "A123456789");
    accounts.push_back(a);
  }
  void AddCert(int kind, const std::string& signer, const std::string& key) {
    QUILLP_CERT_INFO c{};
    c.nKind = kind;
    c.nRequired = 1;
    Put(c.signer, signer);
    Put(c.signerKey, key);
    certs.push_back(c);
  }

  long refs = 1;
  std::vector<QUILLP_ACCINFO> accounts;
  std::vector<QUILLP_CERT_INFO> certs;
};

class FakeResult : public ITSResult {
 public:
  FakeResult(int code, std::string err, std::string text) : m_code(code), m_err(std::move(err)), m_text(std::move(text)) {}
  long AddRef() override { return ++m_refs; }
  long Release() override {
    // The count is copied first, since m_refs is gone once the object has deleted itself.
    const long r = --m_refs;
    if (r == 0) delete this;
    return r;
  }
  int GetResultCode() override { return m_code; }
  const char* GetErrorCode() override { return m_err.c_str(); }
  const char* GetMessageText() override { return m_text.c_str(); }

 private:
  long m_refs = 1;
  int m_code;
  std::string m_err, m_text;
};

// A query: answered at once with its result (when given), else never; the
// account record it was made for is kept.
class FakeRequest : public ITSRequest {
 public:
  // Takes over the caller's reference to the result, which the destructor releases; null means the
  // request is never answered.
  FakeRequest(int kind, FakeResult* result) : kind(kind), m_result(result) {}
  int SetAccountInfo(const QUILLP_ACCOUNT_INFO* info) override {
    account = *info;
    return 0;
  }
  ~FakeRequest() override {
    if (m_result) m_result->Release();
  }
  long AddRef() override { return ++refs; }
  long Release() override { return --refs; }  // the test keeps it
  void GetIDs(int* a, int* b) override { *a = *b = 0; }
  void SetNotify(const QUILLP_NOTIFY_INFO*) override {}
  int Call(int, int, HANDLE ev) override {
    ++calls;
    // The event is signalled within the call when a result exists; otherwise it stays as it was,
    // which is how an unanswered request looks to the waiting code.
    if (m_result) SetEvent(ev);
    return 0;
  }
  int CallNoWait() override { return 0; }
  BOOL IsRunning() override { return FALSE; }
  void Cancel() override { ++cancels; }
  int GetResult(ITSResult** out) override {
    *out = m_result;
    // The caller gets a reference of its own: the count goes from 1 to 2, back to 1 at the
    // caller's Release, and to 0 in ~FakeRequest, where the result is deleted.
    if (m_result) m_result->AddRef();
    return m_result != nullptr;
  }
  QUILLP_ACCOUNT_INFO account{};
  int kind;
  long refs = 1;
  int calls = 0, cancels = 0;

 private:
  FakeResult* m_result;
};

}  // namespace tradedlgtest
