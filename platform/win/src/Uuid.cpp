// UuidCreate: random (version 4) UUIDs from the kernel's random source, as
// libuuid makes them, without loading that library at every start.
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "objbase.h"
#include "rpc.h"

extern "C" {

RPC_STATUS UuidCreate(UUID* Uuid) {
  if (!Uuid) return RPC_S_OUT_OF_MEMORY;
  unsigned char raw[16];
  size_t got = 0;
  while (got < sizeof raw) {
    const ssize_t n = getrandom(raw + got, sizeof raw - got, 0);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return RPC_S_UUID_NO_ADDRESS;  // no random source: no identifier
    }
  }
  raw[6] = static_cast<unsigned char>((raw[6] & 0x0F) | 0x40);  // version 4
  raw[8] = static_cast<unsigned char>((raw[8] & 0x3F) | 0x80);  // the standard's variant
  // The text form reads the first three fields as numbers, as Windows lays them out.
  Uuid->Data1 = (unsigned(raw[0]) << 24) | (unsigned(raw[1]) << 16) | (unsigned(raw[2]) << 8) | raw[3];
  Uuid->Data2 = static_cast<unsigned short>((raw[4] << 8) | raw[5]);
  Uuid->Data3 = static_cast<unsigned short>((raw[6] << 8) | raw[7]);
  for (int i = 0; i < 8; i++) Uuid->Data4[i] = raw[8 + i];
  return RPC_S_OK;
}

RPC_STATUS UuidToStringA(const UUID* Uuid, RPC_CSTR* StringUuid) {
  if (!Uuid || !StringUuid) return RPC_S_OUT_OF_MEMORY;
  auto* text = static_cast<unsigned char*>(std::malloc(37));
  if (!text) return RPC_S_OUT_OF_MEMORY;
  std::snprintf(reinterpret_cast<char*>(text), 37, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                unsigned(Uuid->Data1), unsigned(Uuid->Data2), unsigned(Uuid->Data3), Uuid->Data4[0], Uuid->Data4[1],
                Uuid->Data4[2], Uuid->Data4[3], Uuid->Data4[4], Uuid->Data4[5], Uuid->Data4[6], Uuid->Data4[7]);
  *StringUuid = text;
  return RPC_S_OK;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* String) {
  if (String) {
    std::free(*String);
    *String = nullptr;
  }
  return RPC_S_OK;
}

}  // extern "C"

HRESULT CoCreateGuid(GUID* pguid) {
  if (!pguid) return E_POINTER;
  return UuidCreate(pguid) == RPC_S_OK ? S_OK : E_OUTOFMEMORY;
}
