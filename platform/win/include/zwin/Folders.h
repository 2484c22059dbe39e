#pragma once
// Where the stand-ins keep their state on disk (POSIX paths, UTF-8). Each folder
// can be redirected by an environment variable, which tests use.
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
// else /tmp/peloWend-<uid>. Created (mode 0700) on first use.
std::string RuntimeDir();

// Creates a folder and its parents with the given mode; true when it exists after.
bool MakeDirs(const std::string& path, unsigned mode = 0755);

}  // namespace zwin
