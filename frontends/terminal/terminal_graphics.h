#pragma once
// Which pictures a terminal draws besides characters, from its answers to
// a few questions asked when the game starts and after each resize.

#include <string>

enum class GraphicsChoice { automatic, kitty, sixel, symbols };
enum class PictureWay { symbols, sixel, kitty };

// The questions, the device attributes last: every terminal answers those,
// and in order, so their answer means no other will come.
std::string graphics_questions();

struct TerminalAnswers {
    bool kitty = false;        // the kitty graphics query was answered OK
    bool sixel = false;        // the device attributes list sixel graphics
    bool attributes = false;   // the device attributes came
    int colour_registers = 0;  // for sixels; 0 when not said
    int cell_width = 0;        // in pixels; 0 when not said
    int cell_height = 0;
};

// Takes whole answers out of bytes read from the terminal, leaving the keys.
void take_answers(std::string& bytes, TerminalAnswers& answers);

PictureWay picture_way(GraphicsChoice choice, const TerminalAnswers& answers);
