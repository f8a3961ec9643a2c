// Installed fonts and the names the program uses for them.
//
// The program names fonts the way its layouts were written (Helvetica,
// Arial, Times, Courier, Verdana ...). Resolve maps such a name to the
// family actually drawn: an installed family of that name; else the first
// installed of a fixed substitute list (Helvetica -> Nimbus Sans, Liberation
// Sans; Arial -> Liberation Sans; Times -> Liberation Serif; Courier ->
// Liberation Mono; Verdana, Trebuchet MS, Gill Sans, Century Gothic,
// Geneva, Lucida Grande -> DejaVu Sans); else fontconfig's choice. "System"
// and "" are the application font, "SmallSystem" the same family (drawn 2
// pixels smaller). The mapping is done here in code rather than in a
// fontconfig file, so it does not depend on the user's fontconfig setup.
//
// All need the QGuiApplication to exist (else: no fonts, names unchanged).
#pragma once

#include "fw/String.h"

namespace fw {

class Fonts {
 public:
  // Installed families sorted (ignoring case) plus the virtual Helvetica,
  // Arial, Times and Courier, each once.
  static int Count();
  static String Item(int i);  // 0-based; "" when out of range
  static String Resolve(const String& name);
};

inline int FontCount() { return Fonts::Count(); }
inline String Font(int i) { return Fonts::Item(i); }

}  // namespace fw
