/*
 * Checks how the folder for saved games is chosen and then created. An absolute xdg path wins; an
 * unset, empty or relative one falls back to .local/share under home, and without a usable home
 * there is no folder. The creating call answers with an empty string on success and with the
 * reason as text on failure.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "frontends/saves_folder.h"
#include "tests/support/fixture_world.h"

TEST(SavesFolder, FollowsTheDataHomeRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;  // nullptr: none known
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/ombrak"},
        {nullptr, "/home/p", "/home/p/.local/share/ombrak"},
        {"", "/home/p", "/home/p/.local/share/ombrak"},
        {"relative/data", "/home/p", "/home/p/.local/share/ombrak"},
        {nullptr, nullptr, nullptr},
        {nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        const auto folder = default_saves_folder(c.xdg, c.home);
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        if (c.expected == nullptr) {
            EXPECT_FALSE(folder);
        } else {
            ASSERT_TRUE(folder);
            EXPECT_EQ(*folder, c.expected);
        }
    }
}

TEST(SavesFolder, IsMadePrivateOrSaysWhyNot) {
    FixtureWorld place;
    const auto deep = place.folder() / "a" / "b" / "ombrak";
    // Three levels are missing and a trailing slash is given, so one call has to create a, b and
    // ombrak; mode 0700 is wanted on the outermost as well as the innermost.
    EXPECT_EQ(prepare_saves_folder(deep.string() + "/"), "");
    struct stat info {};
    for (const auto& made : {place.folder() / "a", deep}) {
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(prepare_saves_folder(deep), "") << "an existing folder is fine";
    EXPECT_EQ(prepare_saves_folder(place.folder() / "config.omb"), "Not a directory");
    EXPECT_EQ(prepare_saves_folder(place.folder() / "config.omb" / "ombrak"), "Not a directory");
}
