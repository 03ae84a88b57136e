#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physics_test {

using engine::Vec3;

// Records every contact and trigger callback as "<Kind> <other object>", in order.
class ContactSpy : public engine::Component, public engine::ContactReceiver {
  public:
    std::vector<std::string> events;
    std::vector<engine::ContactPoint> lastPoints;
    Vec3 lastRelativeVelocity{0.0f};
    engine::RigidBody* lastOtherBody = nullptr;
    std::string lastOtherBodyObject;
    std::string lastOtherTag;

    void OnContactBegin(const engine::Contact& c) override { Record("Begin", c); }
    void OnContactStay(const engine::Contact& c) override { Record("Stay", c); }
    void OnContactEnd(const engine::Contact& c) override { Record("End", c); }
    void OnTriggerEnter(engine::Collider& other) override {
        events.push_back("Enter " + other.Owner().Name());
    }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("Exit " + other.Owner().Name()); }

    // The events with runs of "Stay" folded into one, so that sequences read as stories.
    std::vector<std::string> Story() const {
        std::vector<std::string> story;
        for (const auto& e : events)
            if (story.empty() || story.back() != e || e.rfind("Stay", 0) != 0)
                story.push_back(e);
        return story;
    }

  private:
    void Record(const char* kind, const engine::Contact& c) {
        events.push_back(std::string(kind) + " " + c.OtherObject().Name());
        lastPoints.assign(c.Points().begin(), c.Points().end());
        lastRelativeVelocity = c.RelativeVelocity();
        lastOtherBody = c.OtherBody();
        lastOtherBodyObject = c.OtherBodyObject().Name();
        lastOtherTag = c.OtherTag();
    }
};

// A world with helpers to build boxes and step at the physics rate.
class PhysicsTest : public ::testing::Test {
  protected:
    engine::World world;
    engine::PhysicsWorld& physics = world.Service<engine::PhysicsWorld>();

    engine::SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }
    engine::RigidBody& DynamicBox(const std::string& name, const Vec3& position,
                                  const Vec3& size = Vec3(1.0f)) {
        return Box(name, position, size).AddComponent<engine::RigidBody>();
    }
    // A wide static floor whose top face is at y = 0.
    engine::SceneObject& Floor(const std::string& name = "Floor") {
        return Box(name, {0, -0.5f, 0}, {20, 1, 20});
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0 / 50);
    }
    // Steps until the predicate holds, at most `limit` steps; returns whether it held.
    template <class Pred>
    bool StepUntil(Pred pred, int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            if (pred())
                return true;
            world.Step(1.0 / 50);
        }
        return pred();
    }
};

}  // namespace physics_test
