/*
 * Runs the layer check on the real checkout, on hand-written broken tables and on a small planted
 * tree. The planted tree copies the checkout's own ARCHITECTURE.md, so its cases depend on the
 * orders and same-layer answers given there: a change to that table can need changes to the
 * expected list and to the fault texts. Each planted case adds one file to a tree that passes,
 * checks the whole report, and takes the file away again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LayerCheck.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

TEST(Layers, TheCheckoutKeepsTheOrder) {
  const layers::Report report = layers::Check(ZEPH_SOURCE_DIR);
  EXPECT_TRUE(report.violations.empty()) << Joined(report.violations);
  EXPECT_TRUE(report.unplaced.empty()) << Joined(report.unplaced);
}

TEST(Layers, TheTableGivesEveryFolderOfTheOrder) {
  const layers::Table table = layers::ReadTable(ReadText(fs::path(ZEPH_SOURCE_DIR) / "docs" / "ARCHITECTURE.md"));
  // An unreadable row is left out of folders, so the errors are asserted first to show the cause
  // rather than a missing folder.
  ASSERT_TRUE(table.errors.empty()) << Joined(table.errors);
  const std::vector<std::pair<std::string, int>> expected = {
      {"app", 1},       {"frame", 2}, {"quote", 3}, {"chart", 3}, {"symbolwin", 3}, {"mini", 3},
      {"report", 3},    {"wizard", 3}, {"workspace", 4}, {"services", 5}, {"info", 6}, {"trade", 6},
      {"query", 6},     {"common", 7}, {"chart/tick", 2}, {"tsdll", 8}, {"CAPlugin", 8}, {"PKI_CAPIv4", 8},
      {"outside", 9},   {"platform/xtp", 10}, {"platform/afx", 11}, {"platform/win", 12}, {"platform/display", 13},
      {"platform/text", 14}};
  for (const auto& [name, order] : expected) {
    ASSERT_TRUE(table.folders.count(name)) << name;
    EXPECT_EQ(table.folders.at(name).order, order) << name;
  }
  EXPECT_TRUE(table.folders.at("quote").apart);
  EXPECT_FALSE(table.folders.at("trade").apart);
  // The deliverables share nothing with each other; the maker's libraries may.
  EXPECT_TRUE(table.folders.at("tsdll").apart);
  EXPECT_FALSE(table.folders.at("outside").apart);
}

TEST(Layers, BrokenTablesAreReported) {
  EXPECT_FALSE(layers::ReadTable("no table here\n").errors.empty());
  // A valid header and separator, so that the rows added below are read as the system's table.
  const std::string head = "| order | folder | holds | may use | same layer |\n|---|---|---|---|---|\n";
  EXPECT_FALSE(layers::ReadTable(head + "| x | `app/` | a | b | - |\n").errors.empty());
  EXPECT_FALSE(layers::ReadTable(head + "| 1 | `app/` | a | b | maybe |\n").errors.empty());
  // The first row is good by itself, so the table isn't empty; only the repeated app makes the
  // error.
  EXPECT_FALSE(layers::ReadTable(head + "| 1 | `app/` | a | b | - |\n| 2 | `app/` | a | b | - |\n").errors.empty());
  // Both rows are readable; the error is layer 3 answering no for one folder and yes for the
  // other.
  EXPECT_FALSE(layers::ReadTable(head + "| 3 | `quote/` | a | b | no |\n| 3 | `chart/` | a | b | yes |\n").errors.empty());
}

// A small tree with the checkout's own table: each case plants one file and
// names the fault the check must report (empty: none).
class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.path();
    Write(root / "docs" / "ARCHITECTURE.md", ReadText(fs::path(ZEPH_SOURCE_DIR) / "docs" / "ARCHITECTURE.md"));
    Write(root / "app" / "shell" / "zephApp.h", "#pragma once\n");
    // zephAppBase.h is planted nowhere: a name that resolves to no file of the tree is skipped,
    // not reported.
    Write(root / "frame" / "MainFrame.h", "#pragma once\n#include \"zephAppBase.h\"\n");
    Write(root / "workspace" / "model" / "PaneRecord.h", "#pragma once\n#include \"ModeData.h\"\n");
    Write(root / "common" / "ModeData.h", "#pragma once\n#include <afxwin.h>\n#include \"zwin/Path.h\"\n");
    Write(root / "chart" / "ChartWnd.h", "#pragma once\n#include \"PaneRecord.h\"\n");
    Write(root / "quote" / "QuoteWnd.h", "#pragma once\n");
    // Layer 2 including layer 3 runs downwards, so chart/tick may use chart, although the reverse
    // is a fault in the cases below.
    Write(root / "chart" / "tick" / "TickChart.h", "#pragma once\n#include \"QuoteWnd.h\"\n#include \"ChartWnd.h\"\n");
    Write(root / "trade" / "Order.h", "#pragma once\n");
    // Query and trade share layer 6, whose folders may include each other, so this sideways
    // include is no fault.
    Write(root / "query" / "Rec.h", "#pragma once\n#include \"Order.h\"\n");
    Write(root / "outside" / "lib" / "include" / "Lib.h", "#pragma once\n");
    Write(root / "CAPlugin" / "Signer.h", "#pragma once\n");
    Write(root / "platform" / "win" / "include" / "windef.h", "#pragma once\n");
  }
  zephtest::TempDir dir;
  fs::path root;
};

TEST_F(PlantedTree, OnlyTheFaultsAreReported) {
  struct Case {
    const char* file;
    const char* text;
    const char* fault;  // a part of the one line reported; empty: nothing reported
  };
  // The fault may show up in a file other than the planted one: a second PaneRecord.h makes the
  // include in chart/ChartWnd.h ambiguous. newpart isn't layered, so its include isn't read and
  // only the missing place is reported. The comment line and odd spacing in Pane.cpp check that
  // line numbers count every line and that "#  include" is understood.
  const Case cases[] = {
      {"common/Helper.cpp", "#include \"zephApp.h\"\n",
       "common/Helper.cpp:1: \"zephApp.h\" (app/shell/zephApp.h) runs upwards: common/ (layer 7) -> app/ (layer 1)"},
      {"common/Angle.cpp", "#include <zephApp.h>\n",
       "common/Angle.cpp:1: \"zephApp.h\" (app/shell/zephApp.h) runs upwards: common/ (layer 7) -> app/ (layer 1)"},
      {"workspace/panes/Pane.cpp", "// a pane\n  #  include \"../../chart/ChartWnd.h\"\n",
       "workspace/panes/Pane.cpp:2: \"../../chart/ChartWnd.h\" (chart/ChartWnd.h) runs upwards: workspace/ (layer 4) -> chart/ (layer 3)"},
      {"quote/QuoteChart.cpp", "#include \"ChartWnd.h\"\n",
       "(chart/ChartWnd.h) runs sideways: quote/ (layer 3) -> chart/ (layer 3)"},
      {"common/dup/PaneRecord.h", "#pragma once\n",
       "chart/ChartWnd.h:2: \"PaneRecord.h\" names several files: common/dup/PaneRecord.h workspace/model/PaneRecord.h"},
      {"newpart/Thing.cpp", "#include \"QuoteWnd.h\"\n", "newpart/ holds sources but is in no layer table"},
      {"frame/Bar.cpp", "#include \"MainFrame.h\"\n#include \"QuoteWnd.h\"\n#include \"PaneRecord.h\"\n#include \"Lib.h\"\n", ""},
      {"trade/Pad.cpp", "#include \"Rec.h\"\n", ""},
      {"chart/Back.cpp", "#include \"TickChart.h\"\n",
       "chart/Back.cpp:1: \"TickChart.h\" (chart/tick/TickChart.h) runs upwards: chart/ (layer 3) -> chart/tick/ (layer 2)"},
      {"app/main.cpp", "#include \"zephApp.h\"\n#include \"MainFrame.h\"\n#include <zephApp.h>\n", ""},
      {"outside/lib/src/Lib.cpp", "#include \"Order.h\"\n",
       "(trade/Order.h) runs upwards: outside/ (layer 9) -> trade/ (layer 6)"},
      {"tsdll/Pages.cpp", "#include \"Signer.h\"\n#include \"Lib.h\"\n",
       "(CAPlugin/Signer.h) runs sideways: tsdll/ (layer 8) -> CAPlugin/ (layer 8)"},
      {"platform/display/src/Back.cpp", "#include \"windef.h\"\n",
       "(platform/win/include/windef.h) runs upwards: platform/display/ (layer 13) -> platform/win/ (layer 12)"},
      {"platform/win/src/Wnd.cpp", "#include \"windef.h\"\n#include <Lib.h>\n",
       "(outside/lib/include/Lib.h) runs upwards: platform/win/ (layer 12) -> outside/ (layer 9)"},
  };
  {
    // The tree must pass before anything is planted; otherwise a fault in the base would be blamed
    // on the first case.
    const layers::Report clean = layers::Check(root.string());
    ASSERT_TRUE(clean.violations.empty() && clean.unplaced.empty()) << Joined(clean.violations) << Joined(clean.unplaced);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(root / c.file, c.text);
    const layers::Report report = layers::Check(root.string());
    std::vector<std::string> all = report.violations;
    all.insert(all.end(), report.unplaced.begin(), report.unplaced.end());
    if (*c.fault) {
      // Exactly one line is wanted, so a planted file that sets off a second report fails even
      // when the first one matches. A failed assertion here leaves the whole test and skips the
      // cases after it.
      ASSERT_EQ(all.size(), 1u) << Joined(all);
      EXPECT_NE(all[0].find(c.fault), std::string::npos) << all[0];
    } else {
      EXPECT_TRUE(all.empty()) << Joined(all);
    }
    // Later cases count on the tree being as it was: a PaneRecord.h left in common/dup would add a
    // second report to each of them.
    fs::remove(root / c.file);
    if (fs::is_empty(root / fs::path(c.file).parent_path())) fs::remove(root / fs::path(c.file).parent_path());
  }
}

}  // namespace
