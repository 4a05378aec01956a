/*
 * Fits the scale to the port's screen, then runs the game on a desk that lasts only for that call.
 */
#include "app/play.h"

#include "app/options.h"

int PlayOnDesk(platform::Port& port, const platform::DisplayOptions& asked, platform::Size picture,
               const std::function<void(platform::Desk&)>& game, const std::function<void(const std::string&)>& say) {
  const platform::Rect usable = port.UsableArea();
  const FittedDisplay fitted = FitToUsableArea(asked, picture, {usable.x1 - usable.x0, usable.y1 - usable.y0});
  if (!fitted.note.empty()) say("uzu15: " + fitted.note + "\n");
  // Only WindowFailure becomes status 1; other exceptions reach the caller.
  try {
    platform::Desk desk(port, fitted.display);
    game(desk);
  } catch (const platform::WindowFailure& failure) {
    say(std::string("uzu15: ") + failure.what() + "\n");
    return 1;
  }
  return 0;
}
