// zephtradekeys FILE: writes fresh shared secrets of the trading protocol to
// FILE (mode 0600) unless FILE already holds a good set, which is kept.
#include <cstdio>
#include <string>

#include "TradeSecrets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: zephtradekeys FILE\n");
    return 2;
  }
  halvane::TradeSecrets s;
  std::string why;
  if (halvane::ReadTradeSecrets(argv[1], s, &why)) return 0;
  if (!halvane::MakeTradeSecrets(s)) {
    fprintf(stderr, "zephtradekeys: no random values\n");
    return 1;
  }
  if (!halvane::WriteTradeSecrets(argv[1], s, &why)) {
    fprintf(stderr, "zephtradekeys: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
