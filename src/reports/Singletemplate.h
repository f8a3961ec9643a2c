// Singletemplate: one entry of the catalogue of downloadable files.
#pragma once

#include "fw/String.h"

struct Singletemplate {
  fw::String Name;         // caption offered to the user ("DB" for data files)
  fw::String Filename;     // the same on disk and on the server
  fw::String Weblocation;  // full address on the download server
  fw::String Type;         // "D" report layout, "DB" data file
  fw::String Ordner;       // "reports" or "db" in the data folder
};
