#include "puzzle/puzzle_game.h"

void PuzzleGame::StartGame() {}
void PuzzleGame::ReadyKey(std::uint8_t) {}
void PuzzleGame::MoveEntryKey(std::uint8_t) {}
void PuzzleGame::RetryKey(std::uint8_t) {}
