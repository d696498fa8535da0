// The backing store mapped ahead at start-up is the one the first paint uses, and
// the window paints as it would without it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include "platform/backing_store_warmup.h"

namespace {

class Filled : public QWidget {
public:
    int Paints = 0;
    QPaintDevice* PaintedInto = nullptr;
    QRegion FirstPainted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (Paints++ == 0) FirstPainted = event->region();
        PaintedInto = backingStore()->paintDevice();
        QPainter painter(this);
        painter.fillRect(rect(), QColor(12, 34, 56));
        painter.fillRect(0, 0, 3, 2, Qt::yellow);
    }
};

TEST(BackingStoreWarmUpTest, FirstPaintUsesTheStoreMadeAheadAndPaintsAlike)
{
    Filled window;
    window.resize(301, 203);
    window.show();
    QPaintDevice* ahead = nullptr;
    {
        BackingStoreWarmUp warmUp(window);
        ahead = window.backingStore()->paintDevice();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Paints > 0; }));
    }
    EXPECT_EQ(window.backingStore()->size(), window.size());
    EXPECT_EQ(window.PaintedInto, ahead);
    // The store found made at the first paint still has the whole window painted.
    EXPECT_EQ(window.FirstPainted, QRegion(window.rect()));

    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(301, 203));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(shown.pixel(2, 1), qRgb(255, 255, 0));
    EXPECT_EQ(shown.pixel(3, 1), qRgb(12, 34, 56));
    EXPECT_EQ(shown.pixel(300, 202), qRgb(12, 34, 56));
}

TEST(BackingStoreWarmUpTest, HiddenWindowIsLeftAlone)
{
    QWidget window;
    window.resize(50, 40);
    BackingStoreWarmUp warmUp(window);
    EXPECT_EQ(window.backingStore(), nullptr);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
