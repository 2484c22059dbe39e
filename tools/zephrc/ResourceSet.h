#pragma once
// The resources of one module as the parser collects them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Diagnostic.h"

namespace zephrc {

// A resource type or name: a number, or an upper-case name (as rc stores them).
struct ResourceKey {
  bool isString = false;
  uint16_t id = 0;
  std::string name;

  static ResourceKey Number(uint16_t id) { return {false, id, {}}; }
  static ResourceKey Name(std::string name) { return {true, 0, std::move(name)}; }
  bool operator<(const ResourceKey& o) const {
    if (isString != o.isString) return !isString;  // numbers first
    return isString ? name < o.name : id < o.id;
  }
  bool operator==(const ResourceKey& o) const { return isString == o.isString && id == o.id && name == o.name; }
  std::string Describe() const { return isString ? name : std::to_string(id); }
};

struct Resource {
  ResourceKey type;
  ResourceKey name;
  uint16_t language = 0;
  uint16_t codePage = 0;  // code page of the texts inside, 0 for binary data
  std::string data;
  SourceLocation where;
};

class ResourceSet {
 public:
  // Fails on a second resource of the same type, name and language.
  void Add(Resource resource);
  // A number for one image of an icon or cursor group (RT_ICON / RT_CURSOR),
  // counting up from 1 past the numbers already taken.
  uint16_t NewImageId(uint16_t type, const SourceLocation& where);
  // Fails on a second string of the same number and language.
  void AddString(uint16_t language, uint16_t id, std::string text, const SourceLocation& where);

  // Every resource, the string tables packed into their blocks of sixteen,
  // sorted by type, name and language.
  std::vector<Resource> Finish(uint16_t codePage) const;

 private:
  struct StringEntry {
    std::string text;
    SourceLocation where;
  };
  std::vector<Resource> m_resources;
  std::map<uint16_t, uint32_t> m_nextImageId;  // by type
  std::map<std::pair<uint16_t, uint16_t>, StringEntry> m_strings;  // (language, id)
};

}  // namespace zephrc
