/*
 * Starts and stops the log library for ModuleFolder's constructor and destructor.
 */
#include "TsFixture.h"
#include "ZephLog.h"

namespace tstest {
void StartLogs(const std::string& folder) { ZephLogInit(folder.c_str(), 0, -1, FALSE, FALSE, 0, 0, TRUE); }
void StopLogs() { ZephLogFini(); }
}  // namespace tstest
