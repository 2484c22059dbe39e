// zephrc: compiles resource sources into a C++ source.
//
//   zephrc --codepage 950 [--language 0x0404] [-I dir]... -o out.cpp
//          [--depfile out.d] source.rc...
//
// Texts are converted from UTF-8 to the code page. The language is that of
// resources before any LANGUAGE statement (by default the code page's own:
// 0x0404 for 950, 0x0804 for 936). Errors are printed as file:line and the
// output is left untouched.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "CodePage.h"
#include "Emitter.h"
#include "Parser.h"
#include "Preprocessor.h"
#include "ResourceSet.h"

namespace fs = std::filesystem;
using namespace zephrc;

namespace {

struct Options {
  unsigned codePage = 0;
  long language = -1;
  std::vector<std::string> includeDirs;
  std::string output;
  std::string depfile;
  std::vector<std::string> sources;
};

[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "zephrc: " << why << "\n"
            << "usage: zephrc --codepage <950|936> [--language <id>] [-I <dir>]... -o <out.cpp> "
               "[--depfile <out.d>] <source.rc>...\n";
  std::exit(2);
}

long ParseNumber(const std::string& s) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || *end) Usage("not a number: " + s);
  return v;
}

Options ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--codepage")
      o.codePage = static_cast<unsigned>(ParseNumber(value()));
    else if (a == "--language")
      o.language = ParseNumber(value());
    else if (a == "-I")
      o.includeDirs.push_back(value());
    else if (a.rfind("-I", 0) == 0)
      o.includeDirs.push_back(a.substr(2));
    else if (a == "-o")
      o.output = value();
    else if (a == "--depfile")
      o.depfile = value();
    else if (!a.empty() && a[0] == '-')
      Usage("unknown option " + a);
    else
      o.sources.push_back(a);
  }
  if (o.codePage == 0) Usage("--codepage is required");
  if (o.output.empty()) Usage("-o is required");
  if (o.sources.empty()) Usage("no source given");
  if (o.language < -1 || o.language > 0xFFFF) Usage("--language must be a LANGID");
  return o;
}

uint16_t DefaultLanguage(unsigned codePage) {
  switch (codePage) {
    case 950:
      return 0x0404;
    case 936:
      return 0x0804;
    default:
      return 0;
  }
}

std::string EscapeForDepfile(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// Writes beside the target and renames, so a failed run never leaves half a file.
void WriteFile(const std::string& path, const std::string& content) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << content;
    out.flush();
    if (!out) throw CompileError({}, "cannot write '" + tmp + "'");
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) throw CompileError({}, "cannot write '" + path + "': " + ec.message());
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseArgs(argc, argv);
  try {
    CodePageConverter converter(o.codePage);
    Preprocessor files(o.includeDirs);
    ResourceSet resources;
    uint16_t language = o.language >= 0 ? static_cast<uint16_t>(o.language) : DefaultLanguage(o.codePage);
    for (const std::string& source : o.sources) {
      std::vector<Token> tokens;
      files.Process(source, tokens);
      Token end;
      end.where = tokens.empty() ? SourceLocation{source, 1} : tokens.back().where;
      tokens.push_back(end);
      // Each source starts from the default language again.
      Parser parser(tokens, files, converter, language);
      parser.Run(resources);
    }
    std::string code = EmitSource(resources.Finish(static_cast<uint16_t>(o.codePage)), o.sources);
    WriteFile(o.output, code);
    if (!o.depfile.empty()) {
      std::string deps = EscapeForDepfile(fs::absolute(o.output).lexically_normal().string()) + ":";
      for (const std::string& d : files.Dependencies()) deps += " \\\n  " + EscapeForDepfile(d);
      WriteFile(o.depfile, deps + "\n");
    }
  } catch (const CompileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
