// Beeps and sounds on the headless back end, which records what it was asked to play.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "mmsystem.h"
#include "utilapiset.h"
#include "winuser_clip.h"
#include "zdisplay/HeadlessBackend.h"

namespace {

// The back end's record carries over from one test to the next, so the fixture notes its length at
// the start and looks only at what was added later.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = static_cast<zdisplay::HeadlessBackend*>(zdisplay::Select("headless"));
    ASSERT_NE(backend_, nullptr);
    start_ = backend_->Sounds().size();
  }
  // What was played since SetUp.
  std::vector<zdisplay::HeadlessBackend::Sound> Played() {
    // One local copy supplies both iterators; two separate calls to Sounds() could give iterators
    // of different containers.
    auto all = backend_->Sounds();
    return {all.begin() + long(start_), all.end()};
  }
  zdisplay::HeadlessBackend* backend_ = nullptr;
  size_t start_ = 0;
};

TEST_F(SoundTest, BeepsRingTheBell) {
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
  EXPECT_TRUE(Beep(500, 600));
  // 20 Hz is below the 37 Hz minimum of Beep, so the call fails and records nothing.
  EXPECT_FALSE(Beep(20, 600));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(PlaySoundA("SystemAsterisk", nullptr, SND_ALIAS | SND_ASYNC));
  auto played = Played();
  // Two MessageBeep calls, one Beep and one alias make four; the refused Beep is not among them.
  ASSERT_EQ(played.size(), 4u);
  for (const auto& s : played) EXPECT_TRUE(s.beep);
}

TEST_F(SoundTest, FilesPlayByTheirPosixPath) {
  zephtest::TempDir dir;
  std::string wav = dir.path() + "/alert.wav";
  // The stream is a temporary, so the file is written and closed before the next statement runs.
  std::ofstream(wav) << "RIFF";
  // With drive Z: in front and the slashes turned, the path must come back from the back end as
  // the plain POSIX path in wav.
  std::string winPath = "Z:" + wav;
  for (char& c : winPath)
    if (c == '/') c = '\\';
  EXPECT_TRUE(PlaySoundA(winPath.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
  // No SND_FILENAME is given here, yet the name is still taken as a file path.
  EXPECT_TRUE(sndPlaySoundA(winPath.c_str(), SND_ASYNC));
  auto played = Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FALSE(played[0].beep);
  EXPECT_EQ(played[0].path, wav);
  EXPECT_EQ(played[1].path, wav);
  // Looping is not there: never reported as playing.
  EXPECT_FALSE(PlaySoundA(winPath.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
}

TEST_F(SoundTest, SoundsNotPlayedAreFalse) {
  zephtest::TempDir dir;
  std::string missing = "Z:" + dir.path() + "/none.wav";
  EXPECT_FALSE(PlaySoundA(missing.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(Played().empty());
  // Without SND_NODEFAULT the default bell rings, yet the sound was not played.
  EXPECT_FALSE(PlaySoundA(missing.c_str(), nullptr, SND_FILENAME | SND_SYNC));
  // This one entry is the default bell of the call above; the later failures and the stop requests
  // must leave the count at 1.
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_TRUE(Played()[0].beep);
  EXPECT_FALSE(PlaySoundA("NoSuchWave", nullptr, SND_RESOURCE | SND_NODEFAULT));
  EXPECT_FALSE(PlaySoundA("NoSuchAlias", nullptr, SND_ALIAS | SND_NODEFAULT));
  EXPECT_EQ(Played().size(), 1u);
  // Stopping is always possible.
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
  EXPECT_TRUE(PlaySoundA("x", nullptr, SND_PURGE));
  EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
