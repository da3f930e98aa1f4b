/*
 * Loads picture files into a buffer the caller supplies and draws them.
 */
#include "game/pictures.h"

#include "console/picture_file.h"

// The call inside passes a Console, so it picks the console's loader and does not recurse.
void load_picture(Game& game, std::string_view file_name, std::span<std::int16_t> buffer) {
    game.state.picture_last_index = static_cast<float>(load_picture(game.console, file_name, buffer));
}

void show_picture(Game& game, std::string_view file_name, std::span<std::int16_t> buffer, int x, int y) {
    load_picture(game, file_name, buffer);
    game.console.put_picture(x, y, buffer);
}
