// The registry store under the worst moments: another process folding the
// journal into a new hive between this process's two reads, and a disk with
// no block left for a new change-count file.
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "../../platform/win/src/RegistryStore.h"

namespace {

using zwin::reg::Change;
using zwin::reg::Hive;

LONG SetText(Hive& hive, const std::string& name, const std::string& data) {
  std::lock_guard<std::mutex> lock(hive.mutex());
  return hive.Modify([&](const zwin::reg::Key&, std::vector<Change>& changes) {
    changes.push_back(Change{Change::kCreateKey, zwin::reg::NowFileTime(), {"Software"}, "", 0, ""});
    changes.push_back(Change{Change::kSetValue, zwin::reg::NowFileTime(), {"Software"}, name, REG_SZ, data});
    return LONG(ERROR_SUCCESS);
  });
}

std::string Text(Hive& hive, const std::string& name) {
  const zwin::reg::Key* key = hive.root().FindSubkey("Software");
  const zwin::reg::Value* v = key ? key->FindValue(name) : nullptr;
  return v ? v->data : std::string("<none>");
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

// A reader that read the hive while a journal lay beside it, and looks for
// the journal only after a fold made a new hive of both and removed it,
// reads again: it never answers a value older than one already committed.
TEST(RegistryFault, AJournalFoldedAwayBetweenTheReadsIsNotLost) {
  zephtest::TempDir dir;
  const std::string path = dir.file("user.reg");
  Hive writer(path, false);
  ASSERT_EQ(SetText(writer, "v", "old"), ERROR_SUCCESS);
  {
    std::lock_guard<std::mutex> lock(writer.mutex());
    ASSERT_EQ(writer.Flush(), ERROR_SUCCESS);  // the hive holds "old", no journal
  }
  ASSERT_EQ(SetText(writer, "v", "new"), ERROR_SUCCESS);  // in the journal only
  ASSERT_TRUE(Exists(writer.journalPath()));

  Hive reader(path, false);
  int folds = 0;
  std::lock_guard<std::mutex> lock(reader.mutex());
  reader.SetBetweenReadsForTest([&] {
    if (folds++) return;
    std::lock_guard<std::mutex> w(writer.mutex());
    ASSERT_EQ(writer.Flush(), ERROR_SUCCESS);
    ASSERT_FALSE(Exists(writer.journalPath()));
  });
  reader.Refresh();
  EXPECT_EQ(folds, 2) << "read again after the fold";
  EXPECT_EQ(Text(reader, "v"), "new");
  reader.SetBetweenReadsForTest(nullptr);
}

// In a mount namespace of its own: a tiny file system filled up, then a
// hive's first change there. 0 when the change failed cleanly.
ZEPH_CHILD_ROUTINE(RegistryOnAFullDisk) {
  const std::string mnt = args.at(0);
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
  {
    // Every block taken.
    std::ofstream fill(mnt + "/fill", std::ios::binary);
    std::string block(4096, 'x');
    for (int i = 0; i < 64 && fill.write(block.data(), block.size()); ++i) fill.flush();
  }
  zwin::reg::ChangeCount count;
  const int err = count.OpenForChange(mnt + "/user.reg.seq", 0600);
  if (err == 0) return 3;  // a count without blocks: the next store into it would kill us
  Hive hive(mnt + "/user.reg", false);
  if (SetText(hive, "v", "x") == ERROR_SUCCESS) return 4;
  std::lock_guard<std::mutex> lock(hive.mutex());
  hive.Refresh();  // readers go on by the files
  return Text(hive, "v") == "<none>" ? 0 : 5;
}

TEST(RegistryFault, AFullDiskFailsTheChangeInsteadOfKillingTheProcess) {
  zephtest::TempDir dir;
  ASSERT_EQ(mkdir(dir.file("mnt").c_str(), 0700), 0);
  const int rc = zephtest::RunChild("RegistryOnAFullDisk", {dir.file("mnt")});
  if (rc == 77) GTEST_SKIP() << "no private mount here";
  EXPECT_EQ(rc, 0) << "-1: killed by a signal";
}
