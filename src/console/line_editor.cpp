/*
 * Edits the line being typed and keeps its echo on the screen in step with the buffer.
 */
#include "console/line_editor.h"

void LineEditor::EditAppend(char ch) {
  screen_.Col -= static_cast<std::int32_t>(EditBuffer.size());
  EditBuffer += ch;
  screen_.Print(EditBuffer);
}

void LineEditor::EditBackspace() {
  if (EditBuffer.empty()) return;
  screen_.Col -= 1;
  screen_.Print(" ");
  screen_.Col -= 1;
  screen_.PlaceCursor();
  EditBuffer.pop_back();
}

void LineEditor::EditCommit() {
  EnteredLine = std::move(EditBuffer);
  // A moved-from string may hold anything, so this makes the next line start empty.
  EditBuffer.clear();
}
