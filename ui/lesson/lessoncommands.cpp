#include "ui/lesson/lessoncommands.h"
