// Beeps and sounds, played by the display back end. A sound that cannot be
// played is reported as not played.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "errhandlingapi.h"
#include "mmsystem.h"
#include "resourceapi.h"
#include "utilapiset.h"
#include "winerror.h"
#include "winuser_clip.h"
#include "zdisplay/Backend.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

bool Bell() {
  zdisplay::Backend* be = zdisplay::Current();
  if (!be) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  be->Beep();
  return true;
}

// The system sounds all ring the desktop's bell.
bool IsSystemAlias(const char* name) {
  static const char* const kAliases[] = {
      "SystemAsterisk", "SystemExclamation", "SystemHand",   "SystemQuestion",
      "SystemDefault",  ".Default",          "SystemStart",  "SystemExit",
      "SystemNotification", "MailBeep",
  };
  for (const char* a : kAliases)
    if (strcasecmp(name, a) == 0) return true;
  return false;
}

bool PlayFile(const std::string& posixPath) {
  if (posixPath.empty() || access(posixPath.c_str(), R_OK) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  zdisplay::Backend* be = zdisplay::Current();
  if (!be || !be->PlaySoundFile(posixPath)) {
    SetLastError(ERROR_NOT_SUPPORTED);  // no player on this desktop
    return false;
  }
  return true;
}

// A player needs a file: the resource goes to the private runtime folder,
// named by its content so that playing it again reuses the file.
bool PlayResource(HMODULE module, const char* name) {
  HRSRC info = FindResourceA(module, name, "WAVE");
  if (!info) return false;
  HGLOBAL res = LoadResource(module, info);
  const void* data = res ? LockResource(res) : nullptr;
  DWORD size = SizeofResource(module, info);
  if (!data || size == 0) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return false;
  }
  std::string dir = zwin::RuntimeDir();
  if (dir.empty() || !zwin::MakeDirs(dir, 0700)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  unsigned long long hash = 1469598103934665603ull;  // FNV-1a
  for (DWORD i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  char leaf[64];
  std::snprintf(leaf, sizeof leaf, "/sound-%016llx-%u.wav", hash, unsigned(size));
  std::string path = dir + leaf;
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || st.st_size != off_t(size)) {
    if (zwin::WriteFileBeside(path, std::string_view(static_cast<const char*>(data), size), 0600, true) != 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
  }
  return PlayFile(path);
}

}  // namespace

BOOL WINAPI MessageBeep(UINT) { return Bell() ? TRUE : FALSE; }

BOOL Beep(DWORD dwFreq, DWORD) {
  if (dwFreq < 37 || dwFreq > 32767) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Bell() ? TRUE : FALSE;
}

BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound) {
  // Nothing keeps playing here, so stopping always succeeds.
  if (!pszSound || (fdwSound & SND_PURGE)) return TRUE;
  if (fdwSound & SND_LOOP) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  bool played;
  if ((fdwSound & SND_RESOURCE) == SND_RESOURCE) {
    played = PlayResource(hmod, pszSound);
  } else if ((fdwSound & SND_ALIAS_ID) == SND_ALIAS_ID) {
    played = Bell();  // every system sound id is the bell
  } else if (fdwSound & SND_MEMORY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    played = false;
  } else if (fdwSound & SND_ALIAS) {
    played = IsSystemAlias(pszSound) && Bell();
    if (!played) SetLastError(ERROR_FILE_NOT_FOUND);
  } else if (fdwSound & SND_FILENAME) {
    played = PlayFile(zwin::ToPosixPath(pszSound));
  } else {
    played = IsSystemAlias(pszSound) ? Bell() : PlayFile(zwin::ToPosixPath(pszSound));
  }
  if (played) return TRUE;
  // As on Windows the default sound stands in for a missing one, but the
  // sound asked for was not played.
  if (!(fdwSound & SND_NODEFAULT)) {
    DWORD err = GetLastError();
    Bell();
    SetLastError(err);
  }
  return FALSE;
}

BOOL sndPlaySoundA(LPCSTR lpszSound, UINT fuSound) {
  return PlaySoundA(lpszSound, nullptr,
                    fuSound & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP));
}
