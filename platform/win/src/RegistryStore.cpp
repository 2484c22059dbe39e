#include "RegistryStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <set>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "winerror.h"
#include "winreg.h"
#include "zwin/AtomicFile.h"
#include "zwin/Dbcs.h"
#include "zwin/FileTime.h"
#include "zwin/Folders.h"
#include "zwin/RegistryDiag.h"
#include "WinDiag.h"

namespace zwin {

namespace {
std::mutex g_problemsMutex;
std::vector<RegistryProblem>& Problems() {
  static auto* problems = new std::vector<RegistryProblem>;  // outlives every hive
  return *problems;
}
}  // namespace

std::vector<RegistryProblem> RegistryProblems() {
  std::lock_guard<std::mutex> lock(g_problemsMutex);
  return Problems();
}

namespace reg {

std::string FoldName(std::string_view name) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsLeadByte(c) && i + 1 < out.size()) {
      ++i;  // the trail byte may look like an ASCII letter: it is not one
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

const Value* Key::FindValue(std::string_view name) const {
  auto it = m_valueIndex.find(FoldName(name));
  return it == m_valueIndex.end() ? nullptr : &m_values[it->second];
}

void Key::SetValue(std::string_view name, DWORD type, std::string data) {
  std::string folded = FoldName(name);
  auto it = m_valueIndex.find(folded);
  if (it != m_valueIndex.end()) {
    m_values[it->second].type = type;
    m_values[it->second].data = std::move(data);
    return;
  }
  m_valueIndex.emplace(std::move(folded), m_values.size());
  m_values.push_back(Value{std::string(name), type, std::move(data)});
}

bool Key::DeleteValue(std::string_view name) {
  auto it = m_valueIndex.find(FoldName(name));
  if (it == m_valueIndex.end()) return false;
  size_t index = it->second;
  m_valueIndex.erase(it);
  m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
  for (auto& entry : m_valueIndex)
    if (entry.second > index) --entry.second;
  return true;
}

void Key::ClearValues() {
  m_values.clear();
  m_valueIndex.clear();
}

Key* Key::FindSubkey(std::string_view name) const {
  auto it = m_subkeys.find(FoldName(name));
  return it == m_subkeys.end() ? nullptr : it->second.get();
}

Key* Key::AddSubkey(std::string_view name) {
  auto& slot = m_subkeys[FoldName(name)];
  if (!slot) {
    slot = std::make_unique<Key>();
    slot->name = std::string(name);
  }
  return slot.get();
}

// Leaf by leaf: freeing a deep tree never recurses.
Key::~Key() {
  std::vector<std::unique_ptr<Key>> pending;
  TakeSubkeys(&pending);
  while (!pending.empty()) {
    std::unique_ptr<Key> k = std::move(pending.back());
    pending.pop_back();
    k->TakeSubkeys(&pending);
  }
}

void Key::TakeSubkeys(std::vector<std::unique_ptr<Key>>* out) {
  for (auto& entry : m_subkeys) out->push_back(std::move(entry.second));
  m_subkeys.clear();
}

bool Key::RemoveSubkey(std::string_view name) { return m_subkeys.erase(FoldName(name)) > 0; }

uint64_t NowFileTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return ToUint64(UnixToFileTime(ts));
}

const Key* Walk(const Key& root, const std::vector<std::string>& path, size_t count) {
  const Key* k = &root;
  for (size_t i = 0; i < count && k; ++i) k = k->FindSubkey(path[i]);
  return k;
}

void Apply(Key& root, const Change& c) {
  Key* k = const_cast<Key*>(Walk(root, c.path, c.kind == Change::kDeleteKey ? c.path.size() - 1 : c.path.size()));
  switch (c.kind) {
    case Change::kSetValue:
      if (!k) return;
      k->SetValue(c.name, c.type, c.data);
      k->lastWrite = c.time;
      return;
    case Change::kDeleteValue:
      if (k && k->DeleteValue(c.name)) k->lastWrite = c.time;
      return;
    case Change::kCreateKey:
      k = &root;
      for (const std::string& name : c.path) {
        Key* next = k->FindSubkey(name);
        if (!next) {
          k->lastWrite = c.time;
          next = k->AddSubkey(name);
          next->lastWrite = c.time;
        }
        k = next;
      }
      return;
    case Change::kDeleteKey:
      if (k && k->RemoveSubkey(c.path.back())) k->lastWrite = c.time;
      return;
    case Change::kClearKey:
      if (!k) return;
      k->ClearValues();
      k->ClearSubkeys();
      k->lastWrite = c.time;
      return;
  }
}

namespace {

void PutU32(std::string& out, uint64_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutBytes(std::string& out, std::string_view bytes) {
  PutU32(out, bytes.size());
  out += bytes;
}

// Reads the fields of a record, never past its end.
struct FieldReader {
  std::string_view in;
  bool ok = true;
  uint64_t Number(int bytes) {
    if (in.size() < static_cast<size_t>(bytes)) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = bytes; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(in[static_cast<size_t>(i)]);
    in.remove_prefix(static_cast<size_t>(bytes));
    return v;
  }
  std::string Bytes() {
    uint64_t n = Number(4);
    if (!ok || n > in.size()) {
      ok = false;
      return {};
    }
    std::string s(in.substr(0, n));
    in.remove_prefix(n);
    return s;
  }
};

}  // namespace

std::string Encode(const Change& c) {
  std::string out;
  out += static_cast<char>(c.kind);
  PutU64(out, c.time);
  PutU32(out, c.path.size());
  for (const std::string& name : c.path) PutBytes(out, name);
  if (c.kind == Change::kSetValue || c.kind == Change::kDeleteValue) PutBytes(out, c.name);
  if (c.kind == Change::kSetValue) {
    PutU32(out, c.type);
    PutBytes(out, c.data);
  }
  return out;
}

bool Decode(std::string_view bytes, Change* c) {
  FieldReader r{bytes};
  uint64_t kind = r.Number(1);
  if (kind < Change::kSetValue || kind > Change::kClearKey) return false;
  *c = Change();
  c->kind = static_cast<Change::Kind>(kind);
  c->time = r.Number(8);
  uint64_t depth = r.Number(4);
  if (!r.ok || depth > kMaxKeyDepth) return false;
  for (uint64_t i = 0; i < depth && r.ok; ++i) {
    c->path.push_back(r.Bytes());
    if (c->path.back().empty()) return false;
  }
  if ((c->kind == Change::kDeleteKey || c->kind == Change::kCreateKey) && c->path.empty()) return false;
  if (c->kind == Change::kSetValue || c->kind == Change::kDeleteValue) c->name = r.Bytes();
  if (c->kind == Change::kSetValue) {
    c->type = static_cast<DWORD>(r.Number(4));
    c->data = r.Bytes();
  }
  return r.ok && r.in.empty();
}

// ---- file text ----

namespace {

constexpr std::string_view kHeader = "ZEPHREG 2";
constexpr std::string_view kPathHeader = "ZEPHREG 1";  // each key line holds the key's whole path

uint32_t Crc32(std::string_view data) {
  // Eight bytes a step (a journal record is checked on every write), the
  // tables built at compile time: a fold at exit may run after statics are gone.
  static constexpr auto t = [] {
    std::array<std::array<uint32_t, 256>, 8> tables{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      tables[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
      for (size_t s = 1; s < 8; ++s) tables[s][i] = (tables[s - 1][i] >> 8) ^ tables[0][tables[s - 1][i] & 0xFF];
    return tables;
  }();
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  size_t n = data.size();
  uint32_t crc = 0xFFFFFFFFu;
  for (; n >= 8; p += 8, n -= 8) {
    const uint32_t lo = crc ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
    const uint32_t hi = p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24;
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][hi & 0xFF] ^
          t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
  }
  for (; n > 0; ++p, --n) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Names and text data keep every byte: printable ASCII stays, the rest
// (code-page bytes, blanks, NULs, '%' and the path separator) becomes %XX.
bool IsPlain(unsigned char c) { return c > 0x20 && c < 0x7F && c != '%' && c != '\\'; }

void Escape(std::string& out, std::string_view bytes) {
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : bytes) {
    if (IsPlain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(std::string_view in, std::string* out) {
  out->clear();
  for (size_t i = 0; i < in.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '%') {
      if (i + 2 >= in.size()) return false;
      int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      *out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (IsPlain(c)) {
      *out += static_cast<char>(c);
    } else {
      return false;
    }
  }
  return true;
}

bool ParseUnsigned(std::string_view s, uint64_t max, uint64_t* out, int base = 10) {
  if (s.empty() || s.size() > 20) return false;
  uint64_t v = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0 || d >= base) return false;
    if (v > (max - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  *out = v;
  return true;
}

std::string LittleEndian(uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

uint64_t FromLittleEndian(std::string_view s) {
  uint64_t v = 0;
  for (size_t i = s.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(s[i]);
  return v;
}

void WriteData(std::string& out, DWORD type, const std::string& data) {
  if (type == REG_DWORD && data.size() == 4) {
    out += "d:" + std::to_string(FromLittleEndian(data));
  } else if (type == REG_QWORD && data.size() == 8) {
    out += "q:" + std::to_string(FromLittleEndian(data));
  } else if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
    out += "s:";
    Escape(out, data);
  } else {
    static const char hex[] = "0123456789abcdef";
    out += "x:";
    for (unsigned char c : data) {
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
}

bool ReadData(std::string_view field, std::string* data) {
  if (field.size() < 2 || field[1] != ':') return false;
  std::string_view body = field.substr(2);
  uint64_t v = 0;
  switch (field[0]) {
    case 'd':
      if (!ParseUnsigned(body, 0xFFFFFFFFu, &v)) return false;
      *data = LittleEndian(v, 4);
      return true;
    case 'q':
      if (!ParseUnsigned(body, UINT64_MAX, &v)) return false;
      *data = LittleEndian(v, 8);
      return true;
    case 's':
      return Unescape(body, data);
    case 'x':
      if (body.size() % 2) return false;
      data->clear();
      for (size_t i = 0; i < body.size(); i += 2) {
        int hi = HexDigit(body[i]), lo = HexDigit(body[i + 1]);
        if (hi < 0 || lo < 0) return false;
        *data += static_cast<char>(hi * 16 + lo);
      }
      return true;
    default:
      return false;
  }
}

// "K <time> <depth> <name>": the root is depth 0, named "\\"; a key follows
// its parent and the parent's earlier sub-trees.
void WriteKeyLine(std::string& out, const Key& key, size_t depth, size_t* lines) {
  char head[64];
  std::snprintf(head, sizeof(head), "K %016llx %zu ", static_cast<unsigned long long>(key.lastWrite), depth);
  out += head;
  if (depth == 0) {
    out += '\\';
  } else {
    Escape(out, key.name);
  }
  out += '\n';
  ++*lines;
  for (const Value& v : key.values()) {
    out += "V " + std::to_string(v.type) + " =";
    Escape(out, v.name);
    out += ' ';
    WriteData(out, v.type, v.data);
    out += '\n';
    ++*lines;
  }
}

// Parents first, without recursion: a stack of the sub-keys still to write.
void WriteTree(std::string& out, const Key& root, size_t* lines) {
  using Iter = std::map<std::string, std::unique_ptr<Key>>::const_iterator;
  struct Level {
    Iter next, end;
  };
  std::vector<Level> stack;
  WriteKeyLine(out, root, 0, lines);
  stack.push_back({root.subkeys().begin(), root.subkeys().end()});
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.end) {
      stack.pop_back();
      continue;
    }
    const Key& k = *top.next->second;
    ++top.next;
    WriteKeyLine(out, k, stack.size(), lines);
    stack.push_back({k.subkeys().begin(), k.subkeys().end()});
  }
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (start <= line.size()) {
    size_t sp = line.find(' ', start);
    if (sp == std::string_view::npos) sp = line.size();
    fields.push_back(line.substr(start, sp - start));
    start = sp + 1;
  }
  return fields;
}

}  // namespace

std::string Serialize(const Key& root) {
  std::string out(kHeader);
  out += '\n';
  size_t lines = 0;
  WriteTree(out, root, &lines);
  char end[64];
  std::snprintf(end, sizeof(end), "END %zu %08x\n", lines, Crc32(out));
  return out + end;
}

bool Parse(std::string_view text, Key* root, std::string* error) {
  auto fail = [&](size_t lineNo, const std::string& what) {
    *error = lineNo ? "line " + std::to_string(lineNo) + ": " + what : what;
    return false;
  };
  if (text.empty()) return fail(0, "empty file");
  const bool byDepth = text.substr(0, kHeader.size() + 1) == std::string(kHeader) + "\n";
  if (!byDepth && text.substr(0, kPathHeader.size() + 1) != std::string(kPathHeader) + "\n")
    return fail(1, "not a hive file header");
  if (text.back() != '\n') return fail(0, "truncated: no end line");
  size_t endStart = text.rfind('\n', text.size() - 2);
  std::string_view endLine = text.substr(endStart + 1, text.size() - endStart - 2);
  std::vector<std::string_view> endFields = SplitFields(endLine);
  uint64_t count = 0, crc = 0;
  if (endFields.size() != 3 || endFields[0] != "END" || !ParseUnsigned(endFields[1], UINT64_MAX, &count) ||
      endFields[2].size() != 8 || !ParseUnsigned(endFields[2], 0xFFFFFFFFu, &crc, 16))
    return fail(0, "truncated: no end line");
  std::string_view body = text.substr(0, endStart + 1);
  if (Crc32(body) != crc) return fail(0, "checksum mismatch");

  *root = Key();
  Key* current = nullptr;
  std::set<std::string> seenKeys;
  std::vector<Key*> parents;  // by depth: the keys the next key line may be below
  size_t lineNo = 1, records = 0;
  size_t pos = kHeader.size() + 1;
  std::string name, data;
  while (pos < body.size()) {
    size_t nl = body.find('\n', pos);
    std::string_view line = body.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    ++records;
    std::vector<std::string_view> f = SplitFields(line);
    if (byDepth && f.size() == 4 && f[0] == "K") {
      uint64_t stamp = 0, depth = 0;
      if (f[1].size() != 16 || !ParseUnsigned(f[1], UINT64_MAX, &stamp, 16)) return fail(lineNo, "bad key time");
      if (!ParseUnsigned(f[2], UINT64_MAX, &depth)) return fail(lineNo, "bad key depth");
      if (depth > kMaxKeyDepth) return fail(lineNo, "key nested too deep");
      Key* k = nullptr;
      if (depth == 0) {
        if (!parents.empty() || f[3] != "\\") return fail(lineNo, "bad key path");
        k = root;
      } else {
        if (depth > parents.size()) return fail(lineNo, "bad key depth");
        if (f[3].empty() || !Unescape(f[3], &name) || name.empty()) return fail(lineNo, "bad key name");
        Key* parent = parents[depth - 1];
        if (parent->FindSubkey(name)) return fail(lineNo, "key listed twice");
        k = parent->AddSubkey(name);
      }
      parents.resize(depth);
      parents.push_back(k);
      k->lastWrite = stamp;
      current = k;
    } else if (!byDepth && f.size() == 3 && f[0] == "K") {
      uint64_t stamp = 0;
      if (f[1].size() != 16 || !ParseUnsigned(f[1], UINT64_MAX, &stamp, 16)) return fail(lineNo, "bad key time");
      std::string_view path = f[2];
      if (path.empty() || path[0] != '\\') return fail(lineNo, "bad key path");
      Key* k = root;
      std::string folded;
      size_t depth = 0;
      if (path.size() > 1) {
        size_t at = 1;
        while (true) {
          if (++depth > kMaxKeyDepth) return fail(lineNo, "key nested too deep");
          size_t sep = path.find('\\', at);
          std::string_view part = path.substr(at, sep == std::string_view::npos ? std::string_view::npos : sep - at);
          if (part.empty() || !Unescape(part, &name) || name.empty()) return fail(lineNo, "bad key name");
          k = k->AddSubkey(name);
          folded += "\\" + FoldName(name);
          if (sep == std::string_view::npos) break;
          at = sep + 1;
        }
      }
      if (!seenKeys.insert(folded).second) return fail(lineNo, "key listed twice");
      k->lastWrite = stamp;
      current = k;
    } else if (f.size() == 4 && f[0] == "V") {
      uint64_t type = 0;
      if (!current) return fail(lineNo, "value before any key");
      if (!ParseUnsigned(f[1], 0xFFFFFFFFu, &type)) return fail(lineNo, "bad value type");
      if (f[2].empty() || f[2][0] != '=' || !Unescape(f[2].substr(1), &name)) return fail(lineNo, "bad value name");
      if (!ReadData(f[3], &data)) return fail(lineNo, "bad value data");
      if (current->FindValue(name)) return fail(lineNo, "value listed twice");
      current->SetValue(name, static_cast<DWORD>(type), data);
    } else {
      return fail(lineNo, "unreadable line");
    }
  }
  if (records != count) return fail(0, "line count mismatch");
  return true;
}

// ---- the hive file ----

namespace {

LONG ErrorFromErrno(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

std::string DirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool ReadAll(int fd, std::string* out) {
  out->clear();
  char buf[65536];
  while (true) {
    ssize_t n = read(fd, buf, sizeof(buf));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out->append(buf, static_cast<size_t>(n));
  }
}

void Report(const RegistryProblem& problem) {
  zwin::diag::kRegistry.Error("registry file %s is damaged (%s); %s%s", problem.file.c_str(), problem.reason.c_str(),
                              problem.movedTo.empty() ? "it could not be moved aside and is left untouched" : "kept aside as ",
               problem.movedTo.c_str());
  std::lock_guard<std::mutex> lock(g_problemsMutex);
  Problems().push_back(problem);
}

}  // namespace

bool Hive::FileId::operator==(const FileId& o) const {
  if (exists != o.exists) return false;
  if (!exists) return true;
  return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
         mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

Hive::FileId Hive::StatPath(const std::string& path, bool* ok) {
  FileId id;
  struct stat st;
  *ok = true;
  if (stat(path.c_str(), &st) != 0) {
    *ok = errno == ENOENT || errno == ENOTDIR;
    return id;
  }
  return IdOf(st);
}

Hive::FileId Hive::IdOf(const struct stat& st) {
  FileId id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtime = st.st_mtim;
  id.ctime = st.st_ctim;
  return id;
}

// ---- the change count ----

namespace {

constexpr uint64_t kCountMark = 0x315145534850455Aull;  // "ZEPHSEQ1" as the file holds it

// A fresh count far from any other: a mended file must not come back to a
// count some process caught up at before it was damaged.
uint64_t FreshCount() {
  uint64_t v = 0;
  if (getrandom(&v, sizeof v, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof v)) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    v = (static_cast<uint64_t>(ts.tv_sec) << 30) ^ static_cast<uint64_t>(ts.tv_nsec) ^
        (static_cast<uint64_t>(getpid()) << 44);
  }
  return v & ~uint64_t(1);
}

}  // namespace

bool ChangeCount::Open(const std::string& path) {
  if (m_page) return true;
  bool writable = true;
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    writable = false;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return false;
  struct stat st;
  // Mapping past the end of a short file would fault: such a file waits to be mended.
  void* page = MAP_FAILED;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(kSize))
    page = mmap(nullptr, kSize, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  if (page == MAP_FAILED) {
    close(fd);
    return false;
  }
  m_fd = fd;
  m_writable = writable;
  m_page = static_cast<uint64_t*>(page);
  return true;
}

int ChangeCount::OpenForChange(const std::string& path, mode_t mode) {
  if (m_page && m_writable) {
    // Still the file at that name, and whole: then it is the one others map.
    struct stat st;
    if (fstat(m_fd, &st) == 0 && st.st_nlink > 0 && st.st_size >= static_cast<off_t>(kSize)) {
      Mend();
      return 0;
    }
  }
  Close();
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
  if (fd < 0) return errno;
  struct stat st;
  int err = 0;
  if (fstat(fd, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode)) err = EINVAL;
  // The blocks are taken now: a store into a mapped page without one (a
  // full disk) would kill the process. A file that cannot have them is not used.
  else if (int e = posix_fallocate(fd, 0, static_cast<off_t>(kSize))) err = e;
  void* page = MAP_FAILED;
  if (!err) {
    page = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED) err = errno;
  }
  if (err) {
    close(fd);
    return err;
  }
  m_fd = fd;
  m_writable = true;
  m_page = static_cast<uint64_t*>(page);
  Mend();
  return 0;
}

// A count without its mark (new, cut short or overwritten) starts afresh: the
// count first, so a reader that finds the mark finds the count with it.
void ChangeCount::Mend() {
  if (__atomic_load_n(&m_page[0], __ATOMIC_ACQUIRE) == kCountMark) return;
  __atomic_store_n(&m_page[1], FreshCount(), __ATOMIC_SEQ_CST);
  __atomic_store_n(&m_page[0], kCountMark, __ATOMIC_SEQ_CST);
}

void ChangeCount::Close() {
  if (m_page) munmap(m_page, kSize);
  if (m_fd >= 0) close(m_fd);
  m_page = nullptr;
  m_fd = -1;
  m_writable = false;
}

uint64_t ChangeCount::Now() const {
  if (!m_page || __atomic_load_n(&m_page[0], __ATOMIC_ACQUIRE) != kCountMark) return kUnknown;
  return __atomic_load_n(&m_page[1], __ATOMIC_ACQUIRE);
}

void ChangeCount::Begin() {
  uint64_t v = __atomic_load_n(&m_page[1], __ATOMIC_ACQUIRE);
  if (!(v & 1)) __atomic_store_n(&m_page[1], v + 1, __ATOMIC_SEQ_CST);
}

// Past whatever it holds now: should the file have been mended meanwhile, a
// reader may have kept that count while this change was made.
uint64_t ChangeCount::End() {
  const uint64_t v = (__atomic_load_n(&m_page[1], __ATOMIC_ACQUIRE) | 1) + 1;
  __atomic_store_n(&m_page[1], v, __ATOMIC_SEQ_CST);
  return v;
}

// ---- the journal ----
//
// A journal is a run of records, each its length, the CRC-32 of its bytes and
// the bytes: first a header naming the hive file it was started over, then
// one record per change. Records are only ever appended, whole, under the
// file lock; a journal is never rewritten in place, only removed (or set
// aside when damaged) by a fold, right after the hive file is replaced. So
// while the hive file stays the same, a reader that has applied a journal's
// first n bytes need only read what follows them.

namespace {

constexpr size_t kFrame = 8;  // a record's length and CRC-32
constexpr char kJournalVersion = 1;

std::string Frame(std::string_view payload) {
  std::string out;
  PutU32(out, payload.size());
  PutU32(out, Crc32(payload));
  out += payload;
  return out;
}

enum class Next { kEnd, kRecord, kTorn, kDamaged };

// The record at pos. A record not all there is torn: still being written by
// another process, or cut short when its writer died.
Next NextRecord(std::string_view buf, size_t pos, std::string_view* payload, size_t* next) {
  if (pos == buf.size()) return Next::kEnd;
  if (buf.size() - pos < kFrame) return Next::kTorn;
  FieldReader r{buf.substr(pos, kFrame)};
  uint64_t len = r.Number(4), crc = r.Number(4);
  if (len > buf.size() - pos - kFrame) return Next::kTorn;
  *payload = buf.substr(pos + kFrame, len);
  *next = pos + kFrame + len;
  return Crc32(*payload) == crc ? Next::kRecord : Next::kDamaged;
}

uint64_t Fnv64(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool SameFile(const Hive::FileId& a, const Hive::FileId& b) {
  return a.exists == b.exists && (!a.exists || (a.dev == b.dev && a.ino == b.ino));
}

bool ReadFrom(int fd, off_t at, std::string* out) {
  out->clear();
  char buf[65536];
  while (true) {
    ssize_t n = pread(fd, buf, sizeof(buf), at + static_cast<off_t>(out->size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out->append(buf, static_cast<size_t>(n));
  }
}

// This process's id, asked of the system once (every write notes it) and
// again in a child made by fork.
std::atomic<pid_t> g_pid{0};
pid_t ThisProcess() {
  pid_t pid = g_pid.load(std::memory_order_relaxed);
  if (pid == 0) {
    static std::once_flag forks;
    std::call_once(forks, [] { pthread_atfork(nullptr, nullptr, [] { g_pid.store(0, std::memory_order_relaxed); }); });
    pid = getpid();
    g_pid.store(pid, std::memory_order_relaxed);
  }
  return pid;
}

std::mutex g_hiveListMutex;
std::set<Hive*>& LiveHives() {
  static auto* hives = new std::set<Hive*>;  // read by the exit handler after statics may be gone
  return *hives;
}

}  // namespace

Hive::Base Hive::BaseOf(std::string_view text) { return Base{true, text.size(), Fnv64(text)}; }

Hive::Hive(std::string path, bool machineWide) : m_path(std::move(path)), m_machineWide(machineWide) {
  static std::once_flag atExit;
  std::call_once(atExit, [] { std::atexit(&Hive::FlushAtExit); });
  std::lock_guard<std::mutex> lock(g_hiveListMutex);
  LiveHives().insert(this);
}

Hive::~Hive() {
  {
    std::lock_guard<std::mutex> lock(g_hiveListMutex);
    LiveHives().erase(this);
  }
  if (m_appendedBy == ThisProcess()) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Flush();
  }
  ForgetJournal();
  if (m_lockFd >= 0) close(m_lockFd);
}

// What this process changed reaches the hive file as it ends in order; a
// crash leaves it in the journal, where the next reader finds it. The hives'
// folds are written together, so that their disk syncs are waited for at
// once and a folder holding several is synced once. Their file locks are
// taken in the order of their paths, the same in every process.
void Hive::FlushAtExit() {
  std::lock_guard<std::mutex> list(g_hiveListMutex);
  std::vector<Hive*> hives(LiveHives().begin(), LiveHives().end());
  std::sort(hives.begin(), hives.end(), [](const Hive* a, const Hive* b) { return a->m_path < b->m_path; });
  std::vector<std::unique_lock<std::mutex>> held;
  std::vector<Hive*> folding;
  std::vector<std::string> texts;
  for (Hive* hive : hives) {
    // A hive busy on another thread is left as it is: its journal holds all.
    std::unique_lock<std::mutex> lock(hive->m_mutex, std::try_to_lock);
    LONG err = ERROR_SUCCESS;
    if (!lock.owns_lock() || hive->m_appendedBy != ThisProcess() || !hive->ReadyToFold(&err)) continue;
    held.push_back(std::move(lock));
    folding.push_back(hive);
    texts.push_back(Serialize(*hive->m_root));
  }
  std::vector<FileBeside> files;
  for (size_t i = 0; i < folding.size(); ++i) files.push_back({folding[i]->m_path, texts[i], folding[i]->FileMode()});
  WriteFilesBeside(files);
  for (size_t i = 0; i < folding.size(); ++i) {
    folding[i]->Folded(texts[i], files[i].error);
    folding[i]->UnlockFile();
  }
}

void Hive::ForgetJournal() {
  if (m_journalFd >= 0) close(m_journalFd);
  m_journalFd = -1;
  m_journalFdIno = 0;
  m_journal = Journal();
}

void Hive::Refresh() {
  // The count has not moved since the tree caught up: the files are as read.
  uint64_t now = m_locked ? m_lockedAt : m_count.Now();
  if (m_valid && now == m_seen && !(now & 1)) {
    if (m_locked) m_readUnderLock = true;
    return;
  }
  if (!m_locked && !m_count.mapped() && (!m_valid || m_loaded.exists || m_journal.id.exists)) {
    m_count.Open(countPath());
    now = m_count.Now();
  }
  // Read before the files are looked at: a change after that moves it on.
  RefreshFromFiles();
  if (m_locked) m_readUnderLock = m_valid;
  m_seen = m_valid && !(now & 1) ? now : ChangeCount::kUnknown;
  // Files older than the count (or a damaged count): a reader makes or mends
  // it once, under the lock; the next call catches up by it.
  if (!m_locked && !m_countTried && m_valid && now == ChangeCount::kUnknown &&
      (m_loaded.exists || m_journal.id.exists)) {
    m_countTried = true;
    if (LockFile(false) == ERROR_SUCCESS) UnlockFile();  // a read-only folder is no fault
  }
}

void Hive::RefreshFromFiles() {
  bool ok = true;
  FileId now = StatPath(m_path, &ok);
  if (!m_valid || !ok || !(now == m_loaded)) {
    Load();
    return;
  }
  FileId journal = StatPath(journalPath(), &ok);
  if (SameFile(journal, m_journal.id)) {
    if (journal.size == m_journal.id.size) return;
    if (journal.size > m_journal.id.size && !m_journal.stale && !m_journal.damaged) {
      if (ReadJournal(false)) {
        CheckJournal();
        return;
      }
    }
  }
  Load();
}

void Hive::Load() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!LoadHive()) continue;
    if (!m_valid || ReadJournal(true)) break;
  }
  if (m_locked) m_readUnderLock = m_valid;
  CheckJournal();
}

// A damaged record is made sure of under the file lock (a reader may meet a
// record still being written), then reported once and set aside with the rest
// of its journal, what came before it folded into the hive.
void Hive::CheckJournal() {
  if (!m_valid || !m_journal.damaged || m_journal.id == m_reported) return;
  if (m_locked) {
    FileId id = m_journal.id;
    RegistryProblem problem{journalPath(), m_journal.reason, std::string()};
    if (!m_blocked) Fold(&problem.movedTo);
    m_reported = id;
    Report(problem);
    return;
  }
  if (LockFile() != ERROR_SUCCESS) {
    m_reported = m_journal.id;
    Report(RegistryProblem{journalPath(), m_journal.reason, std::string()});
    return;
  }
  Load();
  UnlockFile();
}

bool Hive::LoadHive() {
  // A writer replaces the file by rename, so an open file is always one whole
  // version; what it holds is judged by the descriptor's own identity.
  int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *m_root = Key();
    m_loaded = FileId();
    m_base = Base();
    m_valid = errno == ENOENT || errno == ENOTDIR;
    m_blocked = false;
    if (!m_valid) zwin::diag::kRegistry.Error("cannot read %s: %s", m_path.c_str(), std::strerror(errno));
    return true;
  }
  struct stat st;
  std::string text;
  bool read = fstat(fd, &st) == 0 && ReadAll(fd, &text);
  close(fd);
  if (!read) {
    zwin::diag::kRegistry.Error("cannot read %s: %s", m_path.c_str(), std::strerror(errno));
    m_valid = false;
    return true;
  }
  const FileId seen = IdOf(st);
  auto fresh = std::make_unique<Key>();
  std::string error;
  m_base = BaseOf(text);
  if (Parse(text, fresh.get(), &error)) {
    m_root = std::move(fresh);
    m_loaded = seen;
    m_valid = true;
    m_blocked = false;
    return true;
  }
  *m_root = Key();
  m_loaded = seen;
  m_valid = true;
  // Under the file lock, check that this damaged file is still the current
  // one: another process may have just replaced it with a good one.
  bool tookLock = false;
  if (!m_locked && LockFile() == ERROR_SUCCESS) tookLock = true;
  bool ok = true;
  FileId now = StatPath(m_path, &ok);
  if (m_locked && !(now == seen)) {
    if (tookLock) UnlockFile();
    return false;
  }
  SetAside(seen, error);
  if (tookLock) UnlockFile();
  return true;
}

bool Hive::ReadJournal(bool fromStart) {
  if (fromStart) ForgetJournal();
  if (m_betweenReads) m_betweenReads();
  int fd = open(journalPath().c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = true;
  if (fd < 0) {
    const int err = errno;
    // No journal: perhaps a fold took it into a new hive after this one was
    // read. Then the tree would lack its records: read both again.
    if (!m_locked && !(StatPath(m_path, &ok) == m_loaded)) return false;
    if (err != ENOENT && err != ENOTDIR)
      zwin::diag::kRegistry.Error("cannot read %s: %s", journalPath().c_str(), std::strerror(err));
    ForgetJournal();
    return true;
  }
  // Read on from where this process stopped only while the hive is the one
  // it read: a fold since may have put a new journal where the old one was.
  if (!fromStart && !m_locked && !(StatPath(m_path, &ok) == m_loaded)) {
    close(fd);
    m_valid = false;
    return false;
  }
  struct stat st;
  std::string text;
  const off_t start = m_journal.applied;
  bool read = fstat(fd, &st) == 0 && ReadFrom(fd, start, &text);
  close(fd);
  if (!read) {
    zwin::diag::kRegistry.Error("cannot read %s: %s", journalPath().c_str(), std::strerror(errno));
    m_valid = false;
    return true;
  }
  m_journal.id = IdOf(st);
  m_journal.id.size = start + static_cast<off_t>(text.size());  // what was read
  std::string_view payload;
  size_t pos = 0, next = 0;
  auto damaged = [&](const char* what) {
    m_journal.damaged = true;
    m_journal.reason = std::string(what) + " at byte " + std::to_string(start + static_cast<off_t>(pos));
  };
  if (start == 0) {
    Next n = NextRecord(text, 0, &payload, &next);
    if (n == Next::kEnd || n == Next::kTorn) return true;  // its first writer is not done yet
    FieldReader r{payload};
    bool header = n == Next::kRecord && r.Number(1) == 0 && r.Number(1) == kJournalVersion;
    Base base;
    base.exists = r.Number(1) != 0;
    base.size = r.Number(8);
    base.hash = r.Number(8);
    if (!header || !r.ok || !r.in.empty()) {
      damaged(n == Next::kDamaged ? "checksum mismatch" : "unreadable journal header");
      return true;
    }
    if (!(base == m_base)) {
      // Started over another hive file. Without the lock the hive may have
      // been replaced since it was read: then read both again. Else a fold
      // made the hive from it, or the hive was replaced: it is passed over.
      if (!m_locked && !(StatPath(m_path, &ok) == m_loaded)) return false;
      m_journal.stale = true;
      m_journal.applied = m_journal.id.size;
      return true;
    }
    m_journal.applied = static_cast<off_t>(next);
    pos = next;
  }
  Change change;
  while (true) {
    Next n = NextRecord(text, pos, &payload, &next);
    if (n == Next::kEnd || n == Next::kTorn) break;
    if (n == Next::kDamaged) {
      damaged("checksum mismatch");
      break;
    }
    if (!Decode(payload, &change)) {
      damaged("unreadable record");
      break;
    }
    Apply(*m_root, change);
    pos = next;
    m_journal.applied = start + static_cast<off_t>(pos);
  }
  return true;
}

void Hive::SetAside(const FileId& seen, const std::string& reason) {
  RegistryProblem problem{m_path, reason, std::string()};
  if (m_locked) problem.movedTo = SetFileAside(m_path, ".corrupt-", "");
  if (!problem.movedTo.empty()) {
    bool ok = true;
    m_loaded = StatPath(m_path, &ok);
    m_base = Base();
    m_blocked = false;
  } else {
    m_loaded = seen;
    m_blocked = true;
  }
  Report(problem);
}

LONG Hive::LockFile(bool report) {
  if (m_lockFd < 0) {
    MakeDirs(DirOf(m_path), m_machineWide ? 0755 : 0700);
    std::string lockPath = m_path + ".lock";
    m_lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, m_machineWide ? 0644 : 0600);
    if (m_lockFd < 0) m_lockFd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_lockFd < 0) return ErrorFromErrno(errno);
  }
  while (flock(m_lockFd, LOCK_EX) != 0) {
    if (errno != EINTR) return ErrorFromErrno(errno);
  }
  // Whatever is done under the lock moves the count: a writer that cannot
  // move it changes nothing, as others would not see the change.
  if (int err = m_count.OpenForChange(countPath(), m_machineWide ? 0644 : 0600)) {
    if (report) zwin::diag::kRegistry.Error("cannot use %s: %s", countPath().c_str(), std::strerror(err));
    flock(m_lockFd, LOCK_UN);
    return ErrorFromErrno(err);
  }
  m_locked = true;
  m_lockedAt = m_count.Now();
  m_count.Begin();
  m_countBegun = true;
  m_readUnderLock = false;
  return ERROR_SUCCESS;
}

// The tree is up to date with the count that ends the change only when it
// was checked against the files under this lock and followed its own changes.
void Hive::UnlockFile() {
  if (!m_locked) return;
  if (m_countBegun) {
    const uint64_t after = m_count.End();
    m_seen = m_valid && m_readUnderLock ? after : ChangeCount::kUnknown;
    m_countBegun = false;
  }
  flock(m_lockFd, LOCK_UN);
  m_locked = false;
}

LONG Hive::Append(const std::vector<Change>& changes) {
  // Nothing can follow a torn or damaged record, nor go into a journal of
  // another hive: fold this change into the hive instead, which also removes
  // that journal.
  const bool fresh = !m_journal.id.exists;
  if (!fresh && (m_journal.stale || m_journal.damaged || m_journal.applied == 0 ||
                 m_journal.applied < m_journal.id.size))
    return Fold();
  std::string bytes;
  if (fresh) {
    std::string header;
    header += '\0';
    header += kJournalVersion;
    header += static_cast<char>(m_base.exists);
    PutU64(header, m_base.size);
    PutU64(header, m_base.hash);
    bytes = Frame(header);
  }
  for (const Change& c : changes) bytes += Frame(Encode(c));
  const std::string path = journalPath();
  if (fresh) {
    ForgetJournal();
    m_journalFd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, m_machineWide ? 0644 : 0600);
  } else if (m_journalFd < 0) {
    m_journalFd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }
  if (m_journalFd < 0) return ErrorFromErrno(errno);
  struct stat st;
  if (fresh || m_journalFdIno == 0) {
    if (fstat(m_journalFd, &st) != 0) return ErrorFromErrno(errno);
    if (fresh) {
      m_journal.id.exists = true;
      m_journal.id.dev = st.st_dev;
      m_journal.id.ino = st.st_ino;
      m_journal.id.size = 0;
    } else if (st.st_dev != m_journal.id.dev || st.st_ino != m_journal.id.ino) {
      return ERROR_REGISTRY_IO_FAILED;  // replaced without the lock
    }
    m_journalFdIno = st.st_ino;
  }
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    ssize_t n = write(m_journalFd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  m_journal.id.size += static_cast<off_t>(done);
  if (err) return ErrorFromErrno(err);  // a torn record is left: the next writer folds it away
  m_journal.applied = m_journal.id.size;
  m_appendedBy = ThisProcess();
  // A fold that fails leaves the change in the journal, which is enough.
  if (m_journal.id.size >= kFoldAt) Fold();
  return ERROR_SUCCESS;
}

LONG Hive::Fold(std::string* movedTo) {
  const std::string text = Serialize(*m_root);
  return Folded(text, WriteFileBeside(m_path, text, FileMode()), movedTo);
}

LONG Hive::Folded(std::string_view text, int err, std::string* movedTo) {
  if (err) {
    zwin::diag::kRegistry.Error("cannot write %s: %s", m_path.c_str(), std::strerror(err));
    return ErrorFromErrno(err);
  }
  bool statOk = true;
  m_loaded = StatPath(m_path, &statOk);
  m_valid = statOk && m_loaded.exists;
  m_base = BaseOf(text);
  m_appendedBy = 0;
  // The journal now names an older hive: should this process stop before it
  // goes, the next reader passes over it rather than apply it again.
  if (m_journal.id.exists) {
    const std::string path = journalPath();
    bool gone = false;
    if (m_journal.damaged) {
      std::string to = SetFileAside(path, ".corrupt-", "");
      if (movedTo) *movedTo = to;
      gone = !to.empty();
    } else {
      gone = unlink(path.c_str()) == 0 || errno == ENOENT;
    }
    if (!gone) {
      FileId id = m_journal.id;
      ForgetJournal();
      m_journal.id = id;
      m_journal.applied = id.size;
      m_journal.stale = true;
      return ERROR_SUCCESS;
    }
  }
  ForgetJournal();
  return ERROR_SUCCESS;
}

bool Hive::ReadyToFold(LONG* err) {
  *err = ERROR_SUCCESS;
  Refresh();
  if (!m_journal.id.exists) return false;  // nothing to fold: no folder or lock is made
  *err = LockFile();
  if (*err != ERROR_SUCCESS) return false;
  Refresh();
  if (m_valid && !m_blocked && m_journal.id.exists) return true;
  UnlockFile();
  return false;
}

LONG Hive::Flush() {
  LONG err = ERROR_SUCCESS;
  if (!ReadyToFold(&err)) return err;
  const LONG result = Fold();
  UnlockFile();
  return result;
}

LONG Hive::Modify(const std::function<LONG(const Key& root, std::vector<Change>& changes)>& change) {
  LONG err = LockFile();
  if (err != ERROR_SUCCESS) return err;
  Refresh();
  if (m_blocked) {
    UnlockFile();
    return ERROR_REGISTRY_CORRUPT;
  }
  std::vector<Change> changes;
  LONG result = change(*m_root, changes);
  if (result == ERROR_SUCCESS && !changes.empty()) {
    for (const Change& c : changes) Apply(*m_root, c);
    LONG written = Append(changes);
    if (written != ERROR_SUCCESS) {
      m_valid = false;  // drop the change: the tree goes back to the files
      Refresh();
      result = written;
    }
  }
  UnlockFile();
  return result;
}

}  // namespace reg
}  // namespace zwin
