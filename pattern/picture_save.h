#pragma once

#include "pattern/pattern_frames.h"
#include "platform/drawing_layer.h"

// Asks for a file name in the save dialog and writes the last frame shown there
// as a PNG file of OUTW x OUTH pixels. A cancelled dialog writes nothing; a
// picture that cannot be captured or written ends the program with a message
// naming the reason and exit status 255, leaving no half-written file.
void SavePicture(PatternFrames& frames, platform::DrawingLayer& drawing);
