#include "ui/valueeditor.h"
