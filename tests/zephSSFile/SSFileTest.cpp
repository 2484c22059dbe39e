// Storage files: what one handle writes another reads back, and a compound
// file laid out byte by byte here, as another program writes one, opens.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "zephSSFile.h"

namespace {

std::string Read(ISSFile* f, const char* name) {
  const int n = f->GetStreamSize(name);
  if (n < 0) return "<none>";
  std::string s(size_t(n), '\0');
  EXPECT_EQ(f->ReadStream(name, s.data(), n), n);
  return s;
}

// Lowest byte first, as the format wants on any host: 4096 becomes 00 10 00 00.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

// A version 3 compound file: the root, one storage and its streams, every
// stream in the mini stream (all are below 4096 bytes). Sectors: 0 the FAT,
// 1-2 the directory, 3 the mini FAT, 4 on the mini stream.
std::vector<uint8_t> CompoundFile(const std::string& storage,
                                  const std::vector<std::pair<std::string, std::string>>& streams) {
  // kFree and kNone share a value but not a use: one marks an unused sector, the other a directory
  // entry with no neighbour or child.
  const uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD, kNone = 0xFFFFFFFF;
  std::vector<uint8_t> mini;
  std::vector<uint32_t> miniFat;
  std::vector<uint32_t> starts;
  for (const auto& s : streams) {
    const uint32_t first = uint32_t(miniFat.size());
    // Rounded up to 64-byte mini sectors: 100 bytes take two, an empty stream none.
    const size_t sectors = (s.second.size() + 63) / 64;
    // Each entry names the next mini sector and the last one ends the chain. With 4, 11 and 100
    // bytes the third stream starts at 2, so entry 2 holds 3 and entry 3 holds kEnd.
    for (size_t i = 0; i < sectors; ++i) miniFat.push_back(i + 1 < sectors ? first + uint32_t(i) + 1 : kEnd);
    starts.push_back(sectors ? first : kEnd);
    std::string data = s.second;
    data.resize(sectors * 64, '\0');
    mini.insert(mini.end(), data.begin(), data.end());
  }
  // The mini stream itself lies in ordinary 512-byte sectors, so it is padded to a multiple of
  // that: four mini sectors, 256 bytes, fill one.
  const uint32_t miniSectors = uint32_t((mini.size() + 511) / 512);
  mini.resize(size_t(miniSectors) * 512, 0);
  // The header, the four fixed sectors and the mini stream.
  std::vector<uint8_t> file(512 * (5 + miniSectors), 0);
  const uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  memcpy(file.data(), sig, 8);
  Put16(file, 24, 0x3E);
  Put16(file, 26, 3);
  Put16(file, 28, 0xFFFE);
  // Sector sizes as powers of two: 9 for 512 bytes, and 6 below for mini sectors of 64.
  Put16(file, 30, 9);
  Put16(file, 32, 6);
  Put32(file, 44, 1);     // FAT sectors
  Put32(file, 48, 1);     // first directory sector
  Put32(file, 56, 4096);  // mini stream cut-off
  Put32(file, 60, 3);     // first mini FAT sector
  Put32(file, 64, 1);
  Put32(file, 68, kEnd);  // no DIFAT sectors
  Put32(file, 76, 0);     // the FAT is sector 0
  for (int i = 1; i < 109; ++i) Put32(file, 76 + 4 * i, kFree);
  // The header takes the first 512 bytes, so sector 0 starts at 512 and sector 4 at 2560.
  auto sector = [](uint32_t n) { return size_t(512) * (n + 1); };
  // The FAT.
  for (int i = 0; i < 128; ++i) Put32(file, sector(0) + 4 * i, kFree);
  // The FAT marks its own sector, then sector 1 leads to 2, which ends the directory, and sector 3
  // is a chain of one.
  Put32(file, sector(0) + 0, kFatSect);
  Put32(file, sector(0) + 4, 2);
  Put32(file, sector(0) + 8, kEnd);
  Put32(file, sector(0) + 12, kEnd);
  for (uint32_t i = 0; i < miniSectors; ++i) Put32(file, sector(0) + 4 * (4 + i), i + 1 < miniSectors ? 5 + i : kEnd);
  // The mini FAT and the mini stream.
  for (int i = 0; i < 128; ++i) Put32(file, sector(3) + 4 * i, i < int(miniFat.size()) ? miniFat[i] : kFree);
  memcpy(file.data() + sector(4), mini.data(), mini.size());
  // The directory: 0 root, 1 the storage, 2 on the streams, siblings chained
  // to the right in the format's order (shorter names first, then by letter).
  auto entry = [&](uint32_t id, const std::string& name, uint8_t type, uint32_t right, uint32_t child,
                   uint32_t start, uint32_t size) {
    // The two directory sectors are neighbours, so entries 4 to 7 run on into the second without a
    // lookup.
    const size_t at = sector(1) + 128 * id;
    for (size_t i = 0; i < name.size(); ++i) Put16(file, at + 2 * i, uint8_t(name[i]));
    // Bytes of UTF-16 with the terminator: "Test" gives 10.
    Put16(file, at + 64, uint16_t(2 * (name.size() + 1)));
    file[at + 66] = type;
    file[at + 67] = 1;  // black
    Put32(file, at + 68, kNone);
    Put32(file, at + 72, right);
    Put32(file, at + 76, child);
    Put32(file, at + 116, start);
    Put32(file, at + 120, size);
  };
  // Must run before the calls of entry(), whose links it would wipe. Left at zero, an unused link
  // would point to entry 0, the root. Two sectors hold eight entries, so there is room for six
  // streams.
  for (uint32_t id = 0; id < 8; ++id) {  // unused entries have no siblings or child
    const size_t at = sector(1) + 128 * id;
    Put32(file, at + 68, kNone);
    Put32(file, at + 72, kNone);
    Put32(file, at + 76, kNone);
  }
  // The root's start and size describe the mini stream, which the streams' own start numbers count
  // into.
  entry(0, "Root Entry", 5, kNone, 1, miniSectors ? 4 : kEnd, uint32_t(mini.size()));
  // Positions are sorted, not the streams, so stream i keeps entry 2 + i and starts[i] whatever
  // its place in the chain.
  std::vector<size_t> order(streams.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const std::string& x = streams[a].first;
    const std::string& y = streams[b].first;
    if (x.size() != y.size()) return x.size() < y.size();
    return strcasecmp(x.c_str(), y.c_str()) < 0;
  });
  entry(1, storage, 1, kNone, order.empty() ? kNone : uint32_t(2 + order[0]), 0, 0);
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t i = order[k];
    entry(uint32_t(2 + i), streams[i].first, 2, k + 1 < order.size() ? uint32_t(2 + order[k + 1]) : kNone, kNone,
          starts[i], uint32_t(streams[i].second.size()));
  }
  return file;
}

// The temporary stream closes at the end of the statement, so the file is complete on return.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

TEST(SSFile, WhatIsWrittenReadsBackAndAStreamIsReplacedWhole) {
  zephtest::TempDir dir;
  const std::string path = dir.file("pages.vez");
  ISSFile* f = nullptr;
  ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_WRITE, &f), 0);
  const std::string big(5000, 'x');  // past the mini stream's cut-off
  // The length is passed because the data contains zero bytes.
  EXPECT_TRUE(f->WriteStream("FileHeadFileCount", "\2\0\0\0", 4));
  EXPECT_TRUE(f->WriteStream("FileContentFileName_0", "a long first name", 17));
  // Shorter than the first write of 17 bytes, so any tail left from it would show when read back.
  EXPECT_TRUE(f->WriteStream("FileContentFileName_0", "b.zep", 5));
  EXPECT_TRUE(f->WriteStream("FileContentFileText_0", big.data(), int(big.size())));
  EXPECT_TRUE(f->CreateStream("FileContentZelFileName_0"));
  // The handle is let go before the file is read from disk and opened again.
  f->Release();
  const std::string head = std::string(std::istreambuf_iterator<char>(std::ifstream(path, std::ios::binary).rdbuf()), {})
                               .substr(0, 8);
  EXPECT_EQ(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") << "a compound file";

  ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_READ, &f), 0);
  EXPECT_EQ(Read(f, "FileHeadFileCount"), std::string("\2\0\0\0", 4));
  EXPECT_EQ(Read(f, "FileContentFileName_0"), "b.zep");
  EXPECT_EQ(Read(f, "FileContentFileText_0"), big);
  EXPECT_TRUE(f->StreamExists("FileContentZelFileName_0"));
  // An empty stream exists with size 0, unlike a missing one.
  EXPECT_EQ(f->GetStreamSize("FileContentZelFileName_0"), 0);
  EXPECT_FALSE(f->StreamExists("FileContentFileName_1"));
  // -1 and not 0, although nothing was asked for: the stream is absent.
  EXPECT_EQ(f->ReadStream("FileContentFileName_1", nullptr, 0), -1);
  EXPECT_FALSE(f->WriteStream("X", "1", 1)) << "read-only";
  f->Release();

  // Written again: the old streams are gone.
  ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_WRITE, &f), 0);
  EXPECT_TRUE(f->WriteStream("Only", "1", 1));
  f->Release();
  ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_READ, &f), 0);
  EXPECT_FALSE(f->StreamExists("FileContentFileName_0"));
  EXPECT_EQ(Read(f, "Only"), "1");
  f->Release();
}

TEST(SSFile, ACompoundFileMadeElsewhereOpens) {
  zephtest::TempDir dir;
  const std::string path = dir.file("other.vez");
  // Two mini sectors make the reader follow the mini FAT chain, which the shorter streams do not
  // need.
  const std::string text(100, 'q');  // two mini sectors
  WriteFile(path, CompoundFile("Test", {{"FileHeadFileCount", std::string("\1\0\0\0", 4)},
                                        {"FileContentFileName_0", "Board\\a.zep"},
                                        {"FileContentFileText_0", text}}));
  ISSFile* f = nullptr;
  ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, SSFILE_MODE_READ, &f), 0);
  EXPECT_EQ(Read(f, "FileHeadFileCount"), std::string("\1\0\0\0", 4));
  EXPECT_EQ(Read(f, "FileContentFileName_0"), "Board\\a.zep");
  EXPECT_EQ(Read(f, "FileContentFileText_0"), text);
  f->Release();
}

TEST(SSFile, FilesThatAreNoPackageFailWithTheirReason) {
  zephtest::TempDir dir;
  WriteFile(dir.file("other.vez"), CompoundFile("Other", {{"A", "1"}}));
  // Longer than the 512-byte header, so it is the content that is refused and not a short file.
  WriteFile(dir.file("plain.txt"), std::vector<uint8_t>(600, 'a'));
  // Not null, so the first failed open has to clear it.
  ISSFile* f = reinterpret_cast<ISSFile*>(1);
  // -1 is an unknown mode, -2 a path that cannot be opened or created, -3 a file that is not a
  // compound file, and -4 a compound file without the storage asked for, here "Other" in place of
  // "Test".
  const struct {
    std::string path;
    int mode, result;
  } cases[] = {
      {dir.file("missing.vez"), SSFILE_MODE_READ, -2},
      {dir.file("plain.txt"), SSFILE_MODE_READ, -3},
      {dir.file("other.vez"), SSFILE_MODE_READ, -4},
      {dir.file("no/such/folder/x.vez"), SSFILE_MODE_WRITE, -2},
      {dir.file("x.vez"), 3, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ssFileOpen(c.path.c_str(), "Test", 0, c.mode, &f), c.result) << c.path;
    EXPECT_EQ(f, nullptr);
  }
}
