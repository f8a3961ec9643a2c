// RegisterCustomWidgets: makes the program's own controls known to the form
// builder under their class names, so window tables can place them. Called
// once at start-up (and by tests) before the first window is built; calling
// it again does no harm.
#pragma once

void RegisterCustomWidgets();
