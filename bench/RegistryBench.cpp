// Registry reads as the settings code makes them: a DWORD and a string from a
// key holding a few hundred values, and a whole open/query/close cycle. The
// hive folders point at a temporary folder, so no real settings are touched.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times registry reads through the ANSI Win32 calls. main creates a temporary folder, sets the two
// folder variables and has Populate write the key before the benchmark library runs anything,
// since the three benchmarks only read. Two of them open the key outside the timed loop and
// measure the query alone; the third measures opening and closing too. The folder is removed
// whether or not the key could be filled.
const char kKey[] = "Software\\Zeph\\peloWend\\1";
constexpr int kValues = 300;

bool Populate() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  for (int i = 0; i < kValues; ++i) {
    std::string name = "Setting" + std::to_string(i);
    // Odd numbers become DWORDs and even ones strings, so Setting151 and Setting299 read back as
    // 4-byte numbers and Setting150 as text.
    if (i % 2) {
      DWORD v = DWORD(i);
      RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
    } else {
      std::string text = "Value of setting " + std::to_string(i) + " 設定";
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     DWORD(text.size() + 1));
    }
  }
  RegCloseKey(key);
  return true;
}

void BM_QueryDword(benchmark::State& state) {
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key);
  for (auto _ : state) {
    DWORD v = 0, size = sizeof(v);
    LONG r = RegQueryValueExA(key, "Setting151", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(v);
  }
  RegCloseKey(key);
}
BENCHMARK(BM_QueryDword);

void BM_QueryString(benchmark::State& state) {
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key);
  char buf[128];
  for (auto _ : state) {
    // The call overwrites size with the bytes it returned, so every pass sets it back to 128.
    DWORD size = sizeof(buf);
    // Value names match without regard to case, so this finds the value written as Setting150.
    LONG r = RegQueryValueExA(key, "setting150", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(buf);
  }
  RegCloseKey(key);
}
BENCHMARK(BM_QueryString);

void BM_OpenQueryClose(benchmark::State& state) {
  for (auto _ : state) {
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key);
    DWORD v = 0, size = sizeof(v);
    LONG r = RegQueryValueExA(key, "Setting299", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size);
    RegCloseKey(key);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_OpenQueryClose);

}  // namespace

int main(int argc, char** argv) {
  // mkdtemp replaces the X characters in place, so this must be a writable array, and dir points
  // into it.
  char tmpl[] = "/tmp/zeph-regbench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) {
    std::perror("mkdtemp");
    return 1;
  }
  setenv("ZEPH_CONFIG_DIR", (std::string(dir) + "/user").c_str(), 1);
  setenv("ZEPH_MACHINE_DIR", (std::string(dir) + "/machine").c_str(), 1);
  int rc = 1;
  if (Populate()) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rc = 0;
  } else {
    std::fprintf(stderr, "RegistryBench: could not fill the test key\n");
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
