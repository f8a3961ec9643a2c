// What the record list and the record commands ask of the delivery-notes
// page, as far as that page is built: its own work (the delivery notes to
// invoice) fills this in. The express page's services are in
// Dokucontrol_express.cpp.
#include "documents/Dokucontrol.h"

void Dokucontrol::LoadDDTList() {}
