#pragma once
// What the history schedule's dialog tests run in: the headless display, the
// region's resources, a user and machine folder of their own and the
// application object's registry names.
#include "AppRegistryNames.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zephApp.h"

namespace zephtest {

struct HistDialogEnv {
  ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  RegionResourceScope region;
  TempDir dir;
  ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
  CzephApp app;
  AppRegistryNames names{app};
};

}  // namespace zephtest
