// A recording written to disk as it grows.
#pragma once
