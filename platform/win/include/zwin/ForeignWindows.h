#pragma once
// Top-level windows of the user's other processes: each process with windows
// answers on a socket in the runtime folder, so that FindWindow, SendMessage
// (WM_COPYDATA only) and SetForegroundWindow reach a window of another instance.
#include <sys/types.h>

#include <functional>

#include "windef.h"

namespace zwin {

// Starts this process's window server once (called when a top-level window is
// created); later calls do nothing.
void EnsureWindowServer();

// Asks the other processes for a top-level window of this class (case-insensitive)
// and/or title; returns a local handle standing for it, or null
// (ERROR_FILE_NOT_FOUND). Class atoms are local to a process and never match.
HWND FindForeignWindow(LPCSTR className, LPCSTR title);

// True when the handle stands for another process's window and that process lives.
bool IsForeignWindow(HWND hwnd);
// The process and its own handle behind a foreign handle; false when not one.
bool ForeignWindowOwner(HWND hwnd, pid_t* pid, HWND* remote);

// Sends a message to a foreign window. Only WM_COPYDATA crosses (its data is
// copied, at most 1 MB); anything else fails with ERROR_ACCESS_DENIED.
// timeoutMs is INFINITE for SendMessage. False with the last error set on failure.
bool SendToForeignWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT timeoutMs, LRESULT* result);

// Posting to another process's window is refused: always false, ERROR_ACCESS_DENIED.
bool PostToForeignWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Asks the owner process to bring its window to the front; its answer is returned.
bool ForegroundForeignWindow(HWND hwnd);

namespace detail {
// Replaces the check "may a process of this uid talk to us" (default: the uid
// is ours) on both ends; null restores the default.
void SetPeerCheckForTest(std::function<bool(uid_t)> check);
}  // namespace detail

}  // namespace zwin
