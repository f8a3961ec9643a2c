// RegisterProgramKinds: makes every control kind of the program known to the
// form builder, so that form tables can name them ("edtField", "ActionBar",
// "Calendar", "Dokucontrol" ...). The application object calls it once at
// start, the tests' shared main once before the tests; more calls do no harm.
// Main thread only.
#pragma once

void RegisterProgramKinds();
