#pragma once
// What EndProcess does of the exit handlers (zwin/ProcessEnd.h).

namespace zwin {

// The window server's socket goes, so that no other process tries it (its
// threads are left to the process's end).
void RemoveWindowServerSocket();
// The private runtime folder, when this process made one.
void RemovePrivateRuntimeFolder();

}  // namespace zwin
