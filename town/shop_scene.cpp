/*
 * Holds the steps the shops share, from the cleared picture screen to the return to the city map.
 */
#include "town/shop_scene.h"

#include "game/pictures.h"

void open_shop_scene(Game& game, const ShopPicture& picture) {
    Console& con = game.console;
    con.clear_screen();
    con.set_screen_mode(ScreenMode::PictureMode);
    show_picture(game, picture.file, game.state.picture_small, picture.x, picture.y);
}

void shop_says(Game& game, std::string_view words, int seconds) {
    game.console.print_text("");
    game.console.print_text(words);
    game.console.pause(seconds);
}

std::string next_key(Game& game) {
    std::string key;
    while (key.empty()) {
        // An empty string means no key is waiting, so this loop blocks until one comes.
        key = game.console.poll_key();
    }
    return key;
}

Next leave_shop(Game& game, int column_step, bool city_theme_again) {
    auto& g = game.state;
    g.player_col += static_cast<float>(column_step);
    // The bank and the clerk pause after drawing only while this flag is 0, so clearing it makes
    // the next visit start as a first one.
    g.shop_visit_flag = 0;
    game.console.set_screen_mode(ScreenMode::MapMode);
    if (city_theme_again) {
        game.console.play_theme(city_theme);
    }
    return Next::redraw_and_continue;
}
