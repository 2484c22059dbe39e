#pragma once
// A copy of the install image the program-run tests start the program from:
// the program, the region libraries, the system pages and the simulated
// services, a log of every level, a configuration and registry of the test's
// own; tab 0's start page and a remembered user as a test asks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "InstallImage.h"
#include "FileText.h"
#include "ProgramRun.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "TempDir.h"
#include "sim/Accounts.h"

namespace programrun {

class ImageTest : public testing::Test {
 protected:
  void MakeImage() {
    namespace fs = std::filesystem;
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    zephtest::PlaceInstallFiles(m_image, {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zephCommon.dll"});
    fs::copy(std::string(ZEPH_TEST_INSTALL_DIR) + "/System", m_image + "/System", fs::copy_options::recursive);
    CopySimFiles(m_image);
    std::ofstream(m_image + "/zeph.ini", std::ios::binary) << "[Log]\nLogLevel=511\nLogEncrypt=0\n";
  }

  // The image's folder as the program names it.
  std::string WindowsImagePath() const {
    std::string path = "Z:" + m_image;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  // The configuration with tab 0's start page at the address.
  void SetTab0StartPage(const std::string& address) {
    std::string config = zephtest::ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML");
    const size_t map = config.find("<Map ID=\"1700\"");
    ASSERT_NE(map, std::string::npos);
    const size_t url = config.find("Url=\"", config.find("<Node ", map));
    ASSERT_NE(url, std::string::npos);
    const size_t q = config.find('"', url + 5);
    config.replace(url + 5, q - url - 5, address);
    std::ofstream(m_image + "/PELOWEND.XML", std::ios::binary | std::ios::trunc) << config;
  }

  // A user whose remembered password logs in at the start. Its strategy
  // store is known (host and addresses), so the strategy alerts count.
  void RememberUser(const char* password) {
    std::ofstream(m_image + "/Sim/Accounts.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n<User id=\"u1\" name=\"U\" fullId=\"u1@sim\" "
           "folder=\"u1\" rights=\"RT,NEWS\" exchanges=\"TW,HK\" password=\""
        << sim::Accounts::HashPassword(password, 1000)
        << "\">\n<Extra key=\"StrategyStoreHosts\" value=\"store.sim\"/>\n<Extra key=\"StrategyStoreURL\" "
           "value='{\"Home\":\"Home:http://[PELO.STRATEGYSTORE]/Store/Home.aspx?token={0}\"}'/>\n</User>\n</Accounts>\n";
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", password}), 0);
  }

  std::string Log() const { return zephtest::ReadTree(m_image + "/Log"); }

  // A system page of the image from its XML (without a sum), carrying the sum the loader checks.
  void SaveSystemPage(const char* name, const std::string& xml) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadStringA(xml.c_str()));
    CXmlAttrSet* root = CXmlAttrSet::Create(doc, TRUE);
    ASSERT_NE(root, nullptr);
    CString text;
    const BOOL ok = root->GetXml(text);
    if (ok) root->SetText("CheckSum", CXmlAttrSet::ComputeCheckSum(text));
    root->Release();
    ASSERT_TRUE(ok);
    ASSERT_TRUE(doc.SaveFile((m_image + "/System/Page/" + name).c_str()));
  }

  // Whether the log holds the text (from the offset on) within the time: read
  // again as the log folder changes.
  bool WaitForLog(const std::string& text, long ms = kLimitMs, size_t from = 0) const {
    const long end = NowMs() + ms;
    TreeWatch watch(m_image + "/Log");
    while (Log().find(text, from) == std::string::npos) {
      const long left = end - NowMs();
      if (left < 0) return false;
      watch.WaitChange(left);
    }
    return true;
  }

  zephtest::TempDir m_dir;
  std::string m_image;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_dir.file("machine")};
  zephtest::ScopedEnv m_lsan{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP};
};

}  // namespace programrun
