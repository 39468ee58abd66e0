#include "ui/lesson/lessonfile.h"
