// What the record list and the record commands ask of the delivery-notes
// page and the express page, as far as those pages are built: their own work
// (the delivery notes to invoice, the express form and its saving) fills
// these in.
#include "documents/Dokucontrol.h"

void Dokucontrol::Felderdelete() {}
void Dokucontrol::LoadDDTList() {}
void Dokucontrol::Savenewexpress() {}
