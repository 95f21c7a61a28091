#include "mensor/Mensor.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

TEST(Mensor, AtoDReadsTheLeadingNumber) {
  struct Case { const char* text; double value; } cases[] = {
      {"", 0.0}, {"abc", 0.0}, {"12.5", 12.5}, {"-0012.50", -12.5}, {"+3", 3.0},
      {"7x", 7.0}, {" 4", 4.0}, {"1e3", 1000.0}, {"inf", 0.0}, {"nan", 0.0}, {"0x10", 0.0}, {".5", 0.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(AtoD(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(AtoD(static_cast<const char*>(nullptr)), 0.0);
}

namespace {

// AtoD must give strtod's double to the bit (a -0.0 is not a 0.0).
::testing::AssertionResult SameAsStrtod(const std::string& text) {
  const double got = AtoD(text);
  const double want = std::strtod(text.c_str(), nullptr);
  if (std::memcmp(&got, &want, sizeof got) == 0) return ::testing::AssertionSuccess();
  char values[96];
  std::snprintf(values, sizeof values, "AtoD %a, strtod %a", got, want);
  return ::testing::AssertionFailure() << "\"" << text << "\": " << values;
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// Decimal texts with a random sign, digits, point, exponent and tail. The
// forms AtoD refuses on purpose (hex, inf, nan) never come up: the tail has
// no 'x', 'i' or 'n'.
class DecimalTexts {
 public:
  DecimalTexts(unsigned seed, char point) : rng_(seed), point_(point) {}

  std::string Next() {
    if (Chance(8)) return Halfway();
    std::string t;
    if (Chance(10)) t += Pick({" ", "\t", "  "});
    if (Chance(3)) t += Pick({"-", "+", "-", "+-", "--", "- ", "0"});
    t += Digits();
    if (Chance(2)) t += Chance(8) ? Pick({".", ",", "..", ". "}) : std::string(1, point_);
    t += Digits();
    if (Chance(2)) t += Exponent();
    if (Chance(4)) t += Tail();
    return t;
  }

 private:
  bool Chance(int in) { return std::uniform_int_distribution<int>(1, in)(rng_) == 1; }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::string Pick(std::initializer_list<const char*> of) { return *(of.begin() + Between(0, static_cast<int>(of.size()) - 1)); }

  std::string Digits() {
    int n = Between(0, 8);
    if (Chance(4)) n = Between(9, 25);
    if (Chance(10)) n = Between(26, 90);  // around the fast path's length
    if (Chance(50)) n = Between(300, 800);
    std::string d;
    if (Chance(5)) d = Repeat('0', static_cast<size_t>(Between(1, 30)));
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + Between(0, 9));
    return d;
  }

  std::string Exponent() {
    std::string e = Chance(2) ? "e" : "E";
    if (Chance(2)) e += Pick({"-", "+"});
    int v = Between(0, 30);
    if (Chance(3)) v = Between(290, 345);  // overflow, subnormals, underflow
    if (Chance(10)) v = Between(0, 99999);
    if (Chance(4)) e += Repeat('0', static_cast<size_t>(Between(1, 3)));
    if (Chance(20)) e += "99999999999999999999";
    return e + std::to_string(v);
  }

  std::string Tail() {
    static const char chars[] = "eE+-.,0159az \t/#";
    std::string t;
    for (int n = Between(1, 4); n > 0; --n) t += chars[Between(0, sizeof chars - 2)];
    return t;
  }

  // The exact decimal of the point halfway between two neighbouring
  // doubles (a long double holds it), maybe nudged by a last digit: the
  // texts where rounding is hardest.
  std::string Halfway() {
    const double d = std::ldexp(1.0 + std::uniform_real_distribution<double>(0, 1)(rng_), Between(0, 60));
    const long double mid = (static_cast<long double>(d) + std::nextafter(d, 2 * d)) / 2;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.70Lf", mid);
    std::string t = buf;
    t[t.find_first_of(".,")] = point_;  // snprintf writes LC_NUMERIC's point
    while (t.back() == '0') t.pop_back();
    if (Chance(3)) t += Pick({"1", "0001", "00000000000000000000000000000000000001"});
    if (Chance(3)) t.pop_back();
    return t;
  }

  std::mt19937 rng_;
  char point_;
};

// Switches LC_NUMERIC for a test and back.
class NumericLocale {
 public:
  NumericLocale() : was_(std::setlocale(LC_NUMERIC, nullptr)) {}
  ~NumericLocale() {
    std::setlocale(LC_NUMERIC, was_.c_str());
    if (!dir_.empty()) {
      std::filesystem::remove_all(dir_);
      unsetenv("LOCPATH");
    }
  }

  // A locale whose decimal point is a comma: an installed one, else one made
  // in a temporary folder when the locale sources are there. False if none.
  bool SetCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
      if (std::setlocale(LC_NUMERIC, name) && std::strcmp(nl_langinfo(RADIXCHAR), ",") == 0) return true;
    }
    char dir[] = "/tmp/atod-locale-XXXXXX";
    if (!mkdtemp(dir)) return false;
    dir_ = dir;
    const std::string make = "localedef -i de_DE -f UTF-8 '" + dir_ + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return false;
    setenv("LOCPATH", dir, 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::strcmp(nl_langinfo(RADIXCHAR), ",") == 0;
  }

 private:
  std::string was_;
  std::string dir_;
};

const std::vector<std::string>& EdgeTexts() {
  static const std::vector<std::string> texts = {
      "-12345.678", " \t-12345.678", "1.5abc", "1e", "1e+", "1e-", "1E5", "1e5e5", ".5", "5.", "-.5", ".", "-.",
      ".e5", "- 1", "+-1", "-+1", "+.5", "00012", "-00012.500", "+3", "-0", "+0", "0", "-0.0e10", "12345.678.9",
      "1..5", "1,5", "1,5e3", "1e0x10", "0.000123e+05",
      Repeat('9', 400), "0." + Repeat('0', 400) + "1", "1" + Repeat('0', 62), "1" + Repeat('0', 63),
      "1" + Repeat('0', 64), "-0." + Repeat('0', 61) + "1", Repeat('1', 80) + "e-100",
      Repeat('1', 63) + "e-300", Repeat('1', 62) + "e+300", Repeat('1', 60) + ".5e-300",
      "1e-400", "-1e-400", "1e400", "-1e400", "1e-99999999999999999999", "1e+99999999999999999999",
      "0e99999999999999999999", "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
      "-1.7976931348623159e308", "4.9e-324", "-4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
      "1e-310", "2.2250738585072011e-308", "2.2250738585072014e-308",
      "9007199254740993", "9007199254740993." + Repeat('0', 50) + "1", "9007199254740995",
      "123456789012345678901234567890", "0.1", "0.3", "2.675"};
  return texts;
}

}  // namespace

TEST(Mensor, AtoDGivesStrtodsBitsForEdgeTexts) {
  for (const std::string& t : EdgeTexts()) EXPECT_TRUE(SameAsStrtod(t));
}

TEST(Mensor, AtoDGivesStrtodsBitsForRandomDecimals) {
  DecimalTexts texts(20270103, '.');
  for (int i = 0; i < 50000; ++i) ASSERT_TRUE(SameAsStrtod(texts.Next())) << "text " << i;
}

// strtod reads the decimal point of LC_NUMERIC, and so must AtoD.
TEST(Mensor, AtoDFollowsACommaDecimalPoint) {
  NumericLocale locale;
  if (!locale.SetCommaLocale()) GTEST_SKIP() << "no locale with a comma decimal point";
  for (const std::string& t : EdgeTexts()) EXPECT_TRUE(SameAsStrtod(t));
  EXPECT_EQ(AtoD("-12345,678"), -12345.678);
  // As ever, only a '.' may open a number; strtod would read 0.5 here.
  EXPECT_EQ(AtoD(",5"), 0.0);
  DecimalTexts texts(932, ',');
  for (int i = 0; i < 5000; ++i) {
    const std::string t = texts.Next();
    const size_t first = t.find_first_not_of(" \t+-");
    if (first != std::string::npos && t[first] == ',') continue;
    ASSERT_TRUE(SameAsStrtod(t)) << "text " << i;
  }
}

TEST(Mensor, RoundsHalfAwayFromZero) {
  EXPECT_EQ(_m_round(2.5), 3);
  EXPECT_EQ(_m_round(-2.5), -3);
  EXPECT_EQ(_m_round(2.49), 2);
}

TEST(Mensor, RoundModesAndDigits) {
  struct Case { double v; int digits; int mode; double want; } cases[] = {
      {2.5, 0, 0, 3.0},    {-2.5, 0, 0, -3.0}, {2.4, 0, 0, 2.0},   {2.675, 2, 0, 2.68},
      {1.005, 2, 0, 1.01}, {2.1, 0, 1, 3.0},   {-2.1, 0, 1, -3.0}, {2.0, 0, 1, 2.0},
      {2.9, 0, 2, 2.0},    {-2.9, 0, 2, -2.0}, {1234.0, -2, 0, 1200.0}, {1250.0, -2, 0, 1300.0},
      {0.3, 1, 2, 0.3}};
  // Negative digits scale down first: 1250 at -2 becomes 12.5, rounds to 13 and returns as 1300.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.v, c.digits, c.mode), c.want) << c.v << " " << c.digits << " " << c.mode;
  EXPECT_TRUE(_m_iszero(1e-12));
  EXPECT_FALSE(_m_iszero(1e-6));
}

TEST(Mensor, SegmentCrossings) {
  struct Case { LN a, b; int crs; PT at; } cases[] = {
      {LN(0, 0, 10, 10), LN(0, 10, 10, 0), 1, PT(5, 5)},
      {LN(0, 0, 10, 0), LN(5, 0, 5, 5), 1, PT(5, 0)},     // end point on the other
      {LN(0, 0, 10, 0), LN(11, -1, 11, 1), 0, PT()},      // misses beyond the end
      {LN(0, 0, 10, 0), LN(0, 1, 10, 1), 0, PT()},        // parallel
      {LN(0, 0, 10, 10), LN(10, 10, 20, 0), 1, PT(10, 10)},  // shared corner
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCrs(c.a, c.b), c.crs);
    // A marker value, to show that GetCrs leaves the point alone when it returns 0.
    PT p(-99, -99);
    EXPECT_EQ(GetCrs(c.a, c.b, p), c.crs);
    if (c.crs) {
      EXPECT_NEAR(p.x, c.at.x, 1e-9);
      EXPECT_NEAR(p.y, c.at.y, 1e-9);
    } else {
      EXPECT_EQ(p, PT(-99, -99));
    }
  }
  // Overlapping collinear segments meet but have no single crossing point.
  PT p;
  // All four side signs are 0 here, so IsCrs answers from the end point (5, 0) lying on the first
  // segment, while GetCrs stops at the zero denominator.
  EXPECT_EQ(IsCrs(LN(0, 0, 10, 0), LN(5, 0, 15, 0)), 1);
  EXPECT_EQ(GetCrs(LN(0, 0, 10, 0), LN(5, 0, 15, 0), p), 0);
  EXPECT_EQ(LN(2, 4, 6, 8).GetCenterPt(), PT(4, 6));
}

TEST(Mensor, RectanglesAndPolygons) {
  // Both axes are given in reverse, so Sort has to swap each of them.
  RECTX r(10, 8, 2, 4);
  r.Sort();
  EXPECT_EQ(r, RECTX(2, 4, 10, 8));
  EXPECT_TRUE(r.Inside(PT(2, 4)));
  EXPECT_TRUE(r.Inside(PT(10, 8)));
  EXPECT_FALSE(r.Inside(PT(10.001, 5)));
  EXPECT_TRUE(r.Test(RECTX(10, 8, 20, 20)));  // touching corner
  EXPECT_FALSE(r.Test(RECTX(10.5, 0, 20, 20)));
  POLY p = r.GetPlygn();
  ASSERT_EQ(p.GetCount(), 4);
  EXPECT_EQ(p.GetRectPlygn(), r);
  EXPECT_EQ(POLY().GetRectPlygn(), RECTX());
}

TEST(Mensor, TransformSteps) {
  MTRX m;
  // The order matters: the zoom also doubles the offsets already moved, to -200 and -400, and the
  // axis swap then exchanges the two rows.
  m.Move(-100, -200).Zoom(2).Axis();
  // (x, y) -> ((y - 200) * 2, (x - 100) * 2)
  EXPECT_EQ(m.XY(PT(101, 203)), PT(6, 2));
  EXPECT_DOUBLE_EQ(m.D(1.5), 3.0);
  const MTRX inv = ~m;
  const PT back = inv.XY(m.XY(PT(123.25, -45.5)));
  EXPECT_NEAR(back.x, 123.25, 1e-9);
  EXPECT_NEAR(back.y, -45.5, 1e-9);
  // The left operand applies first, so this goes through m and then back.
  const PT same = (m * inv).XY(PT(7, 9));
  EXPECT_NEAR(same.x, 7, 1e-9);
  EXPECT_NEAR(same.y, 9, 1e-9);

  MTRX mirror;
  mirror.MirrorY(50);
  EXPECT_EQ(mirror.XY(PT(3, 10)), PT(3, 90));
  MTRX mx;
  mx.MirrorX(5);
  EXPECT_EQ(mx.XY(PT(1, 2)), PT(9, 2));
  MTRX zx;
  zx.Zoom(2, 3);
  EXPECT_EQ(zx.XY(PT(1, 1)), PT(2, 3));

  // The determinant is 0, so the identity comes back and the offsets 5 and 7 are dropped too.
  MTRX singular(0, 0, 5, 0, 0, 7);
  EXPECT_TRUE((~singular).IsIdentity());
}

TEST(Mensor, PolygonRegionClipsALine) {
  // A U shape open at the top: the line at y = 5 passes through both arms.
  POLY u;
  for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 3}, {10, 3}, {10, 10}, {0, 10}}) u.Add(x, y);
  M_PLYGN_RGN rgn(u);
  rgn.SetLn(LN(-1, 5, 31, 5));
  // The line is cut at x = 0, 10, 20 and 30. The midpoints 5 and 25 lie in the arms; 15 lies in
  // the gap above y = 3, so two pieces remain.
  ASSERT_EQ(rgn.SetCrsPt(), 1);
  std::vector<LN> pieces;
  ASSERT_EQ(rgn.ClipLn(pieces), 2);
  EXPECT_NEAR(pieces[0].p1.x, 0, 1e-9);
  EXPECT_NEAR(pieces[0].p2.x, 10, 1e-9);
  EXPECT_NEAR(pieces[1].p1.x, 20, 1e-9);
  EXPECT_NEAR(pieces[1].p2.x, 30, 1e-9);

  // The same line backwards gives the pieces in its own order.
  rgn.SetLn(LN(31, 5, -1, 5));
  ASSERT_EQ(rgn.SetCrsPt(), 1);
  ASSERT_EQ(rgn.ClipLn(pieces), 2);
  EXPECT_NEAR(pieces[0].p1.x, 30, 1e-9);

  // A line through a vertex of a diamond stays one piece.
  POLY diamond;
  for (auto [x, y] : {std::pair{0, -5}, {5, 0}, {0, 5}, {-5, 0}}) diamond.Add(x, y);
  M_PLYGN_RGN d(diamond);
  // Each vertex on the line belongs to two edges and is found twice; the zero-length stretch
  // between equal parameters is skipped.
  d.SetLn(LN(-6, 0, 6, 0));
  ASSERT_EQ(d.SetCrsPt(), 1);
  ASSERT_EQ(d.ClipLn(pieces), 1);
  EXPECT_NEAR(pieces[0].p1.x, -5, 1e-9);
  EXPECT_NEAR(pieces[0].p2.x, 5, 1e-9);

  // Missing the polygon, or touching only a corner, crosses nothing.
  d.SetLn(LN(-6, 7, 6, 7));
  EXPECT_EQ(d.SetCrsPt(), 0);
  // Touches the top corner (0, 5): the line splits in half there, but the midpoints x = -3 and x =
  // 3 are both outside.
  d.SetLn(LN(-6, 5, 6, 5));
  EXPECT_EQ(d.SetCrsPt(), 0);
  EXPECT_EQ(d.ClipLn(pieces), 0);
}
