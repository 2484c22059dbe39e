// zephSimHttp.so's entry, which the program looks up by name (HttpOpen.cpp).
#include "HttpParts.h"

extern "C" {
extern __attribute__((visibility("default"))) const simweb::HttpServers* const ZephSimHttpServers;
const simweb::HttpServers* const ZephSimHttpServers = &simweb::kLinkedHttpServers;
}
