/*
 * Checks a log object that appends formatted lines to a named file. Constructing it just keeps the
 * name, and a write creates the file when needed. A line can be read back while the log object
 * still exists, which the tests rely on. The fixture names the file after the running test and
 * removes it before and after.
 */
#include "log/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test works on its own file in the test's working directory.
class LogFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log";
        // Writes append, so lines left by an interrupted run would spoil the comparison. Removing
        // a file that does not exist is no error.
        fs::remove(path);
    }
    void TearDown() override { fs::remove(path); }

    // A missing file also reads as an empty string, so tests that care about existence ask for it
    // separately.
    std::string Contents() const
    {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string path;
};

TEST_F(LogFileTest, FirstWriteCreatesTheFile)
{
    PELKLog log(path.c_str());
    EXPECT_FALSE(fs::exists(path)) << "the constructor touches no file";

    log.Write("FIN");
    EXPECT_EQ(Contents(), "FIN\n");
}

TEST_F(LogFileTest, EachWriteIsOneFormattedLine)
{
    PELKLog log(path.c_str());
    log.Write("%d puntos en %s", 3, "malla");
    log.Write(""); // builds without a warning under -Wall -Werror
    log.Write("%.3f", 0.5);
    EXPECT_EQ(Contents(), "3 puntos en malla\n\n0.500\n");
}

TEST_F(LogFileTest, ObjectsOnOneFileAppendInCallOrder)
{
    // Both objects stay alive throughout, so the order holds only if no text waits in an object
    // until its destruction.
    PELKLog first(path.c_str());
    PELKLog second(path.c_str());
    first.Write("uno");
    second.Write("dos");
    first.Write("tres");
    EXPECT_EQ(Contents(), "uno\ndos\ntres\n");
}

TEST_F(LogFileTest, RepeatedDumpsAppendAfterEarlierContent)
{
    // The temporary stream closes at the end of this statement, so its line is in the file before
    // the log appends.
    std::ofstream(path) << "de otra ejecucion\n";
    const auto dump = [this] {
        PELKLog log(path.c_str());
        log.Write("cabecera");
        log.Write("FIN");
    };
    dump();
    dump();
    EXPECT_EQ(Contents(), "de otra ejecucion\ncabecera\nFIN\ncabecera\nFIN\n");
}

TEST_F(LogFileTest, KeepsItsOwnCopyOfTheName)
{
    std::string name = path;
    PELKLog log(name.c_str());
    // A log that had kept the caller's pointer would now see another name or released memory.
    name.assign("otro.log");
    name.shrink_to_fit();
    log.Write("FIN");
    EXPECT_EQ(Contents(), "FIN\n");
    EXPECT_FALSE(fs::exists("otro.log"));
}

TEST_F(LogFileTest, UnopenableFileWritesNothing)
{
    const std::string missing = "no_such_directory/" + path;
    PELKLog log(missing.c_str());
    log.Write("FIN");
    log.Write("%s", "otra vez");
    EXPECT_FALSE(fs::exists("no_such_directory"));
}

TEST_F(LogFileTest, ANullNameWritesNothing)
{
    PELKLog log(nullptr);
    log.Write("FIN");
    log.Write("");
    EXPECT_EQ(log.fileName, nullptr);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(LogFileTest, AFormattedNulEndsTheLine)
{
    PELKLog log(path.c_str());
    log.Write("uno%cdos", 0);
    // The text is empty here, yet the line feed is still written.
    log.Write("%c", 0);
    EXPECT_EQ(Contents(), "uno\n\n");
}

TEST_F(LogFileTest, LongLinesAreCutAtTheBuffer)
{
    PELKLog log(path.c_str());
    const std::string text(FORMAT_BUFFER_SIZE * 3, 'z');
    log.Write("%s", text.c_str());
    log.Write("FIN");
    // The cut applies to the text before its line feed, so the next write still starts on a line
    // of its own.
    EXPECT_EQ(Contents(), text.substr(0, FORMAT_BUFFER_SIZE - 1) + "\nFIN\n");
}

} // namespace
