#pragma once
// Inside the module layer: the resource look-ups keep each module's directory;
// FreeLibrary drops those of modules no longer loaded, since a freed handle may
// come back as another module.
namespace zwin {
void ForgetResourceDirectories();
}  // namespace zwin
