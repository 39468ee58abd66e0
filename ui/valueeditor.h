// Typing an exact value over a slider's box.
#pragma once
