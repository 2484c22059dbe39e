#include "afxstate.h"

#include <atomic>

namespace {
// The program's own module until start-up installs a region resource library.
std::atomic<HINSTANCE> g_instance{nullptr};
std::atomic<HINSTANCE> g_resource{nullptr};
}  // namespace

HINSTANCE AfxGetInstanceHandle() {
  HINSTANCE h = g_instance.load();
  return h ? h : GetModuleHandleA(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE hInstance) { g_instance = hInstance; }

HINSTANCE AfxGetResourceHandle() {
  HINSTANCE h = g_resource.load();
  return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { g_resource = hInstResource; }
