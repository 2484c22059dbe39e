#pragma once
// Where the proxy's direct carrier finds the simulated broker: the market the
// market-data proxy serves (VeltAttachedMarket), the broker file and the
// users of the install image (Sim/Broker.xml, Sim/Accounts.xml in the program
// folder) unless a test names others. One broker per process, made at
// QuillPInit and ended at QuillPFini.
#include <memory>

class IQuillCarrier;

namespace sim {
class Broker;
class BrokerLogins;
}

// Empty or null paths restore the install image's. Takes effect at the next QuillPInit.
void QuillSimSetFiles(const char* accountsPath, const char* brokerPath);
// The carrier of the next QuillPInit: "direct" or "tsWend"; empty or null
// restores the setting (zeph.ini [Trade] Carrier, "direct" when unset).
void QuillSimSetCarrier(const char* name);
// The broker's journal of the next QuillPInit; empty or null restores the
// setting (zeph.ini [Trade] BrokerJournal, a name alone in the user's
// settings folder; unset: none).
void QuillSimSetJournal(const char* path);
// The folder the proxy loads its libraries from (caWend, tsWend); empty or
// null restores the program folder.
void QuillSimSetLibraryDir(const char* dir);
// Loads the next QuillPInit's carrier library (tsWend) and has it make its
// cryptographic provider, on the calling thread: QuillPInit then finds them
// ready, or waits for them while they are made, and reports what is missing
// as it would without this.
void QuillSimPrepare();
// The broker of either carrier (null outside QuillPInit..QuillPFini).
std::shared_ptr<sim::Broker> QuillSimBroker();
// The broker's trade logins and sessions (null outside QuillPInit..QuillPFini;
// valid until QuillPFini). Tests log in through it as another client would.
sim::BrokerLogins* QuillSimLogins();
// The carrier the proxy runs on (null outside QuillPInit..QuillPFini; valid
// until QuillPFini): tests ask it what the program has no request for.
IQuillCarrier* QuillSimCarrier();
// A stalled service for tests: while held, a request answered off its
// caller's thread waits before it asks its carrier; false lets them go
// (QuillPFini lets them go too).
void QuillSimHoldAnswers(bool hold);
// Waits until every request answered off its caller's thread has posted its
// answer or waits held: what it posts is then in its window's queue.
void QuillSimWaitAnswers();
// Runs the proxy's periodic step now (what its timer runs on the main thread
// every kQuillStepMs): the broker catches up with the market's clock.
void QuillSimStep();
constexpr unsigned kQuillStepMs = 250;
// 1174 records posted and not yet taken (records of windows that are gone are dropped).
int QuillSimPendingNotifies();
// A configuration value of a service (ITSConfig::GetValue), as a test names
// it; an empty value removes it. Kept until QuillSimClearConfigValues.
void QuillSimSetConfigValue(const char* serviceId, const char* key, const char* value);
void QuillSimClearConfigValues();
