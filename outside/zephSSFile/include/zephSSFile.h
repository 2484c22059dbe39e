#pragma once
// Storage files: an OLE compound file holding one storage of named streams.
// Opened for reading, every stream of the storage is read at once; opened for
// writing, the streams are kept in memory and the file is written whole when
// the handle is released.
#include <windows.h>

enum {
  SSFILE_MODE_READ = 17,   // an existing file
  SSFILE_MODE_WRITE = 50,  // created, or emptied when it exists
};

class ISSFile {
 public:
  virtual BOOL StreamExists(LPCSTR lpszName) = 0;
  // An empty stream; TRUE when it exists already. FALSE on a file opened for reading.
  virtual BOOL CreateStream(LPCSTR lpszName) = 0;
  // The stream's size in bytes; -1 when there is none.
  virtual int GetStreamSize(LPCSTR lpszName) = 0;
  // Up to nSize bytes of the stream; the count read, -1 when there is no stream.
  virtual int ReadStream(LPCSTR lpszName, void* pBuffer, int nSize) = 0;
  // Replaces the stream's content (made when missing); FALSE on a file opened for reading.
  virtual BOOL WriteStream(LPCSTR lpszName, const void* pData, int nSize) = 0;
  // Writes a file opened for writing, then frees the handle.
  virtual void Release() = 0;

 protected:
  ~ISSFile() = default;
};

// 0 and the handle, or a negative value: -1 bad arguments or mode, -2 the
// file cannot be opened or created, -3 it is no compound file, -4 it has no
// such storage. The reserved argument is 0.
int ssFileOpen(LPCSTR lpszPath, LPCSTR lpszStorage, int nReserved, int nMode, ISSFile** ppFile);
