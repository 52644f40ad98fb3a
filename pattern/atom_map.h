#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pattern/atom.h"
#include "platform/drawing_layer.h"

class TAtomMap;
class ThreadedStep;

// Why a map of width x height atoms (the options RESX and RESY) cannot be
// built, as a line for standard error, or nothing when it can: its w x h atoms
// and 4 x w x h links must stay within 32 signed bits. Whether its arrays fit
// in memory is asked before the window opens (RunMemoryProblem).
std::optional<std::string> MapSizeProblem(int width, int height);

// How messages name a map of width x height atoms (the options RESX and RESY).
std::string MapName(int width, int height);

// The processors this machine has, at least 1.
int ProcessorCores();

// How many threads share the steps of a map of width x height atoms when
// TAtomMap::Create chooses on a machine of `cores` processors: one a core for
// a map of many links, else 1.
int DefaultStepThreads(int width, int height, int cores);

// What TAtomMap::Create gives: the map, or no map and why, as a line for
// standard error that names the options involved.
struct CreatedAtomMap {
  std::unique_ptr<TAtomMap> map;
  std::string problem;
};

// The spring network: w x h atoms on a grid that wraps around at its edges,
// four links made for every atom (right, down, down-right and up-right), and
// the disc image every atom is drawn with.
//
// For speed the step works on flat arrays (AtomNetwork), row by row and, on
// large maps, in bands on several threads (ThreadedStep). What it computes is written the
// plain way, one object per atom and per link straight from the formulas, in
// tests/pattern/reference_network.h: the tests hold this map's step against
// that one bit for bit. The disc image and the drawing live in atom_draw.cpp.
class TAtomMap {
 public:
  // Builds the atoms at their cells, the links with two random draws each in
  // creation order, and last the disc image of Radius and Exponent. A size
  // whose w x h or 4 x w x h leaves 32 signed bits is refused before anything
  // is made; arrays whose memory cannot be had after all refuse the map, as
  // does a disc image that the drawing layer cannot make (a negative Radius
  // makes an empty one, as 0 does).
  static CreatedAtomMap Create(int width, int height, platform::DrawingLayer& drawing);

  ~TAtomMap();
  TAtomMap(const TAtomMap&) = delete;
  TAtomMap& operator=(const TAtomMap&) = delete;

  // One simulation step: every atom's displacement cleared, every link applied
  // in array order, every atom moved. Allocates nothing.
  void Update();

  // Draws every atom's disc nine times, the map tiled 3 x 3, into a window of
  // W x H pixels with the drawing layer's current blend mode.
  void Draw(float W, float H, platform::DrawingLayer& drawing);

  // Shares each step among this many threads (1: the calling thread alone),
  // with the same result to the bit; fewer when the system starts no more, or
  // the map has fewer rows. Create chooses by the map's size and the machine's
  // cores; a map without links steps on the calling thread.
  void UseThreads(int count);
  int Threads() const;

  // The atoms' positions in atom order: the atom of cell (x, y) is y x w + x.
  std::span<const AtomPosition> Atoms() const { return positions_; }
  // The displacements summed for the atoms in the last step, in atom order.
  std::span<const AtomForce> Forces() const { return forces_; }
  // The links in creation order: those of cell (x, y) start at 4 x (y x w + x).
  const AtomLinks& Links() const { return links_; }

  const int w;  // atoms per row; the map's width in map units
  const int h;  // atoms per column; the map's height in map units
  std::unique_ptr<platform::Image> img;  // the disc drawn for every atom

 private:
  TAtomMap(int width, int height);
  void MakeAtoms();
  void MakeLinks();
  // Adds one link from cell (x1, y1) to cell (x2, y2), the second cell wrapped
  // into the map, with its strength drawn and then whether it starts broken.
  void Link(int x1, int y1, int x2, int y2);
  bool CreateAtomImage(platform::DrawingLayer& drawing);

  std::vector<AtomPosition> positions_;
  std::vector<AtomForce> forces_;
  AtomLinks links_;
  std::unique_ptr<ThreadedStep> threadedStep_;
};

// TAtomMap::Create's map, or the end of the program with its problem on
// standard error and exit status 255.
std::unique_ptr<TAtomMap> CreateAtomMapOrEnd(int width, int height, platform::DrawingLayer& drawing);
