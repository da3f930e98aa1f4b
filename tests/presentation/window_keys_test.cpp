/*
 * Feeds hand-made SDL events to a KeyTranslator and compares the resulting keys as one line of
 * text. after() translates the events in order and then flushes, so a key held back until the end
 * is counted too. A bar follows each key, which makes a doubled or missing one visible. The
 * NumLock setting stays in the translator between calls of after(), so the order of checks within
 * a test matters.
 */
#include "frontends/window/window_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"

namespace {

SDL_Event key_down(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and its last byte is never copied to, so the text ends in a zero
    // byte however long utf8 is.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// Keys as text, presses as "<press>".
std::string describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& event : events) {
        out += event.kind == InputEvent::Kind::press ? std::string("<press>") : event.key;
        out += '|';
    }
    return out;
}

std::string after(KeyTranslator& keys, const std::vector<SDL_Event>& events) {
    std::string out;
    for (const SDL_Event& event : events) {
        out += describe(keys.translate(event));
    }
    return out + describe(keys.flush());
}

}  // namespace

TEST(WindowKeys, KeysWithoutCharactersGiveTheConsolesCodes) {
    struct Case {
        SDL_Keycode code;
        std::string key;
    };
    const std::vector<Case> cases = {
        {SDLK_UP, keys::up},         {SDLK_DOWN, keys::down},     {SDLK_LEFT, keys::left},
        {SDLK_RIGHT, keys::right},   {SDLK_HOME, keys::home},     {SDLK_END, keys::end},
        {SDLK_INSERT, keys::insert}, {SDLK_DELETE, keys::del},    {SDLK_RETURN, "\r"},
        {SDLK_KP_ENTER, "\r"},       {SDLK_ESCAPE, "\x1b"},       {SDLK_BACKSPACE, "\b"},
        {SDLK_TAB, "\t"},            {SDLK_LSHIFT, "<press>"},    {SDLK_RCTRL, "<press>"},
        {SDLK_LALT, "<press>"},      {SDLK_F1, "<press>"},        {SDLK_PAGEUP, "<press>"},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so that no key or setting is left from the one before.
        KeyTranslator keys;
        EXPECT_EQ(after(keys, {key_down(c.code)}), c.key + "|") << SDL_GetKeyName(c.code);
    }
}

TEST(WindowKeys, TheKeypadGivesDigitsWhileNumLockIsOn) {
    KeyTranslator keys;
    keys.set_numlock(true);
    // A system that thinks NumLock is off sends no text; one that thinks it
    // is on sends the digit again as text, which is not a second key.
    EXPECT_EQ(after(keys, {key_down(SDLK_KP_8), key_down(SDLK_KP_2), text("2"), key_down(SDLK_KP_5),
                           key_down(SDLK_KP_PERIOD)}),
              "8|2|5|.|");
    // A typed digit after a keypad digit is a key of its own.
    EXPECT_EQ(after(keys, {key_down(SDLK_KP_4), text("4"), key_down(SDLK_4), text("4")}), "4|4|");

    // NumLock counts as a press and also switches the setting, so the keypad gives arrows from
    // here on; 5 has no arrow and is a mere press.
    EXPECT_EQ(after(keys, {key_down(SDLK_NUMLOCKCLEAR)}), "<press>|");
    EXPECT_FALSE(keys.numlock());
    EXPECT_EQ(after(keys, {key_down(SDLK_KP_8), key_down(SDLK_KP_2), key_down(SDLK_KP_4), key_down(SDLK_KP_6),
                           key_down(SDLK_KP_5)}),
              keys::up + "|" + keys::down + "|" + keys::left + "|" + keys::right + "|<press>|");
    // With ours off, a digit the system types still counts.
    EXPECT_EQ(after(keys, {key_down(SDLK_KP_7), text("7"), key_down(SDLK_KP_7)}), "7|" + keys::home + "|");
}

TEST(WindowKeys, CharactersComeFromTextInputInCodePage437) {
    KeyTranslator keys;
    // The key event of a letter gives nothing; if it did, the text after it would make a second
    // "a".
    EXPECT_EQ(after(keys, {key_down(SDLK_a), text("a")}), "a|");
    EXPECT_EQ(after(keys, {key_down(SDLK_LSHIFT), key_down(SDLK_a, KMOD_LSHIFT), text("A")}), "<press>|A|");
    // é is 0x82 in code page 437, the euro sign has no place there and becomes "?", and one text
    // event with two characters gives two keys.
    EXPECT_EQ(after(keys, {text("\xc3\xa9"), text("\xe2\x82\xac"), text("?!")}), "\x82|?|!|");
    // No text event comes with this one, so the key event itself has to give the control code: C
    // is the third letter, hence 3.
    EXPECT_EQ(after(keys, {key_down(SDLK_c, KMOD_LCTRL)}), "\x03|");
}

TEST(WindowKeys, AltEnterTogglesFullScreenAndIsNoKey) {
    KeyTranslator keys;
    const SDL_Event alt_enter = key_down(SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(KeyTranslator::is_fullscreen_toggle(alt_enter.key));
    EXPECT_FALSE(KeyTranslator::is_fullscreen_toggle(key_down(SDLK_RETURN).key));
    // Enter alone gives "\r"; with Alt it must give nothing, or switching the window would also
    // answer a prompt in the game.
    EXPECT_EQ(after(keys, {alt_enter}), "");
}
