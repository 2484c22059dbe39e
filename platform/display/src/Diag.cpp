#include "zdiag/Diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zdiag {
namespace {

struct Switches {
  bool all = false;
  std::vector<std::string> names;  // channels, or layers that turn on all their channels
};

const Switches& TraceSwitches() {
  static const Switches switches = [] {
    Switches s;
    const char* env = std::getenv("ZEPH_TRACE");
    if (env == nullptr) return s;
    std::string_view list(env);
    while (!list.empty()) {
      size_t comma = list.find(',');
      std::string_view item = list.substr(0, comma);
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
      while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
      if (item.empty()) continue;
      if (item == "all" || item == "*" || item == "1") s.all = true;
      else s.names.emplace_back(item);
    }
    return s;
  }();
  return switches;
}

std::string Format(const char* channel, const char* format, va_list args) {
  std::string line = channel ? channel : "?";
  line += ": ";
  char small[512];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof(small), format, copy);
  va_end(copy);
  if (n < 0) {
    line += format;
  } else if (static_cast<size_t>(n) < sizeof(small)) {
    line.append(small, static_cast<size_t>(n));
  } else {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    line += big;
  }
  if (line.empty() || line.back() != '\n') line += '\n';
  return line;
}

}  // namespace

bool Channel::TraceOn() const {
  const Switches& s = TraceSwitches();
  if (s.all) return true;
  if (s.names.empty() || name == nullptr) return false;
  std::string_view own(name);
  for (const std::string& want : s.names) {
    if (own == want) return true;
    // A layer ("win") turns on its channels ("win.dialog").
    if (own.size() > want.size() && own.compare(0, want.size(), want) == 0 && own[want.size()] == '.') return true;
  }
  return false;
}

void WriteText(std::string_view text) {
  // One call per line (the stream is locked per call) keeps lines of different
  // threads apart. Flushed at once: stderr may have been reopened on a buffered
  // file, and the line before an abort must not be lost.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void Channel::Error(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  std::string line = Format(name, format, args);
  va_end(args);
  WriteText(line);
}

void Channel::Unsupported(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  std::string line = Format(name, format, args);
  va_end(args);
  // Never destroyed: a thread may still warn while the process ends.
  static std::mutex* mutex = new std::mutex;
  static std::set<std::string>* said = new std::set<std::string>;
  {
    std::lock_guard<std::mutex> lock(*mutex);
    if (!said->insert(line).second) return;
  }
  WriteText(line);
}

void Channel::Trace(const char* format, ...) const {
  if (!TraceOn()) return;
  va_list args;
  va_start(args, format);
  std::string line = Format(name, format, args);
  va_end(args);
  WriteText(line);
}

}  // namespace zdiag
