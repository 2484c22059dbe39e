// CString on the quote path: every cell of a quote board is formatted, searched
// and copied through it.
#include <afxstr.h>
#include <benchmark/benchmark.h>

namespace {

void BM_FormatPrice(benchmark::State& state) {
  CString cell;
  // Steps of 0.5 are exact in a double, so the text changes at every pass: 612.50, 613.00, 613.50.
  double price = 612.5;
  for (auto _ : state) {
    cell.Format("%.2f", price);
    price += 0.5;
    benchmark::DoNotOptimize(cell.GetString());
  }
}
BENCHMARK(BM_FormatPrice);

void BM_FormatVolume(benchmark::State& state) {
  CString cell;
  int volume = 12345;
  for (auto _ : state) {
    cell.Format("%d", volume++);
    benchmark::DoNotOptimize(cell.GetString());
  }
}
BENCHMARK(BM_FormatVolume);

void BM_FormatNameCell(benchmark::State& state) {
  CString cell;
  for (auto _ : state) {
    // Variadic arguments are not converted to the format's type, so the cast keeps the number the
    // 64 bits wide that %I64d reads.
    cell.Format("%s %s %I64d", "台積電", "2330", static_cast<INT64>(1234567890123));
    benchmark::DoNotOptimize(cell.GetString());
  }
}
BENCHMARK(BM_FormatNameCell);

// About 200 bytes of Big5 with backslash trail bytes and some ASCII.
CString MakeText() {
  CString t;
  while (t.GetLength() < 190) t += "許功蓋台積電 2330 成交 612.50 漲跌 +5.00 ";
  // In Big5 a round is 41 bytes, so five rounds give 205 and the cut falls after "612", between
  // characters. A cut behind a lead byte would let it pair with the '|' added next, a valid trail
  // byte.
  t = t.Left(190);
  t += "|end\\";
  return t;
}

void BM_FindChar(benchmark::State& state) {
  CString text = MakeText();
  for (auto _ : state) benchmark::DoNotOptimize(text.Find('|'));
}
BENCHMARK(BM_FindChar);

// A search by characters must pass the 0x5C trail bytes of 許功蓋 and run to the closing backslash;
// one by bytes would stop at the second byte.
void BM_FindBackslash(benchmark::State& state) {
  CString text = MakeText();
  for (auto _ : state) benchmark::DoNotOptimize(text.Find('\\'));
}
BENCHMARK(BM_FindBackslash);

void BM_FindSubstring(benchmark::State& state) {
  CString text = MakeText();
  for (auto _ : state) benchmark::DoNotOptimize(text.Find("|end"));
}
BENCHMARK(BM_FindSubstring);

void BM_Copy(benchmark::State& state) {
  CString text = MakeText();
  for (auto _ : state) {
    CString copy = text;
    benchmark::DoNotOptimize(copy.GetString());
  }
}
BENCHMARK(BM_Copy);

void BM_Assign(benchmark::State& state) {
  CString a = MakeText(), b("x");
  for (auto _ : state) {
    b = a;
    benchmark::DoNotOptimize(b.GetString());
    // Gives b a different text again, so the next pass replaces a string instead of assigning the
    // same one; this assignment is timed too.
    b = "x";
  }
}
BENCHMARK(BM_Assign);

void BM_ConstructFromText(benchmark::State& state) {
  for (auto _ : state) {
    CString s("台積電");
    benchmark::DoNotOptimize(s.GetString());
  }
}
BENCHMARK(BM_ConstructFromText);

}  // namespace

BENCHMARK_MAIN();
