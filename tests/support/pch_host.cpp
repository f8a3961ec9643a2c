// Compiles nothing of its own: the target around it builds the precompiled
// headers the test programs share (see tests/CMakeLists.txt).
