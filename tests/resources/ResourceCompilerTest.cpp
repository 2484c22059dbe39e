/*
 * Runs the resource compiler as a separate process on small sources written to a temporary
 * directory, and judges it by exit status, messages and output file. Each test writes its sources
 * first, then passes their paths to Compile, which returns status and text together. Broken
 * sources must give an error with the right file and line, including across #include; a good
 * source must produce the generated table.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

// Binary mode keeps line ends and raw bytes as given; an existing file is replaced.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A file that can't be opened reads as an empty string, so a deleted output also fails the
// comparisons below.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The status is what pclose returns, not a plain exit code, so compare it only with 0. It stays -1
// when the command could not be started.
struct RunResult {
  int status;
  std::string output;
};

// Runs the resource compiler on one source; paths come from a TempDir and
// hold no quote.
RunResult Compile(const zephtest::TempDir& dir, const std::string& source, const std::string& out) {
  // popen captures standard output only, so 2>&1 brings the error messages into the same text.
  // Code page 950 has no U+1F600, which the emoji case relies on.
  std::string cmd = std::string("'") + ZEPHRC_PATH + "' --codepage 950 -o '" + out + "' '" + source + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  RunResult r{-1, {}};
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  r.status = pclose(p);
  return r;
}

TEST(ResourceCompiler, BrokenSourcesNameFileAndLine) {
  const struct {
    const char* source;
    // Counted from 1. A missing END is reported on the last line with text: 3 for the source that
    // stops after its string.
    int line;
    const char* message;
  } cases[] = {
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n", 4, "string 1 already defined at"},
      {"STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", 3, "unterminated string"},
      {"STRINGTABLE\nBEGIN\n  IDS_NONE \"x\"\nEND\n", 3, "undefined symbol 'IDS_NONE'"},
      {"STRINGTABLE\nBEGIN\n  1 \"\xF0\x9F\x98\x80\"\nEND\n", 3, "U+1F600"},
      {"STRINGTABLE\nBEGIN\n  1 \"x\"\n", 3, "missing its END"},
      {"\n1 MESSAGETABLE \"msg.bin\"\n", 2, "MESSAGETABLE resources are not supported yet"},
      {"1 DIALOGEX 0, 0, 10 20\nBEGIN\nEND\n", 1, "expected ',' before the dialog's height"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 2, 3 4, 5\nEND\n", 3, "before the control's width"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 2, 3, 4, 5\nEND\n", 3, "unknown control statement"},
      {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_BOGUS\nBEGIN\nEND\n", 2, "undefined symbol 'WS_BOGUS'"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5\n", 3, "missing its END"},
      {"1 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n  END\nEND\n", 4, "needs at least one item"},
      {"1 MENU\nBEGIN\n  MENUITEM \"x\" 5\nEND\n", 3, "expected ',' before the item's command id"},
      {"1 ACCELERATORS\nBEGIN\n  \"ab\", 5\nEND\n", 3, "one character"},
      {"1 ACCELERATORS\nBEGIN\n  \"a\", 5, CONTROL\nEND\n", 3, "SHIFT and CONTROL need VIRTKEY"},
      {"1 TOOLBAR 16, 15\nBEGIN\n  BUTTON 0\nEND\n", 3, "would read as a separator"},
      {"\n1 BITMAP \"broken.rc\"\n", 2, "not a .bmp or .png file"},
      {"\n1 ICON \"broken.rc\"\n", 2, "not a .ico or .png file"},
      {"\nIDR_X RCDATA \"no-such-file.xml\"\n", 2, "cannot find file 'no-such-file.xml'"},
      {"1 RCDATA { 70000 }\n", 1, "does not fit in a WORD"},
      {"1 VERSIONINFO\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"0404\"\n", 5, "8 hex digits"},
      {"#if 1\n#frobnicate\n#endif\n", 2, "unsupported directive #frobnicate"},
      {"#if 1\n", 1, "unterminated conditional"},
      {"#define A 1\n#define A 2\n", 2, "'A' redefined"},
      {"X RCDATA { 1 }\nX RCDATA { 2 }\n", 2, "already defined at"},
  };
  zephtest::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // The name matters: the BITMAP and ICON cases name broken.rc as their own picture, a file that
    // exists but holds no image.
    std::string src = dir.file("broken.rc");
    std::string out = dir.file("broken.cpp");
    WriteFile(src, c.source);
    // Put in place before the run, so that any write by the failing compiler shows.
    WriteFile(out, "previous output");
    RunResult r = Compile(dir, src, out);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(src + ":" + std::to_string(c.line) + ": error: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // A failed run leaves the last good output alone.
    EXPECT_EQ(ReadFile(out), "previous output");
  }
}

TEST(ResourceCompiler, ErrorsInIncludedFilesNameThatFile) {
  zephtest::TempDir dir;
  WriteFile(dir.file("ids.h"), "#define IDS_A 1\n#define IDS_B (IDS_A +)\n");
  WriteFile(dir.file("main.rc"), "#include \"ids.h\"\nSTRINGTABLE\nBEGIN\n  IDS_A \"a\"\n  IDS_B \"b\"\nEND\n");
  RunResult r = Compile(dir, dir.file("main.rc"), dir.file("main.cpp"));
  EXPECT_NE(r.status, 0);
  // The macro is expanded where it is used.
  EXPECT_NE(r.output.find(dir.file("main.rc") + ":5: error: "), std::string::npos) << r.output;

  WriteFile(dir.file("inner.rc"), "STRINGTABLE\nBEGIN\n  2 \"unterminated\nEND\n");
  WriteFile(dir.file("outer.rc"), "// outer\n#include \"inner.rc\"\n");
  r = Compile(dir, dir.file("outer.rc"), dir.file("outer.cpp"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find(dir.file("inner.rc") + ":3: error: unterminated string"), std::string::npos) << r.output;
}

TEST(ResourceCompiler, GoodSourceWritesOutput) {
  zephtest::TempDir dir;
  WriteFile(dir.file("ok.rc"), "STRINGTABLE\nBEGIN\n  1 \"ok\"\nEND\n");
  RunResult r = Compile(dir, dir.file("ok.rc"), dir.file("ok.cpp"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(ReadFile(dir.file("ok.cpp")).find("ZephResourceDirectory[]"), std::string::npos);
}

}  // namespace
