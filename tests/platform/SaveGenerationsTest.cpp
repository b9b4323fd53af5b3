// The save as generations: the last good one kept beside the file and read
// back when the file is damaged, a file that cannot be opened left alone, a
// failed write kept from the player no longer, a second copy of the game
// kept from writing, a symlinked save kept a symlink, and one write per batch.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveFile.h"
#include "support/TestFolder.h"

using namespace platform;
namespace fs = std::filesystem;
using Kind = PreferenceStore::Notice::Kind;

namespace {

// Drives `FilePreferenceStore` against real files in a folder made new for each test. Most tests
// put the save, its backup or the folder into some state, open a store on it, and compare the
// values, the notices for the player and the log. Many then open another store on the same path,
// since only a fresh read shows what reached the disk. The batch test at the end needs no file and
// counts change calls in memory.
class SaveFolder : public ::testing::Test {
protected:
    SaveFolder() {
        dir = testing_support::TestFolder("sumweave-gen");
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "preferences.json";
    }
    // One test takes the write permission from the folder, and without giving it back the files
    // inside could not be removed. The `error_code` forms keep a failed cleanup from throwing out
    // of the destructor.
    ~SaveFolder() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // A missing file reads as an empty string, which the damage cases use to check that no backup
    // has appeared.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before a store opens it.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Taking the notices also empties the store's list, so a second call returns only what has
    // come up since.
    static std::vector<Kind> Kinds(PreferenceStore& store) {
        std::vector<Kind> kinds;
        for (const auto& notice : store.TakeNotices()) kinds.push_back(notice.kind);
        return kinds;
    }
    fs::path dir;
    fs::path file;
    // Made before the test body runs, so it also catches what a store logs while it is being
    // constructed.
    LogCapture log;
};

// The events of a player's save, one store write each, in the shapes the game stores.
std::vector<std::function<void(PreferenceStore&)>> PlayerEvents() {
    std::vector<std::function<void(PreferenceStore&)>> events;
    events.push_back([](PreferenceStore& s) { s.SetInt("AdNetworkConsent", 1); });
    events.push_back([](PreferenceStore& s) { s.SetInt("IsFirstTime", 0); });
    for (int level = 1; level <= 10; ++level)
        events.push_back([level](PreferenceStore& s) {
            // Joins the two changes into one write, so a cut can lose the level and its statistics
            // together but never one without the other.
            PreferenceStore::Batch batch(s);
            s.SetInt("CompletedLevel", level);
            s.SetString("Statistics", "{\"completed\":" + std::to_string(level) + ",\"totalSeconds\":" +
                                          std::to_string(level * 31.5) + "}");
        });
    events.push_back([](PreferenceStore& s) { s.SetString("Daily", "{\"onTime\":[20458],\"solved\":[20458]}"); });
    events.push_back([](PreferenceStore& s) { s.SetInt("DarkTheme", 1); });
    events.push_back([](PreferenceStore& s) { s.SetFloat("MusicVolume", 0.75f); });
    events.push_back([](PreferenceStore& s) {
        s.SetString("ResumeBoards", R"({"boards":[{"fingerprint":"f854e3ac6bbb6acc","hinted":false,)"
                                    R"("history":[[],[[0,"2",4,2]]],"level":11,"moves":1,"seconds":4.5}]})");
    });
    return events;
}

TEST_F(SaveFolder, ASaveCutAtAnyOffsetLosesAtMostItsLastEvent) {
    const auto events = PlayerEvents();
    std::map<std::string, PreferenceStore::Value> beforeLast, all;
    {
        FilePreferenceStore store(file);
        for (std::size_t i = 0; i < events.size(); ++i) {
            // Taken just before the last of the events, so it equals what the backup must hold
            // once that event has been written.
            if (i + 1 == events.size()) beforeLast = store.All();
            events[i](store);
        }
        all = store.All();
    }
    const std::string whole = Read(file);
    const std::string backup = Read(BackupOf(file));
    // Keeps the loop below from passing on a nearly empty save.
    ASSERT_GT(whole.size(), 400u);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // Both files are laid down afresh for each offset, because opening the store on the
        // previous cut may have moved or replaced them.
        Write(file, whole.substr(0, cut));
        Write(BackupOf(file), backup);
        log.Clear();
        FilePreferenceStore store(file);
        // Only a cut in the trailing line break leaves the whole save.
        const auto& expected = whole.find_first_not_of(" \n", cut) == std::string::npos ? all : beforeLast;
        ASSERT_EQ(store.All(), expected) << "cut at " << cut;
        EXPECT_TRUE(store.Saving()) << "cut at " << cut;
        const auto kinds = Kinds(store);
        // Compares addresses, not contents: `expected` is a reference to one of the two maps, so
        // this asks which one was chosen.
        if (&expected == &beforeLast) {
            EXPECT_EQ(kinds, std::vector<Kind>{Kind::RestoredBackup}) << "cut at " << cut;
        }
        // Clears away the damaged copy set aside in this round; otherwise one would pile up for
        // nearly every offset.
        for (const auto& aside : fs::directory_iterator(dir))
            if (aside.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(aside.path());
    }
}

TEST_F(SaveFolder, EachWriteKeepsThePreviousGenerationBesideTheFile) {
    FilePreferenceStore store(file);
    store.SetInt("CompletedLevel", 1);
    // The first write has no earlier file to keep, so there is no backup yet.
    EXPECT_FALSE(fs::exists(BackupOf(file)));
    std::string previous = Read(file);
    // After level 3 is written the file holds 3 and the backup 2; after level 4 they hold 4 and 3.
    for (int level = 2; level <= 4; ++level) {
        store.SetInt("CompletedLevel", level);
        EXPECT_EQ(Read(BackupOf(file)), previous) << level;
        previous = Read(file);
    }
    // Neither is a name of the other: replacing the file leaves the backup as it was.
    struct stat a {}, b {};
    ASSERT_EQ(::stat(file.c_str(), &a), 0);
    ASSERT_EQ(::stat(BackupOf(file).c_str(), &b), 0);
    EXPECT_NE(a.st_ino, b.st_ino);
    // A count of 2 would mean that a hard link to the new file was left under another name.
    EXPECT_EQ(a.st_nlink, 1u);
}

struct DamageCase {
    const char* label;
    const char* file;   // null: none; "<dir>": a folder in its place; "<unreadable>": mode 000
    const char* backup; // null: none
    // The numbers tell the sources apart: a damaged file says 2, an unreadable one 1, the backup 3
    // and the default 5. A result of 3 can therefore only have come from the backup.
    int hints;          // what "Hints" reads afterwards (5: the default)
    bool saving;
    Kind notice;
    // When false and there was a file, it must have been moved aside with its bytes unchanged.
    bool fileLeftAsItWas;
    const char* inWarning;
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.label; }

class DamagedSaveTest : public SaveFolder, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveTest, ReadsWhatCanBeTrustedAndSaysWhatHappened) {
    const auto& c = GetParam();
    const std::string name = c.file ? c.file : "";
    if (name == "<unreadable>" && ::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    // The inner folder makes the obstacle non-empty and shows afterwards that its contents were
    // not touched.
    if (name == "<dir>") fs::create_directories(file / "inside");
    else if (c.file) Write(file, name == "<unreadable>" ? R"({"Hints": {"int": 1}})" : c.file);
    // Has to follow the write, since mode 000 would stop the test itself from opening the file.
    if (name == "<unreadable>") fs::permissions(file, fs::perms::none);
    if (c.backup) Write(BackupOf(file), c.backup);

    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Hints", 5), c.hints);
    EXPECT_EQ(store.Saving(), c.saving);
    EXPECT_EQ(Kinds(store), std::vector<Kind>{c.notice});
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.inWarning), std::string::npos) << warnings[0];
    if (c.fileLeftAsItWas) {
        EXPECT_TRUE(store.MovedAside().empty());
        if (name == "<dir>") {
            EXPECT_TRUE(fs::is_directory(file / "inside"));
        } else if (c.file) {
            // Only its existence is checked, because the test may not read this file either.
            EXPECT_TRUE(fs::exists(file));
        }
        EXPECT_EQ(warnings[0].find("moved to"), std::string::npos) << warnings[0];
    } else if (c.file) {
        EXPECT_TRUE(fs::exists(store.MovedAside()));
        EXPECT_EQ(Read(store.MovedAside()), c.file);
    }

    // A store that saves writes what it holds; one that does not leaves everything where it was.
    store.SetInt("CompletedLevel", 7);
    if (c.saving) {
        FilePreferenceStore again(file);
        EXPECT_EQ(again.GetInt("CompletedLevel"), 7);
        // The restored value must have been written along with the new key, not merely held in
        // memory by the first store.
        EXPECT_EQ(again.GetInt("Hints", 5), c.hints);
    } else {
        EXPECT_EQ(fs::is_directory(file), name == "<dir>");
        EXPECT_EQ(Read(BackupOf(file)), c.backup ? c.backup : "");
    }
}

// The cases fall into two groups. A file that opens but cannot be parsed is moved aside and saving
// goes on, with or without a usable backup. A file that cannot be opened stays where it is and
// saving is off, even when the backup supplied the values.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveTest, ::testing::Values(
    DamageCase{"cut_file_good_backup", R"({"Hints": {"int": 2}, "Com)", R"({"Hints": {"int": 3}})", 3, true,
               Kind::RestoredBackup, false, "were read back from"},
    DamageCase{"cut_file_no_backup", R"({"Hints": {"int": 2}, "Com)", nullptr, 5, true, Kind::StartedOver, false,
               "there is no backup, starting from defaults"},
    DamageCase{"cut_file_cut_backup", R"({"Hints": {"int": 2}, "Com)", R"({"Hints": )", 5, true, Kind::StartedOver,
               false, "the backup cannot be read either"},
    DamageCase{"empty_file_good_backup", "", R"({"Hints": {"int": 3}})", 3, true, Kind::RestoredBackup, false,
               "were read back from"},
    DamageCase{"a_folder_in_its_place", "<dir>", nullptr, 5, false, Kind::NotOpened, true,
               "cannot be opened (Is a directory); the file is left as it is and play starts from defaults, nothing is saved"},
    DamageCase{"a_folder_in_its_place_good_backup", "<dir>", R"({"Hints": {"int": 3}})", 3, false, Kind::NotOpened,
               true, "the values were read from"},
    DamageCase{"a_file_that_may_not_be_read", "<unreadable>", nullptr, 5, false, Kind::NotOpened, true,
               "cannot be opened (Permission denied)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveFolder, NoFileIsAFreshStartWhateverLiesBesideIt) {
    // A player who removed the file to start over does not get the old progress back.
    Write(BackupOf(file), R"({"Hints": {"int": 3}})");
    FilePreferenceStore store(file);
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(store.Saving());
    EXPECT_TRUE(store.TakeNotices().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFolder, ADamagedFileInAFolderThatCannotChangeIsNotSaidToHaveMoved) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    Write(file, R"({"Hints": )");
    // Read and execute still let the store find and open the file, but renaming it needs write
    // permission on the folder.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    FilePreferenceStore store(file);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("left in place (it cannot be moved"), std::string::npos) << warnings[0];
    EXPECT_TRUE(store.MovedAside().empty());
}

// Writes larger than `bytes` fail in this process as on a full disk (EFBIG
// instead of ENOSPC), until the object goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        // By default this signal ends the process. Ignored, it lets the oversized write return
        // `EFBIG`, which the store can handle.
        _signal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Only the soft limit is lowered; a process without privileges could not raise the hard
        // one again.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        ::signal(SIGXFSZ, _signal);
    }

private:
    rlimit _old{};
    sighandler_t _signal;
};

TEST_F(SaveFolder, AFailedWriteKeepsTheFileIsToldOnceAndIsTriedAgainWithTheNextChange) {
    FilePreferenceStore store(file);
    store.SetInt("CompletedLevel", 3);
    store.SetInt("CompletedLevel", 4);
    const std::string saved = Read(file), backup = Read(BackupOf(file));
    {
        // The key `CompletedLevel` alone has 14 characters, so no write of this store fits into 8
        // bytes.
        FileSizeLimit full(8);
        // Five failed writes here and one below must still give one notice and one logged error.
        for (int level = 5; level <= 9; ++level) store.SetInt("CompletedLevel", level);
        store.SetString("Daily", "{\"solved\":[1]}");
    }
    EXPECT_EQ(Read(file), saved);
    // A failed write must not push the generations along, or the backup would lose the older state
    // without a newer file to show for it.
    EXPECT_EQ(Read(BackupOf(file)), backup);
    EXPECT_FALSE(store.Saved());
    const auto notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Kind::CannotSave);
    // The player reads the reason, not the name of a temporary.
    EXPECT_EQ(notices[0].detail, std::strerror(EFBIG));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    // A write carries everything the store holds, so this one change also brings the earlier
    // failed ones to disk, with the level at its last value, 9.
    store.SetInt("DarkTheme", 1);
    EXPECT_TRUE(store.Saved());
    EXPECT_TRUE(store.TakeNotices().empty());
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("CompletedLevel"), 9);
    EXPECT_EQ(again.GetString("Daily"), "{\"solved\":[1]}");
    EXPECT_EQ(again.GetInt("DarkTheme"), 1);
}

TEST_F(SaveFolder, ASecondCopyOnTheSameSaveWritesNothingAndSaysSo) {
    {
        // The `true` makes the store claim the save for itself; it must stay alive while the
        // second one is opened.
        FilePreferenceStore first(file, true);
        first.SetInt("CompletedLevel", 10);
        {
            // Locks are per open file, so a second store in this process stands for a second copy.
            FilePreferenceStore second(file, true);
            EXPECT_FALSE(second.Saving());
            EXPECT_EQ(second.GetInt("CompletedLevel"), 10);
            EXPECT_EQ(Kinds(second), std::vector<Kind>{Kind::OtherCopy});
            second.SetInt("CompletedLevel", 2);
            // These two changes stay in the second store's memory. The first store writes again
            // after the second has gone, and neither change may appear in the file.
            second.SetInt("DarkTheme", 1);
        }
        first.SetInt("Hints", 4);
    }
    // Once the first copy has ended, the save is free again.
    FilePreferenceStore after(file, true);
    EXPECT_TRUE(after.Saving());
    EXPECT_TRUE(after.TakeNotices().empty());
    EXPECT_EQ(after.GetInt("CompletedLevel"), 10);
    EXPECT_EQ(after.GetInt("Hints"), 4);
    EXPECT_FALSE(after.HasKey("DarkTheme"));
}

TEST_F(SaveFolder, TheSecondCopyIsAnotherProcess) {
    FilePreferenceStore first(file, true);
    first.SetInt("CompletedLevel", 10);
    const pid_t child = fork();
    if (child == 0) {
        FilePreferenceStore second(file, true);
        second.SetInt("CompletedLevel", 2);
        // `_exit` skips the destructors of the copied fixture and store; the fixture's would
        // delete the folder the parent is still using. Code 0 means that the child was refused
        // saving.
        _exit(second.Saving() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    FilePreferenceStore after(file);
    EXPECT_EQ(after.GetInt("CompletedLevel"), 10);
}

TEST_F(SaveFolder, ASymlinkedSaveStaysALinkAndItsTargetIsWritten) {
    fs::create_directories(dir / "real");
    const fs::path target = dir / "real" / "save.json";
    Write(target, R"({"Hints": {"int": 2}})");
    // A relative link is resolved from the folder it lies in, so this one reaches
    // `dir/real/save.json` whatever the working directory is.
    fs::create_symlink(fs::path("real") / "save.json", file);
    {
        FilePreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Hints"), 2);
        store.SetInt("Hints", 3);
        // The second change makes sure that there is a generation written by the store to keep
        // beside the target.
        store.SetInt("Hints", 4);
    }
    // `symlink_status` looks at the link itself, where `status` would follow it and report the
    // target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_NE(Read(target).find("4"), std::string::npos);
    EXPECT_TRUE(fs::exists(BackupOf(target)));
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Hints"), 4);
}

// Counts calls of `Changed`, the hook at which a store on disk would write.
class CountingStore : public MemoryPreferenceStore {
public:
    int writes = 0;

protected:
    void Changed() override { ++writes; }
};

TEST(PreferenceBatch, ChangesInsideNestedBatchesAreOneWriteAndNoChangeIsNone) {
    CountingStore store;
    {
        PreferenceStore::Batch outer(store);
        store.SetInt("CompletedLevel", 3);
        {
            PreferenceStore::Batch inner(store);
            store.SetString("Statistics", "{}");
            store.DeleteKey("ResumeBoards");
        }
        // The end of the inner batch must not write while the outer one is open; the single write
        // comes when the outer batch closes.
        EXPECT_EQ(store.writes, 0);
        store.DeleteKey("Missing");
    }
    EXPECT_EQ(store.writes, 1);
    { PreferenceStore::Batch empty(store); }
    EXPECT_EQ(store.writes, 1);
    store.SetInt("Hints", 1);
    // Outside a batch, a change is written at once.
    EXPECT_EQ(store.writes, 2);
}

TEST_F(SaveFolder, TemporariesOfTheGamesWritersWhoseProcessEndedAreRemoved) {
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Waiting for the child also reaps it. Until then its process ID would still be in use, and
    // its temporaries would look like those of a running writer.
    waitpid(ended, nullptr, 0);
    // The parent of the test process serves as a writer that is still running.
    const std::string dead = std::to_string(ended), alive = std::to_string(::getppid());
    // These cover the save, its backup, a damaged copy set aside and another file of the game,
    // each with the ended process's number as suffix.
    const std::vector<std::string> stale{"preferences.json.tmp-" + dead, "preferences.json.bak.tmp-" + dead,
                                         "preferences.json.corrupt-2.tmp-" + dead, "Levels.unsaved.json.tmp-" + dead};
    // A write still under way, names that only look like temporaries, and another program's in a shared folder.
    const std::vector<std::string> kept{"preferences.json.tmp-" + alive, "preferences.json.tmp-x1", "notes.tmp-",
                                        "preferences.json.bak", "notes.txt.tmp-" + dead, "preferences.jsonx.tmp-" + dead};
    for (const auto& name : stale) Write(dir / name, "{}");
    for (const auto& name : kept) Write(dir / name, "{}");
    // Opening the store is enough to clear them; nothing needs to be changed or saved first.
    FilePreferenceStore store(file);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

} // namespace
