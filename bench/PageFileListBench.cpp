// The page file dialogs' folder list: filled from a folder of 1,000 page
// files, and 100 layout previews drawn (each file read and its frames drawn)
// as the list's owner draws them. Bar: each under 50 ms.
#include <benchmark/benchmark.h>

#include <afxwin.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MedianReporter.h"
#include "PageFileDlgs.h"
#include "zdisplay/Backend.h"
#include "zwin/Path.h"

namespace {

// The folders on disk and the windows that both benchmarks share. The constructor builds them
// outside the timed loops, and Close has to be called to remove them, as there is no destructor to
// do it.
struct World {
  World() {
    // The display has to be chosen before the first window is created below.
    zdisplay::Select("headless");
    char tmpl[] = "/tmp/pagefilebench-XXXXXX";
    root = mkdtemp(tmpl);
    mkdir((root + "/pages").c_str(), 0755);
    mkdir((root + "/layouts").c_str(), 0755);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a list reads them.
    for (int i = 0; i < 1000; i++) std::ofstream(root + "/pages/page" + std::to_string(i) + ".zep") << "<Page/>";
    for (int i = 0; i < 100; i++)
      std::ofstream(root + "/layouts/layout" + std::to_string(i) + ".zly")
          << "<Layout Version=\"100\"><Param Size=\"1000,1000\" PaneNo=\"3\"/><Pane Index=\"0\" Rect=\"1,1,599,999\"/>"
             "<Pane Index=\"1\" Rect=\"601,1,999,599\"/><Pane Index=\"2\" Rect=\"601,601,999,999\"/></Layout>";
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, 600, 400, NULL, NULL);
    pages.Create(WS_CHILD | WS_VISIBLE | LVS_LIST, CRect(0, 0, 600, 400), &parent, 1202);
    layouts.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 600, 400), &parent, 1203);
    // The lists get the converted paths, while root keeps the native form that Close needs for the
    // shell.
    pageFolder = zwin::ToWinPath(root + "/pages").c_str();
    layoutFolder = zwin::ToWinPath(root + "/layouts").c_str();
  }
  // Before the program ends: the windows go while the display is there.
  void Close() {
    pages.DestroyWindow();
    layouts.DestroyWindow();
    parent.DestroyWindow();
    std::system(("rm -rf " + root).c_str());
  }
  std::string root;
  CWnd parent;
  CZephFolderListCtrl pages;
  CLayoutFolderListCtrl layouts;
  CString pageFolder, layoutFolder;
};

World& TheWorld() {
  static World* w = new World;  // closed by main, never destroyed at exit
  return *w;
}

void BM_FillFromThousandPageFiles(benchmark::State& state) {
  World& w = TheWorld();
  w.pages.SetOp(255);
  for (auto _ : state) {
    w.pages.Show(w.pageFolder, w.pageFolder, "zep", TRUE, "");
    // Also catches entries left from the pass before: a list that only appended would hold 2000 on
    // the second.
    if (w.pages.GetItemCount() != 1000) state.SkipWithError("not every file listed");
  }
}
BENCHMARK(BM_FillFromThousandPageFiles)->Unit(benchmark::kMillisecond);

// The list is filled once before the loop, so the time covers the drawing alone.
void BM_DrawHundredLayoutPreviews(benchmark::State& state) {
  World& w = TheWorld();
  w.layouts.SetSource(CLayoutFolderListCtrl::kSourceUser);
  w.layouts.SetDispStyle(CZephFolderListCtrl::kStylePreview);
  w.layouts.Show(w.layoutFolder, w.layoutFolder, "zly", FALSE, "");
  CClientDC screen(&w.parent);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
  // bitmap compatible with that would be monochrome too.
  bmp.CreateCompatibleBitmap(&screen, CZephFolderListCtrl::kPreviewCx, CZephFolderListCtrl::kPreviewCy);
  CBitmap* old = dc.SelectObject(&bmp);
  for (auto _ : state) {
    int drawn = 0;
    for (int i = 0; i < w.layouts.GetItemCount(); i++) {
      ZEPHFOLDERDRAW draw{i, &dc, CRect(0, 0, CZephFolderListCtrl::kPreviewCx, CZephFolderListCtrl::kPreviewCy)};
      // The draw request lives on the stack, so it is sent and answered within the call. Each
      // answer is added up, and 100 items answering 1 give the expected 100.
      drawn += int(w.layouts.SendNotify(CZephFolderListCtrl::kNotifyDraw, reinterpret_cast<LPARAM>(&draw)));
    }
    if (drawn != 100) state.SkipWithError("not every preview drawn");
  }
  // bmp is destroyed before dc, so it must be deselected first.
  dc.SelectObject(old);
}
BENCHMARK(BM_DrawHundredLayoutPreviews)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_FillFromThousandPageFiles", "BM_DrawHundredLayoutPreviews"}) {
    auto it = reporter.medians.find(name);
    // A benchmark left out by a command line filter has no median and is skipped.
    if (it != reporter.medians.end())
      std::printf("%s: median %.2f ms, bar 50 ms: %s\n", name + 3, it->second, it->second < 50 ? "met" : "MISSED");
  }
  std::fflush(stdout);
  // Must come after the last benchmark and before main returns.
  TheWorld().Close();
  benchmark::Shutdown();
  return 0;
}
