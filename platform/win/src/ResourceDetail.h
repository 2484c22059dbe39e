#pragma once
// Inside the module layer: the resource look-ups keep each module's directory;
// FreeLibrary drops those of modules no longer loaded, since a freed handle may
// come back as another module.
namespace zwin {
void ForgetResourceDirectories();
// The module loaded from this file path, or null; no reference is taken. The
// walk does not wait for another thread's library load, as dlopen would.
void* LoadedModuleAt(const char* path);
}  // namespace zwin
