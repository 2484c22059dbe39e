/*
 * Collects a module's resources and strings during parsing, then returns them as one sorted list.
 * Add and AddString throw CompileError on a duplicate, so the stored keys stay unique. NewImageId
 * only picks a number; the caller still has to store the image under it through Add. Finish works
 * on a copy, packs the strings into RT_STRING blocks and sorts, leaving the set itself unchanged.
 */
#include "ResourceSet.h"

#include <algorithm>
#include <tuple>

namespace zephrc {

namespace {

constexpr uint16_t kStringType = 6;  // RT_STRING

std::string Where(const SourceLocation& w) { return w.file + ":" + std::to_string(w.line); }

}  // namespace

void ResourceSet::Add(Resource resource) {
  for (const Resource& r : m_resources) {
    if (r.type == resource.type && r.name == resource.name && r.language == resource.language)
      throw CompileError(resource.where, "resource " + resource.name.Describe() + " of type " +
                                             resource.type.Describe() + " already defined at " + Where(r.where));
  }
  if (!resource.type.isString && resource.type.id == kStringType)
    throw CompileError(resource.where, "string resources belong in a STRINGTABLE");
  m_resources.push_back(std::move(resource));
}

// With icons 1 and 3 already stored, two calls return 2 and then 4. Language plays no part: a
// number used in one language is taken for all.
uint16_t ResourceSet::NewImageId(uint16_t type, const SourceLocation& where) {
  // The counter has 32 bits so that it can pass 0xFFFF and be caught; 16 bits would wrap to 0.
  uint32_t& next = m_nextImageId.emplace(type, 1).first->second;
  for (;; ++next) {
    if (next > 0xFFFF) throw CompileError(where, "too many icon and cursor images");
    bool taken = false;
    for (const Resource& r : m_resources) taken = taken || (!r.type.isString && r.type.id == type && !r.name.isString && r.name.id == next);
    if (!taken) return static_cast<uint16_t>(next++);
  }
}

void ResourceSet::AddString(uint16_t language, uint16_t id, std::string text, const SourceLocation& where) {
  if (text.size() > 0xFFFF) throw CompileError(where, "string " + std::to_string(id) + " is longer than 65535 bytes");
  // On a duplicate, emplace keeps the first entry and the iterator points to it, which gives the
  // message the earlier place.
  auto [it, inserted] = m_strings.emplace(std::make_pair(language, id), StringEntry{std::move(text), where});
  if (!inserted)
    throw CompileError(where, "string " + std::to_string(id) + " already defined at " + Where(it->second.where));
}

std::vector<Resource> ResourceSet::Finish(uint16_t codePage) const {
  std::vector<Resource> out = m_resources;
  // Strings travel in blocks of sixteen, as on Windows: block n (from 1) holds
  // the strings (n - 1) * 16 to (n - 1) * 16 + 15, each as a 16-bit byte count
  // and the code-page bytes, without a terminating zero.
  std::map<std::pair<uint16_t, uint16_t>, std::vector<const StringEntry*>> blocks;  // (language, block)
  for (const auto& [key, entry] : m_strings) {
    // String 35 goes to block 3 (35 / 16 + 1), slot 3 (35 % 16).
    auto& slots = blocks[{key.first, static_cast<uint16_t>(key.second / 16 + 1)}];
    slots.resize(16, nullptr);
    slots[key.second % 16] = &entry;
  }
  for (const auto& [key, slots] : blocks) {
    Resource r;
    r.type = ResourceKey::Number(kStringType);
    r.name = ResourceKey::Number(key.second);
    r.language = key.first;
    r.codePage = codePage;
    // An empty slot still writes a zero count, because a reader reaches a string by stepping over
    // those before it.
    for (const StringEntry* e : slots) {
      size_t n = e ? e->text.size() : 0;
      r.data += static_cast<char>(n & 0xFF);
      r.data += static_cast<char>(n >> 8);
      if (e) r.data += e->text;
      if (e && r.where.file.empty()) r.where = e->where;
    }
    out.push_back(std::move(r));
  }
  std::sort(out.begin(), out.end(), [](const Resource& a, const Resource& b) {
    if (!(a.type == b.type)) return a.type < b.type;
    if (!(a.name == b.name)) return a.name < b.name;
    return a.language < b.language;
  });
  return out;
}

}  // namespace zephrc
