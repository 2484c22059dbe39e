#pragma once
// The one rule for which web addresses belong to the broker. The user's
// cookie and header lines go only to an http or https address whose host is
// one of the broker's hosts: the login's web host, the host of the login's
// message page ("MsgWebUrl") and the hosts listed in TrustedHosts of the
// [Web] section of the install folder's zeph.ini. The host is taken from the
// parsed address (no user part, no port) and compared whole, ignoring case;
// it is never looked for inside the address. A page file inside the install
// folder may use the page bridge too, but never gets the header lines.
#include <afx.h>

// TRUE when the address may carry the user's header lines and cookies.
BOOL IsBrokerUrl(LPCSTR lpszUrl);
// May the address get a body and header lines: https, or http to a loopback
// host, of a host IsBrokerUrl accepts.
BOOL IsBodyUrl(LPCSTR lpszUrl);
// TRUE when the page may be offered the program's page bridge: a broker
// address, or a file inside the install folder once its path is normalised.
BOOL IsBridgeUrl(LPCSTR lpszUrl);

// The host of an http or https address, lower case; empty for anything else.
CString GetUrlHost(LPCSTR lpszUrl);
// "scheme://authority" of an http or https address as written; empty otherwise.
CString GetUrlOrigin(LPCSTR lpszUrl);
// The login's web host (lower case, empty when none).
CString GetBrokerWebHost();
