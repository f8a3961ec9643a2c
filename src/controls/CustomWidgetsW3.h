// Form-builder kinds of the smaller custom widgets: "PSButton",
// "kListPhonesBook", "AutoComplete", "CQGGrid_PictButton", "cnvVerlauf" and
// "class_iOS_Button". Called by the custom widgets' registration; calling it
// again does no harm.
#pragma once

void RegisterCustomWidgetsW3();
