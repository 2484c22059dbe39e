// Every struct of callables in the system's own headers either names its
// members with ZEPH_HOOKS (so the start-up check walks it) or is one of the
// value structs below, handed to one call or one object by its caller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "LayerCheck.h"

namespace fs = std::filesystem;

namespace {

// Callables a caller hands to one call or one object it makes: nothing the
// program installs at start-up.
const std::set<std::string> kValueStructs = {
    "PopupCommand",        // a status-bar popup's command, per popup
    "Source",              // CTradeStartDlg's, per dialog
    "Sources",             // CServerClock's, per clock; CTradeUtil's are checked through their setters
    "CBestPriceGridRules", // per paint
    "Options",             // CWinActReportDlg's, per dialog
    "HiddenPageTarget",    // per menu command
    "MenuWebContext",      // per menu command
    "BarProps",            // per trade bar
    "SortKeyInput",        // per sort
    "SortKeySources",      // per sort
    "TickSource",          // per bucket fill
    "PriceGrid",           // per paint
    "BarCurve",            // per paint
    "StrokeSink",          // per paint
    "Reader",              // per indicator pass
    "GridPass",            // per paint
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string WithoutComments(const std::string& text) {
  static const std::regex line("//[^\n]*"), block("/\\*[\\s\\S]*?\\*/");
  return std::regex_replace(std::regex_replace(text, block, " "), line, " ");
}

// The struct names of a header whose own body (not a nested one) holds a std::function.
std::vector<std::string> CallableStructs(const std::string& code) {
  std::vector<std::string> names;
  static const std::regex open("\\bstruct\\s+(\\w+)\\s*(:[^{;]*)?\\{");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), open); it != std::sregex_iterator(); ++it) {
    size_t i = size_t(it->position() + it->length());
    int depth = 1;
    std::string own;
    for (; i < code.size() && depth; ++i) {
      if (code[i] == '{') ++depth;
      else if (code[i] == '}') --depth;
      else if (depth == 1) own += code[i];
    }
    if (own.find("std::function<") != std::string::npos) names.push_back((*it)[1]);
  }
  return names;
}

TEST(HookDeclarations, EveryStructOfCallablesIsDeclaredOrAValueStruct) {
  const fs::path root = ZEPH_SOURCE_DIR;
  const layers::Table table = layers::ReadTable(ReadText(root / "docs" / "ARCHITECTURE.md"));
  ASSERT_TRUE(table.folders.count("common"));
  const int lowest = table.folders.at("common").order;
  std::vector<std::string> missing;
  int declared = 0;
  for (const auto& [name, layer] : table.folders) {
    if (layer.order > lowest || !fs::is_directory(root / name)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / name)) {
      if (!e.is_regular_file() || e.path().extension() != ".h") continue;
      const std::string code = WithoutComments(ReadText(e.path()));
      for (const std::string& s : CallableStructs(code)) {
        const std::regex line("ZEPH_HOOKS\\((\\w+::)*" + s + "\\s*,");
        if (std::regex_search(code, line)) ++declared;
        else if (!kValueStructs.count(s))
          missing.push_back(e.path().lexically_relative(root).generic_string() + ": " + s);
      }
    }
  }
  std::string all;
  for (const auto& m : missing) all += m + "\n";
  EXPECT_TRUE(missing.empty()) << "structs of callables without ZEPH_HOOKS:\n" << all;
  EXPECT_GT(declared, 0);  // the scan found the declared ones too
}

}  // namespace
