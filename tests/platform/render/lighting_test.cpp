#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/scene_lighting.h"

namespace rf {
namespace {

// The camera at the origin looks along +Z; lights reach the shaders only when their range
// touches its view, and slots past the count must add nothing.
TEST(Lighting, PointLightsOutOfViewAreLeftOutAndSpareSlotsAreDark) {
    FrameDescription frame;
    CameraView view;
    const CameraContext camera = makeCameraContext(view, 1280, 720);
    frame.pointLights.push_back({{0, 0, 10}, 5, Color::red(), 2});     // ahead
    frame.pointLights.push_back({{0, 0, -20}, 5, Color::green(), 1});  // behind, too short
    frame.pointLights.push_back({{0, 0, -3}, 5, Color::blue(), 1});    // behind, reaching in
    frame.pointLights.push_back({{0, 0, 10}, 5, Color::white(), 0});   // switched off
    SceneLighting lighting;
    gatherLighting(frame, camera, lighting);
    ASSERT_EQ(lighting.pointCount, 2);
    EXPECT_FLOAT_EQ(lighting.pointColor[0], 2.0f);      // red x intensity
    EXPECT_FLOAT_EQ(lighting.pointColor[3 + 2], 1.0f);  // then blue
    for (int i = lighting.pointCount; i < kMaxPointLights; ++i) {
        EXPECT_EQ(lighting.pointColor[i * 3], 0.0f);
        EXPECT_GT(lighting.pointPositionRange[i * 4 + 3], 0.0f) << "a zero range divides by zero";
    }
}

TEST(Lighting, ExtraLightsAreDroppedWithOneWarning) {
    clearLog();
    FrameDescription frame;
    for (int i = 0; i < kMaxDirectionalLights + 2; ++i) {
        frame.directionalLights.push_back({{0, -1, 0}, Color::white(), 1});
    }
    for (int i = 0; i < kMaxPointLights + 3; ++i) {
        frame.pointLights.push_back({{0, 0, 5}, 5, Color::white(), 1});
    }
    const CameraContext camera = makeCameraContext(CameraView{}, 640, 360);
    SceneLighting lighting;
    gatherLighting(frame, camera, lighting);
    gatherLighting(frame, camera, lighting);
    EXPECT_EQ(lighting.directionalCount, kMaxDirectionalLights);
    EXPECT_EQ(lighting.pointCount, kMaxPointLights);
    int warnings = 0;
    for (const LogEntry& e : logEntries()) {
        warnings += e.level == LogLevel::Warning;
    }
    EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace rf
