#pragma once
// tsWend's two logs on the loading program's log library: the general log
// ("Zeph") and the request log ("TS"). Level 8 marks failures, 64 information.
// No key, seed, password or plain login text is ever written to either.
#include "ZephLog.h"

namespace tsw {
constexpr int kLogFail = 8;
constexpr int kLogInfo = 64;
CZephLog& GeneralLog();
CZephLog& RequestLog();
}  // namespace tsw
