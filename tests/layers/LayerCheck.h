#pragma once
// Reads the layer table of docs/ARCHITECTURE.md and every #include of the
// folders it names, resolved as the build resolves them: for "name" the
// including file's own folder first, then (for both forms) the include folders,
// each folder of the table and its sub-folders. A name found in none of them
// belongs to a system library.
#include <map>
#include <string>
#include <vector>

namespace layers {

struct Layer {
  int order = 0;           // 1 is the top
  bool apart = false;      // the folders of this layer never include each other
};

struct Table {
  std::map<std::string, Layer> folders;  // "frame" -> its layer
  std::vector<std::string> otherFolders; // top folders of the build table that are not layered
  std::vector<std::string> errors;       // what made the table unreadable
};

// The system's layer table (header "| order | folder | holds | may use | same layer |")
// and the folders named by the build table ("| layer | folder | built as |").
Table ReadTable(const std::string& markdown);

struct Report {
  std::vector<std::string> violations;  // "file:line: ..." naming both layers
  std::vector<std::string> unplaced;    // top folders with sources in no table
};

// root: a checkout (or a copy of one) holding docs/ARCHITECTURE.md.
Report Check(const std::string& root);

}  // namespace layers
