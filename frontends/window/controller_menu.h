#pragma once
// The game controller's command menu, drawn over the screen's last text row
// while it is open: every command's name, the chosen one in inverse.

#include <cstddef>

#include "console/screen.h"

Screen with_controller_menu(const Screen& screen, std::size_t choice);
