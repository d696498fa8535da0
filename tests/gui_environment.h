#pragma once
// A QGuiApplication on the offscreen platform for the whole test program:
// drawing text needs one. Include this header in exactly one file of a test program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[10] = "kestrova";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] inline const auto* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
