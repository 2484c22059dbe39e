#pragma once
// What tsWend holds for the whole process: its own folder (the install
// image's program folder), the shared secrets of the trading protocol read
// from the file beside the library, the clock the resets and checks read, and
// the encryption engine of Halvane.so, loaded by absolute path from the
// library's own folder (never the search path, where another file could be
// planted under its name).
#include <ctime>
#include <string>

#include "Halvane.h"
#include "TradeSecrets.h"

namespace tsw {

// The folder of tsWend's own file (POSIX path).
std::string ModuleFolder();
// Tests point the library at a folder of their own (secrets, engine, logs).
void SetModuleFolderForTest(const std::string& folder);

// The secrets file read once; false (why in *error) when missing or refused.
bool LoadSecrets(std::string* error);
// Null until LoadSecrets succeeded.
const halvane::TradeSecrets* Secrets();

// The engine, loaded on first use; null (and tried again next time) when the
// library or its export is missing.
IHalvaneEngine* AesEngine();

// The local clock; tests install their own.
time_t Now();
void SetClockForTest(time_t (*clock)());

}  // namespace tsw
