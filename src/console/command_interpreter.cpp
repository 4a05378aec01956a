#include "console/command_interpreter.h"

void CommandInterpreter::CommandEntryKey(std::uint8_t) {}
void CommandInterpreter::RunCommand() {}
