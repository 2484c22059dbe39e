#pragma once
// The registry's keys in memory and their hive files on disk. One Hive per
// file; callers hold Hive::mutex() around every use of its tree. A change is
// appended to the hive's journal ("<hive>.journal"), which every process
// replays on its next read; the hive file itself is rewritten (synced) only
// when the journal is folded into it: at a size, on RegFlushKey and when the
// process ends. A change count beside the hive ("<hive>.seq") lets a process
// that is up to date skip looking at the files.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "windef.h"

namespace zwin::reg {

// The lookup form of a key or value name: single-byte ASCII letters upper-cased,
// double-byte characters (both bytes) kept as they are.
std::string FoldName(std::string_view name);

struct Value {
  std::string name;  // as first written
  DWORD type = 0;
  std::string data;
};

// How deep keys nest below a root, as on Windows: a deeper key is refused,
// and a hive file holding one is damaged.
constexpr size_t kMaxKeyDepth = 512;

class Key {
 public:
  Key() = default;
  Key(Key&&) = default;
  Key& operator=(Key&&) = default;
  ~Key();  // frees the sub-keys without recursion

  std::string name;  // as first written
  uint64_t lastWrite = 0;  // FILETIME ticks

  const std::vector<Value>& values() const { return m_values; }
  const Value* FindValue(std::string_view name) const;
  // Replaces the data of an existing value in place (its name and position stay).
  void SetValue(std::string_view name, DWORD type, std::string data);
  bool DeleteValue(std::string_view name);
  void ClearValues();

  // Sub-keys by folded name, which is also their enumeration order.
  const std::map<std::string, std::unique_ptr<Key>>& subkeys() const { return m_subkeys; }
  Key* FindSubkey(std::string_view name) const;
  Key* AddSubkey(std::string_view name);  // the existing one when present
  bool RemoveSubkey(std::string_view name);
  void ClearSubkeys() { m_subkeys.clear(); }
  // Moves every sub-key out into *out, leaving none.
  void TakeSubkeys(std::vector<std::unique_ptr<Key>>* out);

 private:
  std::vector<Value> m_values;  // enumeration order: order first written
  std::unordered_map<std::string, size_t> m_valueIndex;  // folded name -> index
  std::map<std::string, std::unique_ptr<Key>> m_subkeys;
};

uint64_t NowFileTime();

// The key at the first count names of path below root, or null.
const Key* Walk(const Key& root, const std::vector<std::string>& path, size_t count);
inline const Key* Walk(const Key& root, const std::vector<std::string>& path) {
  return Walk(root, path, path.size());
}

// One change to a hive, as the journal holds it. Each is a set or a delete of
// a key or value named by its path: applying it again over a tree that already
// holds it changes nothing.
struct Change {
  enum Kind : uint8_t { kSetValue = 1, kDeleteValue, kCreateKey, kDeleteKey, kClearKey };
  Kind kind = kSetValue;
  uint64_t time = 0;               // the last-write time it gives the key(s) it changes
  std::vector<std::string> path;   // names below the root, as the caller spelled them
  std::string name;                // the value's name
  DWORD type = 0;
  std::string data;
};
void Apply(Key& root, const Change& change);
// The journal form of a change, and back (false when the bytes are not one).
std::string Encode(const Change& change);
bool Decode(std::string_view bytes, Change* change);

// The hive file text: a header line, one line per key (its depth and its own
// name, parents first) and per value, and an end line with the line count and
// a CRC-32 of everything before it. Files of the first version, with each
// key's whole path on its line, are read as well.
std::string Serialize(const Key& root);
// False with *error set when the text is not a whole, well-formed hive.
bool Parse(std::string_view text, Key* root, std::string* error);

// How often a hive's files have changed, in a small file beside them that
// every process maps. Under the hive's file lock a writer makes the count odd
// before it touches a file and the next even number after, so a reader that
// finds the even count it last caught up at knows the files are as it read
// them. A writer that dies in between leaves it odd: readers then look at the
// files until the next writer settles it. The file is made, and mended when
// damaged, only under the file lock, in place: it is never replaced, as a
// process that maps it would not see the new one.
class ChangeCount {
 public:
  static constexpr uint64_t kUnknown = ~uint64_t(0);  // odd: never a count to keep
  static constexpr size_t kSize = 16;                 // a mark, then the count

  ChangeCount() = default;
  ~ChangeCount() { Close(); }
  ChangeCount(const ChangeCount&) = delete;
  ChangeCount& operator=(const ChangeCount&) = delete;

  // Maps the file when it is there and whole; false when not.
  bool Open(const std::string& path);
  // Under the file lock: maps the file for writing, making it, or mending it
  // when it is short, damaged or gone from its name. 0 or an errno.
  int OpenForChange(const std::string& path, mode_t mode);
  void Close();
  bool mapped() const { return m_page != nullptr; }

  // The count: odd while a change is under way, kUnknown when no whole file is mapped.
  uint64_t Now() const;
  // Around a change, with the file open for writing: odd from Begin to End.
  void Begin();
  uint64_t End();  // the new, even count

 private:
  void Mend();
  int m_fd = -1;
  bool m_writable = false;
  uint64_t* m_page = nullptr;  // shared with every process that maps the file
};

class Hive {
 public:
  // A machine-wide hive is readable by every user; a user's hive by its owner only.
  Hive(std::string path, bool machineWide);
  ~Hive();
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  const std::string& path() const { return m_path; }
  std::mutex& mutex() { return m_mutex; }

  // Catches up with other processes: rereads the hive file when it changed
  // since it was last read, and applies the journal records not yet applied.
  // Caller holds mutex().
  void Refresh();
  Key& root() { return *m_root; }

  // Runs change() on an up-to-date tree under the cross-process file lock;
  // the changes it lists (none when it fails) are applied and appended to the
  // journal. On a failed write the tree goes back to what the files hold.
  // Caller holds mutex().
  LONG Modify(const std::function<LONG(const Key& root, std::vector<Change>& changes)>& change);

  // Folds the journal into the hive file, synced. Caller holds mutex().
  LONG Flush();

  std::string journalPath() const { return m_path + ".journal"; }
  std::string countPath() const { return m_path + ".seq"; }

  // The journal size past which a change folds it into the hive.
  static constexpr off_t kFoldAt = 64 * 1024;

  // Runs between reading the hive file and opening its journal: lets a test
  // put another process's fold exactly there. Caller holds mutex().
  void SetBetweenReadsForTest(std::function<void()> hook) { m_betweenReads = std::move(hook); }

  struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FileId& o) const;
  };

 private:
  static FileId StatPath(const std::string& path, bool* ok);
  static FileId IdOf(const struct stat& st);
  // The hive a journal was started over: a fold makes a new hive, so a
  // journal left behind by a fold that did not finish names an older one and
  // is not replayed again.
  struct Base {
    bool exists = false;
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const Base& o) const { return exists == o.exists && size == o.size && hash == o.hash; }
  };
  struct Journal {
    FileId id;            // as last read (dev, ino and size count)
    off_t applied = 0;    // bytes read and applied, or passed over when stale
    bool stale = false;   // started over another hive: already in it
    bool damaged = false; // stops at a record that fails its check
    std::string reason;
  };
  static Base BaseOf(std::string_view text);
  void Load();
  void RefreshFromFiles();  // by the files themselves, as before the count
  bool LoadHive();  // false: a damaged file was replaced meanwhile: read again
  // Applies the journal's records from the start or from where it stopped;
  // false when the hive was replaced since it was read: read both again.
  bool ReadJournal(bool fromStart);
  void CheckJournal();
  void SetAside(const FileId& seen, const std::string& reason);
  LONG LockFile(bool report = true);  // report: log why the count cannot be used
  void UnlockFile();
  LONG Append(const std::vector<Change>& changes);
  LONG Fold(std::string* movedTo = nullptr);
  // What a fold does once its hive file is written (err: its write's errno, or 0).
  LONG Folded(std::string_view text, int err, std::string* movedTo = nullptr);
  // Whether the journal has something to fold into a sound hive: then the
  // file lock is held, for the fold and UnlockFile. *err: a lock that failed.
  bool ReadyToFold(LONG* err);
  mode_t FileMode() const { return m_machineWide ? 0644 : 0600; }
  void ForgetJournal();
  static void FlushAtExit();

  Base m_base;  // of the hive file the tree was read from
  Journal m_journal;
  int m_journalFd = -1;  // open for appending, on m_journal's file
  ino_t m_journalFdIno = 0;  // checked against m_journal once after opening
  pid_t m_appendedBy = 0;  // this process appended since the last fold
  FileId m_reported;  // the damaged journal last reported

  std::string m_path;
  bool m_machineWide = false;
  std::mutex m_mutex;
  std::unique_ptr<Key> m_root = std::make_unique<Key>();
  FileId m_loaded;  // the file the tree was read from (or written to)
  bool m_valid = false;  // false: read the file on the next Refresh
  bool m_blocked = false;  // a damaged file could not be moved aside: never write over it
  int m_lockFd = -1;
  bool m_locked = false;

  ChangeCount m_count;
  uint64_t m_seen = ChangeCount::kUnknown;  // the even count the tree is up to date with
  uint64_t m_lockedAt = ChangeCount::kUnknown;  // the count when the file lock was taken
  bool m_readUnderLock = false;  // the tree was checked against the files under this lock
  bool m_countBegun = false;
  bool m_countTried = false;  // a reader tried once to make or mend the count file
  std::function<void()> m_betweenReads;
};

}  // namespace zwin::reg
