#pragma once
// The raw Box2D peer of the engine's colliders: a sensor box on a dynamic body without gravity
// or rotation, as the engine makes them.
#include <box2d/box2d.h>

inline b2Body* MakeSensorBox(b2World& world, float halfWidth, float halfHeight) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    return body;
}
