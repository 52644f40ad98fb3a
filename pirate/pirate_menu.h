#pragma once

// The body of zambrolix: seeds the generator, names the program and runs the
// menu dialogue until the answer "q" or the end of standard input ends the process.
[[noreturn]] void RunPirateMenu();
