// The start the desktop programs share, once the command line asks to play
// and the platform's front end is up.
#pragma once

#include <functional>
#include <string>

#include "platform/desk.h"

// The display asked for, fitted to the usable area of `port` (a note said
// when a scale had to be lowered), a desk over `port`, and `game` played on
// it until its main window closes: 0, or 1 when no window could be opened,
// which is said. `say` writes a whole line for the user ("uzu15: ...\n").
int PlayOnDesk(platform::Port& port, const platform::DisplayOptions& asked, platform::Size picture,
               const std::function<void(platform::Desk&)>& game, const std::function<void(const std::string&)>& say);
