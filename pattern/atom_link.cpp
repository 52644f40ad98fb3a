#include "pattern/atom_link.h"

#include "pattern/options.h"

TAtomLink TAtomLink::Create(const AtomField& field, std::uint32_t a1, std::uint32_t a2, double strength) {
  TAtomLink link;
  link.a1 = a1;
  link.a2 = a2;
  link.ln0 = Length(link.ShortestDifference(field));
  link.ln1 = link.ln0 * static_cast<double>(Shrink);
  // In exactly this order: (1 + s x (Yield - 1)) can differ in the last bit.
  link.lne = link.ln0 * ((strength * static_cast<double>(Yield) + 1) - strength);
  link.str = strength;
  return link;
}
