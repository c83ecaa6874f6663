/*
 * Converts between canvas pixels and world units. Both axes share one scale taken from the
 * screen's height, so a wider window shows more of the world instead of stretching it.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/Object.h"

// A height of 1080 with size 2.7 gives 1080 / 5.4 = 200 pixels per unit.
float Camera::PixelsPerUnit() const { return Screen::height / (2.0f * orthographicSize); }

float Camera::HalfWidth() const { return orthographicSize * float(Screen::width) / float(Screen::height); }
float Camera::ViewLeft() const { return gameObject->position().x - HalfWidth(); }
float Camera::ViewRight() const { return gameObject->position().x + HalfWidth(); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = gameObject->position();
    float ppu = PixelsPerUnit();
    // Y is subtracted because the canvas counts downwards and the world upwards.
    return {c.x + (screen.x - Screen::width * 0.5f) / ppu, c.y - (screen.y - Screen::height * 0.5f) / ppu, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = gameObject->position();
    float ppu = PixelsPerUnit();
    return {Screen::width * 0.5f + (world.x - c.x) * ppu, Screen::height * 0.5f - (world.y - c.y) * ppu, world.z};
}
