// The program's logo picture "zovlogo.png": the shipped file
// (images/zovlogo.png of the shipped files) when there is one, else drawn
// here, 546 by 300 pixels. Made once and then kept. Main thread.
#pragma once

#include "fw/Picture.h"
#include "fw/Ref.h"

fw::Ref<fw::Picture> ZOVLogo();
