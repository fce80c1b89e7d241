// Report screens: one PREVIEW_SCREEN per screen (see preview/Preview.h).
#include "preview/Preview.h"
