/*
 * Builds a universe from the scenario text held here, without reading a scenario file, and wraps
 * the loading of broker texts. Load problems go two ways: SmallUniverse turns each into a test
 * failure, because its text must load without any, while ProblemLines hands their line numbers
 * back for the test to compare. The functions are inline and the text constexpr, so several test
 * sources can include the header, and the using declarations put the install image's helpers in
 * the same namespace.
 */
#pragma once
// Shared by the simulated market's tests: the install image's scenario and a
// small hand-made one whose numbers are easy to check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScenarioUniverse.h"
#include "sim/BrokerModel.h"
#include "sim/Market.h"

namespace simtest {

using zephtest::AccountsPath;
using zephtest::InstallUniverse;
using zephtest::ScenarioPath;

// 2026-01-05 is a Monday; 2026-01-01 a holiday.
constexpr const char* kSmallScenario = R"(<?xml version="1.0" encoding="Big5"?>
<Scenario seed="7" baseDate="20260102">
  <Holidays><Day date="20260101"/><Day date="20260107"/></Holidays>
  <TickRules>
    <TickRule id="TWSTK"><Band upTo="10" tick="0.01"/><Band upTo="50" tick="0.05"/><Band upTo="100" tick="0.1"/><Band upTo="500" tick="0.5"/><Band upTo="1000" tick="1"/><Band tick="5"/></TickRule>
    <TickRule id="PTS"><Band tick="1"/></TickRule>
  </TickRules>
  <Exchanges>
    <Exchange number="1" code="TW" name="TW" order="1">
      <Session kind="PreOpen" start="0830" end="0900"/>
      <Session kind="Regular" start="0900" end="1330"/>
      <Session kind="OddLot" start="1340" end="1430"/>
    </Exchange>
    <Exchange number="2" code="TF" name="TF" order="2">
      <Session kind="Night" start="1500" end="0500"/>
      <Session kind="Regular" start="0845" end="1345"/>
    </Exchange>
  </Exchanges>
  <Symbols>
    <Symbol id="IDX.TW" code="IDX" name="IDX" exch="TW" type="Index" tick="PTS" dec="0" limit="None" ref="20000" liq="300"/>
    <Symbol id="1000.TW" code="1000" name="S1" exch="TW" sub="T" type="Stock" lot="1000" tick="TWSTK" limit="Own:10" ref="9.87" liq="400"/>
    <Symbol id="1001.TW" code="1001" name="S2" exch="TW" sub="T" type="Stock" lot="1000" tick="TWSTK" limit="Own:10" ref="47.3" liq="400"/>
    <Symbol id="1002.TW" code="1002" name="S3" exch="TW" sub="O" type="Stock" lot="1000" tick="TWSTK" limit="Own:10" ref="505" liq="3"/>
    <Symbol id="FUT.TF" code="FUT" name="FUT" exch="TF" type="Future" tick="PTS" dec="0" mult="200" limit="Own:10" ref="20000" liq="800" under="IDX.TW"/>
  </Symbols>
</Scenario>
)";

// Every call parses the text again, so a caller holds a universe of its own. Problems are recorded
// as nonfatal failures and the loader's pointer is returned whatever they were.
inline std::shared_ptr<const sim::Universe> SmallUniverse() {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenarioText(kSmallScenario, "small.xml", problems);
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  return u;
}

// Taiwan local time.
inline int64_t Tw(int yyyymmdd, int hhmmss) { return sim::Clock::LocalToMs(yyyymmdd, hhmmss, 480); }

// A broker file's text loaded into s: the lines of the problems it reports.
inline std::vector<int> ProblemLines(sim::BrokerSetup& s, const char* text, const char* name) {
  sim::LoadProblems problems;
  // LoadText is expected to return true even when it reports problems. A fatal ASSERT would not
  // compile in a function that returns a value, so the lines are collected after a failure too.
  EXPECT_TRUE(s.LoadText(text, name, problems)) << name;
  std::vector<int> lines;
  for (const sim::LoadProblem& p : problems) lines.push_back(p.line);
  return lines;
}

}  // namespace simtest
