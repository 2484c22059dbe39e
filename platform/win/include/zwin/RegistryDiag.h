#pragma once
// What the registry found wrong with its hive files. A damaged hive file is
// never overwritten: it is renamed aside and the hive starts empty. A journal
// with a damaged record is renamed aside too, what came before the record kept.
#include <string>
#include <vector>

namespace zwin {

struct RegistryProblem {
  std::string file;     // the hive file (or its journal) that could not be read
  std::string reason;   // what was wrong with it
  std::string movedTo;  // where it now lies; empty when it could not be moved
};

// Every problem met since the process started, oldest first.
std::vector<RegistryProblem> RegistryProblems();

}  // namespace zwin
