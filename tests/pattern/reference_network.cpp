/*
 * Builds and steps a spring network on a torus. Each atom starts on its grid cell, and each cell
 * links to its right, lower, lower-right and upper-right neighbours, drawing a strength and a
 * break chance for each link. Update sums every link's pull into its two atoms, then moves all
 * atoms at once and wraps them back into the grid.
 */
#include "tests/pattern/reference_network.h"

#include <cmath>

#include "pattern/options.h"
#include "platform/random.h"

// Atom i sits at column i % w and row i / w, the row-major order MakeLink relies on to find atoms
// by cell.
ReferenceNetwork::ReferenceNetwork(int width, int height) : w(width), h(height) {
  for (int i = 0; i < w * h; ++i) {
    atoms.push_back(std::make_unique<Atom>());
    atoms.back()->index = i;
    atoms.back()->x = i % w;
    atoms.back()->y = i / w;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      links.push_back(MakeLink(x, y, x + 1, y));
      links.push_back(MakeLink(x, y, x, y + 1));
      links.push_back(MakeLink(x, y, x + 1, y + 1));
      links.push_back(MakeLink(x, y, x + 1, y - 1));
    }
  }
}

std::unique_ptr<ReferenceNetwork::Link> ReferenceNetwork::MakeLink(int x1, int y1, int x2, int y2) {
  // Wraps the far end around the torus: x + 1 == w becomes 0, and y - 1 == -1 becomes h - 1.
  x2 = (x2 + w) % w;
  y2 = (y2 + h) % h;
  // The strength is drawn and narrowed to float first; the second draw r breaks the link (strength
  // 0) when r > 1000 - BrokenPerMille, and this draw order must match the map's.
  double s = static_cast<float>(platform::RandomDouble(MinStrength, 1.0));
  const int r = platform::RandomInt(1000, 1);
  if (r > 1000 - BrokenPerMille) s = 0;
  auto link = std::make_unique<Link>();
  link->a1 = atoms[y1 * w + x1].get();
  link->a2 = atoms[y2 * w + x2].get();
  double dx = 0, dy = 0;
  CalcD(*link, dx, dy);
  link->ln0 = std::sqrt(dx * dx + dy * dy);
  link->ln1 = link->ln0 * Shrink;
  // lne, the length past which Update snaps the link, equals ln0 * (1 + s * (Yield - 1)), so a
  // broken link with s = 0 gets lne = ln0.
  link->lne = link->ln0 * ((s * Yield + 1) - s);
  link->str = s;
  return link;
}

void ReferenceNetwork::CalcD(const Link& link, double& dx, double& dy) const {
  dx = link.a2->x - link.a1->x;
  dy = link.a2->y - link.a1->y;
  // Takes the shortest wrapped difference: with w = 10, atoms at x 9 and 0 give dx = -9, which is
  // below -5 and becomes 1.
  if (dx < -(w / 2)) dx = dx + w;
  if (dx > w / 2) dx = dx - w;
  if (dy < -(h / 2)) dy = dy + h;
  if (dy > h / 2) dy = dy - h;
}

void ReferenceNetwork::Update() {
  for (auto& atom : atoms) atom->fx = atom->fy = 0;
  for (auto& link : links) {
    double dx = 0, dy = 0;
    CalcD(*link, dx, dy);
    link->ln = std::sqrt(dx * dx + dy * dy);
    if (link->ln > link->lne) link->str = 0;
    // A link stretched past lne keeps str 0 from then on; otherwise the pull grows with how far ln
    // exceeds ln1, and the factor is the float 0.05 widened to double.
    const double f = ((link->ln - link->ln1) * link->str) * static_cast<double>(0.05f);
    link->a1->fx += dx * f;
    link->a1->fy += dy * f;
    link->a2->fx += -(dx * f);
    link->a2->fy += -(dy * f);
  }
  for (auto& atom : atoms) {
    // All forces are summed before any atom moves, so every link read positions from the start of
    // the step.
    atom->x = atom->x + atom->fx;
    atom->y = atom->y + atom->fy;
    // fmod(x + w, w) brings a move of less than w below zero, or one past w, back into [0, w).
    atom->x = std::fmod(atom->x + w, w);
    atom->y = std::fmod(atom->y + h, h);
  }
}
