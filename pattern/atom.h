#pragma once

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The atoms of the map and the springs between them: what one atom and one
// link do in a step, written so that two lanes of work share one instruction.

// Two doubles that one instruction works on at once (x and y, say), each lane
// computed exactly as it would be alone. A comparison gives a mask: a lane of
// all ones where it holds, of zeros where it does not.
using DoublePair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

// The correctly rounded square root of each lane, as std::sqrt gives it.
inline DoublePair SquareRoots(DoublePair v) {
#if defined(__SSE2__)
  return _mm_sqrt_pd(v);
#else
  return DoublePair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// Where an atom stands on the map, in map units (one unit per grid cell).
struct AtomPosition {
  double x = 0;
  double y = 0;
};

// The displacement that the links sum for an atom in the current step.
struct AtomForce {
  double fx = 0;
  double fy = 0;

  void Add(double dx, double dy) {
    fx = fx + dx;
    fy = fy + dy;
  }
};

// One atom of the map, seen through its two parts: the position, which lies in
// the map's array of positions that drawing reads, and the step's displacement.
class TAtom {
 public:
  TAtom(AtomPosition& position, AtomForce& force) : position_(position), force_(force) {}

  void NullForces() { force_ = {}; }

  void AddForces(double dx, double dy) { force_.Add(dx, dy); }

  // Adds the step's displacement and wraps the position around the map's
  // edges; a step that carries it more than one map size below 0 leaves it
  // negative until a later step brings it back.
  void Move(int w, int h) {
    const DoublePair size = {static_cast<double>(w), static_cast<double>(h)};
    const DoublePair moved = DoublePair{position_.x, position_.y} + DoublePair{force_.fx, force_.fy};
    const DoublePair wrapped = WrapIntoMap(moved + size, size);
    position_ = {wrapped[0], wrapped[1]};
  }

 private:
  // The exact remainder of each sum by its size, with the sign of the sum. An
  // atom rarely leaves [0, size), so the sum mostly lies in [0, 2 size), where
  // subtracting the size once is already exact (or nothing: subtracting +0
  // leaves every value as it is) and the general remainder, far slower, is not
  // needed.
  static DoublePair WrapIntoMap(DoublePair sum, DoublePair size) {
    const PairMask inFirstTwoPeriods = (sum >= 0) & (sum < size + size);
    if (inFirstTwoPeriods[0] && inFirstTwoPeriods[1]) {
      return sum - reinterpret_cast<DoublePair>((sum >= size) & reinterpret_cast<PairMask>(size));
    }
    return DoublePair{std::fmod(sum[0], size[0]), std::fmod(sum[1], size[1])};
  }

  AtomPosition& position_;
  AtomForce& force_;
};

// The atoms a link reads: their positions, in atom order, on a map w units
// wide and h units high that wraps around at its edges.
struct AtomField {
  AtomField(std::span<const AtomPosition> positions, int width, int height)
      : atoms(positions), w(width), h(height), size{static_cast<double>(w), static_cast<double>(h)},
        half{static_cast<double>(w / 2), static_cast<double>(h / 2)} {}

  std::span<const AtomPosition> atoms;
  int w;
  int h;
  DoublePair size;  // w and h
  DoublePair half;  // w div 2 and h div 2, truncated toward zero

  DoublePair Position(std::uint32_t atom) const { return DoublePair{atoms[atom].x, atoms[atom].y}; }
};

// The links of a map, one array for each field of a link: element k of each
// belongs to link k. A step then streams only the fields it reads and writes.
struct AtomLinks {
  std::vector<std::uint32_t> a1;  // first end; differences are measured from it
  std::vector<std::uint32_t> a2;  // second end
  std::vector<double> ln0;        // initial length
  std::vector<double> ln1;        // rest length
  std::vector<double> lne;        // breaking length
  std::vector<double> ln;         // current length, measured by every ApplyForces
  std::vector<double> str;        // strength (stiffness); 0 means broken

  std::size_t size() const { return a1.size(); }
  bool empty() const { return a1.empty(); }
  void reserve(std::size_t count);
};

// The arrays of AtomLinks as plain pointers, taken once for a pass over many
// links so that the pass keeps them in registers. Valid while the arrays keep
// their size.
struct LinkArrays {
  explicit LinkArrays(AtomLinks& links)
      : a1(links.a1.data()), a2(links.a2.data()), ln(links.ln.data()), ln1(links.ln1.data()),
        lne(links.lne.data()), str(links.str.data()) {}

  const std::uint32_t* a1;
  const std::uint32_t* a2;
  double* ln;
  const double* ln1;
  const double* lne;
  double* str;
};

// A spring between two atoms, named by their indices in the map's atoms: link
// k of the map's AtomLinks. It pulls or pushes its atoms along their shortest
// difference on the torus and, once stretched beyond its breaking length,
// breaks for good (strength 0).
class TAtomLink {
 public:
  TAtomLink(LinkArrays links, std::uint32_t k) : links_(links), k_(k) {}
  TAtomLink(AtomLinks& links, std::uint32_t k) : TAtomLink(LinkArrays(links), k) {}

  // Adds a link measured between the atoms' current positions, its rest and
  // breaking lengths derived from Shrink and Yield.
  static TAtomLink Create(AtomLinks& links, const AtomField& field, std::uint32_t a1, std::uint32_t a2,
                          double strength);

  // The difference from a1 to a2, each component moved by one map size toward
  // the nearer image of a2.
  void CalcD(const AtomField& field, double& dx, double& dy) const {
    const DoublePair d = ShortestDifference(field);
    dx = d[0];
    dy = d[1];
  }

  // CalcD's difference as a pair, from this link's ends or from any two
  // positions. Per component, two strict tests, the lower first; the second
  // sees what the first left. On an odd size the integer half makes the range
  // lopsided. Both lanes at once and without branches: subtracting a masked
  // size subtracts +0 where the test fails, which leaves every value as it is.
  DoublePair ShortestDifference(const AtomField& field) const {
    return ShortestDifference(field.Position(links_.a1[k_]), field.Position(links_.a2[k_]), field);
  }
  static DoublePair ShortestDifference(DoublePair p1, DoublePair p2, const AtomField& field) {
    DoublePair d = p2 - p1;
    const PairMask below = d < -field.half;
    d = d - reinterpret_cast<DoublePair>(below & reinterpret_cast<PairMask>(-field.size));
    const PairMask above = d > field.half;
    d = d - reinterpret_cast<DoublePair>(above & reinterpret_cast<PairMask>(field.size));
    return d;
  }

  // ApplyForces of this link and of the next one (k + 1), together, given
  // each one's ShortestDifference: stores both lengths, breaks each link that
  // is stretched beyond its breaking length, and returns the displacement of
  // each one's a1; its a2 receives the exact negatives, after a1 (the caller
  // adds them, since it knows where the sums lie). Each link is computed
  // exactly as it would be alone; two at a time, one instruction serves both
  // for every operation from the square roots on.
  std::array<AtomForce, 2> ApplyForcesWithNext(DoublePair d, DoublePair nextD) {
    const DoublePair squares = d * d;
    const DoublePair nextSquares = nextD * nextD;
    const DoublePair lengths =
        SquareRoots(DoublePair{squares[0], nextSquares[0]} + DoublePair{squares[1], nextSquares[1]});
    StorePair(&links_.ln[k_], lengths);
    DoublePair strengths = LoadPair(&links_.str[k_]);
    const PairMask broken = lengths > LoadPair(&links_.lne[k_]);
    if (broken[0] | broken[1]) {
      strengths = reinterpret_cast<DoublePair>(~broken & reinterpret_cast<PairMask>(strengths));
      if (broken[0]) Break(k_);
      if (broken[1]) Break(k_ + 1);
    }
    const DoublePair f = ForceFactor(lengths, LoadPair(&links_.ln1[k_]), strengths);
    return {Displacement(d, f[0]), Displacement(nextD, f[1])};
  }

  // What this step's ApplyForces gives a2, measured anew from the positions,
  // without changing the link: for a link that another thread applies at the
  // same time (that thread may break it meanwhile, and the test gives the same
  // strength either way).
  AtomForce SecondEndDisplacement(const AtomField& field) const {
    const DoublePair d = ShortestDifference(field);
    const double length = Length(d);
    const double strength =
        length > links_.lne[k_] ? 0 : std::atomic_ref<double>(links_.str[k_]).load(std::memory_order_relaxed);
    const double f = ForceFactor(length, links_.ln1[k_], strength);
    const AtomForce displacement = Displacement(d, f);
    return {-displacement.fx, -displacement.fy};
  }

 private:
  static double Length(DoublePair d) {
    const DoublePair squares = d * d;
    return std::sqrt(squares[0] + squares[1]);
  }

  static DoublePair LoadPair(const double* p) {
    DoublePair v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }

  static void StorePair(double* p, DoublePair v) { std::memcpy(p, &v, sizeof v); }

  // Atomic, since another thread may measure the link meanwhile.
  void Break(std::uint32_t k) { std::atomic_ref<double>(links_.str[k]).store(0, std::memory_order_relaxed); }

  // For one link (double) or two (DoublePair), lane by lane the same.
  template <class Value>
  static Value ForceFactor(Value length, Value restLength, Value strength) {
    // 0.05 as a float, widened: not the double nearest to 0.05.
    constexpr double kForceConstant = 0.05f;
    return ((length - restLength) * strength) * kForceConstant;
  }

  static AtomForce Displacement(DoublePair d, double f) {
    const DoublePair displacement = d * f;
    return {displacement[0], displacement[1]};
  }

  LinkArrays links_;
  std::uint32_t k_;
};
