// A lesson saved to a file and opened again.
#pragma once
