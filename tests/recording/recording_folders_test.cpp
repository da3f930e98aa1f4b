// The folders a recording touches: the world's checksum sees the world's
// own files only, and a watched game's folder holds copies of the player's
// saved games and win records, and nothing of it stays after.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/recording/watching_folder.h"
#include "frontends/recording/world_fingerprint.h"

namespace {

namespace fs = std::filesystem;

// A new folder for one test, removed with all it holds when the object goes.
struct Scratch {
    fs::path path;
    Scratch() {
        // mkdtemp() writes the name it chose over the X's, so it needs a string of its own that it
        // may change.
        std::string pattern = (fs::temp_directory_path() / "ombrak-folders-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Scratch() {
        // With an error code remove_all() reports failure without a filesystem exception, which
        // would end the program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, so a missing copy fails the comparison with its
    // expected text.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorldFingerprint, SeesTheWorldsFilesAndNotThePlayersOnes) {
    const Scratch scratch;
    const fs::path world = scratch.path / "My World!";
    fs::create_directory(world);
    write_file(world / "CITY.MAP", "city");
    write_file(world / "OMBRAK.DAT", "data");
    const WorldFingerprint first = world_fingerprint(world);
    // The blank and the exclamation mark each become an underscore.
    EXPECT_EQ(first.name, "My_World_");

    write_file(world / "Hero.osv", "saved");
    write_file(world / "Hero.WON", "won");
    write_file(world / "last-game.keys", "keys");
    write_file(world / ".hidden", "dot");
    fs::create_directory(world / "folder");
    // Opening a pipe for reading normally waits for a writer, so a checksum that tried to read
    // this one would hang instead of failing.
    ASSERT_EQ(::mkfifo((world / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(world_fingerprint(world).checksum, first.checksum);

    fs::create_directory_symlink(world, scratch.path / "alias");
    // Both the link's own name and the empty last part that the slash leaves in the path must give
    // way to the name of the real folder.
    const WorldFingerprint through_link = world_fingerprint(scratch.path / "alias/");
    EXPECT_EQ(through_link.name, first.name);
    EXPECT_EQ(through_link.checksum, first.checksum);

    // Name and length stay the same, so only the bytes can change the checksum.
    write_file(world / "CITY.MAP", "City");
    const auto changed_bytes = world_fingerprint(world).checksum;
    EXPECT_NE(changed_bytes, first.checksum);
    // Now the bytes stay the same and only the name differs, which must count as well.
    fs::rename(world / "CITY.MAP", world / "TOWN.MAP");
    EXPECT_NE(world_fingerprint(world).checksum, changed_bytes);

    // A folder that does not exist still gets its name.
    EXPECT_EQ(world_fingerprint(scratch.path / "gone").name, "gone");
}

TEST(WatchingFolder, CopiesSavesAndWinsAndLeavesNothingBehind) {
    const Scratch saves;
    write_file(saves.path / "Hero.osv", "saved game");
    // Set explicitly, so that the check on the copy does not depend on the umask the test runs
    // under.
    fs::permissions(saves.path / "Hero.osv", fs::perms::owner_read | fs::perms::owner_write);
    write_file(saves.path / "Hero.WON", "win");
    write_file(saves.path / "notes.txt", "not a game");
    // This file lies beside the scratch folder, where ~Scratch() does not reach it; the last line
    // of the test removes it. Its name builds on the folder's random one, so that it meets no
    // other file.
    write_file(saves.path.parent_path() / (saves.path.filename().string() + "-outside.osv"), "outside");
    fs::create_symlink(saves.path.parent_path() / (saves.path.filename().string() + "-outside.osv"),
                       saves.path / "Link.osv");
    // The ending alone must not be enough: a folder named like a saved game is left out.
    fs::create_directory(saves.path / "Folder.osv");

    // Declared outside the block, as the path is needed after the copies are gone.
    fs::path made;
    {
        std::string why_not;
        const WatchingFolder copies(saves.path, why_not);
        ASSERT_FALSE(copies.path().empty()) << why_not;
        made = copies.path();
        EXPECT_EQ(read_file(made / "Hero.osv"), "saved game");
        EXPECT_EQ(fs::status(made / "Hero.osv").permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(read_file(made / "Hero.WON"), "win");
        for (const char* left_out : {"notes.txt", "Link.osv", "Folder.osv"}) {
            // symlink_status() looks at the entry itself, so even a copied link that leads nowhere
            // would be noticed.
            EXPECT_FALSE(fs::exists(fs::symlink_status(made / left_out))) << left_out;
        }
        // What the watched game writes goes with the folder.
        fs::create_directories(made / "deeper/still");
        write_file(made / "deeper/still/file", "x");
        write_file(made / "New.osv", "new save");
    }
    // The block's end has run the destructor, so the nested folder and the new save must be gone
    // too.
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(read_file(saves.path / "Hero.osv"), "saved game");
    fs::remove(saves.path.parent_path() / (saves.path.filename().string() + "-outside.osv"));
}

TEST(WatchingFolder, ATemporaryFolderThatIsNoneGivesAReason) {
    const Scratch scratch;
    const std::string missing = (scratch.path / "missing").string();
    const char* before = std::getenv("TMPDIR");
    // setenv() may make the pointer from getenv() invalid, so the value is copied first.
    // Afterwards the pointer only tells whether the variable was set at all.
    const std::string kept = before ? before : "";
    ::setenv("TMPDIR", missing.c_str(), 1);
    std::string why_not;
    {
        // Failure shows as an empty path and a reason, not as an exception.
        const WatchingFolder copies(scratch.path, why_not);
        EXPECT_TRUE(copies.path().empty());
    }
    before ? ::setenv("TMPDIR", kept.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_FALSE(why_not.empty());
}

}  // namespace
