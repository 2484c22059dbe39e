// A tsWend for the proxy's tests: its object records the calls it gets, so a
// test sees what the web-service carrier hands over at its seam.
#include <string>

#include "tsWend.h"

namespace {

std::string g_calls;

class Fake : public ITSDll {
 public:
  void Uninit() override { g_calls += "Uninit;"; }
  int GetBrokerName(char*) override { return 0; }
  int GetBrokerID(char*) override { return 0; }
  int Init(const char* xml) override {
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
  int RequestBlocks(int, int, const char*, const CPtrArray*, const void*, const CMapStringToPtr*, CString*,
                    CResultBlocks*) override {
    return 0;
  }
  int RequestApiBlocks(int, int, const char*, const CPtrArray*, const void*, const CMapStringToPtr*, CApiRequest*,
                       CString*, CResultBlocks*) override {
    return 0;
  }
  int ProcessApiReply(int, int, CApiRequest*, CString*, CResultBlocks*) override { return 0; }
  int GetSocketOrder() override { return 0; }
  void CheckTradeConnection(int) override {}
  int CheckResetTime(int) override { return 0; }
  HBITMAP LoadLogoBitmap() override { return nullptr; }
  const char* GetConfig(int) override { return nullptr; }
  void SetMarketMask(DWORD mask) override { g_calls += "SetMarketMask " + std::to_string(mask) + ";"; }
  void GetMarketMask(DWORD*) override {}
  void SetTimeOffset(int s) override { g_calls += "SetTimeOffset " + std::to_string(s) + ";"; }
  void SetAuxText(const char*) override {}
  void SetU7Value(const char*) override {}
  void SetAccountLists(const CStringArray*, const CStringArray*, const char*) override {}
  int LoadConfigResources() override { return 1; }
  int GetKorrEncrypt() override { return 1; }
  const char* GetKorrEncryptMethod() override { return ""; }
  int GetStockOrderExpireTime() override { return 30; }
  int GetFutureOrderExpireTime() override { return 30; }
  const char* GetFixedValue1() override { return "1"; }
  void SetTradeUnitProvider(ITradeUnitProvider*) override {}
  const char* GetFixedValue2() override { return "200"; }
  void SetSimulationMode(int f) override { g_calls += "SetSimulationMode " + std::to_string(f) + ";"; }
  bool SetAesSeed(const char*, const char*) override { return false; }
  bool SetUserCheckKey(const char*, const char*) override { return false; }
  bool SetLoginInfoText(const char*) override { return false; }
};

Fake g_object;

}  // namespace

extern "C" __attribute__((visibility("default"))) int GetTSObject(ITSDll** pp) {
  g_calls += std::string("GetTSObject ") + (pp ? "address" : "null") + ";";
  if (!pp) return 0;
  *pp = &g_object;
  return 1;
}

extern "C" __attribute__((visibility("default"))) const char* FakeTsWendCalls() { return g_calls.c_str(); }
