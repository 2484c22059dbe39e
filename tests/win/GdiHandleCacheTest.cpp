// Each thread keeps the GDI handles it used last: whatever it keeps, a
// deleted handle must fail everywhere at once, in this thread or another,
// and deleting must have its effects (selections released) at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A memory DC with a 32-bit bitmap selected.
struct MemDC {
  explicit MemDC(int w = 64, int h = 24) {
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bmp);
  }
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
};

HFONT MakeFont(int height) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "新細明體");
}

int TextWidth(HDC dc) {
  SIZE sz{};
  return GetTextExtentPoint32A(dc, "許功蓋", 6, &sz) ? sz.cx : -1;
}

// Every call the text path takes, on a DC handle: what each answers when the
// handle is no (longer a) DC.
struct DcCall {
  const char* name;
  std::function<bool(HDC)> fails;
};
std::vector<DcCall> DcCalls(HFONT font) {
  return {
      {"SetTextColor", [](HDC dc) { return SetTextColor(dc, RGB(1, 2, 3)) == CLR_INVALID; }},
      {"GetTextColor", [](HDC dc) { return GetTextColor(dc) == CLR_INVALID; }},
      {"SetBkMode", [](HDC dc) { return SetBkMode(dc, TRANSPARENT) == 0; }},
      {"SelectObject", [font](HDC dc) { return SelectObject(dc, font) == nullptr; }},
      {"ExtTextOutA", [](HDC dc) { return !ExtTextOutA(dc, 0, 0, 0, nullptr, "12", 2, nullptr); }},
      {"DrawTextA",
       [](HDC dc) {
         RECT rc{0, 0, 60, 20};
         return DrawTextA(dc, "12", 2, &rc, DT_SINGLELINE | DT_NOPREFIX) == 0;
       }},
      {"GetTextExtentPoint32A", [](HDC dc) { return TextWidth(dc) == -1; }},
  };
}

// Runs steps on one worker thread, one at a time, in order; the thread stays
// alive (and keeps its cache) between steps.
class Worker {
 public:
  Worker() : thread_([this] { Loop(); }) {}
  ~Worker() {
    Run(nullptr);
    thread_.join();
  }
  // Runs f on the worker and waits for it; nullptr ends the worker.
  void Run(std::function<void()> f) {
    std::unique_lock<std::mutex> g(lock_);
    job_ = f ? std::move(f) : [this] { quit_ = true; };
    pending_ = true;
    cv_.notify_all();
    cv_.wait(g, [this] { return !pending_; });
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> g(lock_);
    while (!quit_) {
      cv_.wait(g, [this] { return pending_; });
      job_();
      pending_ = false;
      cv_.notify_all();
    }
  }
  std::mutex lock_;
  std::condition_variable cv_;
  std::function<void()> job_;
  bool pending_ = false, quit_ = false;
  std::thread thread_;
};

TEST(GdiHandleCache, DeletedDCFailsOnEveryCall) {
  HFONT font = MakeFont(-12);
  for (const DcCall& call : DcCalls(font)) {
    MemDC m;
    // Twice, so that the second finds the DC in the cache.
    SetTextColor(m.dc, RGB(255, 0, 0));
    ASSERT_EQ(GetTextColor(m.dc), RGB(255, 0, 0));
    ASSERT_FALSE(call.fails(m.dc)) << call.name;
    SelectObject(m.dc, m.old);
    EXPECT_TRUE(DeleteObject(m.bmp));
    ASSERT_TRUE(DeleteDC(m.dc));
    SetLastError(0);
    EXPECT_TRUE(call.fails(m.dc)) << call.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << call.name;
    // A handle of another kind is no DC either.
    EXPECT_TRUE(call.fails(reinterpret_cast<HDC>(font))) << call.name;
  }
  DeleteObject(font);
}

TEST(GdiHandleCache, DeletedFontIsNotFoundAgain) {
  MemDC m;
  HGDIOBJ stock = GetCurrentObject(m.dc, OBJ_FONT);
  HFONT small = MakeFont(-12), big = MakeFont(-24);
  SelectObject(m.dc, small);
  int w12 = TextWidth(m.dc);
  SelectObject(m.dc, big);
  int w24 = TextWidth(m.dc);
  ASSERT_GT(w24, w12);
  SelectObject(m.dc, small);
  EXPECT_EQ(TextWidth(m.dc), w12);

  // Deleted while selected: it still draws until deselected, then is gone.
  EXPECT_TRUE(DeleteObject(small));
  EXPECT_EQ(GetObjectType(small), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(TextWidth(m.dc), w12);
  EXPECT_EQ(SelectObject(m.dc, big), small);
  EXPECT_EQ(GetObjectType(small), 0u);
  EXPECT_EQ(SelectObject(m.dc, small), nullptr);
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_FONT), big);
  EXPECT_EQ(TextWidth(m.dc), w24);

  SelectObject(m.dc, stock);
  EXPECT_TRUE(DeleteObject(big));
  EXPECT_EQ(GetObjectType(big), 0u);
  EXPECT_EQ(SelectObject(m.dc, big), nullptr);
  SelectObject(m.dc, m.old);
  DeleteObject(m.bmp);
  DeleteDC(m.dc);
}

TEST(GdiHandleCache, SavedStatesKeepTheirOwnFont) {
  MemDC m;
  HGDIOBJ stock = GetCurrentObject(m.dc, OBJ_FONT);
  HFONT small = MakeFont(-12), big = MakeFont(-24);
  SelectObject(m.dc, small);
  int w12 = TextWidth(m.dc);
  int saved = SaveDC(m.dc);
  SelectObject(m.dc, big);
  int w24 = TextWidth(m.dc);
  ASSERT_GT(w24, w12);
  // The saved state holds small: deleting it now is deferred.
  EXPECT_TRUE(DeleteObject(small));
  EXPECT_TRUE(RestoreDC(m.dc, saved));
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_FONT), small);
  EXPECT_EQ(TextWidth(m.dc), w12);
  // Nothing holds big any more.
  EXPECT_TRUE(DeleteObject(big));
  EXPECT_EQ(GetObjectType(big), 0u);
  SelectObject(m.dc, stock);
  EXPECT_EQ(GetObjectType(small), 0u);
  SelectObject(m.dc, m.old);
  DeleteObject(m.bmp);
  DeleteDC(m.dc);
}

// Another thread drew on the DC last and keeps it in its cache: deleting the
// DC here still releases its bitmap and font at once, and that thread finds
// the handle gone.
TEST(GdiHandleCache, DeletingInOneThreadReachesAnother) {
  MemDC m;
  HFONT font = MakeFont(-12);
  SelectObject(m.dc, font);
  Worker w;
  w.Run([&] {
    SetTextColor(m.dc, RGB(0, 0, 255));
    EXPECT_TRUE(ExtTextOutA(m.dc, 0, 0, 0, nullptr, "台積電", 6, nullptr));
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  });

  EXPECT_TRUE(DeleteObject(font));  // selected: deferred
  ASSERT_TRUE(DeleteDC(m.dc));
  EXPECT_EQ(GetObjectType(font), 0u);
  // The bitmap is free to go or to be selected elsewhere.
  MemDC other;
  EXPECT_EQ(SelectObject(other.dc, m.bmp), other.bmp);
  SelectObject(other.dc, other.old);
  EXPECT_TRUE(DeleteObject(m.bmp));
  EXPECT_EQ(GetObjectType(m.bmp), 0u);

  w.Run([&] {
    for (const DcCall& call : DcCalls(nullptr)) EXPECT_TRUE(call.fails(m.dc)) << call.name;
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_EQ(GetObjectType(m.bmp), 0u);
  });
  DeleteObject(other.bmp);
  DeleteDC(other.dc);
}

// Threads drawing on their own DCs while another deletes objects all the
// time: each keeps drawing with its own fonts, and no one sees another's
// deleted objects.
TEST(GdiHandleCache, DrawingThreadsAndDeletionsInterleave) {
  constexpr int kThreads = 3, kRounds = 150;
  std::atomic<bool> go{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      MemDC m(120, 24);
      HGDIOBJ stock = GetCurrentObject(m.dc, OBJ_FONT);
      HFONT small = MakeFont(-12), big = MakeFont(-20);
      SelectObject(m.dc, small);
      int ws = TextWidth(m.dc);
      SelectObject(m.dc, big);
      int wb = TextWidth(m.dc);
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kRounds; ++i) {
        HFONT f = i % 2 ? small : big;
        SelectObject(m.dc, f);
        SetTextColor(m.dc, RGB(i, 0, 0));
        ExtTextOutA(m.dc, 0, 0, 0, nullptr, "許功蓋", 6, nullptr);
        if (TextWidth(m.dc) != (f == small ? ws : wb)) ++wrong;
        // A font of its own made and deleted in the middle.
        HFONT temp = MakeFont(-16);
        SelectObject(m.dc, temp);
        SelectObject(m.dc, stock);
        DeleteObject(temp);
        if (GetObjectType(temp) != 0) ++wrong;
      }
      SelectObject(m.dc, stock);
      DeleteObject(small);
      DeleteObject(big);
      SelectObject(m.dc, m.old);
      DeleteObject(m.bmp);
      DeleteDC(m.dc);
    });
  }
  go = true;
  for (int i = 0; i < kRounds * 4; ++i) {
    HPEN p = CreatePen(PS_SOLID, 1, RGB(0, 0, i % 256));
    if (GetObjectType(p) != OBJ_PEN) ++wrong;
    DeleteObject(p);
    if (GetObjectType(p) != 0) ++wrong;
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

// A thread-local object whose destructor runs after the thread's cache is
// gone still gets answers from GDI. (Its texts are shaped while the thread
// runs: shaping converts through thread-local state of its own.)
std::atomic<int> gLateCalls{0};
struct LateUser {
  HDC dc = nullptr;
  HFONT font = nullptr;
  ~LateUser() {
    if (!dc) return;
    int ok = 0;
    ok += SetTextColor(dc, RGB(9, 9, 9)) == RGB(1, 1, 1);
    ok += SelectObject(dc, font) != nullptr;
    ok += TextWidth(dc) > 0;
    ok += ExtTextOutA(dc, 0, 0, 0, nullptr, "12", 2, nullptr) ? 1 : 0;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    ok += DeleteObject(font) && GetObjectType(font) == 0;
    ok += DeleteDC(dc) ? 1 : 0;
    ok += SetTextColor(dc, 0) == CLR_INVALID;
    gLateCalls = ok;
  }
};
thread_local LateUser tLate;

TEST(GdiHandleCache, CallsAfterTheThreadsCacheIsGone) {
  std::thread([] {
    LateUser& late = tLate;  // made before the thread's first GDI call, so destroyed after its cache
    late.dc = CreateCompatibleDC(nullptr);
    late.font = MakeFont(-12);
    SetTextColor(late.dc, RGB(1, 1, 1));
    HGDIOBJ stock = SelectObject(late.dc, late.font);
    TextWidth(late.dc);
    ExtTextOutA(late.dc, 0, 0, 0, nullptr, "12", 2, nullptr);
    SelectObject(late.dc, stock);
  }).join();
  EXPECT_EQ(gLateCalls, 7);
}

}  // namespace
