/*
 * Checks file names against the Windows naming rules, first through a table of names with their
 * expected fault codes, then through the call that also warns the user. That warning is a modal
 * box, so the second test lets a timer callback close it from inside its message loop and compares
 * the text left in g_boxText.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CheckFileName.h"

namespace {

TEST(CheckFileNameTest, NamesAreCheckedByTheWindowsRules) {
  using F = CCheckFileName::Fault;
  struct Case {
    const char* name;
    F fault;
  } cases[] = {
      {"自選股", F::kOk},
      {"許功蓋", F::kOk},  // trail bytes 0x5C are not backslashes
      {"a.b c", F::kOk},
      {"con2", F::kOk},
      {"COM0", F::kOk},
      {"", F::kEmpty},
      {"   ", F::kEmpty},
      {"a\\b", F::kBadChar},
      {"a/b", F::kBadChar},
      {"a:b", F::kBadChar},
      {"a*", F::kBadChar},
      {"a?", F::kBadChar},
      {"\"a\"", F::kBadChar},
      {"<a>", F::kBadChar},
      {"a|b", F::kBadChar},
      {"a\tb", F::kBadChar},
      {"name.", F::kBadEnd},
      {"name ", F::kBadEnd},
      {"CON", F::kReserved},
      {"nul.txt", F::kReserved},
      {"Lpt3", F::kReserved},
      {"aux .x", F::kReserved},
  };
  for (const Case& c : cases) EXPECT_EQ(CCheckFileName::Check(c.name), c.fault) << c.name;
  // The longest accepted name has 254 characters; one more is a fault.
  EXPECT_EQ(CCheckFileName::Check(std::string(254, 'a').c_str()), F::kOk);
  EXPECT_EQ(CCheckFileName::Check(std::string(255, 'a').c_str()), F::kTooLong);
  EXPECT_EQ(CCheckFileName::Check(nullptr), F::kEmpty);
}

// Answers the warning box from inside its modal loop and keeps its text.
std::string g_boxText;
void CALLBACK CloseBox(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND box = GetActiveWindow();
  EnumChildWindows(
      box,
      [](HWND child, LPARAM) -> BOOL {
        char text[512] = {0};
        GetWindowTextA(child, text, sizeof(text));
        // Keeps only the child whose text holds this word, so that the button caption does not
        // overwrite the message.
        if (std::string(text).find("檔名") != std::string::npos) g_boxText = text;
        return TRUE;
      },
      0);
  // Posted rather than sent, so the box handles the button after this callback has returned.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST(CheckFileNameTest, IsValidNameWarnsOnlyAboutABadName) {
  EXPECT_TRUE(CCheckFileName::IsValidName(nullptr, "我的頁面", 0));
  g_boxText.clear();
  // Must come before IsValidName, which blocks until the box is closed. With no window the system
  // picks the timer id and passes it to CloseBox, which kills the timer at once.
  SetTimer(nullptr, 0, 1, CloseBox);
  EXPECT_FALSE(CCheckFileName::IsValidName(nullptr, "a|b", 0));
  EXPECT_EQ(g_boxText, CCheckFileName::FaultText(CCheckFileName::kBadChar, 0).GetString());
}

}  // namespace
