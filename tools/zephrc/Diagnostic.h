#pragma once
// Where a token came from, and the one error type of the compiler: every
// failure is reported as "file:line: error: message" and stops the run.
#include <stdexcept>
#include <string>

namespace zephrc {

struct SourceLocation {
  std::string file;
  int line = 0;
};

class CompileError : public std::runtime_error {
 public:
  CompileError(const SourceLocation& where, const std::string& message) : std::runtime_error(Format(where, message)) {}

  static std::string Format(const SourceLocation& where, const std::string& message) {
    if (where.file.empty()) return "zephrc: error: " + message;
    return where.file + ":" + std::to_string(where.line) + ": error: " + message;
  }
};

}  // namespace zephrc
