// zephsimplify <in> <out>: <in> (UTF-8) with its traditional characters in
// their simplified forms.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "ztext/Simplified.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zephsimplify <in> <out>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "zephsimplify: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string simplified = ztext::ToSimplifiedUtf8(text);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << simplified;
  if (!out.flush()) {
    std::cerr << "zephsimplify: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
