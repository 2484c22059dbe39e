#pragma once
// Where the stand-ins keep their state on disk (POSIX paths, UTF-8). Each folder
// can be redirected by an environment variable, which tests use.
#include <sys/stat.h>

#include <string>

namespace zwin {

// The folder of the running program: the install folder.
std::string ProgramDir();
// The per-user settings folder: $ZEPH_CONFIG_DIR, else $XDG_CONFIG_HOME/peloWend,
// else ~/.config/peloWend. Created (mode 0700) on first use.
std::string UserConfigDir();
// Machine-wide settings (the HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT hives):
// $ZEPH_MACHINE_DIR, else the program folder.
std::string MachineConfigDir();
// Lock files and sockets: $ZEPH_RUNTIME_DIR, else $XDG_RUNTIME_DIR/peloWend,
// else $TMPDIR/peloWend-<uid> ($TMPDIR: /tmp when unset). Created (mode 0700) on
// first use. A folder that is not the user's own with mode 0700 (or a link) is
// never used (said once): $XDG_CACHE_HOME/peloWend/runtime (else ~/.cache/...) stands in,
// the same at every start; when it is refused too, a fresh private folder removed at exit.
std::string RuntimeDir();

// Why a file or folder that speaks for the user (a key, the runtime folder) must not
// be trusted: nullptr when it belongs to this user and nobody else may reach it.
const char* PrivacyFault(const struct stat& st);

// Creates a folder and its parents with the given mode; true when it exists after.
bool MakeDirs(const std::string& path, unsigned mode = 0755);

}  // namespace zwin
