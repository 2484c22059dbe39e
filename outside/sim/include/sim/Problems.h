#pragma once
// What a loader could not read: the file, the line and why. Loaders keep
// everything they could read and append one entry per rejected item.
#include <string>
#include <vector>

namespace sim {

struct LoadProblem {
  std::string file;  // as given to the loader
  int line = 0;      // 1-based; 0 when the whole file is concerned
  std::string text;  // ASCII
};

using LoadProblems = std::vector<LoadProblem>;

// "file:line: text"
std::string FormatProblem(const LoadProblem& p);

}  // namespace sim
