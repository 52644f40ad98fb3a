/*
 * Sizes the arrays of AtomLinks and appends links to them, each one measured from the atoms'
 * current positions.
 */
#include "pattern/atom.h"

#include "pattern/options.h"

void AtomLinks::reserve(std::size_t count) {
  for (auto* field : {&a1, &a2}) field->reserve(count);
  for (auto* field : {&ln0, &ln1, &lne, &ln, &str}) field->reserve(count);
}

TAtomLink TAtomLink::Create(AtomLinks& links, const AtomField& field, std::uint32_t a1, std::uint32_t a2,
                            double strength) {
  const auto k = static_cast<std::uint32_t>(links.size());
  links.a1.push_back(a1);
  links.a2.push_back(a2);
  const TAtomLink link(links, k);
  // The a1 and a2 ends are pushed first, so that the link can measure them. With strength 0.5 and
  // Yield 2, lne is (1 + 1) - 0.5 = 1.5 x ln0.
  const double ln0 = Length(link.ShortestDifference(field));
  links.ln0.push_back(ln0);
  links.ln1.push_back(ln0 * static_cast<double>(Shrink));
  // In exactly this order: (1 + s x (Yield - 1)) can differ in the last bit.
  links.lne.push_back(ln0 * ((strength * static_cast<double>(Yield) + 1) - strength));
  links.ln.push_back(0);
  links.str.push_back(strength);
  return link;
}
