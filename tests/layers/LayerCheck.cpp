/*
 * Turns the two markdown tables of the architecture document into folder orders, then judges the
 * includes of the layered folders against them. Check reads the document through ReadTable, looks
 * for unplaced top folders, indexes the source files by path and resolves include lines against
 * that index. Table errors become violations as well. The index must be complete before the first
 * include is resolved, since a name missing from it is taken as foreign and skipped.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {
namespace {

// Splits at every pipe after the first character, so text behind the last pipe is dropped. A blank
// cell is kept as an empty string, which keeps the column numbers right: "| 1 |  | a |" gives "1",
// "" and "a".
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|') {
      const auto b = cell.find_first_not_of(' ');
      const auto e = cell.find_last_not_of(' ');
      cells.push_back(b == std::string::npos ? std::string() : cell.substr(b, e - b + 1));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// The first path part of each `quoted` name in a cell: "`outside/<library>`" -> "outside".
std::vector<std::string> QuotedFolders(const std::string& cell) {
  std::vector<std::string> out;
  for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
    const size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string name = cell.substr(open + 1, close - open - 1);
    const std::string first = name.substr(0, name.find('/'));
    if (!first.empty()) out.push_back(first);
    open = close + 1;
  }
  return out;
}

// The name and form of an include line: `#  include "name"` or `<name>`.
bool ParseInclude(const std::string& line, std::string& name, bool& quoted) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
  quoted = line[i] == '"';
  const size_t end = line.find(quoted ? '"' : '>', i + 1);
  if (end == std::string::npos) return false;
  name = line.substr(i + 1, end - i - 1);
  return !name.empty();
}

bool IsSource(const fs::path& p) {
  static const std::set<std::string> kinds = {".h", ".hpp", ".inl", ".c", ".cpp"};
  return kinds.count(p.extension().string()) != 0;
}

std::string Rel(const fs::path& p, const fs::path& root) { return p.lexically_relative(root).generic_string(); }

}  // namespace

Table ReadTable(const std::string& markdown) {
  Table table;
  // Which table the current row belongs to. A header row sets it and a line that doesn't start
  // with a pipe clears it, so rows under other headers are passed over.
  enum { kNone, kSystem, kBuild } in = kNone;
  std::istringstream lines(markdown);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("|", 0) != 0) {
      in = kNone;
      continue;
    }
    const auto cells = Cells(line);
    if (cells.size() >= 5 && cells[0] == "order" && cells[1] == "folder") {
      in = kSystem;
      continue;
    }
    if (cells.size() >= 3 && cells[0] == "layer" && cells[1] == "folder") {
      in = kBuild;
      continue;
    }
    if (in == kNone || (!cells.empty() && cells[0].rfind("---", 0) == 0)) continue;
    if (in == kBuild) {
      for (const auto& f : QuotedFolders(cells[1])) table.otherFolders.push_back(f);
      continue;
    }
    auto names = QuotedFolders(cells[1]);
    // A row may name a sub-folder (`chart/tick/`): its files form a layer of their own.
    if (const auto open = cells[1].find('`'), close = cells[1].find('`', open + 1);
        names.size() == 1 && open != std::string::npos && close != std::string::npos) {
      // QuotedFolders kept only the first part, so `chart/tick/` came back as "chart"; the whole
      // path without its end slashes, "chart/tick", replaces it.
      std::string path = cells[1].substr(open + 1, close - open - 1);
      while (!path.empty() && path.back() == '/') path.pop_back();
      if (!path.empty()) names[0] = path;
    }
    char* end = nullptr;
    const long order = std::strtol(cells[0].c_str(), &end, 10);
    // strtol gives 0 for "x" and stops at the "a" of "3a", so both rows are refused, as is a row
    // naming no folder or several.
    if (names.size() != 1 || order <= 0 || *end) {
      table.errors.push_back("unreadable layer row: " + line);
      continue;
    }
    if (cells[4] != "yes" && cells[4] != "no" && cells[4] != "-") {
      table.errors.push_back("the last column says yes, no or -: " + line);
      continue;
    }
    // Only "no" sets the folders apart; "-" counts like "yes" here.
    Layer layer{static_cast<int>(order), cells[4] == "no"};
    // emplace leaves an existing entry alone, so a folder listed twice keeps the order of its
    // first row.
    if (!table.folders.emplace(names[0], layer).second) table.errors.push_back("folder listed twice: " + names[0]);
  }
  if (table.folders.empty()) table.errors.push_back("no layer table (| order | folder | holds | may use | same layer |)");
  // One layer, one rule for its folders.
  std::map<int, bool> apart;
  for (const auto& [name, layer] : table.folders)
    if (!apart.emplace(layer.order, layer.apart).second && apart[layer.order] != layer.apart)
      table.errors.push_back("layer " + std::to_string(layer.order) + " says both yes and no");
  return table;
}

Report Check(const std::string& rootText) {
  Report report;
  const fs::path root = fs::weakly_canonical(rootText);
  // A document that can't be opened reads as empty text, which ReadTable answers with its "no
  // layer table" error.
  std::ifstream doc(root / "docs" / "ARCHITECTURE.md");
  std::stringstream text;
  text << doc.rdbuf();
  const Table table = ReadTable(text.str());
  for (const auto& e : table.errors) report.violations.push_back("docs/ARCHITECTURE.md: " + e);

  // Every top folder holding sources is placed in one of the tables.
  std::set<std::string> known(table.otherFolders.begin(), table.otherFolders.end());
  for (const auto& [name, layer] : table.folders) known.insert(name.substr(0, name.find('/')));
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name[0] == '.' || name == "tests" || name == "bench" || name.rfind("build", 0) == 0 ||
        known.count(name))
      continue;
    for (const auto& e : fs::recursive_directory_iterator(top.path()))
      if (e.is_regular_file() && IsSource(e.path())) {
        report.unplaced.push_back(name + "/ holds sources but is in no layer table");
        break;
      }
  }

  // The include folders and the files of the layered folders; a sub-folder's
  // row comes after its parent's in the map, so its files end up its own.
  std::vector<fs::path> includeDirs;
  // Doubles as the list of files an include may resolve to: a path that isn't a key counts as not
  // found. Keys are normalized, so "../../chart/ChartWnd.h" seen from workspace/panes still
  // matches chart/ChartWnd.h.
  std::map<std::string, std::string> folderOf;  // file -> its top folder
  std::vector<fs::path> sources;
  for (const auto& [name, layer] : table.folders) {
    const fs::path top = root / name;
    if (!fs::is_directory(top)) continue;
    if (std::find(includeDirs.begin(), includeDirs.end(), top) == includeDirs.end()) includeDirs.push_back(top);
    for (const auto& e : fs::recursive_directory_iterator(top)) {
      if (e.is_directory()) {
        if (std::find(includeDirs.begin(), includeDirs.end(), e.path()) == includeDirs.end())
          includeDirs.push_back(e.path());
      }
      else if (e.is_regular_file() && IsSource(e.path())) {
        sources.push_back(e.path());
        folderOf[e.path().lexically_normal().string()] = name;
      }
    }
  }
  std::sort(sources.begin(), sources.end());

  for (const auto& file : sources) {
    const std::string from = folderOf[file.lexically_normal().string()];
    const Layer& fromLayer = table.folders.at(from);
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::string name;
      bool quoted = false;
      if (!ParseInclude(line, name, quoted)) continue;
      std::vector<std::string> hits;
      const fs::path own = (file.parent_path() / name).lexically_normal();
      // A quoted include found beside its own file ends the search, so a file of the same name
      // elsewhere makes no clash.
      if (quoted && folderOf.count(own.string())) {
        hits.push_back(own.string());
      } else {
        // Every include folder is tried rather than stopping at the first match, since two
        // different files under one name are a violation of their own. The same file reached
        // through two folders counts once.
        for (const auto& dir : includeDirs) {
          const fs::path p = (dir / name).lexically_normal();
          if (folderOf.count(p.string()) && std::find(hits.begin(), hits.end(), p.string()) == hits.end())
            hits.push_back(p.string());
        }
      }
      const std::string where = Rel(file, root) + ":" + std::to_string(n) + ": \"" + name + "\" ";
      if (hits.size() > 1) {
        std::string all;
        for (const auto& h : hits) all += " " + Rel(h, root);
        report.violations.push_back(where + "names several files:" + all);
        continue;
      }
      if (hits.empty()) continue;  // outside/ or platform/
      const std::string to = folderOf[hits[0]];
      // A folder here is a table row, so chart/ and chart/tick/ are different sides and includes
      // between them are judged.
      if (to == from) continue;
      const Layer& toLayer = table.folders.at(to);
      const std::string layersText = from + "/ (layer " + std::to_string(fromLayer.order) + ") -> " + to +
                                     "/ (layer " + std::to_string(toLayer.order) + ")";
      // Order 1 is the top, so a smaller target order means upwards: common (7) including app (1)
      // is reported, app including common is not. Equal orders are a fault only when the layer is
      // set apart.
      if (toLayer.order < fromLayer.order)
        report.violations.push_back(where + "(" + Rel(hits[0], root) + ") runs upwards: " + layersText);
      else if (toLayer.order == fromLayer.order && fromLayer.apart)
        report.violations.push_back(where + "(" + Rel(hits[0], root) + ") runs sideways: " + layersText);
    }
  }
  return report;
}

}  // namespace layers
