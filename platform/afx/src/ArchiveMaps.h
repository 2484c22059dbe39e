#pragma once
// What an archive remembers of the objects and classes it has written or read,
// so that each is written once and referred to by its index afterwards.
#include <unordered_map>
#include <vector>

#include "afxfile.h"

struct CArchiveMaps {
  // Storing: object or class -> its index.
  std::unordered_map<const void*, DWORD> stored;
  // Loading: index -> object or class; index 0 is the null object.
  struct Entry {
    void* p = nullptr;
    bool isClass = false;
    bool dead = false;  // its object failed to load and was deleted
  };
  std::vector<Entry> loaded{Entry{}};
  std::unordered_map<const CRuntimeClass*, UINT> schemas;
  DWORD nMapCount = 1;
};
