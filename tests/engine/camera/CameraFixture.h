#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraDirector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

namespace camera_test {

using engine::Vec3;

// A world with helpers to place cameras and targets and step frames of an exact binary length, so
// that blend and damping times add up without rounding.
class CameraTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 64;

    engine::World world;

    engine::SceneObject& Object(const std::string& name, const Vec3& position = Vec3(0.0f)) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    engine::VirtualCamera& Camera(const std::string& name, int priority, const Vec3& position = Vec3(0.0f)) {
        auto& camera = Object(name, position).AddComponent<engine::VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }
    engine::CameraDirector& Director(float blendTime, engine::BlendCurve curve = engine::BlendCurve::Linear) {
        auto& director = Object("Main Camera").AddComponent<engine::CameraDirector>();
        director.SetBlendTime(blendTime);
        director.SetCurve(curve);
        return director;
    }
    void Frames(int n, double frame = kFrame) {
        for (int i = 0; i < n; ++i)
            world.Step(frame);
    }
};

}  // namespace camera_test
