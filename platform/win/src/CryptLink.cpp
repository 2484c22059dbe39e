// A program that loads the certificate libraries links CryptoAPI whole:
// they call the program's copy (one platform per process), which holds only
// what the program references, so the program references this table.
#include "globalmem.h"
#include "wincrypt.h"

extern "C" {
struct ZwinCryptoLink {
  decltype(&CertOpenStore) store;
  decltype(&CryptMsgOpenToEncode) message;
  decltype(&LocalFree) localFree;
};
__attribute__((visibility("default"))) extern const ZwinCryptoLink zwin_crypto_link;
const ZwinCryptoLink zwin_crypto_link = {&CertOpenStore, &CryptMsgOpenToEncode, &LocalFree};
}
