#pragma once
// Where a damaged settings file was set aside: "<file>.<yyyymmdd-hhmmss>.bad".
#include <filesystem>
#include <string>

namespace zephtest {

// The newest file set aside for path, or empty when there is none.
inline std::string SetAsideFile(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string leaf = fs::path(path).filename().string() + ".";
  std::string found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > leaf.size() + 4 && name.rfind(leaf, 0) == 0 && name.compare(name.size() - 4, 4, ".bad") == 0 &&
        name[leaf.size()] >= '0' && name[leaf.size()] <= '9' && e.path().string() > found)
      found = e.path().string();
  }
  return found;
}

}  // namespace zephtest
