// zephlogread [--key <keyfile>] <logfile>...
// Prints log files of the log library as UTF-8 text, each start's lines from
// the code page of the edition that wrote them. Sealed records are opened
// with the installation's key (or the one given); plain text is printed as it
// is. A cut last record, a record that fails its check or damaged bytes are
// reported on stderr and make the exit code 1; a missing key makes it 2.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "LogKey.h"
#include "LogRecord.h"
#include "zwin/Utf8.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: zephlogread [--key <keyfile>] <logfile>...\n");
  return 2;
}

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *bytes = all.str();
  return !in.bad();
}

// The program notes its edition at each start ("... resource package for
// region CN ..."): its lines from there on are in that edition's code page,
// GBK for the simplified one. A file starts in the traditional one's.
void Print(const std::string& text) {
  static const std::string kMark = "resource package for region ";
  unsigned codePage = 950;
  for (size_t at = 0; at < text.size();) {
    const size_t nl = text.find('\n', at);
    const size_t end = nl == std::string::npos ? text.size() : nl + 1;
    const std::string line = text.substr(at, end - at);
    const size_t mark = line.find(kMark);
    if (mark != std::string::npos) codePage = line.compare(mark + kMark.size(), 2, "CN") == 0 ? 936 : 950;
    const std::string utf8 = zwin::ToUtf8(line, codePage);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    at = end;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string keyPath;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--key") {
      if (++i >= argc) return Usage();
      keyPath = argv[i];
    } else if (arg == "--") {
      files.insert(files.end(), argv + i + 1, argv + argc);
      break;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage();

  int exitCode = 0;
  bool keyLoaded = false;
  zephlog::Key key{};
  for (const std::string& file : files) {
    std::string bytes;
    if (!ReadFile(file, &bytes)) {
      std::fprintf(stderr, "zephlogread: %s: %s\n", file.c_str(), std::strerror(errno));
      exitCode = 1;
      continue;
    }
    if (!zephlog::HasRecords(bytes)) {
      Print(bytes);
      continue;
    }
    if (!keyLoaded) {
      std::string error;
      // Reading never makes a key: a new key could not open anything.
      if (!zephlog::ReadKeyFile(keyPath.empty() ? zephlog::KeyFilePath() : keyPath, &key, &error)) {
        std::fprintf(stderr, "zephlogread: %s\n", error.c_str());
        return 2;
      }
      keyLoaded = true;
    }
    const zephlog::OpenedLog opened = zephlog::OpenLog(bytes, key);
    Print(opened.text);
    for (const std::string& fault : opened.faults) {
      std::fprintf(stderr, "zephlogread: %s: %s\n", file.c_str(), fault.c_str());
      exitCode = 1;
    }
  }
  std::fflush(stdout);
  return exitCode;
}
