#pragma once
// The preprocessing rc does: comments, #include, object-like #define/#undef,
// #if/#ifdef/#ifndef/#elif/#else/#endif, #pragma once and #error. Files
// included with a C/C++ extension contribute only their directives (their
// #define values), as rc treats headers.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Token.h"

namespace zephrc {

class Preprocessor {
 public:
  explicit Preprocessor(std::vector<std::string> includeDirs);

  // Appends the tokens of the file and of the files it includes.
  void Process(const std::string& path, std::vector<Token>& out);

  // A file named by a resource statement: beside the file that names it, then
  // in the include folders. Recorded as a dependency.
  std::string FindDataFile(const std::string& name, const SourceLocation& from);

  // Every file read, in the order first read.
  const std::vector<std::string>& Dependencies() const { return m_deps; }

 private:
  struct Macro {
    std::vector<Token> body;
    SourceLocation where;
    bool builtin = false;
  };
  struct Conditional {
    bool active = false;    // the current branch is taken
    bool anyTaken = false;  // some branch was taken already
    bool parentActive = false;
    bool sawElse = false;
    SourceLocation where;
  };

  void ProcessFile(const std::string& path, const SourceLocation& from, int depth, std::vector<Token>& out);
  void HandleDirective(const std::string& body, const SourceLocation& where, const std::string& path, int depth,
                       std::vector<Conditional>& conditions, bool& active, std::vector<Token>& out);
  void Define(const std::string& args, const SourceLocation& where);
  bool EvaluateCondition(const std::string& args, const SourceLocation& where);
  void Expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& expanding) const;
  std::string Resolve(const std::string& name, const std::string& fromFile, bool angled) const;
  void AddDependency(const std::string& path);
  void DefineBuiltins();

  std::vector<std::string> m_includeDirs;
  std::map<std::string, Macro> m_macros;
  std::vector<std::string> m_deps;
  std::set<std::string> m_depSet;
  std::set<std::string> m_onceFiles;
};

}  // namespace zephrc
