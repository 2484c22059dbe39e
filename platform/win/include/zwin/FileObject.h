#pragma once
// The kernel object behind a file handle: an open descriptor. ReadFile,
// WriteFile and the other handle calls work on any FileObject, so a pipe or a
// standard stream can be wrapped as one.
#include <string>

#include "KernelObject.h"

namespace zwin {

class FileObject : public KernelObject {
 public:
  // Takes ownership of fd; closed when the last handle to the object closes.
  explicit FileObject(int fd) : m_fd(fd) {}
  ~FileObject() override;
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  const char* Kind() const override { return "file"; }
  int Fd() const { return m_fd; }
  // The POSIX path it was opened as; empty for wrapped descriptors.
  const std::string& Path() const { return m_path; }

 private:
  friend struct FileOpener;
  int m_fd = -1;
  std::string m_path;
  bool m_deleteOnClose = false;
  bool m_shareTracked = false;  // registered for CreateFile's share checks
  unsigned long long m_dev = 0, m_ino = 0;
  DWORD m_access = 0, m_share = 0;
};

}  // namespace zwin
