// Every struct of callables in the system's own headers either names its
// members with ZEPH_HOOKS (so the start-up check walks it) or is one of the
// value structs below, handed to one call or one object by its caller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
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
    "CHKQueueSeries",      // per queue book load
    "CFigureScene",        // per figure drawn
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
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The struct names of a header whose own body (not a nested one) holds a std::function.
std::vector<std::string> CallableStructs(const std::string& code) {
  std::vector<std::string> names;
  for (size_t at = code.find("struct"); at != std::string::npos; at = code.find("struct", at + 6)) {
    if ((at > 0 && IsNameChar(code[at - 1])) || at + 6 >= code.size() || IsNameChar(code[at + 6])) continue;
    size_t i = code.find_first_not_of(" \t\n", at + 6);
    if (i == std::string::npos) break;
    size_t e = i;
    while (e < code.size() && IsNameChar(code[e])) ++e;
    if (e == i) continue;
    const std::string name = code.substr(i, e - i);
    // A definition: "{" before any ";" or "(" (bases may come between).
    const size_t open = code.find_first_of("{;()", e);
    if (open == std::string::npos || code[open] != '{') continue;
    int depth = 1;
    std::string own;
    for (size_t k = open + 1; k < code.size() && depth; ++k) {
      if (code[k] == '{') ++depth;
      else if (code[k] == '}') --depth;
      else if (depth == 1) own += code[k];
    }
    if (own.find("std::function<") != std::string::npos) names.push_back(name);
  }
  return names;
}

// A ZEPH_HOOKS line naming the struct (plain or qualified) as its first argument.
bool HasHooksLine(const std::string& code, const std::string& name) {
  for (size_t at = code.find("ZEPH_HOOKS("); at != std::string::npos; at = code.find("ZEPH_HOOKS(", at + 1)) {
    const size_t comma = code.find(',', at);
    if (comma == std::string::npos) break;
    std::string type = code.substr(at + 11, comma - at - 11);
    while (!type.empty() && type.back() == ' ') type.pop_back();
    const size_t colons = type.rfind("::");
    if ((colons == std::string::npos ? type : type.substr(colons + 2)) == name) return true;
  }
  return false;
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
        if (HasHooksLine(code, s)) ++declared;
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
