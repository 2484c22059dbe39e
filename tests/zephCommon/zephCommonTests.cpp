// The last error of each thread, its text, and the message boxes that are
// logged while no window system exists.
#include <gtest/gtest.h>

#include <afx.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "LogClock.h"
#include "TempDir.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

// Reads this thread's error text through a buffer of the given size. The returned count must equal
// the length up to the terminator, so it leaves the terminator out. The '#' filling makes a
// missing terminator show as a wrong length.
std::string ErrString(int size = 256) {
  std::string buf(static_cast<size_t>(size) + 8, '#');
  const int n = zephGetErrString(buf.data(), size);
  EXPECT_EQ(std::strlen(buf.c_str()), static_cast<size_t>(n));
  return buf.c_str();
}

// Stands in for a caught exception. FALSE tells the base it is not on the heap, so it can live on
// the stack. A null text makes GetErrorMessage fail, which leads to "Unknown error" below.
class TextException : public CException {
 public:
  explicit TextException(const char* text) : CException(FALSE), m_text(text) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT*) const override {
    if (!m_text) return FALSE;
    lstrcpynA(lpszError, m_text, static_cast<int>(nMaxError));
    return TRUE;
  }

 private:
  const char* m_text;
};

TEST(zephCommonError, EachThreadKeepsItsOwnLastError) {
  zephResetErrCode();
  _zephSetErrCode(35001, 0, 0);
  // Joined at once, so the thread's checks are over before the next line. It starts with no error
  // although this thread has already set 35001.
  std::thread([] {
    EXPECT_EQ(ErrString(), "");
    _zephSetErrCode(20003, 0, 0);  // no text of that number: the number itself
    EXPECT_EQ(ErrString(), "Error 20003");
  }).join();
  // The thread's 20003 did not replace the 35001 set here.
  EXPECT_EQ(ErrString(), "系統啟動失敗");

  TextException full("磁碟已滿"), none(nullptr);
  _zephSetErrException(&full);  // still the caller's to delete
  EXPECT_EQ(ErrString(), "磁碟已滿");
  _zephSetErrException(&none);
  EXPECT_EQ(ErrString(), "Unknown error");
  _zephSetErrCode(35001, 0, 0);  // a code replaces an exception's text
  EXPECT_EQ(ErrString(), "系統啟動失敗");

  zephResetErrCode();
  EXPECT_EQ(ErrString(), "");
  EXPECT_EQ(zephShowErrMessage(), 0);
}

TEST(zephCommonError, TextIsCutBeforeAHalfCharacter) {
  _zephSetErrCode(35001, 0, 0);  // six double-byte characters
  const std::string text = "系統啟動失敗";
  // One byte goes to the terminator and a character is never split. Size 12 leaves 11 bytes, which
  // hold five whole characters, so 10 bytes; size 2 leaves one byte, too few for any character.
  const struct {
    int size;
    size_t bytes;
  } cases[] = {{64, 12}, {13, 12}, {12, 10}, {4, 2}, {3, 2}, {2, 0}, {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(ErrString(c.size), text.substr(0, c.bytes)) << c.size;
  EXPECT_EQ(zephGetErrString(nullptr, 10), 0);
  // With size 0 not even a terminator may be written, and a single char would show it.
  char untouched = '#';
  EXPECT_EQ(zephGetErrString(&untouched, 0), 0);
  EXPECT_EQ(untouched, '#');
}

// Milliseconds: 1710072000 seconds are 19792.5 days, so noon UTC, and the remaining 250 appear as
// .250 in the log line checked last.
long long FixedNow() { return 1710072000250LL; }

TEST(zephCommonMessage, BoxesAreLoggedAndAnswerNoButton) {
  zephtest::TempDir tmp;
  // Set before the log starts, because the day in the file's name and the time on its lines are
  // both compared with FixedNow.
  zephlog::SetClockForTest(&FixedNow);
  ASSERT_TRUE(ZephLogInit(tmp.path().c_str(), 15, 255, FALSE, FALSE, 7, 200, TRUE));
  CZephLog main;
  main.storage(tmp.path().c_str(), "ZEPH", "Zeph", TRUE, FALSE);

  zephSetCaption("peloWend 行情");
  // No button has the id 0 (IDOK is 1), so a caller can tell that nobody answered.
  EXPECT_EQ(zephShowMessageStr(NULL, "Save?", MB_YESNO), 0);
  EXPECT_EQ(zephShowMessage(NULL, 35042, MB_OK, "page://a", "不存在"), 0);
  EXPECT_EQ(zephShowMessage(NULL, 999, MB_OKCANCEL), 0);
  _zephSetErrCode(35001, "MainFrm.cpp", 120);
  EXPECT_EQ(zephShowErrMessage(), 0);
  zephResetErrCode();
  ZephLogFini();
  zephlog::SetClockForTest(nullptr);

  std::ifstream in(tmp.file("ZEPH" + std::to_string(zephlog::LocalDay(FixedNow())) + ".log"));
  std::stringstream all;
  all << in.rdbuf();
  const std::string log = all.str();
  // Each text starts at the bracket that closes the line's prefix, so what stands before it is not
  // compared. The flags are the caller's MB_ values, such as 0x4 for MB_YESNO.
  for (const char* expected : {
           "] zephShowMessageStr - no window system, not shown (flags 0x4): [peloWend 行情] Save?\n",
           "] zephShowMessageStr - no window system, not shown (flags 0x0): [peloWend 行情] 無法開啟 page://a (不存在)\n",
           "] zephShowMessageStr - no window system, not shown (flags 0x1): [peloWend 行情] Message 999\n",
           "] _zephSetErrCode - error 35001 at MainFrm.cpp(120)\n",
           "] zephShowMessageStr - no window system, not shown (flags 0x30): [peloWend 行情] 系統啟動失敗\n",
       })
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\nin\n" << log;
  EXPECT_NE(log.find("Zeph 12:00:00.250 error ["), std::string::npos) << log;
}

}  // namespace
