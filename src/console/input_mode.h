// What the next key on the main window means.
#pragma once

#include <cstdint>

enum TInputMode : std::int32_t {
  imTitle = 0,           // the title screen; any key boots the machine
  imReady = 1,           // a shuffled game is announced; any key shows the board
  imRetryQuestion = 2,   // the play-again question is on screen
  imMoveEntry = 100,     // a tile number is being typed
  imCommandEntry = 101,  // a command is being typed at the "OK" prompt
};
