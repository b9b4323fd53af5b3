// A file written piece by piece replaces the earlier one only when committed:
// until then, and for a writer that is dropped or fails, the earlier file
// stays as it was and no temporary is left beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Assets.h"

namespace fs = std::filesystem;
using platform::AtomicFileWriter;

namespace {

class AtomicFileWriterTest : public ::testing::Test {
protected:
    AtomicFileWriterTest() {
        dir = fs::temp_directory_path() / ("sumweave-writer-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "levels.json") << "earlier";
    }
    ~AtomicFileWriterTest() override { fs::remove_all(dir); }
    std::string Read() const {
        std::ifstream in(dir / "levels.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t Files() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

TEST_F(AtomicFileWriterTest, PiecesLandTogetherOnCommitAndNotBefore) {
    // More than one write chunk, so some pieces reach the temporary before the commit.
    std::string expected;
    {
        AtomicFileWriter writer(dir / "levels.json");
        for (int i = 0; i < 20000; ++i) {
            std::string piece = "line " + std::to_string(i) + "\n";
            expected += piece;
            ASSERT_TRUE(writer.Append(piece));
        }
        EXPECT_EQ(Read(), "earlier");
        EXPECT_EQ(Files(), 2u) << "the file and its temporary";
        ASSERT_TRUE(writer.Commit()) << writer.Error();
    }
    EXPECT_EQ(Read(), expected);
    EXPECT_EQ(Files(), 1u);
}

TEST_F(AtomicFileWriterTest, AWriterDroppedWithoutCommitLeavesTheEarlierFile) {
    {
        AtomicFileWriter writer(dir / "levels.json");
        ASSERT_TRUE(writer.Append(std::string(200000, 'x')));
    }
    EXPECT_EQ(Read(), "earlier");
    EXPECT_EQ(Files(), 1u);
}

TEST_F(AtomicFileWriterTest, AFileThatCannotBeMadeSaysSoAndWritesNothing) {
    std::ofstream(dir / "plain") << "a file where a folder is wanted";
    AtomicFileWriter writer(dir / "plain" / "levels.json");
    EXPECT_FALSE(writer.Append("text"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_NE(writer.Error().find("cannot create"), std::string::npos) << writer.Error();
    EXPECT_EQ(Read(), "earlier");
}

TEST_F(AtomicFileWriterTest, WholeTextWritesGoTheSameWay) {
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "levels.json", "whole"));
    EXPECT_EQ(Read(), "whole");
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(dir / "levels.json" / "below", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files(), 1u);
}

} // namespace
