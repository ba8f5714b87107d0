#pragma once
// Shared set-up for the platform tests: clean input state, a 1:1 pixel-to-virtual mapping,
// and the engine's reports captured instead of printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "platform/linux/window/InputFrameSource.h"
#include "platform/linux/window/InputState.h"
#include "platform/linux/window/WindowMessage.h"
#include "platform/linux/window/WindowProc.h"

namespace orbix::test {

// A 200x100 window showing a 200x100 canvas: window pixels equal virtual units.
inline void UseIdentityMapping() {
    DisplayState& d = Display();
    d.deviceWidth = d.surfaceWidth = d.virtualWidth = 200;
    d.deviceHeight = d.surfaceHeight = d.virtualHeight = 100;
    d.usedWidth = 200;
    d.usedHeight = 100;
    d.offsetX = d.offsetY = 0;
}

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetInputState();
        AppFrame() = AppFrameState{};
        SetWindowProcHooks({});
        UseIdentityMapping();
        Timing() = TimingState{};
        // The frame cycle's clock and mapping, as the engine hands them to the input state.
        SetInputFrameSource({[] { return Timing().now; }, GetFrameTime, ScreenToVirtualX, ScreenToVirtualY,
                             VirtualToScreenX, VirtualToScreenY});
        SetErrorMode(kErrorReport);
        SetReportSink([](const char*) {});
        SetMessageCallback([this](const std::string& m) { messages.push_back(m); });
        SetErrorCallback([this](const std::string& m) { errors.push_back(m); });
    }
    void TearDown() override {
        SetMessageCallback(nullptr);
        SetErrorCallback(nullptr);
        SetReportSink(nullptr);
    }

    std::vector<std::string> messages;
    std::vector<std::string> errors;
};

} // namespace orbix::test
