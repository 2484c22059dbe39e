// The worker threads' lines.
#include "WorkerLog.h"

#include <cstdarg>
#include <cstdio>

#include "ZephLog.h"

namespace zcommon {

void LogWorkerLine(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  fputs(line, stderr);
  static CZephLog log;  // the main log
  log(16).Write(static_cast<LPCSTR>(line));
}

}  // namespace zcommon
