#pragma once
#include <functional>
#include <string>

class Object;

// An authored object tree kept by name. Instantiate builds a fresh copy with `build`, which
// creates the tree (root first) and wires its fields; Awake runs once the whole tree exists.
struct Template {
    std::string name;
    std::function<Object*()> build;
};
