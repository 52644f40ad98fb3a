#pragma once

#include <string>

#include "pattern/pattern_frames.h"
#include "platform/drawing_layer.h"

// Where the save dialog opens: the folder output in the current directory,
// with no file name proposed. At the root this gives "//output/".
std::string PictureInitialPath();

// Asks for a file name in the save dialog and writes the last frame shown there
// as a PNG file of OUTW x OUTH pixels. A cancelled dialog writes nothing.
void SavePicture(PatternFrames& frames, platform::DrawingLayer& drawing);

// Writes the last frame shown as a PNG file of OUTW x OUTH pixels at the path.
// A picture that cannot be captured or written, for want of memory too, ends
// the program with a message naming the path and the reason and exit status
// 255, leaving the path as it was.
void WritePicture(PatternFrames& frames, platform::DrawingLayer& drawing, const std::string& path);
