// The install image's own certificate component: an image copied from
// another folder keeps that folder's registration until the start registers
// the image's file again; a folder without the file changes nothing.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>
#include <zwin/Path.h>

#include <string>

#include "OwnComServers.h"
#include "TempDir.h"

namespace {

const char kClsid[] = "{3D782763-B688-4F91-9E1E-7F7D04000103}";
const char kServerKey[] = "CLSID\\{3D782763-B688-4F91-9E1E-7F7D04000103}\\InprocServer32";

std::string Registered() {
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kServerKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return std::string();
  char buf[1024] = {};
  DWORD type = 0, size = sizeof buf - 1;
  RegQueryValueExA(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  return buf;
}

void RegisterAt(const char* module) {
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kServerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(module), DWORD(strlen(module) + 1));
  RegCloseKey(h);
}

bool ComponentStarts() {
  CLSID clsid{};
  if (FAILED(CLSIDFromString(L"{3D782763-B688-4F91-9E1E-7F7D04000103}", &clsid))) return false;
  IUnknown* unknown = nullptr;
  const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  if (unknown) unknown->Release();
  return SUCCEEDED(hr);
}

class OwnComServersTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override { CoUninitialize(); }
  zephtest::TempDir dir;
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
  const std::string image = zwin::ToWinPath(ZEPH_TEST_INSTALL_DIR);
};

}  // namespace

TEST_F(OwnComServersTest, ACopiedImageRegistersItsOwnComponent) {
  // As the image's hive reads after a copy: the folder it was built in, now gone.
  RegisterAt("Z:\\gone\\build\\install\\CertkeepATL.so");
  EXPECT_FALSE(ComponentStarts()) << "the stale registration loads nothing";
  EXPECT_TRUE(RegisterOwnComServer(image.c_str(), "CertkeepATL.dll", kClsid));
  const std::string now = Registered();
  EXPECT_EQ(now.substr(0, now.rfind('\\')), image);
  EXPECT_TRUE(ComponentStarts());
  // Already the image's own: nothing to do, the same answer.
  EXPECT_TRUE(RegisterOwnComServer((image + "\\").c_str(), "CertkeepATL.dll", kClsid));
  EXPECT_EQ(Registered(), now);
}

TEST_F(OwnComServersTest, AFolderWithoutTheComponentLeavesTheRegistration) {
  RegisterAt("Z:\\elsewhere\\CertkeepATL.so");
  const std::string empty = zwin::ToWinPath(dir.path());
  EXPECT_FALSE(RegisterOwnComServer(empty.c_str(), "CertkeepATL.dll", kClsid));
  EXPECT_EQ(Registered(), "Z:\\elsewhere\\CertkeepATL.so");
  EXPECT_FALSE(RegisterOwnComServer("", "CertkeepATL.dll", kClsid));
}
