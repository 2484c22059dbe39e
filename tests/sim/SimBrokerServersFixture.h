#pragma once
// A broker of two services (securities SIMS, futures SIMF) with one account
// each, for the tests of the broker's servers and of the clients on them.
namespace simtest {

inline constexpr const char* kServersBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="SIMS" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330" preFrom="1430" preTo="0830"/>
    <Window market="S" tradeType="1" open="1340" close="1430"/>
  </Service>
  <Service id="SIMF" name="F" type="2" markets="2" brokerId="F021">
    <Branch id="F021000" code="F021000" name="F" market="F"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="SIMS" user="demo" name="A">
    <Money cash="100000000" marginLimit="1000000"/>
    <Holding symbol="1001.TW" qty="3000" cost="45"/>
  </Account>
  <Account kind="2" id="7654321" branch="F021000" service="SIMF" user="demo" name="F">
    <Money cash="100000000"/>
  </Account>
</Broker>
)";

// A day on it: orders of both accounts, a message server dropped and back,
// two failing routing requests, a forced fill and a cancel.
inline constexpr const char* kServersScript = R"(
09:00:30 buy 0012345 1000.TW 3000 M
09:30:00 buy 0012345 1001.TW 5000 46
09:30:00 sell 0012345 1001.TW 2000 49
09:40:00 buy 7654321 FUT.TF 2 M
10:00:00 drop msg MSG_SIMS
10:00:01 buy 0012345 1000.TW 1000 M
10:05:00 restore msg MSG_SIMS
10:10:00 fail orlo ORLO_SIMS 2 599
11:30:00 fill 70003 1000 46
12:00:00 cancel 70003
)";

}  // namespace simtest
