#pragma once
// The RPC run time's UUID functions (random ones, from the kernel).
#include "windef.h"

typedef long RPC_STATUS;
#define RPC_S_OK 0L
#define RPC_S_OUT_OF_MEMORY 14L
#define RPC_S_UUID_LOCAL_ONLY 1824L
#define RPC_S_UUID_NO_ADDRESS 1739L
typedef GUID UUID;
typedef unsigned char* RPC_CSTR;

#ifdef __cplusplus
extern "C" {
#endif

RPC_STATUS UuidCreate(UUID* Uuid);
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower case; freed with RpcStringFreeA.
RPC_STATUS UuidToStringA(const UUID* Uuid, RPC_CSTR* StringUuid);
RPC_STATUS RpcStringFreeA(RPC_CSTR* String);

#ifdef __cplusplus
}
#endif
