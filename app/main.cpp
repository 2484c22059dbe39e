// The program's start for now: read zeph.ini, start the log, record the version
// of the region resource library and stop. The application object replaces it.
#include <afx.h>
#include <shlwapi.h>
#include <windows.h>

#include "ZephLog.h"

namespace {

CString ProgramFolder() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  PathRemoveFileSpecA(path);
  return path;
}

// The region resource library that zeph.ini's Lang picks (0 automatic, 1
// traditional, 2 simplified); NULL when none loads.
HMODULE LoadRegionLibrary(int lang) {
  HMODULE h = nullptr;
  if (lang == 2) h = LoadLibraryA("zephVersionTWCN.dll");
  if (!h && (lang == 0 || lang == 1 || lang == 2)) h = LoadLibraryA("zephVersion.dll");
  return h;
}

// "<product> <version>" from the library's version record.
CString VersionText(HMODULE module) {
  char file[MAX_PATH] = {0};
  if (!module || !GetModuleFileNameA(module, file, MAX_PATH)) return "(no version record)";
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(file, &handle);
  if (!size) return "(no version record)";
  CString blob;
  char* data = blob.GetBuffer(size);
  CString text;
  if (GetFileVersionInfoA(file, 0, size, data)) {
    struct Translation {
      WORD lang;
      WORD codePage;
    }* tr = nullptr;
    UINT len = 0;
    if (VerQueryValueA(data, "\\VarFileInfo\\Translation", (LPVOID*)&tr, &len) && len >= sizeof(*tr)) {
      CString base;
      base.Format("\\StringFileInfo\\%04x%04x\\", tr->lang, tr->codePage);
      LPSTR product = nullptr;
      LPSTR version = nullptr;
      VerQueryValueA(data, base + "ProductName", (LPVOID*)&product, &len);
      VerQueryValueA(data, base + "FileVersion", (LPVOID*)&version, &len);
      text.Format("%s %s", product ? product : "", version ? version : "");
    }
  }
  blob.ReleaseBuffer(0);
  return text.IsEmpty() ? CString("(no version record)") : text;
}

}  // namespace

int main(int argc, char** argv) {
  const CString folder = ProgramFolder();
  const CString ini = folder + "\\zeph.ini";
  const int level = GetPrivateProfileIntA("Log", "LogLevel", 255, ini);
  const int encrypt = GetPrivateProfileIntA("Log", "LogEncrypt", 1, ini);
  const int period = GetPrivateProfileIntA("Log", "LogPeriod", 30, ini);
  const int lang = GetPrivateProfileIntA("App", "Lang", 0, ini);

  const CString logFolder = folder + "\\Log";
  ZephLogInit(logFolder, 15, level, encrypt == 1, period != 0, 7, 200, TRUE);
  CZephLog log;
  log.storage(logFolder, "ZEPH", "Zeph", TRUE, FALSE);

  HMODULE region = LoadRegionLibrary(lang);
  log(64).Write("peloWend - start, %s", (LPCSTR)VersionText(region));
  if (region) FreeLibrary(region);
  log(256).Write("peloWend - exit");
  ZephLogFini();
  return 0;
}
