// UuidCreate over libuuid's random UUIDs.
#include <uuid/uuid.h>

#include <cstdio>
#include <cstdlib>

#include "objbase.h"
#include "rpc.h"

extern "C" {

RPC_STATUS UuidCreate(UUID* Uuid) {
  if (!Uuid) return RPC_S_OUT_OF_MEMORY;
  uuid_t raw;
  uuid_generate_random(raw);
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
