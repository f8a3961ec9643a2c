// The program's diagnostic log: one line per call, "<level> <message>",
// never shown to the user. Line ends inside the message become blanks, so a
// call never writes more than one line.
//
// The program chooses where the lines go (SetLogSink); without a sink they
// go to standard error. The sink is called under the log's lock, one call
// at a time, from whatever thread logs; it must not log itself. Any thread.
#pragma once

#include <functional>

#include "fw/String.h"

namespace fw {

// Levels: 0 error, 1 warning, 2 information, 3 detail (the caller's number
// is written as it is).
void Log(const String& message, int level = 0);
// The sink receives each finished line (without a line end); an empty
// function restores standard error.
void SetLogSink(std::function<void(const String& line)> sink);

}  // namespace fw
