// Bodies added to the real window from orbit files: a small file added whole,
// a large one through the chooser, "Remove NAME" in the chart's menu, and the
// saved file: kept across windows, merged when two windows add at once, and a
// damaged one reported once while the window starts with its 36 bodies.
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

#include "core/saved_bodies.h"
#include "main_window/added_bodies.h"
#include "main_window/body_chooser.h"
#include "tests/window_fixture.h"
#include "tools/generated_mpcorb.h"

namespace {

// Lines of the MPC's comet-elements file: 1P/Halley (1986), P/2023 M1
// (PANSTARRS), and the hyperbolic 1I/'Oumuamua.
const std::string kComets =
    "0001P         1986 02  9.4589  0.574761  0.967482  111.8566   59.0994  162.2516  19860205"
    "   4.0  6.0  1P/Halley                                                 98, 1083\n"
    "    PK23M010  2023 12 14.4356  2.825807  0.588049   79.7030  216.8657   12.2896  20230225"
    "  13.5  4.0  P/2023 M1 (PANSTARRS)                                    MPEC 2023-MA9\n"
    "0001P         1986 13  9.4589  0.574761  0.967482  111.8566   59.0994  162.2516  19860205\n"
    "0001I         2017 09  9.4886  0.255240  1.199252  241.6845   24.5997  122.6778  20170904"
    "  23.0  2.0  1I/`Oumuamua                                             MPC107687\n";

constexpr int kCatalogueBodies = 36;

class AddedBodiesWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        AddedBodies::SetSavedFile(folder.filePath("data/added-bodies.txt"));
        WindowFixture::SetUp();
        Watch(*form);
    }
    void TearDown() override { AddedBodies::SetSavedFile({}); }

    void Watch(Tform1& window)
    {
        window.Added->SetPresenter([this](const QString& message) { said << message; });
    }
    QString Write(const char* name, const std::string& text)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return file.fileName();
    }
    std::vector<AddedBody> Saved()
    {
        QFile file(AddedBodies::SavedFile());
        std::vector<AddedBody> bodies;
        std::string error;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            EXPECT_TRUE(ParseSavedBodies(text.toStdString(), bodies, error)) << error;
        }
        return bodies;
    }

    QTemporaryDir folder;
    QStringList said;
};

TEST_F(AddedBodiesWindow, ASmallFileIsAddedWholeCheckedAndKept)
{
    Show();
    form->Added->AddFile(Write("CometEls.txt", kComets));
    Settle();
    ASSERT_EQ(form->CL1->count(), kCatalogueBodies + 2);
    EXPECT_EQ(form->CL1->item(36)->text(), "Comet 1P/Halley");
    EXPECT_EQ(form->CL1->item(37)->text(), "Comet P/2023 M1 (PANSTARRS)");
    EXPECT_EQ(form->CL1->item(37)->checkState(), Qt::Checked);
    EXPECT_NE(form->CL1->item(36)->toolTip().indexOf("orbit file CometEls.txt"), -1);
    const Scene& scene = form->ShownScene();
    EXPECT_EQ(scene.Drawn.back(), 37u);
    ASSERT_EQ(said.size(), 1);
    EXPECT_NE(said[0].indexOf("2 bodies added from CometEls.txt"), -1) << said[0].toStdString();
    EXPECT_NE(said[0].indexOf("1 open orbits"), -1);
    EXPECT_NE(said[0].indexOf("line 3: bad perihelion date"), -1);
    EXPECT_EQ(Saved().size(), 2u);

    // Added again: the same bodies are there already, and nothing is added.
    form->Added->AddFile(folder.filePath("CometEls.txt"));
    ASSERT_EQ(form->CL1->count(), kCatalogueBodies + 2);
    EXPECT_NE(said.back().indexOf("0 bodies added from CometEls.txt"), -1);
    EXPECT_NE(said.back().indexOf("2 already added: Comet 1P/Halley, Comet P/2023 M1 (PANSTARRS)"),
              -1)
        << said.back().toStdString();
    EXPECT_EQ(Saved().size(), 2u);

    // Another orbit under a name that is taken (Halley's 1910 perihelion) gets a number.
    std::string halley1910 = kComets.substr(0, kComets.find('\n') + 1);
    const std::string perihelion1986 = "1986 02  9.4589";
    halley1910.replace(halley1910.find(perihelion1986), perihelion1986.size(), "1910 04 20.1779");
    form->Added->AddFile(Write("halley1910.txt", halley1910));
    ASSERT_EQ(form->CL1->count(), kCatalogueBodies + 3);
    EXPECT_EQ(form->CL1->item(38)->text(), "Comet 1P/Halley (2)");
    EXPECT_NE(said.back().indexOf("Comet 1P/Halley is shown as Comet 1P/Halley (2)"), -1);

    // A new window starts with what was kept.
    form.reset();
    MakeForm();
    Watch(*form);
    Show();
    ASSERT_EQ(form->CL1->count(), kCatalogueBodies + 3);
    EXPECT_EQ(form->CL1->item(38)->text(), "Comet 1P/Halley (2)");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AddedBodiesWindow, TwoWindowsAtOnceLoseNothing)
{
    Show();
    auto second = std::make_unique<Tform1>();
    Watch(*second);
    second->show();
    Settle();
    form->Added->AddFile(Write("halley.txt", kComets.substr(0, kComets.find('\n') + 1)));
    const std::string panstarrs = kComets.substr(kComets.find('\n') + 1);
    second->Added->AddFile(Write("panstarrs.txt", panstarrs.substr(0, panstarrs.find('\n') + 1)));
    std::vector<AddedBody> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Name, "Comet 1P/Halley");
    EXPECT_EQ(saved[1].Name, "Comet P/2023 M1 (PANSTARRS)");
    // The first window removes its body; the second one's stays kept.
    form->Added->Remove(36);
    EXPECT_EQ(form->CL1->count(), kCatalogueBodies);
    saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Name, "Comet P/2023 M1 (PANSTARRS)");
}

TEST_F(AddedBodiesWindow, TheChartsMenuAddsAndRemoves)
{
    Show();
    form->Added->AddFile(Write("CometEls.txt", kComets));
    CheckOnly({2, 36});
    form->SetPositions(PositionsModel::Sky);
    Settle();
    const PixelPoint at = SceneMarkerPoint(form->ShownScene(), 36);
    const QPoint chart(at.X, at.Y);
    EXPECT_NE(form->MarkerTip(chart).indexOf("orbit file CometEls.txt (1P/Halley)"), -1)
        << form->MarkerTip(chart).toStdString();
    std::unique_ptr<QMenu> menu = form->ChartMenu(chart);
    QAction* remove = nullptr;
    bool addOffered = false;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Remove 1P/Halley") remove = action;
        if (action->text() == "Add bodies from an orbit file…") addOffered = true;
    }
    EXPECT_TRUE(addOffered);
    EXPECT_EQ(form->Added->AddAction->shortcut(), QKeySequence("Ctrl+O"));
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    Settle();
    ASSERT_EQ(form->CL1->count(), kCatalogueBodies + 1);
    EXPECT_EQ(form->CL1->item(36)->text(), "Comet P/2023 M1 (PANSTARRS)");
    EXPECT_EQ(Saved().size(), 1u);
    // Over the Earth there is nothing to remove.
    const PixelPoint earth = SceneMarkerPoint(form->ShownScene(), 2);
    menu = form->ChartMenu(QPoint(earth.X, earth.Y));
    for (QAction* action : menu->actions()) EXPECT_FALSE(action->text().startsWith("Remove"));
}

TEST_F(AddedBodiesWindow, ALargeFileGoesThroughTheChooser)
{
    std::string text = GeneratedMpcorbHeader();
    for (int k = 0; k < 5000; ++k) text += GeneratedMpcorbLine(k) + "\n";
    std::size_t offered = 0;
    form->Added->SetChooser([&offered](const std::vector<OrbitRecord>& bodies) {
        offered = bodies.size();
        return std::vector<std::size_t>{41, 4241};
    });
    Show();
    form->Added->AddFile(Write("MPCORB.DAT", text));
    EXPECT_EQ(offered, 5000u);
    ASSERT_EQ(form->CL1->count(), kCatalogueBodies + 2);
    EXPECT_EQ(form->CL1->item(36)->text(), "Asteroid (42) Generated 42");
    EXPECT_EQ(form->CL1->item(37)->text(), "Asteroid (4242) Generated 4242");

    // The chooser's own filter, by any part of a name in any case.
    const OrbitFile file = ReadOrbitText(text);
    BodyChooser chooser(file.Bodies, "MPCORB.DAT", form.get());
    EXPECT_EQ(chooser.Shown().size(), 5000u);
    chooser.SetFilter("generated 424");
    // 424 and 4240-4249.
    ASSERT_EQ(chooser.Shown().size(), 11u);
    chooser.SelectRows({0, 3});
    EXPECT_EQ(chooser.Chosen(), (std::vector<std::size_t>{423, 4241}));

    // Everything chosen: the first 200 of the file are added, and the count says so.
    chooser.SetFilter("");
    ASSERT_EQ(chooser.Shown().size(), 5000u);
    chooser.List->selectAll();
    const std::vector<std::size_t> chosen = chooser.Chosen();
    ASSERT_EQ(chosen.size(), static_cast<std::size_t>(BodyChooser::kMaximumChosen));
    EXPECT_EQ(chosen.front(), 0u);
    EXPECT_EQ(chosen.back(), 199u);
    EXPECT_EQ(chooser.Count->text(),
              "5000 of 5000 bodies shown, 5000 chosen (the first 200 are added)");
}

// The chooser opened while the file is read: each batch's rows go through the
// filter, a selection stays as rows come, and the indexes run across batches.
TEST_F(AddedBodiesWindow, TheChooserTakesBodiesAsTheyAreRead)
{
    std::string first = GeneratedMpcorbHeader();
    for (int k = 0; k < 3000; ++k) first += GeneratedMpcorbLine(k) + "\n";
    std::string second;
    for (int k = 3000; k < 5000; ++k) second += GeneratedMpcorbLine(k) + "\n";
    const std::vector<OrbitRecord> early = ReadOrbitText(first).Bodies;
    OrbitFileReader rest;
    rest.Feed(GeneratedMpcorbLine(0) + "\n");  // the layout known, as for the reader of a file
    rest.TakeBodies();
    rest.Feed(second);
    const std::vector<OrbitRecord> late = rest.Finish().Bodies;
    ASSERT_EQ(early.size() + late.size(), 5000u);

    BodyChooser chooser("MPCORB.DAT", form.get());
    chooser.SetFilter("generated 424");
    chooser.AppendBodies(early, 0.6);
    EXPECT_TRUE(chooser.findChild<QLabel*>()->text().startsWith("Reading the file: 3000 bodies so far (60 %)."));
    ASSERT_EQ(chooser.Shown().size(), 1u);  // 424
    chooser.SelectRows({0});
    chooser.AppendBodies(late, 1);
    chooser.ReadingDone();
    EXPECT_TRUE(chooser.findChild<QLabel*>()->text().startsWith("The file holds 5000 bodies."));
    // 424 and 4240-4249.
    ASSERT_EQ(chooser.Shown().size(), 11u);
    EXPECT_EQ(chooser.Chosen(), (std::vector<std::size_t>{423}));
    chooser.SelectRows({0, 10});
    EXPECT_EQ(chooser.Chosen(), (std::vector<std::size_t>{423, 4248}));
    EXPECT_EQ(chooser.Body(4248).Name, "(4249) Generated 4249");
    EXPECT_EQ(chooser.Body(4248).Line, late[4248 - 3000].Line);
    EXPECT_EQ(chooser.Count->text(), "11 of 5000 bodies shown, 2 chosen");
}

// Through the real chooser: Add adds the bodies chosen, Cancel adds nothing.
TEST_F(AddedBodiesWindow, TheChoosersAddAndCancel)
{
    std::string text = GeneratedMpcorbHeader();
    for (int k = 0; k < 2000; ++k) text += GeneratedMpcorbLine(k) + "\n";
    const QString path = Write("MPCORB.DAT", text);
    Show();
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add ? "Add" : "Cancel");
        bool answered = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* chooser = form->findChild<BodyChooser*>();
            if (chooser == nullptr || !chooser->isVisible() || answered) return;
            answered = true;
            chooser->SetFilter("Generated 1234");
            chooser->SelectRows({0});
            if (add) {
                chooser->accept();
            } else {
                chooser->reject();
            }
        });
        answer.start(10);
        form->Added->AddFile(path);
        EXPECT_TRUE(answered);
    }
    ASSERT_EQ(form->CL1->count(), kCatalogueBodies + 1);
    EXPECT_EQ(form->CL1->item(36)->text(), "Asteroid (1234) Generated 1234");
    EXPECT_EQ(Saved().size(), 1u);
}

TEST_F(AddedBodiesWindow, ADamagedSavedFileIsReportedOnceAndTheWindowStarts)
{
    form.reset();
    QDir().mkpath(folder.filePath("data"));
    QFile damaged(AddedBodies::SavedFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("kestrova added bodies 1\nComet X\tX\tf.txt\t0.5\tnot a number\n");
    damaged.close();
    MakeForm();
    Watch(*form);
    Show();
    EXPECT_EQ(form->CL1->count(), kCatalogueBodies);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_NE(messages[0].indexOf("is damaged (line 2"), -1) << messages[0].toStdString();
    // Adding does not write over the damaged file; it says so.
    form->Added->AddFile(Write("CometEls.txt", kComets));
    EXPECT_NE(said.join("\n").indexOf("is damaged"), -1);
    QFile kept(AddedBodies::SavedFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("not a number"));
}

TEST(SavedBodies, ReadBackToTheSameBodies)
{
    AddedBody body{"Comet 1P/Halley", "1P/Halley", {0.574761, 0.967482, 162.2516, 59.0994,
                                                    111.8566, 2446470.9589},
                   2446466.5, "CometEls.txt"};
    AddedBody other = body;
    other.Name = "Asteroid Ünïcode – (2)";
    other.Elements.PerihelionJd = 1.0 / 3;
    std::vector<AddedBody> read;
    std::string error;
    ASSERT_TRUE(ParseSavedBodies(SavedBodiesText({body, other}), read, error)) << error;
    EXPECT_EQ(read, (std::vector<AddedBody>{body, other}));
    const struct {
        std::string Text;
        const char* Error;
    } damaged[] = {
        {"something else\n", "its first line"},
        {std::string(kSavedBodiesHeader) + "\nA\tB\n", "line 2 does not hold"},
        {SavedBodiesText({body}) + "\x01\x02\n", "line 3 does not hold"},
        {std::string(kSavedBodiesHeader) + "\nA\tB\tC\t1\t1.5\t0\t0\t0\t0\t0\n", "cannot draw"},
    };
    for (const auto& c : damaged) {
        EXPECT_FALSE(ParseSavedBodies(c.Text, read, error));
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        EXPECT_TRUE(read.empty());
    }
    EXPECT_TRUE(ParseSavedBodies("", read, error));
    EXPECT_TRUE(read.empty());
}

}  // namespace
