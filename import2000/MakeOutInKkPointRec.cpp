#include "import2000/MakeOutInKkPointRec.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

namespace {

constexpr int kCutLine = 5;  // 線分種別 of a cut line

using Ring = std::vector<MakeOutInKkPointRec::RECORD_DATA>;
using NamePair = std::pair<std::string, std::string>;

struct NamePairHash {
  size_t operator()(const NamePair& p) const {
    const size_t a = std::hash<std::string>()(p.first);
    const size_t b = std::hash<std::string>()(p.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
  }
};

// Pairs every cut line with the one that walks it back and keeps, of each
// pair, the link met first on the boundary. A cut line that is not walked
// exactly once in each direction keeps no link.
std::vector<REC_DATA> PairCutLines(const std::vector<REC_DATA>& all) {
  // Links by (A, B): link q is a partner of link p when q's A is p's B and
  // q's B is p's A.
  std::unordered_map<NamePair, std::vector<int>, NamePairHash> byNames;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    byNames[NamePair(all[i].nameA, all[i].nameB)].push_back(i);
  }
  std::vector<REC_DATA> kept;
  for (const REC_DATA& link : all) {
    const auto it = byNames.find(NamePair(link.nameB, link.nameA));
    if (it == byNames.end() || it->second.size() != 1) continue;
    if (byNames[NamePair(link.nameA, link.nameB)].size() != 1) continue;
    REC_DATA paired = link;
    paired.to = all[static_cast<size_t>(it->second.front())].from;
    if (paired.from < paired.to) kept.push_back(std::move(paired));
  }
  return kept;
}

// The first index at or after i that is not used yet (path-halving over
// the "next free" links; index n stands for the end).
int NextFree(std::vector<int>& next, int i) {
  while (next[static_cast<size_t>(i)] != i) {
    next[static_cast<size_t>(i)] = next[static_cast<size_t>(next[static_cast<size_t>(i)])];
    i = next[static_cast<size_t>(i)];
  }
  return i;
}

std::vector<KKPOINT_REC> ToKkPoints(const Ring& ring) {
  std::vector<KKPOINT_REC> out;
  out.reserve(ring.size());
  for (const auto& p : ring) {
    KKPOINT_REC rec;
    rec.name = p.name;
    rec.segment = p.segment;
    out.push_back(std::move(rec));
  }
  return out;
}

}  // namespace

void MakeOutInKkPointRec::Clear() {
  m_outer.clear();
  m_inner.clear();
}

BOOL MakeOutInKkPointRec::SplitRings(const std::vector<RECORD_DATA>& points) {
  Clear();
  const int n = static_cast<int>(points.size());
  if (n < 4) return FALSE;

  // A cut line starts at every point of kind 5 but the last.
  std::vector<REC_DATA> all;
  for (int j = 1; j < n; ++j) {
    const RECORD_DATA& p = points[static_cast<size_t>(j - 1)];
    if (p.segment != kCutLine) continue;
    REC_DATA link;
    link.from = j - 1;
    link.nameA = p.name;
    link.nameB = points[static_cast<size_t>(j)].name;
    all.push_back(std::move(link));
  }
  std::vector<REC_DATA> links = PairCutLines(all);
  // Smaller spans first, so that a loop inside another one is cut out
  // before the loop around it; equal spans keep their boundary order.
  std::stable_sort(links.begin(), links.end(), [](const REC_DATA& a, const REC_DATA& b) {
    return a.to - a.from < b.to - b.from;
  });

  // next[i]: the first free index at or after i; next[n] = n ends the walk.
  std::vector<int> next(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) next[static_cast<size_t>(i)] = i;
  auto use = [&next](int i) { next[static_cast<size_t>(i)] = i + 1; };

  std::vector<Ring> rings;
  rings.reserve(links.size() + 1);
  for (const REC_DATA& link : links) {
    // The cut point itself belongs to no hole; its return occurrence
    // stays for the ring around.
    use(link.from);
    Ring ring;
    for (int m = NextFree(next, link.from + 1); m <= link.to; m = NextFree(next, m + 1)) {
      ring.push_back(points[static_cast<size_t>(m)]);
      use(m);
    }
    rings.push_back(std::move(ring));  // also when every point was taken already
  }
  Ring leftover;
  for (int m = NextFree(next, 0); m < n; m = NextFree(next, m + 1)) {
    leftover.push_back(points[static_cast<size_t>(m)]);
  }
  rings.push_back(std::move(leftover));

  double max = 0.0;
  size_t best = 0;
  for (size_t i = 0; i < rings.size(); ++i) {
    const double area = RingArea(rings[i]);
    if (area > max) {
      max = area;
      best = i;
    }
  }
  m_outer = ToKkPoints(rings[best]);
  for (size_t i = 0; i < rings.size(); ++i) {
    if (i != best) m_inner.push_back(ToKkPoints(rings[i]));
  }
  return !m_outer.empty() && !m_inner.empty() ? TRUE : FALSE;
}

BOOL IsSplittable(const std::vector<KKPOINT_REC>& points) {
  if (points.size() < 8) return FALSE;
  if (points.front().name != points.back().name) return FALSE;
  int cuts = 0;
  for (const KKPOINT_REC& p : points) {
    if (p.segment == kCutLine && ++cuts >= 2) return TRUE;
  }
  return FALSE;
}

double RingArea(const std::vector<MakeOutInKkPointRec::RECORD_DATA>& ring) {
  if (ring.empty()) return 0.0;
  size_t count = ring.size();
  if (ring.front().name == ring.back().name) --count;
  if (count <= 2) return 0.0;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double xNext = ring[i + 1 == count ? 0 : i + 1].pt.x;
    const double xPrev = ring[i == 0 ? count - 1 : i - 1].pt.x;
    sum += ring[i].pt.y * (xNext - xPrev);
  }
  return std::fabs(sum);
}
