#pragma once

// The program body of atomweave: reads the options, opens the window, runs the
// frame loop at 50 frames a second until Escape is held down or the window is
// asked to close, saves the picture when SAVE asks for it, and ends the
// program with exit status 0. A map or disc that cannot be made, or a window,
// timer or picture that fails, ends it with a message and exit status 255.
[[noreturn]] void RunPatternWindow();
