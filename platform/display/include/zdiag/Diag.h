#pragma once
// Diagnostics of the platform layers, shared by every layer from the display up
// (each layer names its channels in its own header: DisplayDiag.h, WinDiag.h,
// AfxDiag.h, XtpDiag.h).
//
// Three kinds of message, each one line "<channel>: <text>" on stderr:
//   Error        a fault the user or developer must see: always printed.
//   Unsupported  the stand-in cannot do what was asked: always printed, but each
//                distinct message only once per process.
//   Trace        chatter: printed only when ZEPH_TRACE names the channel.
// ZEPH_TRACE is read once: a comma-separated list of channels ("win.dialog"),
// layers ("afx" turns on every afx.* channel), or "all" (also "1" or "*").
#include <string_view>

#if defined(__GNUC__)
#define ZDIAG_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ZDIAG_PRINTF(fmt, args)
#endif

namespace zdiag {

// A layer names its channels as constants: zwin::diag::kDialog.Error("...").
struct Channel {
  const char* name;  // "<layer>.<area>"

  // Whether ZEPH_TRACE turns this channel's traces on.
  bool TraceOn() const;
  void Error(const char* format, ...) const ZDIAG_PRINTF(2, 3);
  void Unsupported(const char* format, ...) const ZDIAG_PRINTF(2, 3);
  void Trace(const char* format, ...) const ZDIAG_PRINTF(2, 3);
};

// Writes text to stderr as it is, in one write: for traces whose text is the
// program's own (the caller checks TraceOn and ends its lines).
void WriteText(std::string_view text);

}  // namespace zdiag
