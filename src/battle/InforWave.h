/*
 * Wraps a single DetailWave as the element of a level's wave list.
 */
#pragma once
#include "battle/DetailWave.h"

struct InforWave {
    DetailWave Wave;
};
