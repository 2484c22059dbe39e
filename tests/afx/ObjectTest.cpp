/*
 * Tests run-time class information, object creation by name, serialization and the diagnostic
 * macros. The small class tree is built so that each class declares a different level of support:
 * CShapeT can only be identified, CCircleT and CSquareT can also be created, and CRingT can also
 * be stored in an archive. The trace test runs its output in a child process, since it redirects
 * stderr and depends on an environment variable.
 */
#include <afx.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"

namespace {

// Knows its name and its base but not how to make an instance, so CreateObject returns null for
// it.
class CShapeT : public CObject {
  DECLARE_DYNAMIC(CShapeT)
};
IMPLEMENT_DYNAMIC(CShapeT, CObject)

class CCircleT : public CShapeT {
  DECLARE_DYNCREATE(CCircleT)

 public:
  int m_nRadius = 3;
};
IMPLEMENT_DYNCREATE(CCircleT, CShapeT)

class CRingT : public CCircleT {
  DECLARE_SERIAL(CRingT)

 public:
  // Stores the inherited radius itself, because CCircleT has no serialization of its own. Both
  // branches must keep the same order, radius then width, or the values would change places on
  // loading.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << static_cast<LONG>(m_nRadius) << static_cast<LONG>(m_nWidth);
    else
      ar >> reinterpret_cast<LONG&>(m_nRadius) >> reinterpret_cast<LONG&>(m_nWidth);
  }
  int m_nWidth = 1;
};
// The 2 is the schema number written with stored objects and compared when they are loaded.
IMPLEMENT_SERIAL(CRingT, CCircleT, 2)

class CSquareT : public CShapeT {
  DECLARE_DYNCREATE(CSquareT)
};
IMPLEMENT_DYNCREATE(CSquareT, CShapeT)

TEST(RuntimeClass, KindOfFollowsTheBaseChain) {
  CRingT ring;
  CObject* p = &ring;
  EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CRingT");
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CRingT)));
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CCircleT)));
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CShapeT)));
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CSquareT)));

  CCircleT circle;
  EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CRingT)));
  EXPECT_TRUE(RUNTIME_CLASS(CRingT)->IsDerivedFrom(RUNTIME_CLASS(CShapeT)));
  EXPECT_FALSE(RUNTIME_CLASS(CShapeT)->IsDerivedFrom(RUNTIME_CLASS(CRingT)));

  EXPECT_TRUE(ring.IsSerializable());
  EXPECT_FALSE(circle.IsSerializable());
  EXPECT_EQ(RUNTIME_CLASS(CRingT)->m_wSchema, 2u);
  EXPECT_EQ(RUNTIME_CLASS(CRingT)->m_nObjectSize, static_cast<int>(sizeof(CRingT)));
  EXPECT_EQ(RUNTIME_CLASS(CRingT)->m_pBaseClass, RUNTIME_CLASS(CCircleT));
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(RuntimeClass, CreateByName) {
  CObject* p = CRuntimeClass::CreateObject("CRingT");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CRingT));
  // The 3 comes from the member initializer, which shows that creation by name ran the
  // constructor.
  EXPECT_EQ(static_cast<CCircleT*>(p)->m_nRadius, 3);
  delete p;

  EXPECT_EQ(CRuntimeClass::FromName("CSquareT"), RUNTIME_CLASS(CSquareT));
  EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
  // A DYNAMIC-only class is known by name but cannot be created.
  EXPECT_EQ(CRuntimeClass::FromName("CShapeT"), RUNTIME_CLASS(CShapeT));
  EXPECT_EQ(CRuntimeClass::CreateObject("CShapeT"), nullptr);

  CObject* q = RUNTIME_CLASS(CSquareT)->CreateObject();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->IsKindOf(RUNTIME_CLASS(CSquareT)));
  delete q;
}

// The extraction operator that IMPLEMENT_SERIAL defines reads the object back
// through the archive, typed and created by its run-time class.
TEST(RuntimeClass, SerialClassRoundTripsThroughAnArchive) {
  CMemFile file;
  CRingT ring;
  ring.m_nRadius = 7;
  ring.m_nWidth = 2;
  {
    // The archive buffers its output and writes it out when it is destroyed, so the scope has to
    // end before the file is rewound.
    CArchive ar(&file, CArchive::store);
    ar << &ring;
  }
  file.SeekToBegin();
  CRingT* loaded = nullptr;
  {
    CArchive ar(&file, CArchive::load);
    // Allocates a new object and stores its address in loaded; the test owns it and deletes it.
    ar >> loaded;
  }
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, &ring);
  EXPECT_EQ(loaded->GetRuntimeClass(), RUNTIME_CLASS(CRingT));
  EXPECT_EQ(loaded->m_nRadius, 7);
  EXPECT_EQ(loaded->m_nWidth, 2);
  delete loaded;
}

TEST(RuntimeClass, DownCasts) {
  CRingT ring;
  CSquareT square;
  CObject* pRing = &ring;
  CObject* pSquare = &square;
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircleT, pRing), &ring);
  // The square shares only CShapeT with the circle, so the checked cast gives null, as it does for
  // a null pointer.
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircleT, pSquare), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircleT, static_cast<CObject*>(nullptr)), nullptr);
  EXPECT_EQ(STATIC_DOWNCAST(CRingT, pRing), &ring);
}

TEST(Diagnostics, VerifyEvaluatesItsExpression) {
  int n = 0;
  VERIFY(++n == 1);
  // Exactly 1: the expression is evaluated once, and it is evaluated even where assertions are
  // compiled out.
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(AfxIsValidString("x"));
  EXPECT_FALSE(AfxIsValidString(static_cast<LPCSTR>(nullptr)));
  EXPECT_FALSE(AfxIsValidAddress(nullptr, 4));
}

ZEPH_CHILD_ROUTINE(trace_to_file) {
  // Replaces stderr for the whole process, which is why this runs in a child. The code 2 tells a
  // failed redirection from a normal end.
  if (std::freopen(args.at(0).c_str(), "w", stderr) == nullptr) return 2;
  TRACE("x=%d %s\n", 5, "許功蓋");
  TRACE0("plain\n");
  TRACE2("%I64d,%s\n", static_cast<INT64>(-1), "z");
  return 0;
}

// Binary mode keeps line ends as written. A file that cannot be opened also gives an empty string,
// so callers first check that the child returned 0.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Diagnostics, TraceWritesOnlyWhenAskedAndInUtf8) {
  zephtest::TempDir dir;
  {
    zephtest::ScopedEnv on("ZEPH_TRACE", "1");
    ASSERT_EQ(zephtest::RunChild("trace_to_file", {dir.file("on.txt")}), 0);
  }
  // The console speaks UTF-8.
  const std::string want = reinterpret_cast<const char*>(u8"x=5 許功蓋\nplain\n-1,z\n");
  EXPECT_EQ(ReadFile(dir.file("on.txt")), want);

  // Removes a value that the test program itself may have been started with, which the second
  // child would inherit.
  unsetenv("ZEPH_TRACE");
  ASSERT_EQ(zephtest::RunChild("trace_to_file", {dir.file("off.txt")}), 0);
  EXPECT_EQ(ReadFile(dir.file("off.txt")), "");
}

}  // namespace
