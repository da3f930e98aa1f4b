#pragma once
// Runs the game on a backend until the program ends; the exit status.

#include "console/backend.h"
#include "console/console.h"

int run_game(Backend& backend, const Folders& folders, Screen* last_screen = nullptr);
