// The simplified library's sources: every text its tables, dialogs and menus
// show is in simplified characters, so a traditional table included in it by
// mistake (as the K-chart settings pages once were) fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ztext/Simplified.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The quoted texts of a resource source outside its comments, and the files it includes.
void Scan(const std::string& path, std::set<std::string>& seen, std::string& traditional) {
  if (!seen.insert(path).second) return;
  const std::string text = Read(path);
  ASSERT_FALSE(text.empty()) << path;
  const std::string dir = path.substr(0, path.rfind('/') + 1);
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    const std::string code = line.substr(0, line.find("//"));
    const size_t hash = code.find_first_not_of(" \t");
    const bool isInclude = hash != std::string::npos && code.compare(hash, 8, "#include") == 0;
    // Each quoted text in turn (a resource text holds no escaped quote here).
    for (size_t open = code.find('"'); open != std::string::npos; open = code.find('"', open)) {
      const size_t close = code.find('"', open + 1);
      if (close == std::string::npos) break;
      const std::string t = code.substr(open + 1, close - open - 1);
      open = close + 1;
      if (isInclude) {
        if (t.size() > 3 && t.compare(t.size() - 3, 3, ".rc") == 0) Scan(dir + t, seen, traditional);
      } else if (ztext::ToSimplifiedUtf8(t) != t) {
        traditional += path.substr(path.rfind('/') + 1) + ":" + std::to_string(n) + " " + t + "\n";
      }
    }
  }
}

TEST(SimplifiedSources, TheSimplifiedLibraryShowsOnlySimplifiedCharacters) {
  std::set<std::string> seen;
  std::string traditional;
  Scan(std::string(RES_SOURCE_DIR) + "/libraries/zephVersionTWCN.rc", seen, traditional);
  EXPECT_GT(seen.size(), 20u) << "its included tables were read";
  EXPECT_EQ(traditional, "");
}

}  // namespace
