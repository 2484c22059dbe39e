#pragma once
// The service's client side for the tests: the library's, with the reply
// checked for the packing it asked for and opened as it must.
#include <gtest/gtest.h>

#include "simweb/WebClient.h"
#include "simweb/WebCrypto.h"

namespace simwebtest {

struct WebClient : simweb::WebClient {
  std::string Open(const simweb::WebReply& r) const {
    EXPECT_EQ(r.headers.find("Content-Encoding") != r.headers.end(), gzip);
    std::string xml;
    EXPECT_TRUE(simweb::WebClient::Open(r, xml));
    return xml;
  }
};

}  // namespace simwebtest
