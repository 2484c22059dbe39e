#pragma once
// What the registry found wrong with its hive files. A damaged hive file is
// never overwritten: it is renamed aside and the hive starts empty.
#include <string>
#include <vector>

namespace zwin {

struct RegistryProblem {
  std::string file;     // the hive file that could not be read
  std::string reason;   // what was wrong with it
  std::string movedTo;  // where it now lies; empty when it could not be moved
};

// Every problem met since the process started, oldest first.
std::vector<RegistryProblem> RegistryProblems();

}  // namespace zwin
