// The game killed (SIGKILL) at random moments while it plays a script that
// changes stored values: after each kill preferences.json must still be
// readable, every stored value must be the one before the run or one the run
// wrote (never empty, never garbage), and the next start must read it without
// complaint. Each round first plays the same script to its end from the same
// save (headless runs repeat exactly), which gives every value the killed run
// could have written (a record kept as JSON text, which changes between dumps
// with its play time, need only be well formed like them). Kill moments are
// chosen by watching the file change, never by the clock, so a slow machine
// only moves them.
//
// SUMWEAVE_CRASH_KILLS (default 20) kills in all, shared by the chains below
// (each chain a save folder of its own, as CTest runs them side by side);
// SUMWEAVE_CRASH_SEED picks the moments. A failure names the seed, chain and kill.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "platform/PreferenceStore.h"

using namespace scenes_test;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Chains of rounds that run side by side (tools/soak.sh sets more or fewer).
const int CHAINS = EnvInt("SUMWEAVE_CRASH_CHAINS", 4);
const std::filesystem::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";


std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using Stored = std::map<std::string, nlohmann::json>;

// The stored values of a preference file; false when it is not one.
bool ReadStored(const std::filesystem::path& file, Stored& out, std::string& reason) {
    out.clear();
    if (!std::filesystem::exists(file)) return true;
    std::map<std::string, platform::PreferenceStore::Value> values;
    if (!platform::PreferenceStore::ParseJson(ReadText(file), values, reason)) return false;
    const auto document = nlohmann::json::parse(ReadText(file));
    for (const auto& [key, value] : document.items()) out[key] = value;
    return true;
}

// A round's script: through the menus and a level, changing the sound and
// music switches, the completed level, the hint stock, the game count and the
// resume record. Every wait is cut into quarter seconds with a dump after
// each, so the values that live only briefly are among those the round stored.
Script RoundScript(const Stored& before) {
    int level = 1;
    if (auto it = before.find("CompletedLevel"); it != before.end() && it->second.contains("int"))
        level = it->second.at("int").get<int>() + 1;
    Script script;
    int dumps = 0;
    auto settle = [&](double seconds) {
        for (; seconds > 0.001; seconds -= 0.25) script.Wait(std::min(seconds, 0.25)).Dump("at-" + std::to_string(dumps++));
    };
    settle(1.5);
    script.TapIfThere("Consent");
    settle(0.5);
    script.TapIfThere("Skip tutorial");
    settle(1.0);
    auto toggles = [&](const std::string& name) {
        script.TapIfThere("More");
        settle(0.6);
        script.TapIfThere(name);
        settle(0.3);
        script.TapIfThere("Close");
        settle(0.6);
    };
    toggles("Sound");
    toggles("Music");
    for (const auto& b : BlanksOfLevel(SHIPPED_LEVELS, level)) {
        script.Line("tap? @holder(" + std::to_string(b.x) + "," + std::to_string(b.y) + ")");
        script.Line("tap? @pool(" + std::to_string(b.poolSlot) + ")");
        settle(0.5);
    }
    settle(3);
    script.TapIfThere("Hint");
    settle(1.5);
    toggles("Sound");
    return script;
}

// Every value each key held in the reference run's dumps, "absent" included.
std::map<std::string, std::set<std::string>> Possible(const Stored& before, const RunResult& reference) {
    std::set<std::string> keys;
    std::vector<Stored> states{before};
    for (const auto& [name, dump] : reference.dumps) {
        Stored s;
        for (const auto& [key, value] : dump.at("preferences").items()) s[key] = value;
        states.push_back(std::move(s));
    }
    for (const auto& s : states)
        for (const auto& [key, value] : s) keys.insert(key);
    std::map<std::string, std::set<std::string>> possible;
    for (const auto& key : keys)
        for (const auto& s : states) possible[key].insert(s.count(key) ? s.at(key).dump() : "absent");
    return possible;
}

// {"string": "{...}"}: a record stored as JSON text.
bool IsRecord(const nlohmann::json& value) {
    if (!value.contains("string") || !value.at("string").is_string()) return false;
    return nlohmann::json::parse(value.at("string").get<std::string>(), nullptr, false).is_object();
}

// Of the same kind as the values the round stored ({"int": …} / {"float": …} /
// {"string": …}), and for a string that was JSON, JSON with the same members.
bool WellFormedLike(const nlohmann::json& value, const std::set<std::string>& stored) {
    for (const auto& text : stored) {
        if (text == "absent") continue;
        const auto other = nlohmann::json::parse(text);
        if (other.begin().key() != value.begin().key()) continue;
        if (!other.contains("string")) return true;
        const auto was = nlohmann::json::parse(other.at("string").get<std::string>(), nullptr, false);
        if (was.is_discarded()) return true;
        const auto now = nlohmann::json::parse(value.at("string").get<std::string>(), nullptr, false);
        if (now.is_discarded() || now.type() != was.type()) continue;
        if (!now.is_object()) return true;
        bool same = now.size() == was.size();
        for (const auto& [member, v] : was.items()) same = same && now.contains(member);
        if (same) return true;
    }
    return false;
}

// A counter may step twice between two dumps of the reference run (the ads'
// pass count does), so a whole number between the least and the most it held
// there is one the run could have written.
bool WithinStoredCounts(const nlohmann::json& value, const std::set<std::string>& stored) {
    if (!value.is_object() || !value.contains("int") || !value.at("int").is_number_integer()) return false;
    const long long v = value.at("int").get<long long>();
    bool any = false;
    long long low = 0, high = 0;
    for (const auto& text : stored) {
        if (text == "absent") continue;
        const auto other = nlohmann::json::parse(text);
        if (!other.contains("int") || !other.at("int").is_number_integer()) continue;
        const long long n = other.at("int").get<long long>();
        low = any ? std::min(low, n) : n;
        high = any ? std::max(high, n) : n;
        any = true;
    }
    return any && low <= v && v <= high;
}

struct FileStamp {
    ino_t inode = 0;
    long long mtime = 0;
    off_t size = -1;
    bool operator!=(const FileStamp& o) const { return inode != o.inode || mtime != o.mtime || size != o.size; }
};

FileStamp StampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return {};
    return {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_size};
}

pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

class CrashInjection : public ::testing::TestWithParam<int> {};

TEST_P(CrashInjection, EveryKillLeavesOldOrNewValuesAndACleanStart) {
    const int chain = GetParam();
    const int kills = (EnvInt("SUMWEAVE_CRASH_KILLS", 20) + CHAINS - 1 - chain) / CHAINS;
    const unsigned seed = static_cast<unsigned>(EnvInt("SUMWEAVE_CRASH_SEED", 1)) * CHAINS + chain;
    std::mt19937 random(seed);
    TempDir save("crash-save");
    const auto prefs = save.Path() / "preferences.json";
    int finishedBeforeKill = 0;

    // A round whose game ended before its kill moment (it wrote fewer times than
    // drawn) is checked the same way but killed nothing, so rounds go on until
    // `kills` of them were cut short by the signal.
    for (int round = 0, killed = 0; killed < kills; ++round) {
        SCOPED_TRACE("SUMWEAVE_CRASH_SEED=" + std::to_string(EnvInt("SUMWEAVE_CRASH_SEED", 1)) + " chain " +
                     std::to_string(chain) + " round " + std::to_string(round) + " kill " + std::to_string(killed));
        ASSERT_LE(finishedBeforeKill, kills + 10) << "most rounds end before their kill moment";
        Stored before;
        std::string reason;
        ASSERT_TRUE(ReadStored(prefs, before, reason)) << reason;
        const Script script = RoundScript(before);

        // The whole round from a copy of the same save.
        TempDir referenceSave("crash-ref");
        if (std::filesystem::exists(prefs)) std::filesystem::copy_file(prefs, referenceSave.Path() / "preferences.json");
        const RunResult reference = RunGame(script, referenceSave.Path());
        ASSERT_EQ(reference.exitCode, 0) << reference.log;
        const auto possible = Possible(before, reference);

        // The same round, killed after a random number of writes and a random pause.
        TempDir work("crash-run");
        std::ofstream(work.Path() / "script.txt") << script.Text(work.Path());
        const auto log = work.Path() / "log.txt";
        const pid_t pid = Spawn({SUMWEAVE_GAME_BINARY, "--headless", "--data", (SourceDir() / "data").string(),
                                 "--save-dir", save.Path().string(), "--seed", "7", "--script",
                                 (work.Path() / "script.txt").string()},
                                log);
        ASSERT_GT(pid, 0);
        const int writes = std::uniform_int_distribution<int>(0, 12)(random);
        const auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        FileStamp last = StampOf(prefs);
        int seen = 0, status = 0;
        bool exited = false;
        // Generous: the condition, not this limit, ends the wait on any machine.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (seen < writes && std::chrono::steady_clock::now() < limit) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            FileStamp now = StampOf(prefs);
            if (now != last) ++seen, last = now;
            else std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (!exited) {
            std::this_thread::sleep_for(pause);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            exited = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        // A game that ended before the signal reached it must have ended well.
        if (exited) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed by itself: " << ReadText(log);
            ++finishedBeforeKill;
        } else {
            ++killed;
        }
        const std::string runLog = ReadText(log);
        EXPECT_EQ(runLog.find("preferences could not be read"), std::string::npos) << runLog;

        Stored after;
        ASSERT_TRUE(ReadStored(prefs, after, reason)) << "unreadable after the kill: " << reason << "\n"
                                                      << ReadText(prefs);
        std::set<std::string> keys;
        for (const auto& [key, value] : after) keys.insert(key);
        for (const auto& [key, values] : possible) keys.insert(key);
        for (const auto& key : keys) {
            const std::string value = after.count(key) ? after.at(key).dump() : "absent";
            const auto it = possible.find(key);
            if (it != possible.end() && !it->second.count(value) && after.count(key) && IsRecord(after.at(key))) {
                // A record kept as JSON text (the resume record with its play time) changes
                // between dumps too: the kill may have caught one between two of them, so it
                // must be well formed as they are.
                EXPECT_TRUE(WellFormedLike(after.at(key), it->second)) << key << " = " << value << " after the kill";
                continue;
            }
            EXPECT_TRUE(it != possible.end() &&
                        (it->second.count(value) || (after.count(key) && WithinStoredCounts(after.at(key), it->second))))
                << key << " = " << value << " after the kill, which the run never stored";
        }
        for (const auto& entry : std::filesystem::directory_iterator(save.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
        if (HasFailure()) return;
    }

    // The last save starts and plays cleanly.
    Stored before;
    std::string reason;
    ASSERT_TRUE(ReadStored(prefs, before, reason)) << reason;
    Script script;
    script.ReachGame().Dump("start");
    const RunResult last = RunGame(script, save.Path());
    EXPECT_EQ(last.exitCode, 0) << last.log;
    EXPECT_EQ(last.log.find("preferences could not be read"), std::string::npos) << last.log;
    ASSERT_TRUE(last.dumps.count("start")) << last.log;
    EXPECT_EQ(last.dumps.at("start").at("scene"), "Main");
    std::cout << "chain " << chain << ": " << kills << " kills (" << finishedBeforeKill
              << " more rounds ended before their kill)\n";
}

INSTANTIATE_TEST_SUITE_P(Chains, CrashInjection, ::testing::Range(0, CHAINS));

} // namespace
