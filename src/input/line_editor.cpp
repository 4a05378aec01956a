/*
 * Edits the typed line and keeps its echo on the screen in step.
 */
#include "input/line_editor.h"

void LineEditor::EditAppend(char ch) {
  screen_.StepBack(static_cast<std::int32_t>(edit_buffer_.size()));
  edit_buffer_ += ch;
  screen_.Print(edit_buffer_);
}

void LineEditor::EditBackspace() {
  if (edit_buffer_.empty()) return;
  screen_.StepBack(1);
  screen_.Print(" ");
  screen_.StepBack(1);
  screen_.PlaceCursor();
  edit_buffer_.pop_back();
}

void LineEditor::EditCommit() {
  entered_line_ = std::move(edit_buffer_);
  // A moved-from string's content is unspecified, so it is emptied here.
  edit_buffer_.clear();
}
