// The time stamp in the name of a kept-aside copy (a preferences file that
// could not be read, an earlier "reports" folder): "YYYYMMDD-HHMMSS".
#pragma once

#include "fw/String.h"

namespace fw {
class Date;
}

// "YYYYMMDD-HHMMSS" of `when`.
fw::String BackupStamp(const fw::Date& when);
