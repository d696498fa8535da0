// kestrova-render --elements FILE: the bodies of orbit files join the run, a
// rejected line is a warning with its line number, and a file with no body the
// chart can draw is a wrong argument (exit 2).
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "render/exit_status.h"
#include "tests/render_tool.h"

namespace {

// Lines of the MPC's comet-elements file (1P/Halley at its 1986 perihelion; the
// hyperbolic 1I/'Oumuamua) and of MPCORB.DAT ((1) Ceres, epoch 2024 March 31.0).
const char* const kHalley =
    "0001P         1986 02  9.4589  0.574761  0.967482  111.8566   59.0994  162.2516  19860205"
    "   4.0  6.0  1P/Halley                                                 98, 1083";
const char* const kOumuamua =
    "0001I         2017 09  9.4886  0.255240  1.199252  241.6845   24.5997  122.6778  20170904"
    "  23.0  2.0  1I/`Oumuamua                                             MPC107687";
const char* const kCeres =
    "00001    3.34  0.15 K243V 102.95074   73.36090   80.25352   10.58760  0.0790273  0.21412733"
    "   2.7670775  0 E2024-C06  7335 124 1801-2023 0.65 M-v 30k MPCLINUX   0000      (1) Ceres";

class RenderElements : public ::testing::Test {
protected:
    QString Write(const char* name, const std::string& text)
    {
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return file.fileName();
    }
    ToolRun Run(QStringList arguments) { return RunTool(arguments, folder_.path()); }
    std::string Read(const char* name)
    {
        QFile file(folder_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    QTemporaryDir folder_;
};

TEST_F(RenderElements, AddsTheFilesBodiesToTheTableAndWarnsOfBadLines)
{
    const QString comets = Write("comets.txt", std::string(kHalley) + "\n" + kOumuamua +
                                                   "\n" + "0002P  garbage 1986\n");
    const QString asteroids = Write("mpcorb.txt", std::string(kCeres) + "\n");
    const ToolRun run = Run({"--date", "1986-02-09", "--positions", "sky", "--elements", comets,
                             "--elements=" + asteroids, "-o", "t.csv"});
    ASSERT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, kExitSuccess) << run.Err;
    EXPECT_NE(run.Err.find("comets.txt:2: an open orbit (e = 1.199252)"), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("comets.txt:3: "), std::string::npos) << run.Err;
    const std::string table = Read("t.csv");
    // Drawn, as the default bodies are, when --bodies is not given.
    EXPECT_NE(table.find("\n1986-02-09,Comet 1P/Halley,sky,"), std::string::npos) << table;
    // Ceres's elements osculate in 2024: two-body motion from them is not
    // trusted 38 years before, so it keeps its catalogue place.
    EXPECT_NE(table.find("\n1986-02-09,Asteroid (1) Ceres,catalogue,"), std::string::npos)
        << table;
    EXPECT_NE(table.find(",Earth,"), std::string::npos);
}

// Another orbit under a name already taken gets a suffix; the same line read
// again is left out with a warning, and makes no third Halley.
TEST_F(RenderElements, BodiesAndCentreNameTheAddedBodies)
{
    std::string other = kHalley;
    const std::string perihelion1986 = "1986 02  9.4589";
    other.replace(other.find(perihelion1986), perihelion1986.size(), "1910 04 20.1779");
    const QString comets =
        Write("comets.txt", std::string(kHalley) + "\n" + other + "\n" + kHalley + "\n");
    const ToolRun run = Run({"--elements", comets, "--bodies", "Earth,1P/Halley (2)", "--centre",
                             "1P/Halley (2)", "--date", "1986-02-09", "--positions", "sky",
                             "-o", "t.csv"});
    ASSERT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, kExitSuccess) << run.Err;
    EXPECT_NE(run.Err.find("comets.txt:3: already added"), std::string::npos) << run.Err;
    const std::string table = Read("t.csv");
    EXPECT_NE(table.find(",Comet 1P/Halley (2),sky,"), std::string::npos) << table;
    EXPECT_EQ(table.find(",Comet 1P/Halley,sky,"), std::string::npos);
    EXPECT_EQ(table.find(",Mars,"), std::string::npos);
}

TEST_F(RenderElements, AFileWithoutABodyIsAWrongArgument)
{
    const struct {
        const char* What;
        std::string Text;
        const char* Message;
    } cases[] = {
        {"only rejected lines", std::string(kOumuamua) + "\n0003P         1986 13 1.0\n",
         "no line holds an orbit the chart can draw"},
        {"no orbit file", "Dear reader,\nthis is a letter.\n", "not an orbit file"},
        {"empty", "", "the file is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QString file = Write("bad.txt", c.Text);
        const ToolRun run = Run({"--elements", file, "-o", "t.png"});
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, kExitBadRequest);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_FALSE(QFile::exists(folder_.filePath("t.png")));
    }
    const ToolRun missing = Run({"--elements", "no-such-file.txt", "-o", "t.png"});
    EXPECT_EQ(missing.ExitCode, kExitBadRequest);
    EXPECT_NE(missing.Err.find("no-such-file.txt: No such file"), std::string::npos);
    const ToolRun bare = Run({"-o", "t.png", "--elements"});
    EXPECT_EQ(bare.ExitCode, kExitBadRequest);
    EXPECT_NE(bare.Err.find("--elements needs an orbit file"), std::string::npos);
}

}  // namespace
