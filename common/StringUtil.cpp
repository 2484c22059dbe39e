/*
 * Encodes and decodes stored texts, compares versions and time stamps, tests and removes files,
 * and lists the computer's IPv4 addresses. The public functions lean on small helpers in the
 * unnamed namespace, and bad input shows as FALSE or an empty text. Where the end of a path is
 * judged, the text is walked by characters from its start, since the second byte of a code page
 * 950 character can be 0x5C. The program folder, kept under a lock, is the one value remembered
 * between calls.
 */
#include "StringUtil.h"

#include <errno.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mbstring.h>
#include <mutex>
#include <vector>

#include "zwin/Dbcs.h"
#include "zwin/Path.h"

namespace {

// A character's position is the six-bit value it stands for, so reordering these would make every
// value already stored unreadable.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kPad = '=';
// One above the largest six-bit value: a single test for >= 64 refuses both padding and foreign
// characters, while the two marks can still be told apart.
const unsigned char kPadMark = 64;
const unsigned char kInvalid = 255;

// The reverse table is derived from kAlphabet, so the two directions cannot disagree. Everything
// starts as kInvalid and only the 65 legal characters are then overwritten.
struct Inverse {
  unsigned char v[256];
  Inverse() {
    std::memset(v, kInvalid, sizeof(v));
    for (int i = 0; i < 64; i++) v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    v[static_cast<unsigned char>(kPad)] = kPadMark;
  }
};
const Inverse kInverse;

bool AllDigits(const char* p, int n) {
  for (int i = 0; i < n; i++)
    if (p[i] < '0' || p[i] > '9') return false;
  return true;
}

// Relies on AllDigits having passed first; a character that is not a digit would be worked into
// the number unnoticed.
int Field(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; i++) v = v * 10 + (p[i] - '0');
  return v;
}

int CompareText(const CString& a, const CString& b) {
  return _mbscmp(reinterpret_cast<const unsigned char*>(a.GetString()),
                 reinterpret_cast<const unsigned char*>(b.GetString()));
}

// Compares two version components: their leading digits as numbers (without
// limit of size), then what follows as text.
int CompareComponent(const CString& a, const CString& b) {
  auto digits = [](const CString& s) {
    int n = 0;
    while (n < s.GetLength() && s[n] >= '0' && s[n] <= '9') n++;
    return n;
  };
  const int na = digits(a), nb = digits(b);
  // The scan stops one short of the last digit, so "000" keeps a "0" and equals "0".
  int za = 0, zb = 0;
  while (za < na - 1 && a[za] == '0') za++;  // leading zeros do not count
  while (zb < nb - 1 && b[zb] == '0') zb++;
  const CString da = a.Mid(za, na - za), db = b.Mid(zb, nb - zb);
  // Without leading zeros the longer number is the larger, and equal lengths order as text just as
  // they do as numbers: "10" against "9" is decided here by 2 digits to 1. Nothing is converted,
  // so nothing can overflow.
  if (da.GetLength() != db.GetLength()) return da.GetLength() < db.GetLength() ? -1 : 1;
  if (int c = CompareText(da, db)) return c;
  return CompareText(a.Mid(na), b.Mid(nb));
}

// Gives one part more than there are dots, empty ones included: "1..2" becomes "1", "" and "2",
// and an empty text gives one empty part.
std::vector<CString> SplitVersion(const CString& text) {
  std::vector<CString> parts;
  int start = 0;
  for (int dot; (dot = text.Find('.', start)) >= 0; start = dot + 1) parts.push_back(text.Mid(start, dot - start));
  parts.push_back(text.Mid(start));
  return parts;
}

// Whether the text ends in a backslash that is not the trail byte of a character.
bool EndsWithSeparator(const CString& text) {
  // Overwritten at each character, so what remains describes the last one; an empty text gives
  // false.
  bool last = false;
  for (const char* p = text; *p;) {
    const int len = zwin::CharLen(p);
    last = len == 1 && *p == '\\';
    p += len;
  }
  return last;
}

// Whether another process holds the file open or runs it. A write lease is
// granted only when no other descriptor (or a running image) has the file;
// where leases cannot be had (not the owner, no lease support) nothing is known.
enum class Busy { kNo, kYes, kUnknown };
Busy OtherHolders(const std::string& posix) {
  // A symbolic link fails to open here because of O_NOFOLLOW and so ends as kUnknown.
  const int fd = ::open(posix.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Busy::kUnknown;
  Busy busy = Busy::kUnknown;
  // The lease is only a question and is given back at once. Descriptors of this process count as
  // holders too, so the caller must have closed its own.
  if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    busy = Busy::kNo;
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
  } else if (errno == EAGAIN || errno == EBUSY) {
    busy = Busy::kYes;
  }
  ::close(fd);
  return busy;
}

}  // namespace

// Three bytes become four characters of six bits each: "Man" gives "TWFu". NULL and the empty text
// both give an empty result.
CString EncodeStoredString(LPCSTR lpszText) {
  CString out;
  if (!lpszText) return out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText);
  size_t n = std::strlen(lpszText);
  // Rounds up to whole groups: 4 bytes need 4 * ((4 + 2) / 3) = 8 characters.
  char* q = out.GetBuffer(int(4 * ((n + 2) / 3)));
  char* start = q;
  for (; n >= 3; n -= 3, p += 3) {
    *q++ = kAlphabet[p[0] >> 2];
    *q++ = kAlphabet[((p[0] & 3) << 4) | (p[1] >> 4)];
    *q++ = kAlphabet[((p[1] & 15) << 2) | (p[2] >> 6)];
    *q++ = kAlphabet[p[2] & 63];
  }
  // One or two bytes left over still fill a group of four, with the missing bits zero: "M" gives
  // "TQ==".
  if (n == 2) {
    *q++ = kAlphabet[p[0] >> 2];
    *q++ = kAlphabet[((p[0] & 3) << 4) | (p[1] >> 4)];
    *q++ = kAlphabet[(p[1] & 15) << 2];
    *q++ = kPad;
  } else if (n == 1) {
    *q++ = kAlphabet[p[0] >> 2];
    *q++ = kAlphabet[(p[0] & 3) << 4];
    *q++ = kPad;
    *q++ = kPad;
  }
  // No terminator was written, so the length has to be passed explicitly.
  out.ReleaseBuffer(int(q - start));
  return out;
}

CString DecodeStoredString(LPCSTR lpszText) {
  if (!lpszText) return CString();
  const size_t n = std::strlen(lpszText);
  if (n % 4) return CString();  // a text of the wrong length decodes to nothing
  std::string bytes;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText);
  for (size_t i = 0; i < n; i += 4) {
    // The length is a multiple of 4, so p[i + 3] is still inside the text.
    const unsigned a = kInverse.v[p[i]], b = kInverse.v[p[i + 1]], c = kInverse.v[p[i + 2]],
                   d = kInverse.v[p[i + 3]];
    // Padding is accepted in the third and fourth places only. A refused group is skipped and
    // decoding goes on with the next one.
    if (a >= 64 || b >= 64 || c == kInvalid || d == kInvalid) continue;  // a bad group gives nothing
    bytes += char((a << 2) | (b >> 4));
    // A pad adds a zero byte, so "TQ==" yields 'M', 0, 0 and the result is "M". The mask drops the
    // bits of b that were already used.
    bytes += c == kPadMark ? '\0' : char(((b << 4) | (c >> 2)) & 255);
    bytes += d == kPadMark ? '\0' : char(((c << 6) | d) & 255);
  }
  // Up to the first zero: a padded group ends the text.
  return CString(bytes.c_str());
}

BOOL ParseTimeStamp(const CString& strText, CTime* pTime) {
  // The length is tested before the digits, so Field below has 14 digits to read.
  if (!pTime || strText.GetLength() != 14 || !AllDigits(strText, 14)) return FALSE;
  // The year is characters 0 to 3 and the other fields are pairs at 4, 6, 8, 10 and 12. The
  // closing -1 leaves it to the C library whether daylight saving applies.
  const char* s = strText;
  *pTime = CTime(Field(s, 4), Field(s + 4, 2), Field(s + 6, 2), Field(s + 8, 2), Field(s + 10, 2), Field(s + 12, 2),
                 -1);
  return TRUE;
}

BOOL CompareVersion(CString strFirst, CString strSecond, BOOL* pEqual) {
  const std::vector<CString> a = SplitVersion(strFirst), b = SplitVersion(strSecond);
  int result = 0;
  // Runs to the longer of the two lists and stops at the first difference, so "1.2" and "1.2.0"
  // come out equal.
  for (size_t k = 0; result == 0 && k < std::max(a.size(), b.size()); k++) {
    // An empty component counts as 0 just like a missing one: "1..2" equals "1.0.2".
    const CString x = k < a.size() && !a[k].IsEmpty() ? a[k] : CString("0");
    const CString y = k < b.size() && !b[k].IsEmpty() ? b[k] : CString("0");
    result = CompareComponent(x, y);
  }
  if (pEqual) *pEqual = result == 0;
  return result > 0;
}

BOOL IsSameDay(CTime first, CTime second) {
  if (first.GetTime() == -1 || second.GetTime() == -1) return FALSE;
  struct tm a, b;
  if (!first.GetLocalTm(&a) || !second.GetLocalTm(&b)) return FALSE;
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

BOOL CompareTimeStamps(const char* lpszFirst, const char* lpszSecond, BOOL* pLater) {
  if (!lpszFirst || !lpszSecond || std::strlen(lpszFirst) < 15 || std::strlen(lpszSecond) < 15) return FALSE;
  // Eight characters of date, one skipped, six of time: 8 + 1 + 6 is the 15 demanded above.
  const CString d1(lpszFirst, 8), d2(lpszSecond, 8), t1(lpszFirst + 9, 6), t2(lpszSecond + 9, 6);
  const int byDate = CompareText(d1, d2);
  const BOOL later = byDate > 0 || (byDate == 0 && CompareText(t1, t2) > 0);
  if (pLater) *pLater = later;
  return TRUE;
}

BOOL IsDirectory(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  const DWORD a = ::GetFileAttributesA(lpszPath);
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would look
  // like a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL IsFile(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  const DWORD a = ::GetFileAttributesA(lpszPath);
  // A missing path is FALSE here and in IsDirectory, so neither answer is the opposite of the
  // other.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL IsPathUnder(LPCSTR lpszPath, LPCSTR lpszFolder) {
  if (!lpszPath || !lpszFolder || !*lpszFolder) return FALSE;
  // The folder's length without its trailing separator (a lead byte's 0x5C trail is not one).
  size_t n = 0, last = 0;
  bool endsWithSeparator = false;
  for (const char* p = lpszFolder; *p;) {
    const int len = zwin::CharLen(p);
    endsWithSeparator = len == 1 && *p == '\\';
    // After the loop n is the folder's length in bytes and last is where its final character
    // begins.
    last = n;
    n += static_cast<size_t>(len);
    p += len;
  }
  if (endsWithSeparator) n = last;
  if (n == 0) return FALSE;
  // The path must have a character boundary where the folder ends.
  size_t at = 0;
  while (at < n && lpszPath[at]) at += static_cast<size_t>(zwin::CharLen(lpszPath + at));
  // Fails when the path is shorter than the folder or when one of its double-byte characters
  // straddles position n.
  if (at != n) return FALSE;
  if (_mbsnbicmp(reinterpret_cast<const unsigned char*>(lpszPath), reinterpret_cast<const unsigned char*>(lpszFolder),
                 n) != 0)
    return FALSE;
  // Keeps a longer name with the same start out: for folder "C:\App" (n = 6) the path
  // "C:\Application" has 'l' at 6 and is refused.
  return lpszPath[n] == 0 || lpszPath[n] == '\\';
}

BOOL IsExeFileName(LPCSTR lpszName) {
  if (!lpszName) return FALSE;
  const size_t n = std::strlen(lpszName);
  const char* tail = n > 3 ? lpszName + n - 3 : lpszName;
  return _mbsicmp(reinterpret_cast<const unsigned char*>(tail), reinterpret_cast<const unsigned char*>("exe")) == 0;
}

BOOL CanOpenForExecute(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  const bool hasDrive = ((lpszPath[0] >= 'A' && lpszPath[0] <= 'Z') || (lpszPath[0] >= 'a' && lpszPath[0] <= 'z')) &&
                        lpszPath[1] == ':';
  const CString path = hasDrive ? CString(lpszPath) : GetModuleFolder() + "\\" + lpszPath;
  // Share mode 0 makes this fail while a conflicting handle is open in this process. The handle is
  // closed before the lease test, which would otherwise count it as a holder; an unknown result
  // there lets the file pass.
  HANDLE h = ::CreateFileA(path, FILE_GENERIC_EXECUTE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  ::CloseHandle(h);
  // Sharing is enforced only within this process here; other holders need the lease test.
  return OtherHolders(zwin::ToPosixPath(path.GetString())) != Busy::kYes;
}

void DeleteMatchingFiles(CString strFolder, CString strPattern) {
  if (!EndsWithSeparator(strFolder)) strFolder += "\\";
  WIN32_FIND_DATAA fd;
  HANDLE find = ::FindFirstFileA(strFolder + strPattern, &fd);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // In a do loop, continue goes to the FindNextFileA condition, so the search moves on.
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    try {
      CFile::Remove(strFolder + fd.cFileName);
    } catch (CFileException* e) {
      // MFC throws this exception by pointer, and the catcher has to free it. The break still
      // reaches FindClose.
      e->Delete();
      break;
    }
  } while (::FindNextFileA(find, &fd));
  ::FindClose(find);
}

void FormatIPAddressList(const DWORD* pAddresses, int nCount, char* lpszBuffer, int nRoom) {
  if (!lpszBuffer || nRoom <= 0) return;
  lpszBuffer[0] = '\0';
  size_t used = 0;
  int room = nRoom;
  for (int i = 0; i < nCount; i++) {
    const DWORD a = pAddresses[i];
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&a);  // network order: first byte first
    if (a == 0 || (b[0] == 127 && b[1] == 0 && b[2] == 0 && b[3] == 1)) continue;
    // The longest piece is 15 characters and a blank, 17 bytes with the terminator.
    char piece[20];
    const int len = std::snprintf(piece, sizeof(piece), "%d.%d.%d.%d ", b[0], b[1], b[2], b[3]);
    // Equal is refused as well, since the terminator needs a byte. With nRoom 20 and pieces of 9,
    // 13 and 9 characters, the first leaves 11, the second is skipped and the third fits.
    if (len >= room) continue;
    std::memcpy(lpszBuffer + used, piece, size_t(len) + 1);
    used += size_t(len);
    room -= len;
  }
}

BOOL GetLocalIPAddresses(char* lpszBuffer, int nRoom) {
  if (!lpszBuffer) return FALSE;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return FALSE;
  std::vector<DWORD> addresses;
  // An interface can be listed without an address, so the pointer is tested before its family.
  for (ifaddrs* i = list; i; i = i->ifa_next)
    if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET)
      addresses.push_back(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
  ::freeifaddrs(list);
  // Sorted in host order, so the first byte weighs most; std::unique then needs equal addresses
  // side by side.
  std::sort(addresses.begin(), addresses.end(), [](DWORD x, DWORD y) { return ntohl(x) < ntohl(y); });
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  FormatIPAddressList(addresses.data(), int(addresses.size()), lpszBuffer, nRoom);
  return TRUE;
}

CString GetModuleFolder(HMODULE hModule) {
  static std::mutex lock;
  static CString folder;
  std::lock_guard<std::mutex> g(lock);
  // Only a success is remembered: after a failure the next call tries again, with its own hModule.
  if (!folder.IsEmpty()) return folder;
  char file[MAX_PATH + 1] = {0};
  if (!::GetModuleFileNameA(hModule, file, MAX_PATH)) return CString();
  // A Big5 trail byte 0x5C is not a separator.
  unsigned char* cut = _mbsrchr(reinterpret_cast<unsigned char*>(file), '\\');
  if (cut) *cut = '\0';
  folder = file;
  return folder;
}
