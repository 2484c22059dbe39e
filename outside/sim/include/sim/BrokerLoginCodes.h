#pragma once
// The simulated broker's answers to logins, logouts and password changes.
// Numbers are ours; 0 is success and 17 asks the client to update first.
namespace sim {

enum class LoginCode : int {
  Ok = 0,
  ForcedUpdate = 17,        // the client is older than the login accepts
  NoSuchLogin = 2001,       // no login of that kind, id (and branch)
  WrongPassword = 2002,
  Locked = 2003,            // too many wrong tries
  Disabled = 2004,          // the login or its user is disabled
  NoPassword = 2005,        // no password was ever set
  SecondLoginRefused = 2006,  // the service takes one session per user
  NoSession = 2007,         // logout or change of a session the broker does not have
  BadNewPassword = 2008,    // the new password breaks the rules
  NotSaved = 2009,          // the new password could not be written
  NoSuchService = 2010,
  Unavailable = 2011,       // no secrets for a new session (the system's generator failed)
};

const char* LoginCodeText(LoginCode c);

// Status of a login told to an earlier session of the same user.
constexpr int kSecondLoginStatus = 300;

}  // namespace sim
