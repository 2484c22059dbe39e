#pragma once
// The registry's keys in memory and their hive files on disk. One Hive per
// file; callers hold Hive::mutex() around every use of its tree.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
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

// The hive file text: a header line, one line per key (its depth and its own
// name, parents first) and per value, and an end line with the line count and
// a CRC-32 of everything before it. Files of the first version, with each
// key's whole path on its line, are read as well.
std::string Serialize(const Key& root);
// False with *error set when the text is not a whole, well-formed hive.
bool Parse(std::string_view text, Key* root, std::string* error);

class Hive {
 public:
  // A machine-wide hive is readable by every user; a user's hive by its owner only.
  Hive(std::string path, bool machineWide);
  ~Hive();
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  const std::string& path() const { return m_path; }
  std::mutex& mutex() { return m_mutex; }

  // Rereads the file when it changed since it was last read (another process
  // wrote it). Caller holds mutex().
  void Refresh();
  Key& root() { return *m_root; }

  // Runs change() on an up-to-date tree under the cross-process file lock and
  // writes the hive through when it reports a change. change() returns an
  // error code and must leave the tree untouched when it fails. On a failed
  // write the tree goes back to what the file holds. Caller holds mutex().
  LONG Modify(const std::function<LONG(Key& root, bool& changed)>& change);

 private:
  struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FileId& o) const;
  };
  static FileId StatPath(const std::string& path, bool* ok);
  void Load();
  void SetAside(const FileId& seen, const std::string& reason);
  LONG LockFile();
  void UnlockFile();
  LONG Write();

  std::string m_path;
  bool m_machineWide = false;
  std::mutex m_mutex;
  std::unique_ptr<Key> m_root = std::make_unique<Key>();
  FileId m_loaded;  // the file the tree was read from (or written to)
  bool m_valid = false;  // false: read the file on the next Refresh
  bool m_blocked = false;  // a damaged file could not be moved aside: never write over it
  int m_lockFd = -1;
  bool m_locked = false;
};

}  // namespace zwin::reg
