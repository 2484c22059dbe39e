// A library opened at its first use: its table is filled once and kept; a
// missing library or a missing name leaves no table, so that every call then
// fails as the library's own would.
#include <gtest/gtest.h>

#include "zwin/OnDemandLibrary.h"

namespace {

struct MathApi {
  double (*cos)(double) = nullptr;
  double (*sqrt)(double) = nullptr;
};

template <int Tag>
const MathApi* Load(const char* soname, const char* second) {
  return zwin::LoadOnDemand<MathApi>(soname, [second](void* lib, MathApi& api) {
    bool all = zwin::FindLibraryFunction(lib, "cos", api.cos);
    all = zwin::FindLibraryFunction(lib, second, api.sqrt) && all;
    return all;
  });
}

TEST(OnDemandLibraryTest, TheTableIsFilledOnceOrNotAtAll) {
  const MathApi* found = Load<1>("libm.so.6", "sqrt");
  ASSERT_NE(found, nullptr);
  EXPECT_DOUBLE_EQ(found->cos(0.0), 1.0);
  EXPECT_DOUBLE_EQ(found->sqrt(9.0), 3.0);
  // The same table again, without a second look.
  EXPECT_EQ(Load<1>("libm.so.6", "sqrt"), found);

  // A name the library lacks: no table, however often asked.
  EXPECT_EQ((Load<2>("libm.so.6", "zeph_no_such_function")), nullptr);
  EXPECT_EQ((Load<2>("libm.so.6", "zeph_no_such_function")), nullptr);
  // A library that is not there.
  EXPECT_EQ((Load<3>("libzeph-no-such-library.so.1", "sqrt")), nullptr);
}

}  // namespace
