// Registers the search field's kind ("DWSearchField") for form tables.
#pragma once

void RegisterCustomWidgetsW2();
