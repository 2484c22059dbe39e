#pragma once
// Lines of the worker threads: to the standard error stream and to the main
// log (level 16), so a failed task is seen in either place.
namespace zcommon {

void LogWorkerLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zcommon
