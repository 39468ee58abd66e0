// The commands that save and open lessons.
#pragma once
