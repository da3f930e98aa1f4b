#pragma once
// Starting the resident driver: one per user, detached from the game that
// starts it, so that the game's call returns at once.

namespace sbmidi {

// Exit code for the starting call: 0 when a driver now serves the calling
// game (this one, or one that already ran), 1 when none can.
int start_resident_driver();

}  // namespace sbmidi
