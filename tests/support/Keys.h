// The keys by name, as the layer's key codes spell them (what KeyDown
// receives and fw::testing::Sim::Key takes): use these instead of raw codes.
//
//   Sim::Key(field, Keys::Return);
//   Sim::Key(*window, Keys::Tab, Sim::Shift);
#pragma once

namespace Keys {

inline constexpr char Return[] = "\r";     // chr(13)
inline constexpr char Enter[] = "\x03";    // keypad Enter, chr(3)
inline constexpr char Tab[] = "\t";        // chr(9)
inline constexpr char Escape[] = "\x1b";   // chr(27)
inline constexpr char Left[] = "\x1c";     // chr(28)
inline constexpr char Right[] = "\x1d";    // chr(29)
inline constexpr char Up[] = "\x1e";       // chr(30)
inline constexpr char Down[] = "\x1f";     // chr(31)
inline constexpr char Backspace[] = "\b";  // chr(8)
inline constexpr char Delete[] = "\x7f";   // forward delete, chr(127)
inline constexpr char Home[] = "\x01";     // chr(1)
inline constexpr char End[] = "\x04";      // chr(4)
inline constexpr char PageUp[] = "\x0b";   // chr(11)
inline constexpr char PageDown[] = "\x0c"; // chr(12)

}  // namespace Keys
