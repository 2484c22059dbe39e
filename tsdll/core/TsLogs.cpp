/*
 * Defines the two process-wide log objects and returns references to them.
 */
#include "TsLogs.h"

namespace tsw {
namespace {
CZephLog g_general;
CZephLog g_request;
}  // namespace
CZephLog& GeneralLog() { return g_general; }
CZephLog& RequestLog() { return g_request; }
}  // namespace tsw
