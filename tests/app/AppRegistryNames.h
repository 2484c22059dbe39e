#pragma once
// The application object's registry names as start-up gives them (company,
// product, application id), taken back when the scope ends.
#include "AppRegistryManager.h"
#include "zephApp.h"

namespace zephtest {

class AppRegistryNames {
 public:
  explicit AppRegistryNames(CzephApp& app) {
    app.m_strCompany = "Zeph";
    app.m_strProduct = "peloWend";
    g_strAppId = "PELOWEND";
    app.SetAppRegistryKey("");
  }
  ~AppRegistryNames() {
    g_strAppId.Empty();
    SetAppRegistryNames(nullptr, nullptr, nullptr);
  }
  AppRegistryNames(const AppRegistryNames&) = delete;
  AppRegistryNames& operator=(const AppRegistryNames&) = delete;
};

}  // namespace zephtest
