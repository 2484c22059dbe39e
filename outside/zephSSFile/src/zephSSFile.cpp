// Storage files over libgsf's OLE compound-file reader and writer.
#include "zephSSFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ZephLog.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Storage files may be opened from several threads; call_once runs gsf_init once and makes the
// others wait until it is done.
void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Frees the error, so it may be called once for each. A null one gives "unknown error".
std::string ErrorText(GError* err) {
  std::string s = err && err->message ? err->message : "unknown error";
  if (err) g_error_free(err);
  return s;
}

// A handle goes through Load or Create once, then serves its stream calls from m_streams, and ends
// in Release. The destructor is private so that nothing outside can delete it without the save.
class CStorageFile final : public ISSFile {
 public:
  CStorageFile(std::string path, std::string storage, bool write)
      : m_path(std::move(path)), m_storage(std::move(storage)), m_write(write) {}

  // Reading: every stream of the storage into memory.
  int Load() {
    GError* err = nullptr;
    GsfInput* input = gsf_input_stdio_new(m_path.c_str(), &err);
    if (!input) {
      Log()(8).Write("ssFileOpen - %s cannot be opened: %s", m_path.c_str(), ErrorText(err).c_str());
      return -2;
    }
    GsfInfile* root = gsf_infile_msole_new(input, &err);
    // The compound-file reader holds its own reference to the input, so ours is dropped whether or
    // not it was made.
    g_object_unref(input);
    if (!root) {
      Log()(8).Write("ssFileOpen - %s is no compound file: %s", m_path.c_str(), ErrorText(err).c_str());
      return -3;
    }
    GsfInput* storage = gsf_infile_child_by_name(root, m_storage.c_str());
    g_object_unref(root);
    // Streams and storages of a compound file share one class here, so the type test alone does
    // not tell them apart; a negative child count marks a plain stream.
    if (!storage || !GSF_IS_INFILE(storage) || gsf_infile_num_children(GSF_INFILE(storage)) < 0) {
      if (storage) g_object_unref(storage);
      Log()(8).Write("ssFileOpen - %s has no storage %s", m_path.c_str(), m_storage.c_str());
      return -4;
    }
    GsfInfile* dir = GSF_INFILE(storage);
    const int n = gsf_infile_num_children(dir);
    int result = 0;
    // The first stream that cannot be read ends the loop, and the open fails as a whole.
    for (int i = 0; i < n && result == 0; ++i) {
      GsfInput* child = gsf_infile_child_by_index(dir, i);
      if (!child) continue;
      const char* name = gsf_input_name(child);
      // Sub-storages are no values.
      if (name && !(GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0)) {
        const gsf_off_t size = gsf_input_size(child);
        // An empty stream gets an empty vector and no read, but is still entered in the map, so
        // StreamExists finds it and its size is 0.
        std::vector<unsigned char> bytes(size > 0 ? size_t(size) : 0);
        if (!bytes.empty() && !gsf_input_read(child, bytes.size(), bytes.data())) {
          Log()(8).Write("ssFileOpen - stream %s of %s cannot be read", name, m_path.c_str());
          result = -3;
        }
        m_streams[name] = std::move(bytes);
      }
      // The name belongs to the child, so the child is let go only after the last use of it.
      g_object_unref(child);
    }
    g_object_unref(storage);
    return result;
  }

  // Writing: the file is made now (a folder that is not there fails here),
  // its content when the handle goes.
  int Create() {
    GError* err = nullptr;
    // A set m_output is what makes Release save; a handle opened for reading never has one.
    m_output = gsf_output_stdio_new(m_path.c_str(), &err);
    if (!m_output) {
      Log()(8).Write("ssFileOpen - %s cannot be created: %s", m_path.c_str(), ErrorText(err).c_str());
      return -2;
    }
    return 0;
  }

  BOOL StreamExists(LPCSTR lpszName) override { return lpszName && m_streams.count(lpszName); }
  BOOL CreateStream(LPCSTR lpszName) override {
    if (!m_write || !lpszName || !*lpszName) return FALSE;
    // emplace leaves a stream that exists already with its content.
    m_streams.emplace(lpszName, std::vector<unsigned char>());
    return TRUE;
  }
  int GetStreamSize(LPCSTR lpszName) override {
    auto it = lpszName ? m_streams.find(lpszName) : m_streams.end();
    return it == m_streams.end() ? -1 : int(it->second.size());
  }
  // Reads from the stream's start each time, as no position is kept: of a 10-byte stream, asking
  // for 4 gives 4 and asking for 50 gives 10. A negative size reads nothing and answers 0.
  int ReadStream(LPCSTR lpszName, void* pBuffer, int nSize) override {
    auto it = lpszName ? m_streams.find(lpszName) : m_streams.end();
    if (it == m_streams.end()) return -1;
    const int n = nSize < 0 ? 0 : std::min(nSize, int(it->second.size()));
    if (n > 0) memcpy(pBuffer, it->second.data(), size_t(n));
    return n;
  }
  BOOL WriteStream(LPCSTR lpszName, const void* pData, int nSize) override {
    // Null data is accepted with size 0, which empties the stream.
    if (!m_write || !lpszName || !*lpszName || nSize < 0 || (nSize > 0 && !pData)) return FALSE;
    const auto* p = static_cast<const unsigned char*>(pData);
    m_streams[lpszName].assign(p, p + nSize);
    return TRUE;
  }
  void Release() override {
    // Release has no result, so a save that fails shows only in the log. After a failed Create
    // there is no output and nothing is saved. The handle must not be used after this call.
    if (m_output) Save();
    delete this;
  }

 private:
  ~CStorageFile() = default;

  // Builds the tree root, storage, streams, and closes it from the inside out. Each object made is
  // closed and unreferenced even after a failure.
  void Save() {
    GsfOutfile* root = gsf_outfile_msole_new(m_output);
    // The compound-file writer keeps its own reference to the output; clearing the member leaves
    // no second owner.
    g_object_unref(m_output);
    m_output = nullptr;
    bool ok = root != nullptr;
    GsfOutput* storage = ok ? gsf_outfile_new_child(root, m_storage.c_str(), TRUE) : nullptr;
    ok = storage != nullptr;
    for (auto& [name, bytes] : m_streams) {
      if (!ok) break;
      GsfOutput* stream = gsf_outfile_new_child(GSF_OUTFILE(storage), name.c_str(), FALSE);
      ok = stream && (bytes.empty() || gsf_output_write(stream, bytes.size(), bytes.data()));
      if (stream) {
        // The close stands before "&& ok" so that it runs even when the write failed; the same
        // holds for the storage and the root.
        ok = gsf_output_close(stream) && ok;
        g_object_unref(stream);
      }
    }
    if (storage) {
      ok = gsf_output_close(storage) && ok;
      g_object_unref(storage);
    }
    if (root) {
      // Closing the root completes the compound file, so it has to come after all its children are
      // closed.
      ok = gsf_output_close(GSF_OUTPUT(root)) && ok;
      g_object_unref(root);
    }
    if (!ok) Log()(8).Write("ssFileOpen - %s could not be written", m_path.c_str());
  }

  std::string m_path, m_storage;
  bool m_write;
  GsfOutput* m_output = nullptr;
  // Keyed by the exact name, upper and lower case being different, and written in sorted order.
  std::map<std::string, std::vector<unsigned char>> m_streams;
};

}  // namespace

int ssFileOpen(LPCSTR lpszPath, LPCSTR lpszStorage, int, int nMode, ISSFile** ppFile) {
  // Cleared before the arguments are tested, so that each failure leaves the caller a null handle.
  if (ppFile) *ppFile = nullptr;
  if (!ppFile || !lpszPath || !*lpszPath || !lpszStorage || !*lpszStorage ||
      (nMode != SSFILE_MODE_READ && nMode != SSFILE_MODE_WRITE))
    return -1;
  InitOnce();
  auto* file = new CStorageFile(zwin::ToPosixPath(lpszPath), lpszStorage, nMode == SSFILE_MODE_WRITE);
  const int r = nMode == SSFILE_MODE_WRITE ? file->Create() : file->Load();
  if (r < 0) {
    // Nothing is saved here: neither Load nor a failed Create leaves an output behind.
    file->Release();
    return r;
  }
  *ppFile = file;
  return 0;
}
