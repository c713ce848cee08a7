// Decorative scenery objects of the battlefield (trees, rocks, wire): a pool the level set-up
// empties.
#pragma once

#include <cstdint>

constexpr int32_t kSceneryCount = 256;

class SceneryObject {
  public:
    virtual ~SceneryObject() = default;

    int32_t m_active = 0;
};

extern SceneryObject g_sceneryObjects[kSceneryCount];
