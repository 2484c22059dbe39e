// A tsWend for the proxy's tests: its object records the calls it gets, so a
// test sees what the web-service carrier hands over at its seam.
#include <afxcoll.h>

#include <map>
#include <string>

#include "tsWend.h"

namespace {

// Stands in for the library behind ITSDll: GetTSObject hands out one shared object, and many of
// its methods append their name and arguments to one log string, each entry closed by a semicolon.
// Values passed as seed, check key or login text go to a separate map, so the log shows only that
// they were set. The exported FakeTsWend functions let a test read the log and the map, and call
// back through the stored trade-unit provider. Nothing here clears this state, so a test sees the
// entries of earlier calls too.
std::string g_calls;
// What the carrier handed over, by "kind:user" (seed, check) and "login" (test only).
std::map<std::string, std::string> g_secrets;
// Borrowed, not owned: the provider must stay alive until another one or null is set.
ITradeUnitProvider* g_units = nullptr;

// Puts commas only between items, so A and B give "A,B". A null or empty list gives an empty
// string.
std::string Join(const CStringArray* a) {
  std::string out;
  for (INT_PTR i = 0; a && i < a->GetSize(); ++i) out += (i ? "," : "") + std::string(a->GetAt(i).GetString());
  return out;
}

// Some overrides return a fixed value without logging, SetProxy and RequestApi among them, so a
// missing log entry does not prove that a call was not made.
class Fake : public ITSDll {
 public:
  void Uninit() override { g_calls += "Uninit;"; }
  int GetBrokerName(char*) override { return 0; }
  int GetBrokerID(char*) override { return 0; }
  int Init(const char* xml) override {
    // A null xml is logged as "Init ;", since a std::string must not be built from a null pointer.
    g_calls += std::string("Init ") + (xml ? xml : "") + ";";
    return 1;
  }
  int SetProxy(const char*, const char*, const char*, const char*) override { return 0; }
  int Request(int, int, const CPtrArray*, const void*, const CPtrArray*, const CPtrArray*, CString*,
              CResultBlocks*) override {
    g_calls += "Request;";
    return 0;
  }
  int RequestApi(int, int, const CPtrArray*, const void*, const CPtrArray*, const CPtrArray*, CApiRequest*, CString*,
                 CResultBlocks*) override {
    return 0;
  }
  // Class 1, command 2, page "P" and a first row of a and b are logged as "RequestBlocks 1/2 P
  // a,b;". Further rows are not logged.
  int RequestBlocks(int requestClass, int command, const char* name, const CPtrArray*, const void* rows,
                    const CMapStringToPtr*, CString*, CResultBlocks*) override {
    // The class, command, page name and the first row's items.
    g_calls += "RequestBlocks " + std::to_string(requestClass) + "/" + std::to_string(command) + " " +
               (name ? name : "") + " ";
    const auto* list = static_cast<const CPtrArray*>(rows);
    // With no list or an empty one the row is null and the loop below does not run, so the entry
    // ends in a blank and the semicolon.
    const auto* row = list && list->GetSize() ? static_cast<const CParamRow*>(list->GetAt(0)) : nullptr;
    for (INT_PTR i = 0; row && i < row->GetCount(); ++i) g_calls += (i ? "," : "") + std::string(row->GetAt(i).GetString());
    g_calls += ";";
    return 0;
  }
  int RequestApiBlocks(int, int, const char*, const CPtrArray*, const void*, const CMapStringToPtr*, CApiRequest*,
                       CString*, CResultBlocks*) override {
    return 0;
  }
  int ProcessApiReply(int, int, CApiRequest*, CString*, CResultBlocks*) override { return 0; }
  int GetSocketOrder() override { return 0; }
  void CheckTradeConnection(int c) override { g_calls += "CheckTradeConnection " + std::to_string(c) + ";"; }
  int CheckResetTime(int m) override {
    g_calls += "CheckResetTime " + std::to_string(m) + ";";
    return 0;
  }
  HBITMAP LoadLogoBitmap() override { return nullptr; }
  const char* GetConfig(int) override { return nullptr; }
  void SetMarketMask(DWORD mask) override { g_calls += "SetMarketMask " + std::to_string(mask) + ";"; }
  // Leaves the caller's variable untouched, so the caller sees whatever it held before.
  void GetMarketMask(DWORD*) override {}
  void SetTimeOffset(int s) override { g_calls += "SetTimeOffset " + std::to_string(s) + ";"; }
  void SetAuxText(const char*) override {}
  void SetU7Value(const char*) override {}
  void SetAccountLists(const CStringArray* users, const CStringArray* accounts, const char* text) override {
    g_calls += "SetAccountLists " + Join(users) + " " + Join(accounts) + " " + (text ? text : "") + ";";
  }
  int LoadConfigResources() override {
    g_calls += "LoadConfigResources;";
    return 1;
  }
  int GetKorrEncrypt() override { return 1; }
  const char* GetKorrEncryptMethod() override { return ""; }
  int GetStockOrderExpireTime() override { return 30; }
  int GetFutureOrderExpireTime() override { return 30; }
  const char* GetFixedValue1() override { return "1"; }
  void SetTradeUnitProvider(ITradeUnitProvider* p) override {
    g_units = p;
    g_calls += std::string("SetTradeUnitProvider ") + (p ? "set" : "null") + ";";
  }
  const char* GetFixedValue2() override { return "200"; }
  void SetSimulationMode(int f) override { g_calls += "SetSimulationMode " + std::to_string(f) + ";"; }
  bool SetAesSeed(const char* user, const char* seed) override {
    g_calls += std::string("SetAesSeed ") + user + ";";
    // A second seed for the same user replaces the first. For user u1 a test reads it back with
    // the key "seed:u1".
    g_secrets[std::string("seed:") + user] = seed;
    return true;
  }
  bool SetUserCheckKey(const char* user, const char* key) override {
    g_calls += std::string("SetUserCheckKey ") + user + ";";
    g_secrets[std::string("check:") + user] = key;
    return true;
  }
  bool SetLoginInfoText(const char* text) override {
    g_calls += "SetLoginInfoText;";
    g_secrets["login"] = text;
    return true;
  }
};

Fake g_object;

}  // namespace

extern "C" __attribute__((visibility("default"))) int GetTSObject(ITSDll** pp) {
  // Logged before the null check, so a refused call leaves a trace as well.
  g_calls += std::string("GetTSObject ") + (pp ? "address" : "null") + ";";
  if (!pp) return 0;
  *pp = &g_object;
  return 1;
}

extern "C" __attribute__((visibility("default"))) int PrepareTSObject() {
  g_calls += "PrepareTSObject;";
  return 1;
}

// The pointer goes into the live log, and the next logged call may move or change the text. Copy
// it before making more calls.
extern "C" __attribute__((visibility("default"))) const char* FakeTsWendCalls() { return g_calls.c_str(); }

// An unknown key and a stored empty value both read as "".
extern "C" __attribute__((visibility("default"))) const char* FakeTsWendSecret(const char* key) {
  auto it = g_secrets.find(key);
  return it == g_secrets.end() ? "" : it->second.c_str();
}

// Answers -1 when no provider is set, otherwise whatever the provider returns.
extern "C" __attribute__((visibility("default"))) int FakeTsWendTradeUnit(const char* qualifier, const char* symbol) {
  return g_units ? g_units->GetTradeUnit(qualifier, symbol) : -1;
}
