#pragma once
// Tests of windows and dialogs on the headless display with the texts and
// templates of the traditional region library.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "RegionLibrary.h"
#include "zdisplay/Backend.h"
#include "zdisplay/HeadlessDesktop.h"

class HeadlessRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(zdisplay::Select("headless"), nullptr);
    zdisplay::headless::Reset();
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
  }
  void TearDown() override {
    AfxSetResourceHandle(m_oldRes);
    zdisplay::headless::Reset();
  }

 private:
  HINSTANCE m_oldRes = NULL;
};
