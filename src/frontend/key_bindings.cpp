#include "frontend/key_bindings.h"

#include "platform/key_list.h"

int32_t g_keyReverse = 0;
int32_t g_keyStrafeLeft = 0;
int32_t g_keyStrafeRight = 0;
int32_t g_keyToggleAutofire1 = 0;
int32_t g_keyToggleAutofire2 = 0;
int32_t g_keyFirePrimary = 0;
int32_t g_keyFireSecondary = 0;
int32_t g_keyNextWeapon = 0;
int32_t g_keyPreviousWeapon = 0;
int32_t g_keyFire = 0;
int32_t g_keySwitchToBest = 0;
int32_t g_keyToggleAutofire = 0;

uint8_t g_keyCaptureActive = 0;
int32_t g_keyCaptureRow = 0;
int32_t g_capturedKey = 0;

void ResetKeyboardToDefault() {
    const KeyList keys = BuildKeyList();
    g_keyCaptureActive = 0;
    g_keyFirePrimary = 0;
    g_keyFireSecondary = 0;
    g_keyToggleAutofire1 = keys.m_keys[5];
    g_keyToggleAutofire2 = keys.m_keys[6];
    g_keyReverse = keys.m_keys[0];
    g_keyStrafeLeft = keys.m_keys[2];
    g_keyStrafeRight = keys.m_keys[3];
    g_keyFire = keys.m_keys[5];
    g_keyToggleAutofire = keys.m_keys[0];
    g_keyNextWeapon = keys.m_keys[3];
    g_keyPreviousWeapon = keys.m_keys[2];
    g_keySwitchToBest = keys.m_keys[1];
}

// The file and the screen come with the controls screen; until then the defaults hold.
void SaveButtonsToFile(const char16_t*) {}
void LoadButtonsFromFile(const char16_t*) {
    ResetKeyboardToDefault();
}
void BindCapturedKey() {
    g_keyCaptureActive = 0;
}
void ControlsScreenTap(int32_t, int32_t) {}
void DrawControlsScreen(int32_t, int32_t, Rasterizer*) {}
