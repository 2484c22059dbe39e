#pragma once
// Order helpers of the report and routing windows: the fee and tax rates the
// login's user information gives, used for the estimated costs of fills.
// Main thread only.
#include <afx.h>

class COrderHelper {
 public:
  // Takes a rate text as the user information (item 24) gives it: a plain
  // fraction ("0.001425") or one element holding it ("<FeeRate>0.001425</FeeRate>").
  // FALSE, and the rate kept unchanged, for a text that holds no rate in [0, 1).
  static BOOL SetFeeSpec(LPCSTR lpszSpec);
  static BOOL SetTaxSpec(LPCSTR lpszSpec);
  // The rate last taken; FALSE (0) when none was.
  static BOOL GetFeeRate(double& dRate);
  static BOOL GetTaxRate(double& dRate);
  // Forgets both (a logout).
  static void ClearSpecs();
};
