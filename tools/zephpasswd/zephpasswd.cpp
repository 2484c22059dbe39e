// zephpasswd <accounts file> <user id>
// Sets the user's password in the accounts file of the simulated services.
// The password is read from the terminal (asked twice, not echoed) or, when
// stdin is not a terminal, as its first line; never from the command line,
// where other users could see it. Only a salted PBKDF2 hash is stored.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "sim/Accounts.h"

namespace {

bool ReadLine(const char* prompt, bool tty, std::string& out) {
  termios old{};
  if (tty) {
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  const bool ok = static_cast<bool>(std::getline(std::cin, out));
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    std::fprintf(stderr, "\n");
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zephpasswd <accounts file> <user id>\n");
    return 2;
  }
  const bool tty = isatty(STDIN_FILENO) != 0;
  std::string pwd, again;
  if (!ReadLine("New password: ", tty, pwd)) {
    std::fprintf(stderr, "zephpasswd: no password given\n");
    return 1;
  }
  if (tty && (!ReadLine("Again: ", tty, again) || again != pwd)) {
    std::fprintf(stderr, "zephpasswd: the passwords differ\n");
    return 1;
  }
  std::string error;
  if (!sim::Accounts::SetPassword(argv[1], argv[2], pwd, error)) {
    std::fprintf(stderr, "zephpasswd: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "zephpasswd: password set for %s\n", argv[2]);
  return 0;
}
