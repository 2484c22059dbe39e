// Format for CString and CStringW: printf formats with the Microsoft forms
// rewritten for the C library.
#include "afxstr.h"

#include <charconv>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The set is plain char for both format widths. The loop stops at the set's zero, so a c of 0 is
// not found.
template <class T>
bool IsOneOf(T c, const char* set) {
  for (; *set; ++set)
    if (c == static_cast<T>(*set)) return true;
  return false;
}

// Rewrites what the C library reads differently from the Microsoft one:
//   %I64d -> %lld, %I32d -> %d, %Id -> %zd, %ld -> %d (long is 32 bits there),
//   %ws -> %ls, %hs -> %s; in wide formats %s/%c are wide and %S/%C narrow.
// Returns false (and leaves out alone) when the format can be used as it is.
template <class T>
bool RewriteFormat(const T* fmt, bool wide, std::basic_string<T>& out) {
  bool changed = false;
  const T* copied = fmt;
  const T* p = fmt;
  // Replaces the format text between from and to. What lies before it since the last change is
  // copied in one piece: for "Vol %I64d!" it appends "Vol %", then "ll", then "d", and leaves
  // copied at "!".
  auto replace = [&](const T* from, const char* with, T conv, const T* to) {
    if (!changed) out.reserve(64);
    changed = true;
    out.append(copied, from);
    for (; *with; ++with) out.push_back(static_cast<T>(*with));
    out.push_back(conv);
    copied = to;
  };
  while (*p) {
    if (*p++ != '%') continue;
    if (*p == '%') {
      ++p;
      continue;
    }
    while (*p && IsOneOf(*p, "-+ #0'")) ++p;
    if (*p == '*')
      ++p;
    else
      while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*')
        ++p;
      else
        while (*p >= '0' && *p <= '9') ++p;
    }
    // Flags, width and precision lie before this point and are carried over unchanged; a
    // replacement starts at the length prefix.
    const T* len = p;
    enum { kNone, kI64, kI32, kI, kL, kH, kW, kOther } kind = kNone;
    // Longer prefixes are tested before the shorter ones they begin with: I64 and I32 before I, ll
    // before l, hh before h.
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      kind = kI64;
      p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
      kind = kI32;
      p += 3;
    } else if (p[0] == 'I') {
      kind = kI;
      ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
      kind = kOther;
      p += 2;
    } else if (p[0] == 'l') {
      kind = kL;
      ++p;
    } else if (p[0] == 'h' && p[1] == 'h') {
      kind = kOther;
      p += 2;
    } else if (p[0] == 'h') {
      kind = kH;
      ++p;
    } else if (p[0] == 'w') {
      kind = kW;
      ++p;
    } else if (*p && IsOneOf(*p, "Lqjzt")) {
      kind = kOther;
      ++p;
    }
    T conv = *p;
    // The format ends inside a conversion. The unfinished tail is kept as it is by the final
    // append.
    if (conv == 0) break;
    ++p;
    bool isInt = IsOneOf(conv, "diouxX");
    bool isText = conv == 's' || conv == 'c';
    switch (kind) {
      case kI64:
        if (isInt) replace(len, "ll", conv, p);
        break;
      case kI32:
        if (isInt) replace(len, "", conv, p);
        break;
      case kI:
        if (isInt) replace(len, "z", conv, p);
        break;
      case kL:
        // Integers only: "%ls" and "%lf" keep their l, as the C library already reads them as
        // intended.
        if (isInt) replace(len, "", conv, p);
        break;
      case kW:
        if (isText) replace(len, "l", conv, p);
        break;
      case kH:
        if (isText) replace(len, "", conv, p);
        break;
      case kNone:
        if (wide && isText)
          replace(len, "l", conv, p);
        else if (wide && (conv == 'S' || conv == 'C'))
          replace(len, "", static_cast<T>(conv == 'S' ? 's' : 'c'), p);
        break;
      case kOther:
        break;
    }
  }
  if (changed) out.append(copied);
  return changed;
}

// The formats of most quote cells - one number or one text and nothing else
// ("%d", "%ld", "%I64d", "%u", "%.2f", "%s") - go without the C library's
// printf machinery; std::to_chars gives the same digits. False for any other format.
bool FormatSimple(CString& dst, bool append, LPCSTR fmt, va_list args) {
  // May return false after an argument has been read from args, so the caller must pass a copy and
  // start again from its own list.
  if (fmt[0] != '%') return false;
  const char* p = fmt + 1;
  int precision = -1;
  if (*p == '.') {
    ++p;
    // Takes one precision digit. "%.10f" leaves '0' as the conversion with 'f' behind it, and the
    // test for the end of the format then sends it to the general path.
    if (*p < '0' || *p > '9') return false;
    precision = *p++ - '0';
  }
  bool wide64 = false, hasL = false;
  if (p[0] == 'l' && p[1] == 'l') {
    wide64 = true;
    p += 2;
  } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
    wide64 = true;
    p += 3;
  } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
    p += 3;
  } else if (p[0] == 'l') {
    // An l changes nothing for integers, which are read as 32-bit int either way; it is remembered
    // to keep "%ls" out of the narrow text case.
    hasL = true;
    ++p;
  }
  char conv = *p;
  if (conv == 0 || p[1] != 0) return false;

  // The longest result is a double in fixed form: a sign, 309 digits, a point and at most 9
  // decimals, 320 characters in all.
  char buf[400];
  char* end = buf + sizeof(buf);
  std::to_chars_result r;
  switch (conv) {
    case 'd':
    case 'i':
      // A precision on an integer sets a minimum number of digits, which to_chars does not do.
      if (precision >= 0) return false;
      r = wide64 ? std::to_chars(buf, end, va_arg(args, long long)) : std::to_chars(buf, end, va_arg(args, int));
      break;
    case 'u':
      if (precision >= 0) return false;
      r = wide64 ? std::to_chars(buf, end, va_arg(args, unsigned long long))
                 : std::to_chars(buf, end, va_arg(args, unsigned int));
      break;
    case 'f':
      if (wide64) return false;
      r = std::to_chars(buf, end, va_arg(args, double), std::chars_format::fixed, precision < 0 ? 6 : precision);
      break;
    case 's': {
      if (precision >= 0 || wide64 || hasL) return false;
      // The text may belong to dst itself, as in s.Format("%s", s). SetString and Append handle a
      // source inside their own block.
      const char* text = va_arg(args, const char*);
      if (text == nullptr) text = "(null)";
      if (append)
        dst.Append(text);
      else
        dst.SetString(text);
      return true;
    }
    default:
      return false;
  }
  if (r.ec != std::errc()) return false;
  if (append)
    dst.Append(buf, static_cast<int>(r.ptr - buf));
  else
    dst.SetString(buf, static_cast<int>(r.ptr - buf));
  return true;
}

void FormatNarrow(CString& dst, bool append, LPCSTR fmt, va_list args) {
  if (fmt == nullptr) zafx::ThrowInvalidArg("format");
  {
    va_list a;
    va_copy(a, args);
    bool done = FormatSimple(dst, append, fmt, a);
    va_end(a);
    if (done) return;
  }
  std::string rewritten;
  // rewritten is declared outside the condition because fmt points into it until the last
  // vsnprintf.
  if (RewriteFormat(fmt, false, rewritten)) fmt = rewritten.c_str();
  char small[1024];
  va_list a;
  va_copy(a, args);
  // vsnprintf returns the length the whole output needs, even when it was cut. Below 1024 the text
  // in small is complete; otherwise n is the exact size for the second pass.
  int n = std::vsnprintf(small, sizeof(small), fmt, a);
  va_end(a);
  if (n < 0) {
    // On a failed conversion Format leaves an empty string, while AppendFormat keeps the text it
    // had.
    if (!append) dst.Empty();
    return;
  }
  if (n < static_cast<int>(sizeof(small))) {
    if (append)
      dst.Append(small, n);
    else
      dst.SetString(small, n);
    return;
  }
  // Long output: format into a block of its own (dst may be one of the arguments).
  CString big;
  // The first pass used up its copy of the arguments, so the second needs a new one.
  va_copy(a, args);
  std::vsnprintf(big.GetBuffer(n), n + 1, fmt, a);
  va_end(a);
  big.ReleaseBufferSetLength(n);
  if (append)
    dst += big;
  else
    dst = std::move(big);
}

void FormatWide(CStringW& dst, bool append, LPCWSTR fmt, va_list args) {
  if (fmt == nullptr) zafx::ThrowInvalidArg("format");
  std::wstring rewritten;
  if (RewriteFormat(fmt, true, rewritten)) fmt = rewritten.c_str();
  // vswprintf does not tell the size it needs: try larger buffers.
  wchar_t small[512];
  va_list a;
  va_copy(a, args);
  // Formats to the stack before dst is touched, so arguments that point into dst are still intact
  // while they are read.
  int n = std::vswprintf(small, 512, fmt, a);
  va_end(a);
  if (n >= 0) {
    if (append)
      dst.Append(small, n);
    else
      dst.SetString(small, n);
    return;
  }
  // A negative result can mean a short buffer or a conversion error, and the two are not told
  // apart. An error therefore runs through all seven sizes, from 4096 to 16777216 characters,
  // before giving up.
  for (int size = 4096; size <= (1 << 24); size *= 4) {
    CStringW big;
    va_copy(a, args);
    n = std::vswprintf(big.GetBuffer(size - 1), size, fmt, a);
    va_end(a);
    if (n >= 0) {
      big.ReleaseBufferSetLength(n);
      if (append)
        dst += big;
      else
        dst = std::move(big);
      return;
    }
  }
  if (!append) dst.Empty();
}

}  // namespace

void CString::Format(LPCSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatNarrow(*this, false, pszFormat, args);
  va_end(args);
}

void CString::Format(UINT nFormatID, ...) {
  CString format;
  // If the resource is not found, format stays empty and so does the result.
  format.LoadString(nFormatID);
  va_list args;
  va_start(args, nFormatID);
  FormatNarrow(*this, false, format, args);
  va_end(args);
}

// FormatNarrow reads from copies of args, so the caller's list is not advanced and remains the
// caller's to end.
void CString::FormatV(LPCSTR pszFormat, va_list args) { FormatNarrow(*this, false, pszFormat, args); }

void CString::AppendFormat(LPCSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatNarrow(*this, true, pszFormat, args);
  va_end(args);
}

void CString::AppendFormat(UINT nFormatID, ...) {
  CString format;
  // A format that cannot be loaded is empty, so nothing is appended.
  format.LoadString(nFormatID);
  va_list args;
  va_start(args, nFormatID);
  FormatNarrow(*this, true, format, args);
  va_end(args);
}

void CString::AppendFormatV(LPCSTR pszFormat, va_list args) { FormatNarrow(*this, true, pszFormat, args); }

void CStringW::Format(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatWide(*this, false, pszFormat, args);
  va_end(args);
}

// FormatWide also reads through copies, since it may go over the arguments several times.
void CStringW::FormatV(LPCWSTR pszFormat, va_list args) { FormatWide(*this, false, pszFormat, args); }

void CStringW::AppendFormat(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatWide(*this, true, pszFormat, args);
  va_end(args);
}
