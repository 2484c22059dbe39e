// Signatures of the certificate component: SignPkcs7 of a 1 KB text with an
// RSA-2048 certificate of a mode-3 registration (no prompt), one thread, as
// the plug-in signs an order. Bar: at least 100 signatures per second (the
// median of the runs); the slowest run is printed.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <time.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "CapiCore.h"
#include "pki/CertStore.h"
#include "MedianReporter.h"
#include "TestCerts.h"
#include "zwin/Path.h"

namespace {

const std::string kText(1024, 'A');
double g_slowest = 0;

// <chrono> does not build with the CP950 execution character set.
double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_SignPkcs7(benchmark::State& state) {
  certkeep::CCapiCore engine;
  if (engine.SignPkcs7("A123456789", kText.c_str(), 0, 0x80).IsEmpty()) {
    state.SkipWithError("no signature");
    return;
  }
  for (auto _ : state) {
    const double start = Seconds();
    CString sig = engine.SignPkcs7("A123456789", kText.c_str(), 0, 0x80);
    const double s = Seconds() - start;
    g_slowest = std::max(g_slowest, s);
    benchmark::DoNotOptimize(sig);
  }
  state.counters["signatures/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SignPkcs7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  char tmpl[] = "/tmp/zeph-signbench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) return 1;
  const std::string root = dir;
  for (const char* sub : {"/user", "/machine", "/home", "/files"})
    std::filesystem::create_directories(root + sub);
  setenv("ZEPH_CONFIG_DIR", (root + "/user").c_str(), 1);
  setenv("ZEPH_MACHINE_DIR", (root + "/machine").c_str(), 1);
  setenv("HOME", (root + "/home").c_str(), 1);
  const int64_t now = int64_t(time(nullptr));
  const zephtest::TestCert ca =
      zephtest::MakeTestCert({{"CN", "Bench CA"}}, now - 60, now + 86400, {1}, 0x06, nullptr, true);
  const zephtest::TestCert user =
      zephtest::MakeTestCert({{"C", "TW"}, {"CN", "A123456789"}}, now - 60, now + 86400, {2}, 0xC0, &ca);
  std::ofstream(root + "/files/A123456789.pfx", std::ios::binary) << zephtest::MakeTestPfx(user, "Bench#123", {&ca});
  // The component takes a PFX only of a CA the user trusts: the bench's own.
  std::ofstream(root + "/files/ca.pem") << zephtest::TestCertPem(ca.der);
  certkeep::SetTrustFile(root + "/files/ca.pem");
  int rc = 1;
  {
    certkeep::CCapiCore reg;
    if (reg.RegisterPfx(zwin::ToWinPath(root + "/files").c_str(), "A123456789.pfx", "Bench#123", 3, 0, 0x80) == 0) {
      InitializeWithRepetitions(argc, argv, 5);
      MedianReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      benchmark::Shutdown();
      const double median = reporter.medians["BM_SignPkcs7"];  // milliseconds per signature
      const double perSecond = median > 0 ? 1000.0 / median : 0;
      std::printf("SignPkcs7, 1 KB, RSA-2048: median %.0f signatures/s (bar: at least 100), slowest %.2f ms\n",
                  perSecond, g_slowest * 1000);
      rc = perSecond >= 100 ? 0 : 2;
    } else {
      std::fprintf(stderr, "CertkeepSignBench: the registration failed\n");
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return rc;
}
