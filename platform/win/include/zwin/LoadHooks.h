#pragma once
// A hook for code that must look again after the process loaded a library
// (the crash handler puts its signal handlers back in front).
namespace zwin {

using LibraryLoadedHook = void (*)();
// Called on the loading thread after every LoadLibrary(Ex) that succeeded;
// NULL removes it.
void SetLibraryLoadedHook(LibraryLoadedHook hook);

}  // namespace zwin
