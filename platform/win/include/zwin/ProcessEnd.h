#pragma once
// The program's end without the teardown that its end makes pointless.

namespace zwin {

// Ends the process at once, once its own work is saved: what must outlast the
// process is done as exit() would do it (the registry's hives folded and
// synced, the window server's socket and a private runtime folder removed,
// stdio flushed); what the kernel takes back by itself is left (threads
// joined one after another, the display connection and every library's
// objects taken down). The caller has written its files and closed its log.
[[noreturn]] void EndProcess(int code);

}  // namespace zwin
