#include "CommandLine.h"

#include <fstream>
#include <iterator>

#include "processthreadsapi.h"
#include "zwin/Dbcs.h"
#include "zwin/Utf8.h"

namespace zwin {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// A code page 950 character of two bytes: a trail byte 0x5C is part of it, not a backslash.
bool IsDoubleByte(std::string_view s, size_t i) { return i + 1 < s.size() && IsLeadByte((unsigned char)s[i]); }
}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  size_t i = 0, n = line.size();
  while (i < n && IsBlank(line[i])) ++i;
  if (i == n) return args;
  // The program token: no backslash rules, as the runtime reads a path.
  std::string program;
  for (bool quoted = false; i < n && (quoted || !IsBlank(line[i]));) {
    if (IsDoubleByte(line, i)) {
      program.append(line.substr(i, 2));
      i += 2;
      continue;
    }
    if (line[i] == '"') {
      quoted = !quoted;
    } else {
      program += line[i];
    }
    ++i;
  }
  args.push_back(std::move(program));
  for (;;) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !IsBlank(line[i]))) {
      if (IsDoubleByte(line, i)) {
        arg.append(line.substr(i, 2));
        i += 2;
      } else if (line[i] == '\\') {
        size_t run = 0;
        while (i < n && line[i] == '\\') ++run, ++i;
        if (i < n && line[i] == '"') {
          arg.append(run / 2, '\\');
          if (run % 2) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(run, '\\');
        }
      } else if (line[i] == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

std::string QuoteArgument(std::string_view arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(arg);
  std::string out = "\"";
  size_t run = 0;  // backslashes seen and not yet written
  for (size_t i = 0; i < arg.size(); ++i) {
    if (arg[i] == '\\') {  // a trail byte never gets here: it goes with its lead byte
      ++run;
      continue;
    }
    // Backslashes count double before a quote, literal quotes get one more.
    out.append(arg[i] == '"' ? run * 2 + 1 : run, '\\');
    run = 0;
    if (IsDoubleByte(arg, i)) {
      out.append(arg.substr(i, 2));
      ++i;
    } else {
      out += arg[i];
    }
  }
  out.append(run * 2, '\\');  // the closing quote must stay a quote
  return out + "\"";
}

}  // namespace zwin

LPSTR GetCommandLineA() {
  // The arguments the program was started with, turned into one Windows line.
  static std::string line = [] {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out;
    size_t start = 0;
    bool first = true;
    while (start < raw.size()) {
      size_t end = raw.find('\0', start);
      if (end == std::string::npos) end = raw.size();
      std::string arg = zwin::FromUtf8(raw.substr(start, end - start));
      if (!first) out += ' ';
      if (first) {
        out += arg.find_first_of(" \t") == std::string::npos ? arg : "\"" + arg + "\"";
      } else {
        out += zwin::QuoteArgument(arg);
      }
      first = false;
      start = end + 1;
    }
    return out;
  }();
  return line.data();
}
