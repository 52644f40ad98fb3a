#pragma once

#include <cstdint>
#include <string>

#include "pattern/atom_map.h"
#include "platform/drawing_layer.h"

// The program body of atomweave: reads the options, opens the window, runs the
// frame loop at 50 frames a second until Escape is held down or the window is
// asked to close, saves the picture when SAVE asks for it, and ends the
// program with exit status 0. A map or disc that cannot be made, or a window,
// timer or picture that fails, ends it with a message and exit status 255.
[[noreturn]] void RunPatternWindow();

// How many simulation steps run, and when, for the RUNS and SLOW settings:
// RUNS 0 steps in every frame; RUNS above 0 runs all its steps before the
// first frame, or with SLOW one in each of the first RUNS frames; a negative
// RUNS never steps.

// Steps performed back to back before the first frame.
std::int32_t StepsBeforeFirstFrame(std::int32_t runs, std::int32_t slow);

// Whether the frame that finds stepsDone steps performed in earlier frames steps once more.
bool StepsInFrame(std::int32_t runs, std::int32_t slow, std::int32_t stepsDone);

// What a frame needs to know of the window: whether it can be seen at all,
// and whether it was exposed, resized or shown again since the last frame.
struct WindowState {
  bool visible = true;
  bool mustShowAgain = false;
};

// The window's state as its events so far tell it; the request to show it
// again is taken.
WindowState CurrentWindowState();

// The frames of a run: the map stepped as RUNS and SLOW say and drawn into a
// window of OUTW x OUTH pixels. Keeps the count of steps performed in frames.
// A picture that has not changed is not drawn again, nor shown again unless
// the window needs it, so that a picture standing still costs no drawing.
class PatternFrames {
 public:
  PatternFrames(TAtomMap& map, platform::DrawingLayer& drawing);

  // The steps due before the first frame, back to back, drawing nothing.
  void PreRun();

  // One frame: a step when one is due, whether or not the window can be seen.
  // In a window that can be seen, the back buffer is then cleared and the map
  // drawn when it has changed since it was last drawn (the first frame always
  // draws), and the back buffer shown, without waiting for the vertical
  // retrace, when it was drawn or the window must show it again.
  void ShowFrame(WindowState window);

  // The map as the last frame left it drawn again into the back buffer,
  // without a step and without showing it: the picture to save, the last
  // frame's picture even when the window could not be seen.
  void Redraw();

 private:
  void DrawMap();

  TAtomMap& map_;
  platform::DrawingLayer& drawing_;
  std::int32_t stepCounter_ = 0;
  bool mapChangedSinceDrawn_ = true;
};

// Where the save dialog opens: the folder output in the current directory,
// with no file name proposed. At the root this gives "//output/".
std::string PictureInitialPath();

// Asks for a file name in the save dialog and writes the last frame shown there
// as a PNG file of OUTW x OUTH pixels. A cancelled dialog writes nothing. While
// the dialog is open the window goes on answering its window manager, shows
// the last frame whenever it is uncovered, and ignores close requests: the
// dialog decides.
void SavePicture(PatternFrames& frames, platform::DrawingLayer& drawing);

// Writes the last frame shown as a PNG file of OUTW x OUTH pixels at the path.
// A picture that cannot be captured or written, for want of memory too, ends
// the program with a message naming the path and the reason and exit status
// 255, leaving the path as it was.
void WritePicture(PatternFrames& frames, platform::DrawingLayer& drawing, const std::string& path);
