#include "ui/live/livejournal.h"
