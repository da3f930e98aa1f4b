/*
 * Checks how a key as a browser page reports it, a name plus a physical position and modifiers,
 * becomes the game's input event. Each row of a table goes through a new translator, and the
 * result is flattened to text so that a key, a bare press and no event at all compare and print
 * alike. The keypad tests add the translator's one piece of state seen here, its own NumLock.
 */
#include "frontends/web/page_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace {

// A key as text, a press as "<press>", nothing as "<none>".
std::string describe(const std::optional<InputEvent>& event) {
    // No event and a press are kept apart: the first means the game gets nothing, the second that
    // a key went down without text.
    if (!event) return "<none>";
    return event->kind == InputEvent::Kind::press ? std::string("<press>") : event->key;
}

struct Case {
    const char* what;
    // In order: the key's name or character, its position, then Ctrl, Alt and the system key; a
    // row leaves out trailing flags that are not held.
    PageKey key;
    std::string expected;
};

// With Ctrl a letter becomes its place in the alphabet, so C gives 3 and Z gives 26. A letter of
// another script falls back on the position: KeyA gives 1. Ctrl with Alt is AltGr and still types
// its character, while Alt alone with Enter gives nothing.
TEST(PageKeys, EachKindOfKeyAsTheWindowGivesIt) {
    const std::vector<Case> cases = {
        {"a letter", {"a", "KeyA"}, "a"},
        {"a shifted letter", {"A", "KeyA"}, "A"},
        {"a layout's letter (AZERTY's a on the Q key)", {"a", "KeyQ"}, "a"},
        {"a character of code page 437", {"\xC3\xA4", "Quote"}, "\x84"},
        {"a character outside code page 437", {"\xE2\x82\xAC", "KeyE", false, true}, "<none>"},
        {"AltGr typing a character", {"@", "KeyQ", true, true}, "@"},
        {"space", {" ", "Space"}, " "},
        {"Enter", {"Enter", "Enter"}, std::string(1, keys::enter)},
        {"the keypad's Enter", {"Enter", "NumpadEnter"}, std::string(1, keys::enter)},
        {"Escape", {"Escape", "Escape"}, std::string(1, keys::escape)},
        {"Backspace", {"Backspace", "Backspace"}, std::string(1, keys::backspace)},
        {"Tab", {"Tab", "Tab"}, std::string(1, keys::tab)},
        {"Up", {"ArrowUp", "ArrowUp"}, keys::up},
        {"Down", {"ArrowDown", "ArrowDown"}, keys::down},
        {"Left", {"ArrowLeft", "ArrowLeft"}, keys::left},
        {"Right", {"ArrowRight", "ArrowRight"}, keys::right},
        {"Home", {"Home", "Home"}, keys::home},
        {"End", {"End", "End"}, keys::end},
        {"Insert", {"Insert", "Insert"}, keys::insert},
        {"Delete", {"Delete", "Delete"}, keys::del},
        {"Ctrl+C", {"c", "KeyC", true}, "\x03"},
        {"Ctrl+Shift+Z", {"Z", "KeyZ", true}, "\x1A"},
        {"Ctrl+a letter of another script", {"\xD1\x84", "KeyA", true}, "\x01"},
        {"Ctrl+digit", {"1", "Digit1", true}, "<press>"},
        {"Shift alone", {"Shift", "ShiftLeft"}, "<press>"},
        {"Alt alone", {"Alt", "AltLeft"}, "<press>"},
        {"a function key", {"F1", "F1"}, "<press>"},
        {"Page Down", {"PageDown", "PageDown"}, "<press>"},
        {"a dead key", {"Dead", "BracketLeft"}, "<none>"},
        {"a key the system cannot name", {"Unidentified", ""}, "<none>"},
        {"Alt+Enter (full screen)", {"Enter", "Enter", false, true}, "<none>"},
        {"a shortcut with the system key", {"c", "KeyC", false, false, true}, "<none>"},
    };
    for (const Case& test : cases) {
        PageKeyTranslator keys;
        EXPECT_EQ(describe(keys.translate(test.key)), test.expected) << test.what;
    }
}

// Our NumLock goes by the position and wins over the system's name for the key: ArrowUp on Numpad8
// is "8". With ours off the name decides, so the same key is Up, yet a "8" from the system stays a
// digit.
TEST(PageKeys, KeypadFollowsOurNumLockOrTheSystemsDigits) {
    struct KeypadCase {
        const char* what;
        bool our_numlock;
        PageKey key;
        std::string expected;
    };
    const std::vector<KeypadCase> cases = {
        {"8 with our NumLock, the system's off", true, {"ArrowUp", "Numpad8"}, "8"},
        {"8 with both off", false, {"ArrowUp", "Numpad8"}, keys::up},
        {"8 with only the system's on", false, {"8", "Numpad8"}, "8"},
        {"5 with both off", false, {"Clear", "Numpad5"}, "<press>"},
        {"3 with both off", false, {"PageDown", "Numpad3"}, "<press>"},
        {"0 with both off", false, {"Insert", "Numpad0"}, keys::insert},
        {"the decimal key with both off", false, {"Delete", "NumpadDecimal"}, keys::del},
        {"the decimal key with our NumLock", true, {"Delete", "NumpadDecimal"}, "."},
        {"the keypad's plus", false, {"+", "NumpadAdd"}, "+"},
    };
    for (const KeypadCase& test : cases) {
        PageKeyTranslator keys;
        // Set for each row, so no row rests on the state a new translator starts with.
        keys.set_numlock(test.our_numlock);
        EXPECT_EQ(describe(keys.translate(test.key)), test.expected) << test.what;
    }
}

TEST(PageKeys, TheNumLockKeyTogglesOurs) {
    PageKeyTranslator keys;
    keys.set_numlock(true);
    EXPECT_EQ(describe(keys.translate({"NumLock", "NumLock"})), "<press>");
    EXPECT_FALSE(keys.numlock());
    EXPECT_EQ(describe(keys.translate({"ArrowLeft", "Numpad4"})), keys::left);
    // Only the change of state matters here: the second press turns NumLock on again, and Numpad4
    // goes from Left back to "4".
    keys.translate({"NumLock", "NumLock"});
    EXPECT_EQ(describe(keys.translate({"ArrowLeft", "Numpad4"})), "4");
}

}  // namespace
