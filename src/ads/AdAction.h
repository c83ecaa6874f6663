#pragma once
#include <functional>

// A parameterless callback a caller hands to the ad service; empty means "none".
using AdAction = std::function<void()>;
