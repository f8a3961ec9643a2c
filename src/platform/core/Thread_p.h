// Layer-internal: threads started beside the main thread at start-up.
#pragma once

#include <pthread.h>

namespace fw::detail {

// Starts `run(arg)` on a new thread that begins on another processor than
// the calling thread's when there is one, and may go anywhere once running:
// a new thread can otherwise start on its maker's processor and share it for
// its whole run while the others idle (seen on virtual machines). False when
// no thread could be made.
bool StartThreadElsewhere(pthread_t* thread, void* (*run)(void*), void* arg);

// How many processors the program may run on (1 when that is not known).
int UsableProcessors();

}  // namespace fw::detail
