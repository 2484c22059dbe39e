#pragma once
// The news authorisation of the logged-in user: the providers named by the
// user's "NewsAuth" extra value (comma-separated codes), else, for a user
// with the "NEWS" right, every provider of the simulated news desk.
#include <string>
#include <vector>

#include "KorrState.h"

namespace korr {
// Call under s.lock; empty without a session.
std::vector<std::string> NewsAuthCodes(State& s, const std::string& extra);
std::string NewsAuthText(State& s, const std::string& extra);  // "a,b,c"
}  // namespace korr
