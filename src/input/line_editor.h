// The one line being typed on the main screen, shared by the move prompt and
// the command prompt. The line starts wherever the prompt left the text
// position; that start is never stored, it is always Col minus the length of
// the buffer.
#pragma once

#include <string>

#include "screen/text_screen.h"

class LineEditor {
 public:
  explicit LineEditor(TTextScreen& screen) : screen_(screen) {}

  // Adds an accepted character and draws the whole line again from its start.
  void EditAppend(char ch);
  // Erases the last character; nothing on an empty line.
  void EditBackspace();
  // Hands the line over in EnteredLine; draws nothing.
  void EditCommit();
  // Forgets the line being typed without handing it over or drawing: what
  // was typed stays on the screen, but the next line starts empty.
  void EditDiscard() { edit_buffer_.clear(); }

  // The line as typed so far.
  const std::string& EditBuffer() const { return edit_buffer_; }
  // The line last handed over by EditCommit.
  const std::string& EnteredLine() const { return entered_line_; }

 private:
  TTextScreen& screen_;
  std::string edit_buffer_;
  std::string entered_line_;
};
