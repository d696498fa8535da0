// The About window on the offscreen platform: its layout, the notice with the
// build time, the keys that close it and where it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "about/info2.h"

namespace {

// L3's designed box: its right edge and top stay where they are (pixels).
constexpr int kNoticeRight = 249;  // 103 + 146
constexpr int kNoticeTop = 67;
constexpr int kNoticeDesignedHeight = 28;

// The star's fill, and a point inside it in I1's box (pixels).
constexpr QRgb kStarOrange = qRgb(255, 140, 0);
constexpr QPoint kStarCentre(32, 34);

QApplication& App()
{
    static int argc = 1;
    static char name[] = "about_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        QApplication::setApplicationName("Kestrova");
        return a;
    }();
    return *app;
}

QStringList Lines(const QLabel* label) { return label->text().split(u'\n'); }

// The user's time separator, as the window takes it.
QString UserTimeSeparator()
{
    return TimeSeparator(QLocale::system().timeFormat(QLocale::ShortFormat));
}

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(folder_.isValid());
    }

    // A file that holds no build time: plain text.
    QString FileWithoutTimeStamp()
    {
        const QString path = folder_.filePath("notes.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1000, 'x'));
        return path;
    }

    static void ShowActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // True when two points are at most one pixel apart on each axis: centring
    // an even size over an odd one leaves half a pixel either way.
    static bool Near(QPoint a, QPoint b)
    {
        return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
    }

    QTemporaryDir folder_;
};

TEST_F(AboutTest, LayoutOfTheWindow)
{
    TF35 about(nullptr);
    EXPECT_EQ(about.objectName(), "F35");
    EXPECT_EQ(about.windowTitle(), "About ...");
    EXPECT_EQ(about.size(), QSize(264, 139));
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(about.font().family(), "Verdana");
    EXPECT_EQ(about.font().pixelSize(), 12);
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));

    EXPECT_EQ(about.L1->text(), "Zentavo 2017");
    EXPECT_EQ(about.L1->geometry(), QRect(120, 12, 136, 46));
    EXPECT_EQ(about.L1->font().pixelSize(), 19);
    EXPECT_TRUE(about.L1->font().bold());
    EXPECT_TRUE(about.L1->font().italic());
    const int wrap = about.L1->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect needed = QFontMetrics(about.L1->font())
                             .boundingRect(QRect(QPoint(0, 0), about.L1->size()),
                                           Qt::AlignHCenter | wrap, about.L1->text());
    EXPECT_LE(needed.width(), about.L1->width()) << "the name and year fit their box";
    EXPECT_LE(needed.height(), about.L1->height());
    EXPECT_EQ(about.L3->font().pixelSize(), 12);
    EXPECT_TRUE(about.L3->font().italic());
    EXPECT_TRUE(about.L3->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(about.I1->geometry(), QRect(20, 22, 64, 64));
}

TEST_F(AboutTest, NoticeEndsWithTheBuildTimeOfThisExecutable)
{
    TF35 about(nullptr);
    const QStringList lines = Lines(about.L3);
    ASSERT_EQ(lines.size(), 4) << about.L3->text().toStdString();

    const QString separator = QRegularExpression::escape(UserTimeSeparator());
    const QRegularExpression format("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d" + separator + "\\d\\d" +
                                    separator + "\\d\\d$");
    EXPECT_TRUE(format.match(lines[3]).hasMatch()) << lines[3].toStdString();

    // The build time note linked into this test, found by its bytes: name size 9,
    // description size 8, type 1, "Kestrova" padded to 12 bytes, then the seconds.
    QFile self(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray bytes = self.readAll();
    // (Made at run time: written as one literal, the test would hold it twice.)
    QByteArray header(24, '\0');
    header[0] = 9;
    header[4] = 8;
    header[8] = 1;
    header.replace(12, 8, "Kestrova");
    const qsizetype at = bytes.indexOf(header);
    ASSERT_GE(at, 0) << "the build links a build time note into this test";
    ASSERT_EQ(bytes.indexOf(header, at + 1), -1) << "one note";
    std::uint64_t seconds = 0;
    for (int k = 7; k >= 0; --k) {
        seconds = seconds << 8 | static_cast<std::uint8_t>(bytes[at + header.size() + k]);
    }
    // The seconds as a date and time of the clock that wrote them, no zone applied.
    const QString clock = UserTimeSeparator();
    const QString expected =
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), QTimeZone::utc())
            .toString("dd.MM.yyyy hh'" + clock + "'mm'" + clock + "'ss");
    EXPECT_EQ(lines[3], expected);
}

// Without a build time the notice keeps its three lines; with one it gains a
// fourth and grows downward, and to the left when it is wider, the right edge
// staying put.
TEST_F(AboutTest, NoticeGrowsToTheLeftAndDownwardKeepingItsRightEdge)
{
    const QString plainFile = FileWithoutTimeStamp();
    EXPECT_EQ(TF35::BuildLine(plainFile), "");
    TF35 plain(nullptr, plainFile);
    TF35 stamped(nullptr);

    const QStringList plainLines = Lines(plain.L3);
    const QStringList stampedLines = Lines(stamped.L3);
    ASSERT_EQ(plainLines.size(), 3) << plain.L3->text().toStdString();
    ASSERT_EQ(stampedLines.size(), 4);
    EXPECT_EQ(stampedLines.mid(0, 3), plainLines);
    EXPECT_FALSE(plain.L3->text().contains(u'\r'));
    EXPECT_FALSE(stamped.L3->text().contains(u'\r'));

    for (const TF35* about : {&plain, &stamped}) {
        const QRect box = about->L3->geometry();
        EXPECT_EQ(box.x() + box.width(), kNoticeRight);
        EXPECT_EQ(box.y(), kNoticeTop);
        EXPECT_EQ(box.size(), about->L3->sizeHint()) << "sized to its text";
    }
    EXPECT_GT(plain.L3->height(), kNoticeDesignedHeight) << "three lines need more than two";
    EXPECT_GT(stamped.L3->height(), plain.L3->height());
    EXPECT_LE(stamped.L3->x(), plain.L3->x());
    EXPECT_LE(stamped.L3->geometry().bottom(), stamped.height()) << "inside the window";
}

TEST_F(AboutTest, PictureIsAnOrangeStarOnWhite)
{
    TF35 about(nullptr);
    EXPECT_EQ(about.I1->pixmap().size(), QSize(64, 64));
    const QImage shot = about.grab().toImage();
    const QPoint corner = about.I1->geometry().topLeft();
    EXPECT_EQ(shot.pixel(corner + kStarCentre), kStarOrange);
    EXPECT_EQ(shot.pixel(corner + QPoint(1, 1)), qRgb(255, 255, 255)) << "outside the star";
}

TEST(TimeSeparator, IsTheMarkBetweenHoursAndMinutes)
{
    const struct {
        const char* format;
        const char* separator;
    } cases[] = {
        {"HH:mm", ":"},
        {"h:mm AP", ":"},
        {"HH.mm", "."},
        {"H.mm.ss", "."},
        {"hh-mm", "-"},
        {"'kl'. HH:mm", ":"},  // quoted text and marks before the hour do not count
        {"HH 'h' mm", ":"},    // a letter between: no separator mark
        {"mm:ss", ":"},        // no hour field
        {"", ":"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSeparator(c.format), c.separator) << c.format;
    }
}

TEST_F(AboutTest, EnterEscAndTheCloseBoxCloseIt)
{
    const struct {
        const char* what;
        std::function<void(TF35&)> press;
    } cases[] = {
        {"Return", [](TF35& w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"Enter", [](TF35& w) { QTest::keyClick(&w, Qt::Key_Enter); }},
        {"Esc", [](TF35& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box",
         [](TF35& w) {
             QCloseEvent close;
             QCoreApplication::sendEvent(w.windowHandle(), &close);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TF35 about(nullptr);
        ShowActive(about);
        c.press(about);
        EXPECT_FALSE(about.isVisible());
    }
}

TEST_F(AboutTest, EnterEndsTheModalDisplay)
{
    TF35 about(nullptr);
    constexpr int kNotClosed = 2;
    QTimer::singleShot(0, &about, [&about] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, Qt::Key_Return);
    });
    // A way out should the key not close the window, so that the test fails
    // rather than waits for ever.
    QTimer::singleShot(30000, &about, [&about] { about.done(kNotClosed); });
    EXPECT_EQ(about.exec(), QDialog::Rejected);
}

TEST_F(AboutTest, OpensCentredOverItsParent)
{
    QWidget main;
    main.setGeometry(300, 200, 801, 601);
    ShowActive(main);
    TF35 about(&main);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_TRUE(Near(about.frameGeometry().center(), main.frameGeometry().center()))
        << about.frameGeometry().x() << "," << about.frameGeometry().y();
}

TEST_F(AboutTest, OpensCentredOverTheActiveWindowWithoutParent)
{
    QWidget main;
    main.setGeometry(100, 50, 640, 480);
    ShowActive(main);
    TF35 about(nullptr);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_TRUE(Near(about.frameGeometry().center(), main.frameGeometry().center()))
        << about.frameGeometry().x() << "," << about.frameGeometry().y();
}

}  // namespace
