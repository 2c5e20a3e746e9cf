#include "VelloranApp.h"

wxIMPLEMENT_APP(CVelloranApp);
