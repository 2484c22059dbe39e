#pragma once
// A client of the simulated broker's web service as the trading client
// speaks it: the account parameters with t0/t1 and u4, the body and headers
// of plain, "M1" and "M2" requests, and the reading of their replies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Brisel.h"
#include "Halvane.h"
#include "TradeSecrets.h"
#include "sim/BrokerLogin.h"
#include "simweb/WebCrypto.h"
#include "simweb/WebService.h"

namespace simwebtest {

struct WebClient {
  const halvane::TradeSecrets& secrets;
  sim::BrokerSession session;  // the client's copy of its login's session
  std::string account;
  std::string branch = "9A95";
  std::string method;  // "", "M1", "M2"
  bool gzip = false;

  static constexpr unsigned char kZero[16] = {};

  void Key(unsigned char key[32]) const {
    int n = 32;
    EXPECT_NE(halvane::Engine().DeriveKey(session.seed.c_str(), key, &n), 0);
  }
  std::string M2Text(const std::string& text) const {
    unsigned char key[32];
    Key(key);
    std::string out;
    EXPECT_NE(halvane::Engine().Encrypt(0, text, key, 32, kZero, 16, out), 0);
    return out;
  }

  // The form text of the account parameters and the page's own.
  std::string Form(const std::string& t0, const std::map<std::string, std::string>& extra = {},
                   const std::string* password = nullptr) const {
    std::map<std::string, std::string> p = {
        {"u0", account}, {"u1", session.userId}, {"u3", branch + "-" + account}, {"u6", "5"}, {"u7", "0"},
        {"t0", t0}, {"t1", simweb::CheckValue(secrets, account, t0)},
    };
    if (password) p["u4"] = simweb::EncryptToBase64(simweb::UrlParamKey(secrets, p["u3"]), *password);
    for (const auto& [k, v] : extra) p[k] = v;
    std::string out;
    for (const auto& [k, v] : p) out += (out.empty() ? "" : "&") + k + "=" + simweb::UrlEncode(v);
    return out;
  }

  // Body and headers of a form text in the client's method.
  std::string Seal(const std::string& form, simweb::WebHeaders& h, const simweb::WebService& service) const {
    if (gzip) h.emplace("Accept-Encoding", "gzip");
    h.emplace("Content-Type", "application/x-www-form-urlencoded");
    if (method == "M1") {
      auto [date, count] = service.M1Key();
      h.emplace("X-Dovek-EncMethod", "M1");
      h.emplace("X-Dovek-EncKey", std::to_string(date) + "-" + std::to_string(count));
      return simweb::EncryptWithPassword(simweb::M1KeyPassword(secrets, date, count), form + "&Enc=M1");
    }
    if (method == "M2") {
      std::string info = M2Text(account + "," + session.userId + "," + session.loginText + "," + session.userId);
      h.emplace("X-Dovek-EncMethod", "M2");
      h.emplace("X-Dovek-SSChkKey", session.checkKey);
      h.emplace("X-Dovek-SSLoginInfo", info);
      h.emplace("X-Dovek-EncKey", info);
      h.emplace("X-Dovek-SSUidList", session.userId);
      h.emplace("X-Dovek-SSAidList", account);
      std::vector<unsigned char> list;
      EXPECT_NE(halvane::Engine().TextToList(M2Text(form + "&Enc=M2"), list), 0);
      return std::string(list.begin(), list.end());
    }
    return form;
  }

  // The reply's XML: unpacked and deciphered as its headers say.
  std::string Open(const simweb::WebReply& r) const {
    std::string body = r.body;
    auto enc = r.headers.find("Content-Encoding");
    EXPECT_EQ(enc != r.headers.end(), gzip);
    if (enc != r.headers.end()) {
      unsigned char* out = nullptr;
      int n = 0;
      EXPECT_NE(BriselA(static_cast<int>(body.size()), reinterpret_cast<const unsigned char*>(body.data()), &out, &n), 0);
      body.assign(reinterpret_cast<char*>(out), static_cast<size_t>(n));
      free(out);
    }
    auto m = r.headers.find("X-Dovek-EncMethod");
    std::string got = m == r.headers.end() ? "" : m->second;
    std::string text;
    if (got == "M1") {
      auto k = r.headers.find("X-Dovek-EncKey");
      EXPECT_NE(k, r.headers.end());
      int date = 0, count = 0;
      EXPECT_EQ(sscanf(k->second.c_str(), "%d-%d", &date, &count), 2);
      EXPECT_TRUE(simweb::DecryptWithPassword(simweb::M1KeyPassword(secrets, date, count), body, text));
    } else if (got == "M2") {
      unsigned char key[32];
      Key(key);
      std::string sealed;
      EXPECT_NE(halvane::Engine().ReplyToText(reinterpret_cast<const unsigned char*>(body.data()),
                                               static_cast<int>(body.size()), sealed), 0);
      EXPECT_NE(halvane::Engine().Decrypt(0, sealed, key, 32, kZero, 16, text), 0);
    } else {
      text = body;
    }
    return text;
  }
};

}  // namespace simwebtest
