#pragma once
// The colours of both screen modes.

#include "console/screen.h"

// The sixteen PC colours, as the map mode shows them.
const Palette& map_mode_palette();
// The picture mode's palette as the mode starts: the sixteen colours, a grey
// ramp, the colour blocks and black.
const Palette& default_picture_palette();
