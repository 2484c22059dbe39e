#include "zephRcFile.h"

#include <mutex>

namespace {

struct Package {
  std::mutex lock;
  CString region;
};
Package& ThePackage() {
  static Package p;
  return p;
}

bool IsOpen() {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  return !p.region.IsEmpty();
}

}  // namespace

BOOL zephRCFileInit(LPCSTR lpszRegion) {
  const CString region = lpszRegion ? lpszRegion : "";
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  if (region != "TW" && region != "CN") {
    p.region.Empty();
    ::SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return FALSE;
  }
  p.region = region;
  return TRUE;
}

CString zephRcGetRegion() {
  Package& p = ThePackage();
  std::lock_guard<std::mutex> g(p.lock);
  return p.region;
}

BOOL zephRcGetRWFileArr(CStringArray& arrIDs) {
  arrIDs.RemoveAll();
  return IsOpen() ? TRUE : FALSE;
}

BOOL zephRcLoadSysFile(LPCSTR, CString& strXml) {
  strXml.Empty();
  ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return FALSE;
}

CString zephRcMapIDToFileName(LPCSTR) { return CString(); }

BOOL zephRcLoadRWFile(LPCSTR, CString& strXml) {
  strXml.Empty();
  ::SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}

BOOL zephRcDoResetSysFileByName(LPCSTR) {
  ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return FALSE;
}
