/*
 * Tests the twin records TempLine and KkLine, which share one XML layout but differ in element
 * name and type table. LineKind supplies these differences, so the typed tests run the same checks
 * on both: the exact text written, a round trip of each code, and the reader's rules on order,
 * missing parts and foreign names. A type code is a row index into the kind's table, with -1 for
 * unset.
 */
#include <gtest/gtest.h>

#include "model/KkLine.h"
#include "model/TempLine.h"
#include "model/tests/RecordFixture.h"

using record_test::Fragment;
using record_test::RoundTrip;
using record_test::Written;

namespace {

// What differs between the twins: element name, table, and a name of the
// other kind's table.
template <typename L>
struct LineKind;
template <>
struct LineKind<TempLine> {
  static constexpr const char* element = u8"仮行政界線";
  static int Rows() { return CountOf(TlnTypeTable); }
  // Valid only in the other twin's table, so this reader must refuse it.
  static constexpr const char* foreignName = u8"筆界線";
  static constexpr const char* lastName = u8"仮小字界線";
};
template <>
struct LineKind<KkLine> {
  static constexpr const char* element = u8"筆界線";
  static int Rows() { return CountOf(KlnTypeTable); }
  static constexpr const char* foreignName = u8"仮大字界線";
  // Must name the table's last row, since ReaderRules expects the code Rows() - 1 for it: 4 here,
  // 2 for TempLine.
  static constexpr const char* lastName = u8"未描画線";
};

// L can't be deduced from the arguments, so callers name it explicitly.
template <typename L>
L Line(const char* shape, int type) {
  L l;
  l.shape = shape;
  l.type = type;
  return l;
}

template <typename L>
class LineTest : public ::testing::Test {};
using LineTypes = ::testing::Types<TempLine, KkLine>;
TYPED_TEST_SUITE(LineTest, LineTypes);

}  // namespace

TEST(LineTables, Rows) {
  ASSERT_EQ(CountOf(TlnTypeTable), 3);
  ASSERT_EQ(CountOf(KlnTypeTable), 5);
  EXPECT_EQ(TempLine::GetTypeName(0), "仮市区町村界線");
  EXPECT_EQ(TempLine::GetTypeName(2), "仮小字界線");
  // The first code past the table gives an empty name rather than an error; so does -1 below.
  EXPECT_EQ(TempLine::GetTypeName(3), "");
  EXPECT_EQ(KkLine::GetTypeName(0), "筆界線");
  EXPECT_EQ(KkLine::GetTypeName(4), "未描画線");
  EXPECT_EQ(KkLine::GetTypeName(5), "");
  EXPECT_EQ(KkLine::GetTypeName(-1), "");
}

TYPED_TEST(LineTest, WritesTheLayout) {
  using K = LineKind<TypeParam>;
  const std::string e = K::element;
  // GetTypeName returns Shift-JIS while the written XML is UTF-8, so the name is converted before
  // the comparison.
  EXPECT_EQ(Written(Line<TypeParam>("C1", 0)),
            "<" + e + u8"><形状 idref=\"C1\"/><線種別>" + qwin::SjisToUtf8(TypeParam::GetTypeName(0)) +
                u8"</線種別></" + e + ">");
  // An unset code still writes 線種別, empty.
  EXPECT_EQ(Written(Line<TypeParam>("", -1)), "<" + e + u8"><形状 idref=\"\"/><線種別></線種別></" + e + ">");
}

TYPED_TEST(LineTest, RoundTripsEveryCode) {
  using K = LineKind<TypeParam>;
  for (int type = -1; type < K::Rows(); ++type) {
    const TypeParam l = Line<TypeParam>("O1", type);
    EXPECT_EQ(RoundTrip(l), l) << type;
  }
  // One past the last row has no name, so 線種別 is written empty and comes back as -1: a TempLine
  // with code 3 returns as unset.
  EXPECT_EQ(RoundTrip(Line<TypeParam>("O1", K::Rows())), Line<TypeParam>("O1", -1));
}

TYPED_TEST(LineTest, ReaderRules) {
  using K = LineKind<TypeParam>;
  const std::string e = K::element;
  const std::string other = std::string(K::element) == u8"筆界線" ? u8"仮行政界線" : u8"筆界線";
  auto el = [&](const std::string& body) { return "<" + e + ">" + body + "</" + e + ">"; };
  auto type = [](const std::string& name) { return u8"<線種別>" + name + u8"</線種別>"; };
  const std::string shape = u8"<形状 idref='C'/>";
  const int last = K::Rows() - 1;
  // Order is free and a missing shape reads as empty, but 線種別 must be present. In "later type
  // wins" the unknown "x" does no harm because a valid type follows. A comment before the type
  // makes the read fail, just as a missing type does.
  struct Case {
    const char* what;
    std::string xml;
    BOOL ok;
    TypeParam read;
  } cases[] = {
      {"writer's order", el(shape + type(K::lastName)), TRUE, Line<TypeParam>("C", last)},
      {"type first", el(type(K::lastName) + shape), TRUE, Line<TypeParam>("C", last)},
      {"no shape", el(type(K::lastName)), TRUE, Line<TypeParam>("", last)},
      {"shape without idref", el(u8"<形状/>" + type(K::lastName)), TRUE, Line<TypeParam>("", last)},
      {"empty type is unset", el(shape + u8"<線種別/>"), TRUE, Line<TypeParam>("C", -1)},
      {"later type wins", el(type("x") + shape + type(K::lastName)), TRUE, Line<TypeParam>("C", last)},
      {"other element name", "<" + other + ">" + shape + type(K::lastName) + "</" + other + ">", FALSE, {}},
      {"type missing", el(shape), FALSE, {}},
      {"type of the other kind", el(shape + type(K::foreignName)), FALSE, {}},
      {"type with trailing blank", el(shape + type(std::string(K::lastName) + " ")), FALSE, {}},
      {"type behind a comment", el(shape + u8"<!--c-->" + type(K::lastName)), FALSE, {}},
  };
  for (const auto& c : cases) {
    Fragment f(c.xml);
    // Starts with values that no accepted row expects, so a field the reader fails to reset shows
    // up, such as the shape in "no shape".
    TypeParam l = Line<TypeParam>("stale", 0);
    EXPECT_EQ(l.ReadXml(f.el), c.ok) << c.what;
    // After a refusal the record's content is left unchecked, which is why those rows carry {}.
    if (c.ok) {
      EXPECT_EQ(l, c.read) << c.what;
    }
  }
}
