// The property panels the design surface hosts, one class per kind of
// object, looked up by class name: texts, rectangles, ovals, check boxes,
// lines, images, the page and a selection of several elements, each in its
// own files.
#pragma once

#include "designer/CBuilder_Property.h"
#include "designer/cntBuilder_Property_CheckBox.h"
#include "designer/cntBuilder_Property_Image.h"
#include "designer/cntBuilder_Property_Line.h"
#include "designer/cntBuilder_Property_Multi.h"
#include "designer/cntBuilder_Property_Oval.h"
#include "designer/cntBuilder_Property_Page.h"
#include "designer/cntBuilder_Property_Rectangle.h"
#include "designer/cntBuilder_Property_Text.h"
