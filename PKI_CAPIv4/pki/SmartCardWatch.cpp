#include "pki/SmartCardWatch.h"

#include <cstring>

namespace certkeep {

namespace {

constexpr DWORD kMaxReaders = 10;

}  // namespace

CSmartCardWatch::CSmartCardWatch(std::function<void()> pause)
    : m_pause(pause ? std::move(pause) : std::function<void()>([] { Sleep(300); })) {}

int CSmartCardWatch::Look(SCARDCONTEXT ctx, LPCSTR cards) {
  LPSTR readers = nullptr;
  DWORD size = SCARD_AUTOALLOCATE;
  m_lastStatus = SCardListReadersA(ctx, nullptr, reinterpret_cast<LPSTR>(&readers), &size);
  if (m_lastStatus == LONG(SCARD_E_NO_READERS_AVAILABLE)) return -1;
  if (m_lastStatus != 0) return -2;
  SCARD_READERSTATEA states[kMaxReaders] = {};
  DWORD count = 0;
  for (LPCSTR r = readers; *r && count < kMaxReaders; r += std::strlen(r) + 1) {
    states[count].szReader = r;
    states[count].dwCurrentState = SCARD_STATE_UNAWARE;
    count++;
  }
  m_lastStatus = SCardLocateCardsA(ctx, cards, states, count);
  bool present = false;
  for (DWORD i = 0; i < count; i++) present = present || (states[i].dwEventState & SCARD_STATE_PRESENT);
  SCardFreeMemory(ctx, readers);
  if (m_lastStatus != 0) return -2;
  return present ? 1 : 0;
}

bool CSmartCardWatch::Wait(bool lenient) {
  SCARDCONTEXT ctx = 0;
  m_lastStatus = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &ctx);
  if (m_lastStatus != 0) return false;
  LPSTR cards = nullptr;
  DWORD size = SCARD_AUTOALLOCATE;
  bool result = false;
  m_lastStatus = SCardListCardsA(ctx, nullptr, nullptr, 0, reinterpret_cast<LPSTR>(&cards), &size);
  if (m_lastStatus == 0 && (m_lastStatus = SCardIsValidContext(ctx)) == 0) {
    // First: until no reader holds a card.
    bool failed = false;
    for (;;) {
      const int seen = Look(ctx, cards);
      if (seen == -1) {
        m_lastStatus = 0;
        break;
      }
      if (seen < 0) {
        failed = true;
        break;
      }
      if (seen == 0) break;
      m_pause();
      if ((m_lastStatus = SCardIsValidContext(ctx)) != 0) {
        failed = true;
        break;
      }
    }
    // Then: until a card is in a reader.
    if (!failed) {
      for (;;) {
        if ((m_lastStatus = SCardIsValidContext(ctx)) != 0) break;
        const int seen = Look(ctx, cards);
        if (seen == -2 || seen == 1) break;
        m_pause();
      }
      result = lenient || m_lastStatus == 0;
    }
  }
  if (cards) SCardFreeMemory(ctx, cards);
  SCardReleaseContext(ctx);
  return result;
}

}  // namespace certkeep
