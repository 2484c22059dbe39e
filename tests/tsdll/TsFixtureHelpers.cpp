/*
 * Starts the logs, turns calendar times into time_t, and plays the service's side of M2. M2Keys
 * derives its key once from the seed, and Open and Seal then use it with the same settings, so
 * each undoes the other.
 */
#include "TsFixture.h"
#include "Halvane.h"
#include "ZephLog.h"

namespace tstest {
void StartLogs(const std::string& folder) { ZephLogInit(folder.c_str(), 0, -1, FALSE, FALSE, 0, 0, TRUE); }
void StopLogs() { ZephLogFini(); }

time_t LocalAt(int year, int month, int day, int hour, int minute, int second) {
  struct tm t{};
  // struct tm counts years from 1900 and months from 0.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return mktime(&t);
}

namespace {
const unsigned char kZero[16] = {};
}

M2Keys::M2Keys(const char* seed) {
  int n = 32;
  halvane::Engine().DeriveKey(seed, key, &n);
}

std::string M2Keys::Open(const std::string& body) const {
  std::string sealed, out;
  // Open takes the steps of Seal backwards: first the bytes become sealed text, then that is
  // decrypted.
  halvane::Engine().ReplyToText(reinterpret_cast<const unsigned char*>(body.data()), int(body.size()), sealed);
  halvane::Engine().Decrypt(0, sealed, key, 32, kZero, 16, out);
  return out;
}

std::string M2Keys::Seal(const std::string& text) const {
  std::string sealed;
  halvane::Engine().Encrypt(0, text, key, 32, kZero, 16, sealed);
  std::vector<unsigned char> list;
  halvane::Engine().TextToList(sealed, list);
  return std::string(list.begin(), list.end());
}
}  // namespace tstest
