// What the next key on the main window means. The main window holds the one
// current mode (TForm1::Mode) and changes it in one place: every key goes to
// the handler of the current mode, and what that handler returns is the mode
// for the key after.
#pragma once

#include <cstdint>

// The numbers are the program's long-standing codes and carry one rule: a
// mode that waits for a single key is below 100, a mode in which a line is
// typed (an entry mode) is 100 and up. A new mode belongs on its side of 100.
enum TInputMode : std::int32_t {
  imTitle = 0,           // the title screen; any key boots the machine
  imReady = 1,           // a shuffled game is announced; any key shows the board
  imRetryQuestion = 2,   // the play-again question is on screen
  imMoveEntry = 100,     // a tile number is being typed
  imCommandEntry = 101,  // a command is being typed at the "OK" prompt
};
