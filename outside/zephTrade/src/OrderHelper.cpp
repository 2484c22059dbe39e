#include "OrderHelper.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Rate {
  bool set = false;
  double value = 0;
};
Rate g_fee, g_tax;

// The rate of "0.001425" or "<Name>0.001425</Name>" (blanks around it
// allowed); false for anything else or a rate outside [0, 1).
bool ParseRate(const char* spec, double& out) {
  if (!spec) return false;
  std::string t(spec);
  auto trim = [](std::string& x) {
    const size_t a = x.find_first_not_of(" \t\r\n");
    const size_t b = x.find_last_not_of(" \t\r\n");
    x = a == std::string::npos ? std::string() : x.substr(a, b - a + 1);
  };
  trim(t);
  if (!t.empty() && t[0] == '<') {
    const size_t close = t.find('>');
    if (close == std::string::npos || close < 2) return false;
    const std::string name = t.substr(1, close - 1);
    const std::string end = "</" + name + ">";
    if (name.find_first_of("</ ") != std::string::npos || t.size() < close + 1 + end.size() ||
        t.compare(t.size() - end.size(), end.size(), end) != 0)
      return false;
    t = t.substr(close + 1, t.size() - end.size() - close - 1);
    trim(t);
  }
  if (t.empty()) return false;
  char* stop = nullptr;
  const double v = std::strtod(t.c_str(), &stop);
  if (*stop || !std::isfinite(v) || v < 0 || v >= 1) return false;
  out = v;
  return true;
}

BOOL Take(Rate& r, LPCSTR spec) {
  double v = 0;
  if (!ParseRate(spec, v)) return FALSE;
  r.set = true;
  r.value = v;
  return TRUE;
}

BOOL Give(const Rate& r, double& d) {
  d = r.set ? r.value : 0;
  return r.set ? TRUE : FALSE;
}

}  // namespace

BOOL COrderHelper::SetFeeSpec(LPCSTR lpszSpec) { return Take(g_fee, lpszSpec); }
BOOL COrderHelper::SetTaxSpec(LPCSTR lpszSpec) { return Take(g_tax, lpszSpec); }
BOOL COrderHelper::GetFeeRate(double& dRate) { return Give(g_fee, dRate); }
BOOL COrderHelper::GetTaxRate(double& dRate) { return Give(g_tax, dRate); }
void COrderHelper::ClearSpecs() { g_fee = Rate(); g_tax = Rate(); }
