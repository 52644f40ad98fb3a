#pragma once

#include <memory>
#include <vector>

// The spring network written the plain way, one object per atom and per link
// with pointers between them, straight from the formulas. Tests hold the
// map's flat arrays and threaded step against it bit for bit.
class ReferenceNetwork {
 public:
  struct Atom {
    int index = 0;
    double x = 0, y = 0, fx = 0, fy = 0;
  };
  struct Link {
    Atom* a1 = nullptr;
    Atom* a2 = nullptr;
    double ln0 = 0, ln1 = 0, lne = 0, ln = 0, str = 0;
  };

  // Makes the same random draws as the map, from the generator's current state.
  ReferenceNetwork(int w, int h);
  void Update();

  int w, h;
  std::vector<std::unique_ptr<Atom>> atoms;
  std::vector<std::unique_ptr<Link>> links;

 private:
  void CalcD(const Link& link, double& dx, double& dy) const;
  std::unique_ptr<Link> MakeLink(int x1, int y1, int x2, int y2);
};
