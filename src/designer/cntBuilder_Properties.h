// The property panels the design surface hosts, one class per kind of
// object, looked up by class name. The panels of texts, rectangles, ovals,
// check boxes, lines and images have their own files; the page and
// multiple-selection panels below embed, take the measuring unit and the
// object (Element_Set) and show no fields yet.
#pragma once

#include "designer/CBuilder_Property.h"
#include "designer/cntBuilder_Property_CheckBox.h"
#include "designer/cntBuilder_Property_Image.h"
#include "designer/cntBuilder_Property_Line.h"
#include "designer/cntBuilder_Property_Oval.h"
#include "designer/cntBuilder_Property_Rectangle.h"
#include "designer/cntBuilder_Property_Text.h"

class cntBuilder_Property_Page : public CBuilder_Property {};
// The panel of a selection of several elements; it reads the selection
// from its surface (ParentContainer()->Selection()).
class cntBuilder_Property_Multi : public CBuilder_Property {};
